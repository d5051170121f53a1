// "@DATE", "@TIME" and "@CASE" in report headings and letter lines.
#pragma once
#include <cstdint>
#include <string>

#include "ui/dates.h"

namespace qx::reports {

// Up to ten "@" words are looked at, first to last: @DATE and @TIME
// become today's date and the time; other words stay. When the last word
// looked at was @CASE, it becomes the case number.
std::string substituteLineWords(std::string line, const ui::DateTimeText& now, std::uint32_t caseNumber);

}  // namespace qx::reports
