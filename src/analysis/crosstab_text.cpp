/*
 * Turns counted crosstabs into lines of text. One list of columns, made by crosstabColumns, steers
 * the headings, cells, totals and chi-square alike: a caller may clear `shown` on an entry, and
 * each of them then leaves that column out. The entries hold indexes into the tallies, so every
 * later call needs the same tallies in the same order. For the body, cellText picks a figure from
 * the kind of column and the kind of line. The tallies themselves are only read; the chi-square
 * hides rows and columns in copies of their counts.
 */
#include "analysis/crosstab_text.h"

#include <algorithm>

#include "analysis/table_cells.h"
#include "stats/group_sums.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int CellWidth = 12;
constexpr int DefaultLabelWidth = 12;
// A full piece of 10 in a cell of 12 leaves two blanks between neighbouring headings.
constexpr int HeadingPieceWidth = 10;
constexpr int HeadingLines = 4;

// count × 100 ÷ base in 11 and a "%" (a blank in a file of comma-separated
// cells); the integer 0 when the count or the base is 0.
std::string percentCell(double count, double base, int decimals, bool commaSeparated) {
    // Zero is tested before the division, so a table without cases gives "0" and never divides by
    // 0. Example: 30 of 120 is 30 × 100 ÷ 120 = 25.
    std::string s = count == 0 || base == 0 ? "0" : ui::fixedText(count * 100 / base, decimals);
    s += commaSeparated ? ' ' : '%';
    return s;
}

bool isBreak(char c) { return c == ' ' || c == '-' || c == '_' || c == '/' || c == '&'; }

// Cuts a label into at most four pieces, skipping the blanks before each. In "Strongly agree with"
// the 9th character is a blank, so the first piece is "Strongly"; the 10 characters left, "agree
// with", fit whole as the second. Whatever follows a fourth piece is dropped, and an empty label
// gives no pieces.
std::vector<std::string> headingPieces(const std::string& label) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (pieces.size() < HeadingLines) {
        while (at < label.size() && label[at] == ' ') ++at;
        if (at >= label.size()) break;
        const std::size_t rest = label.size() - at;
        std::size_t length = std::min<std::size_t>(rest, HeadingPieceWidth);
        // The search runs backwards from the 10th character to find the longest piece that ends at
        // a break. k counts the break character in, so a "-" stays at the end of its piece while a
        // blank is trimmed off below. With no break from the 6th to the 10th character, the word
        // is cut at 10.
        if (rest > HeadingPieceWidth)
            for (std::size_t k = HeadingPieceWidth; k >= 6; --k)
                if (isBreak(label[at + k - 1])) {
                    length = k;
                    break;
                }
        std::string piece = labelText(label.substr(at, length));
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        pieces.push_back(piece);
        // Moves on by the length cut, not by the trimmed piece's size, so the trimmed blanks count
        // as used.
        at += length;
    }
    return pieces;
}

// The shown rows of one tally's row field (from 1), in table order.
std::vector<int> shownRows(const CrosstabTally& t, const AnalysisOptions& options) {
    // A row must pass two tests: the options must list its category, and the counts must not have
    // it hidden. The order is the one shownCategories gives.
    std::vector<int> rows;
    for (int r : shownCategories(t.row, rowOptions(options)))
        if (t.counts.showsRow(r - 1)) rows.push_back(r);
    return rows;
}

// The index is used unchecked: `column` must come from a list made from these same tallies.
const CrosstabTally& tallyOf(std::span<const CrosstabTally> tallies, const CrosstabColumn& column) {
    return tallies[static_cast<std::size_t>(column.tally)];
}

// One cell line of a row: which figure goes in each kind of column.
enum class Measure { Responses, ColumnPercent, RowPercent, TotalPercent, Expected };

