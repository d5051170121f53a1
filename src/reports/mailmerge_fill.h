// One template line filled in for one case.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "reports/mailmerge_template.h"
#include "ui/dates.h"

namespace qx::reports {

struct FilledLine {
    std::string text;
    // A long comment's further lines, indented to the column where it began.
    std::vector<std::string> continued;
    bool hasFieldText = false;  // some field gave a non-blank value
};

// The line's fixed text and values; a comment field wider than 65 is
// wrapped at 65 columns into at most 4 lines. With caps the lines are
// upper-cased.
FilledLine fillLine(const TemplateLine& line, const char* record, std::uint32_t caseNumber,
                    const ui::DateTimeText& now, bool caps);

}  // namespace qx::reports
