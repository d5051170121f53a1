// The options a report script's or mailmerge template's dot-commands set:
// page length, manual feed, the sort keys and the check fields. They start
// afresh with every report and every mailmerge run.
#pragma once
#include <vector>

namespace qx::reports {

inline constexpr int MaxSortKeys = 20;
inline constexpr int MaxCheckFields = 20;

struct ReportOptions {
    int linesPerPage = 0;
    bool manualFeed = false;  // "Change paper" after each page
    bool descending = false;
    std::vector<int> sortFields;   // database field numbers, from 1, in key order
    std::vector<int> checkFields;  // a case prints only when one of these is not blank
};

ReportOptions& reportOptions();
// Back to the start of a run: the printer's page length, manual feed off,
// ascending, no sort keys, no check fields.
void resetReportOptions();

}  // namespace qx::reports