// The text of one cell of row r's line of measure m; blank where the
// measure gives nothing in that column.
std::string cellText(const CrosstabTally& t, int r, const CrosstabColumn& column, Measure m,
                     const AnalysisOptions& options, bool commaSeparated) {
    const int pd = options.percentDecimals;
    const stats::CrosstabCounts& c = t.counts;
    // Categories count from 1 but the totals and cells from 0, hence the r - 1 and e - 1
    // throughout.
    const std::size_t ri = static_cast<std::size_t>(r - 1);
    const double countR = static_cast<double>(c.rowTotals[ri]);
    const double n = static_cast<double>(c.n);
    const int e = column.selector;
    // Selectors from 1 are categories; the extra columns are 0 and below, so this one test tells
    // them apart. Each measure returns here, so nothing below sees a category column.
    if (e >= 1) {
        const double cell = static_cast<double>(c.cell(r - 1, e - 1));
        const double countE = static_cast<double>(c.columnTotals[static_cast<std::size_t>(e - 1)]);
        switch (m) {
            case Measure::Responses: return std::to_string(c.cell(r - 1, e - 1));
            case Measure::ColumnPercent: return percentCell(cell, countE, pd, commaSeparated);
            case Measure::RowPercent: return percentCell(cell, countR, pd, commaSeparated);
            case Measure::TotalPercent: return percentCell(cell, n, pd, commaSeparated);
            // The blank at the end stands where a percentage has its "%", so both kinds of figure
            // end in one character that is not a digit.
            case Measure::Expected: return figureText(stats::expectedCount(c, r - 1, e - 1), 2) + " ";
        }
    }
    if (e == TotalColumn && m == Measure::Responses) return std::to_string(c.rowTotals[ri]);
    if (e == TotalColumn && m == Measure::ColumnPercent) return percentCell(countR, n, pd, commaSeparated);
    // A row's share of itself: 100, or 0 for a row without cases.
    if (e == TotalColumn && m == Measure::RowPercent) return percentCell(countR, countR, pd, commaSeparated);
    if (e == PercentColumn && m == Measure::Responses) return percentCell(countR, n, pd, commaSeparated);
    // These two columns describe the column field's values within row r, so they fill only the
    // line of counts and stay blank beside the percentages.
    if ((e == AverageColumn || e == StandardErrorColumn) && m == Measure::Responses) {
        const stats::GroupSums g = ri < t.columnValuesByRow.size() ? t.columnValuesByRow[ri] : stats::GroupSums{};
        const double x = e == AverageColumn ? stats::groupAverage(g) : stats::groupStandardError(g);
        return figureText(x, options.statsDecimals);
    }
    // Reached, for example, by the Total column on the "% of total" and "Expected" lines, and by
    // the Percent column on all but the line of counts. The cell is still written, which keeps the
    // later columns in place.
    return "";
}
}  // namespace

std::vector<CrosstabColumn> crosstabColumns(std::span<const CrosstabTally> tallies, const AnalysisOptions& options) {
    std::vector<CrosstabColumn> columns;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const CrosstabTally& t = tallies[i];
        const int k = static_cast<int>(i);
        for (int e : shownCategories(t.column, rowOptions(options)))
            if (t.counts.showsColumn(e - 1)) columns.push_back({k, e, true});
        columns.push_back({k, TotalColumn, true});
        // With "Column %" on, the Total column already shows this same figure, the row total over
        // n, on its own line, so a Percent column would repeat it.
        if (options.colTotalPercent && !options.columnPercent) columns.push_back({k, PercentColumn, true});
        if (isNumberLike(t.column.type)) {
            columns.push_back({k, AverageColumn, true});
            columns.push_back({k, StandardErrorColumn, true});
        }
    }
    return columns;
}

std::vector<CrosstabColumn> crosstabColumns(const CrosstabTally& t, const AnalysisOptions& options) {
    return crosstabColumns(std::span(&t, 1), options);
}

std::string crosstabColumnLabel(const CrosstabTally& t, const CrosstabColumn& column) {
    switch (column.selector) {
        case TotalColumn: return "Total";
        case PercentColumn: return "Percent";
        case AverageColumn: return "Average";
        case StandardErrorColumn: return "Standard error";
        default: return t.column.categories[static_cast<std::size_t>(column.selector - 1)].label;
    }
}

