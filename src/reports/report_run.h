// A report run: the script read, the cases ordered, one numbered line per
// printed case with the headings at the top of every page, into the report
// viewer (preview) or through the output channel (print).
#pragma once
#include <string>

namespace qx::reports {

enum RunMode { PreviewRun = 1, PrintRun = 2 };

// The name of the output file the print run offers first.
inline constexpr char DefaultOutputName[] = "test.TXT";

// Runs the report script `scriptName` (a full path) over the active cases
// of the open database.
void runReportScript(const std::string& scriptName, int mode);

// At the end of each page on a printer or in a file: with manual feed,
// "Change paper" and a wait.
void endOutputPage(bool manualFeed);

}  // namespace qx::reports
