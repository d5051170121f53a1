// The text of a crosstab, line by line, to the column: the titles, the
// column headings, each shown row's cell lines (counts, the percentages and
// expected counts the options ask for), the totals and a number row field's
// averages by column. The chi-square and ANOVA lines below it are in
// crosstab_summary_text.h. Every cell is 12 wide.
//
// A table is one tally, or, in a table of marked fields whose crosstab
// field runs down the side, several tallies that share the row field: each
// tally's columns stand beside the ones before, each group ending with its
// own Total (and Percent, Average and Standard error as for one tally).
#pragma once
#include <span>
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
    int tally = 0;  // index (from 0) into the tallies the columns were made from
    int selector = TotalColumn;
    bool shown = true;  // the user may leave columns out and have the table printed again
};

// For each tally in turn: the column field's shown categories in table
// order, "Total", "Percent" when "col total %" is on and "Column %" off,
// and "Average" and "Standard error" when the column field is
// number-like; all shown.
std::vector<CrosstabColumn> crosstabColumns(std::span<const CrosstabTally> tallies, const AnalysisOptions& options);
std::vector<CrosstabColumn> crosstabColumns(const CrosstabTally& crosstab, const AnalysisOptions& options);

// The column's heading: its category's label, or "Total", "Percent",
// "Average", "Standard error". The column's tally is `crosstab`.
std::string crosstabColumnLabel(const CrosstabTally& crosstab, const CrosstabColumn& column);

// Hides the category columns of tally `tally` that the user left out from
// its counts, so the chi-square covers the columns printed.
void hideUnshownColumns(const std::vector<CrosstabColumn>& columns, stats::CrosstabCounts& counts, int tally = 0);

// The rows a table shows (from 1): one tally's in its table order; for
// several tallies, a row shown in any of them, in category order.
std::vector<int> crosstabShownRows(std::span<const CrosstabTally> tallies, const AnalysisOptions& options);

// The label column's width: 12, or in a table of marked coded or number
// fields the widest row labelWidth of its tallies when wider; with
// "Response name width" on, the width asked for with it instead.
int crosstabLabelWidth(std::span<const CrosstabTally> tallies, const AnalysisOptions& options,
                       bool tableOfMarkedCodesOrNumbers);

// The chi-square test of the table, over its shown rows and its shown
// category columns. For one tally it is that tally's test. Each tally of a
// table of several has its own totals, so its block is a test of its own:
// the table's chi-square, degrees of freedom and small cells are the sums
// of the blocks', each block taken over the table's shown rows.
stats::ChiSquareResult crosstabChiSquare(std::span<const CrosstabTally> tallies,
                                         const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options);

// "Column: " and the column field's question, "Row: " and the row
// field's, as "Column Labels", "print column doc" and "print row doc" ask.
std::vector<std::string> crosstabTitleLines(const std::string& columnQuestion, const std::string& rowQuestion,
                                            const AnalysisOptions& options, bool commaSeparated);

// Up to four lines of the shown columns' labels, cut into pieces of at
// most 10 at a blank, "-", "_", "/" or "&" where one falls in the piece's
// 6th to 10th character; none when "Column Labels" is off. With "Name in
// heading" also on, a first line gives above each shown column the name of
// its tally's column field (`columnFieldNames`, by tally), right-aligned.
std::vector<std::string> crosstabHeadingLines(std::span<const CrosstabTally> tallies,
                                              const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options,
                                              const TableLayout& layout,
                                              std::span<const std::string> columnFieldNames = {});
std::vector<std::string> crosstabHeadingLines(const CrosstabTally& crosstab, const std::vector<CrosstabColumn>& columns,
                                              const AnalysisOptions& options, const TableLayout& layout);

// With "Name in heading" on and a row field name given, a line of two
// blanks and that name first; then the shown rows' cell lines, an empty
// line, the Total line, the "row total %" line; for a number-like row field
// of a table of one tally outside a combined table, an empty line,
// "Average" and "Std. error" by column.
std::vector<std::string> crosstabBodyLines(std::span<const CrosstabTally> tallies,
                                           const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options,
                                           const TableLayout& layout, const std::string& rowFieldName = {});
std::vector<std::string> crosstabBodyLines(const CrosstabTally& crosstab, const std::vector<CrosstabColumn>& columns,
                                           const AnalysisOptions& options, const TableLayout& layout);

// How many lines a crosstab of `shownRows` rows is expected to take, its
// stamps included: a new page starts before its headings when the
// current line, the heading lines and this pass the page length.
int crosstabHeightEstimate(const AnalysisOptions& options, int shownRows, bool rowNumberLike, int memoLength);

}  // namespace qx::analysis