// Only ever turns columns off: a category that is already hidden, or has no entry in `columns`,
// keeps its flag. Entries of other tallies and the extra columns are passed over, since they have
// no flag in these counts.
void hideUnshownColumns(const std::vector<CrosstabColumn>& columns, stats::CrosstabCounts& counts, int tally) {
    // An empty list of flags has no element to clear, so it is first filled out with every column
    // shown.
    if (counts.columnShown.empty()) counts.columnShown.assign(static_cast<std::size_t>(counts.columns), true);
    for (const CrosstabColumn& column : columns)
        if (column.tally == tally && column.selector >= 1 && column.selector <= counts.columns && !column.shown)
            counts.columnShown[static_cast<std::size_t>(column.selector - 1)] = false;
}

std::vector<int> crosstabShownRows(std::span<const CrosstabTally> tallies, const AnalysisOptions& options) {
    if (tallies.size() == 1) return shownRows(tallies[0], options);
    // Each tally may put its rows in an order of its own, so the rows are marked by category and
    // read back in ascending order. If one tally shows 3, 1 and another 2, 3, the table shows 1,
    // 2, 3, each once.
    std::vector<bool> shown;
    for (const CrosstabTally& t : tallies)
        for (int r : shownRows(t, options)) {
            if (shown.size() < static_cast<std::size_t>(r)) shown.resize(static_cast<std::size_t>(r), false);
            shown[static_cast<std::size_t>(r - 1)] = true;
        }
    std::vector<int> rows;
    for (std::size_t r = 0; r < shown.size(); ++r)
        if (shown[r]) rows.push_back(static_cast<int>(r) + 1);
    return rows;
}

int crosstabLabelWidth(std::span<const CrosstabTally> tallies, const AnalysisOptions& options,
                       bool tableOfMarkedCodesOrNumbers) {
    // The width asked for wins even when it is narrower than the labels; a width of 0 or less
    // counts as not given.
    if (options.responseNameWidth && options.labelWidth > 0) return options.labelWidth;
    int w = DefaultLabelWidth;
    if (tableOfMarkedCodesOrNumbers)
        for (const CrosstabTally& t : tallies) w = std::max(w, t.row.labelWidth);
    return w;
}

stats::ChiSquareResult crosstabChiSquare(std::span<const CrosstabTally> tallies,
                                         const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options) {
    if (tallies.size() == 1) {
        // A copy, so that leaving out columns for the test does not alter the tally the table is
        // printed from.
        stats::CrosstabCounts counts = tallies[0].counts;
        hideUnshownColumns(columns, counts, 0);
        return stats::chiSquare(counts);
    }
    const std::vector<int> rows = crosstabShownRows(tallies, options);
    std::vector<stats::ChiSquareResult> blocks;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        stats::CrosstabCounts counts = tallies[i].counts;
        // The table's rows replace the tally's own flags: a row this tally would hide still enters
        // its block when another tally shows it.
        counts.rowShown.assign(static_cast<std::size_t>(counts.rows), false);
        for (int r : rows)
            if (r <= counts.rows) counts.rowShown[static_cast<std::size_t>(r - 1)] = true;
        hideUnshownColumns(columns, counts, static_cast<int>(i));
        blocks.push_back(stats::chiSquare(counts));
    }
    return stats::sumOfChiSquares(blocks);
}

std::vector<std::string> crosstabTitleLines(const std::string& columnQuestion, const std::string& rowQuestion,
                                            const AnalysisOptions& options, bool commaSeparated) {
    std::vector<std::string> lines;
    // "Column Labels" off drops both titles, whatever the two doc options say.
    if (!options.columnLabels) return lines;
    if (options.printColumnDoc) lines.push_back(TableCells(commaSeparated).text("Column: " + columnQuestion, 0, false).line());
    if (options.printRowDoc) lines.push_back(TableCells(commaSeparated).text("Row: " + rowQuestion, 0, false).line());
    return lines;
}

