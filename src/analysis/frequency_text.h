// The text of a frequency table and of a number field's statistics block,
// line by line, to the column. The caller sends the lines to the report
// viewer or the output channel (the column header as the viewer's fixed
// header) and adds the question text above and the stamps below.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/field_tally.h"
#include "analysis/number_stats.h"

namespace qx::analysis {

struct TableLayout {
    int labelWidth = 10;          // the label column: the field's labelWidth, or the run's widest, at least 12
    bool combined = false;        // one of several fields in a table of marked fields
    bool commaSeparated = false;  // writeCommaSeparated: the output is a file and the option is on
};

// The column header: a blank label column, "Responses" (when shown),
// "Percent" and "Cumulative %" (when on).
std::string frequencyHeaderLine(const AnalysisOptions& options, const TableLayout& layout);

// The line above a field's rows in a combined table: two blanks and the
// field name in capitals.
std::string fieldNameLine(const std::string& fieldName, const TableLayout& layout);

// The rows of the tally (in shownCategories' order), an empty line and the
// Total line; then, for a weighted or range field outside a combined table
// whose "Not filled" and "Miscode" rows are empty, an empty line, "Average"
// and "Std. error" from `stats` (none when stats is null).
std::vector<std::string> frequencyTableLines(const FieldTally& tally, const NumberStats* stats,
                                             const AnalysisOptions& options, const TableLayout& layout);

// The statistics block: "Cases" to "Maximum", the moments, the median and
// quartiles that were found; with "Exclude outliers" and values left
// within the bounds, a header and a second column of those figures.
// Nothing when no case was counted.
std::vector<std::string> numberStatsLines(const NumberStats& stats, const AnalysisOptions& options,
                                          bool commaSeparated);

}  // namespace qx::analysis
