// The text of a crosstab of one tally, line by line, to the column: the
// titles, the column headings, each shown row's cell lines (counts, the
// percentages and expected counts the options ask for), the totals and a
// number row field's averages by column. The chi-square and ANOVA lines
// below it are in crosstab_summary_text.h. Every cell is 12 wide.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/crosstab_tally.h"
#include "analysis/frequency_text.h"

namespace qx::analysis {

// A printed column: a category of the column field (from 1), or one of
// the columns after them.
enum CrosstabSelector : int { TotalColumn = 0, AverageColumn = -1, StandardErrorColumn = -2, PercentColumn = -3 };

struct CrosstabColumn {
    int selector = TotalColumn;
    bool shown = true;  // the user may leave columns out and have the table printed again
};

// The column field's shown categories in table order, "Total", "Percent"
// when "col total %" is on and "Column %" off, and "Average" and
// "Standard error" when the column field is number-like; all shown.
std::vector<CrosstabColumn> crosstabColumns(const CrosstabTally& crosstab, const AnalysisOptions& options);

// The column's heading: its category's label, or "Total", "Percent",
// "Average", "Standard error".
std::string crosstabColumnLabel(const CrosstabTally& crosstab, const CrosstabColumn& column);

// Hides the category columns the user left out from the counts, so the
// chi-square covers the columns printed.
void hideUnshownColumns(const std::vector<CrosstabColumn>& columns, stats::CrosstabCounts& counts);

// "Column: " and the column field's question, "Row: " and the row
// field's, as "Column Labels", "print column doc" and "print row doc" ask.
std::vector<std::string> crosstabTitleLines(const std::string& columnQuestion, const std::string& rowQuestion,
                                            const AnalysisOptions& options, bool commaSeparated);

// Up to four lines of the shown columns' labels, cut into pieces of at
// most 10 at a blank, "-", "_", "/" or "&" where one falls in the piece's
// 6th to 10th character; none when "Column Labels" is off.
std::vector<std::string> crosstabHeadingLines(const CrosstabTally& crosstab, const std::vector<CrosstabColumn>& columns,
                                              const AnalysisOptions& options, const TableLayout& layout);

// The shown rows' cell lines, an empty line, the Total line, the "row
// total %" line; for a number-like row field outside a combined table, an
// empty line, "Average" and "Std. error" by column.
std::vector<std::string> crosstabBodyLines(const CrosstabTally& crosstab, const std::vector<CrosstabColumn>& columns,
                                           const AnalysisOptions& options, const TableLayout& layout);

// How many lines a crosstab of `shownRows` rows is expected to take, its
// stamps included: a new page starts before its headings when the
// current line, the heading lines and this pass the page length.
int crosstabHeightEstimate(const AnalysisOptions& options, int shownRows, bool rowNumberLike, int memoLength);

}  // namespace qx::analysis