std::vector<std::string> crosstabHeadingLines(std::span<const CrosstabTally> tallies,
                                              const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options,
                                              const TableLayout& layout, std::span<const std::string> columnFieldNames) {
    std::vector<std::string> lines;
    if (!options.columnLabels) return lines;
    if (options.nameInHeading && !columnFieldNames.empty()) {
        TableCells cells(layout.commaSeparated);
        cells.text("", layout.labelWidth, false);
        for (const CrosstabColumn& column : columns) {
            if (!column.shown) continue;
            const std::size_t k = static_cast<std::size_t>(column.tally);
            // A tally without a name still gets its cell, or the names after it would stand above
            // the wrong columns.
            cells.text(k < columnFieldNames.size() ? columnFieldNames[k] : "", CellWidth, true);
        }
        lines.push_back(cells.line());
    }
    // One entry for each shown column, in column order, so that a piece list and the body cell
    // below it share the same place in the line.
    std::vector<std::vector<std::string>> pieces;
    for (const CrosstabColumn& column : columns)
        if (column.shown) pieces.push_back(headingPieces(crosstabColumnLabel(tallyOf(tallies, column), column)));
    // The labels start together on the first line; shorter ones get blank cells further down. A
    // line that no label reaches is dropped, so a longest label of two pieces gives two lines.
    for (std::size_t k = 0; k < HeadingLines; ++k) {
        TableCells cells(layout.commaSeparated);
        cells.text("", layout.labelWidth, false);
        bool any = false;
        for (const std::vector<std::string>& p : pieces) {
            any = any || k < p.size();
            cells.text(k < p.size() ? p[k] : "", CellWidth, true);
        }
        if (any) lines.push_back(cells.line());
    }
    return lines;
}

// No column field names are passed, so this form never prints the line of names.
std::vector<std::string> crosstabHeadingLines(const CrosstabTally& t, const std::vector<CrosstabColumn>& columns,
                                              const AnalysisOptions& options, const TableLayout& layout) {
    return crosstabHeadingLines(std::span(&t, 1), columns, options, layout);
}

