// A report run: the script read, the cases ordered, one numbered line per
// printed case with the headings at the top of every page, into the report
// viewer (preview) or through the output channel (print).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/table_output.h"
#include "ui/dates.h"

namespace qx::reports {

enum RunMode { PreviewRun = 1, PrintRun = 2 };

// The name of the output file the print run offers first.
inline constexpr char DefaultOutputName[] = "test.TXT";

// Runs the report script `scriptName` (a full path) over the active cases
// of the open database.
void runReportScript(const std::string& scriptName, int mode);

// What reports and mailmerge do once their script is read: a print run
// opens the output channel first (a cancel ends; `opened` then runs), the
// cases are ordered, and `print` makes each pass of the run over them.
using CasePrinter =
    std::function<void(const std::vector<std::uint32_t>& cases, const ui::DateTimeText& now, tables::TableOutput& out)>;
void printOrderedCases(int mode, const std::function<void()>& opened, const CasePrinter& print);

// At the end of each page on a printer or in a file: with manual feed,
// "Change paper" and a wait.
void endOutputPage(bool manualFeed);

}  // namespace qx::reports
