// A mailmerge run: the template filled in for every ordered case, as
// letters one after another or as labels several across, into the report
// viewer (preview) or through the output channel (print).
#pragma once
#include <string>

namespace qx::reports {

// Runs the template `templateName` (a full path) over the active cases of
// the open database; mode is PreviewRun or PrintRun (reports/report_run.h).
void runMailmergeTemplate(const std::string& templateName, int mode);

}  // namespace qx::reports