std::vector<std::string> crosstabBodyLines(std::span<const CrosstabTally> tallies,
                                           const std::vector<CrosstabColumn>& columns, const AnalysisOptions& options,
                                           const TableLayout& layout, const std::string& rowFieldName) {
    std::vector<std::string> lines;
    if (tallies.empty()) return lines;
    const int w = layout.labelWidth;
    const bool csv = layout.commaSeparated;
    if (options.nameInHeading && !rowFieldName.empty()) lines.push_back(fieldNameLine(rowFieldName, layout));
    const std::pair<Measure, const char*> measures[] = {
        {Measure::Responses, ""}, {Measure::ColumnPercent, "Column %"}, {Measure::RowPercent, "Row %"},
        {Measure::TotalPercent, "% of total"}, {Measure::Expected, "Expected"}};
    // Runs parallel to `measures`: a measure added or moved in one list must be added or moved in
    // the other.
    const bool on[] = {options.responses, options.columnPercent, options.rowPercent, options.totalPercent,
                       options.expected};
    // The tallies share the row field: its labels are the first tally's.
    const FieldTally& rowField = tallies[0].row;
    for (int r : crosstabShownRows(tallies, options)) {
        if (options.doubleSpace) lines.emplace_back(" ");
        bool first = true;
        for (std::size_t k = 0; k < std::size(measures); ++k) {
            if (!on[k]) continue;
            TableCells cells(csv);
            // The row's label goes on whichever line comes first, in place of that line's measure
            // name. With the counts off and "Column %" and "Row %" on, the "Column %" line carries
            // the label and only the second line is named.
            if (first) {
                cells.text(labelText(rowField.categories[static_cast<std::size_t>(r - 1)].label), w, false);
            } else {
                cells.text(measures[k].second, w, true);
            }
            first = false;
            for (const CrosstabColumn& column : columns)
                if (column.shown)
                    cells.number(cellText(tallyOf(tallies, column), r, column, measures[k].first, options, csv), CellWidth);
            lines.push_back(cells.line());
        }
    }

    const int pd = options.percentDecimals;
    // For category columns only: selector - 1 is no index for the others, so both callers test for
    // e >= 1 first.
    auto columnTotal = [&](const CrosstabColumn& column) {
        return tallyOf(tallies, column).counts.columnTotals[static_cast<std::size_t>(column.selector - 1)];
    };
    lines.emplace_back();
    TableCells total(csv);
    total.text("Total", w, true);
    for (const CrosstabColumn& column : columns) {
        if (!column.shown) continue;
        // Each column uses the n and totals of its own tally, as tallies side by side may have
        // counted different cases.
        const CrosstabTally& t = tallyOf(tallies, column);
        const double n = static_cast<double>(t.counts.n);
        const int e = column.selector;
        if (e >= 1) total.number(std::to_string(columnTotal(column)), CellWidth);
        else if (e == TotalColumn) total.number(std::to_string(t.counts.n), CellWidth);
        else if (e == PercentColumn) total.number(percentCell(n, n, pd, csv), CellWidth);
        else if (e == AverageColumn) total.number(figureText(stats::groupAverage(t.columnValues), options.statsDecimals), CellWidth);
        else total.number(figureText(stats::groupStandardError(t.columnValues), options.statsDecimals), CellWidth);
    }
    lines.push_back(total.line());
    if (options.rowTotalPercent) {
        TableCells shares(csv);
        shares.text("", w, false);
        for (const CrosstabColumn& column : columns) {
            if (!column.shown) continue;
            const double n = static_cast<double>(tallyOf(tallies, column).counts.n);
            const int e = column.selector;
            // The column's total over n: 45 of 180 cases gives 25. The columns after Total get
            // blank cells.
            if (e >= 1) shares.number(percentCell(static_cast<double>(columnTotal(column)), n, pd, csv), CellWidth);
            else if (e == TotalColumn) shares.number(percentCell(n, n, pd, csv), CellWidth);
            else shares.number("", CellWidth);
        }
        lines.push_back(shares.line());
    }

    const CrosstabTally& t = tallies[0];
    // The values by column belong to a single tally's row field, so a table of several has no such
    // lines.
    if (tallies.size() == 1 && isNumberLike(t.row.type) && !layout.combined && !t.rowValuesByColumn.empty()) {
        lines.emplace_back();
        const int d = options.statsDecimals;
        for (const bool average : {true, false}) {
            TableCells cells(csv);
            cells.text(average ? "Average" : "Std. error", w, true);
            for (const CrosstabColumn& column : columns) {
                if (!column.shown) continue;
                const int e = column.selector;
                // For the extra columns this wraps round to a huge number, but it is read only
                // once e >= 1 is known.
                const std::size_t ei = static_cast<std::size_t>(e - 1);
                // A category takes its own values and Total those of the whole table; a null
                // pointer makes the cell blank.
                const stats::GroupSums* g = e >= 1 ? (ei < t.rowValuesByColumn.size() ? &t.rowValuesByColumn[ei] : nullptr)
                                            : e == TotalColumn ? &t.rowValues : nullptr;
                if (!g) {
                    cells.number("", CellWidth);
                    continue;
                }
                const double x = average ? stats::groupAverage(*g) : stats::groupStandardError(*g);
                cells.number(figureText(x, d) + " ", CellWidth);
            }
            lines.push_back(cells.line());
        }
    }
    return lines;
}

std::vector<std::string> crosstabBodyLines(const CrosstabTally& t, const std::vector<CrosstabColumn>& columns,
                                           const AnalysisOptions& options, const TableLayout& layout) {
    return crosstabBodyLines(std::span(&t, 1), columns, options, layout);
}

// Starts from every optional part and takes away those that are off. A row field that is not
// number-like saves 3 lines: the empty one, "Average" and "Std. error". Example: date stamp on, no
// memo, number-like row, 5 rows, only "Column %" on, single spacing, both tests and the "row total
// %" line on: 7 + 1 × 5 + 5 + 3 + 17 = 37.
int crosstabHeightEstimate(const AnalysisOptions& options, int shownRows, bool rowNumberLike, int memoLength) {
    int stamps = options.dateStamp ? 7 : 5;
    // The division drops the remainder: a memo of 130 characters adds 130 / 60 + 2 = 4 lines.
    if (options.memoStamp) stamps += memoLength / 60 + 2;
    if (!rowNumberLike) stamps -= 3;
    const int d = shownRows;
    const int k = int{options.columnPercent} + int{options.rowPercent} + int{options.totalPercent} + int{options.expected};
    int h = stamps + k * d + (options.doubleSpace ? 2 * d : d) + 3 + 17;
    if (!options.chiSquareTest) h -= 4;
    if (!options.analysisOfVariance) h -= 12;
    if (!options.rowTotalPercent) h -= 1;
    return h;
}

}  // namespace qx::analysis
