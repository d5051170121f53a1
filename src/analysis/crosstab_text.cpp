#include "analysis/crosstab_text.h"

#include <algorithm>

#include "analysis/table_cells.h"
#include "stats/group_sums.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int CellWidth = 12;
constexpr int HeadingPieceWidth = 10;
constexpr int HeadingLines = 4;

// count × 100 ÷ base in 11 and a "%" (a blank in a file of comma-separated
// cells); the integer 0 when the count or the base is 0.
std::string percentCell(double count, double base, int decimals, bool commaSeparated) {
    std::string s = count == 0 || base == 0 ? "0" : ui::fixedText(count * 100 / base, decimals);
    s += commaSeparated ? ' ' : '%';
    return s;
}

bool isBreak(char c) { return c == ' ' || c == '-' || c == '_' || c == '/' || c == '&'; }

std::vector<std::string> headingPieces(const std::string& label) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (pieces.size() < HeadingLines) {
        while (at < label.size() && label[at] == ' ') ++at;
        if (at >= label.size()) break;
        const std::size_t rest = label.size() - at;
        std::size_t length = std::min<std::size_t>(rest, HeadingPieceWidth);
        if (rest > HeadingPieceWidth)
            for (std::size_t k = HeadingPieceWidth; k >= 6; --k)
                if (isBreak(label[at + k - 1])) {
                    length = k;
                    break;
                }
        std::string piece = labelText(label.substr(at, length));
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        pieces.push_back(piece);
        at += length;
    }
    return pieces;
}

// The shown rows of the tally's row field (from 1), in table order.
std::vector<int> shownRows(const CrosstabTally& t, const AnalysisOptions& options) {
    std::vector<int> rows;
    for (int r : shownCategories(t.row, rowOptions(options)))
        if (t.counts.showsRow(r - 1)) rows.push_back(r);
    return rows;
}

// One cell line of a row: which figure goes in each kind of column.
enum class Measure { Responses, ColumnPercent, RowPercent, TotalPercent, Expected };

// The text of one cell of row r's line of measure m; blank where the
// measure gives nothing in that column.
std::string cellText(const CrosstabTally& t, int r, const CrosstabColumn& column, Measure m,
                     const AnalysisOptions& options, bool commaSeparated) {
    const int pd = options.percentDecimals;
    const stats::CrosstabCounts& c = t.counts;
    const std::size_t ri = static_cast<std::size_t>(r - 1);
    const double countR = static_cast<double>(c.rowTotals[ri]);
    const double n = static_cast<double>(c.n);
    const int e = column.selector;
    if (e >= 1) {
        const double cell = static_cast<double>(c.cell(r - 1, e - 1));
        const double countE = static_cast<double>(c.columnTotals[static_cast<std::size_t>(e - 1)]);
        switch (m) {
            case Measure::Responses: return std::to_string(c.cell(r - 1, e - 1));
            case Measure::ColumnPercent: return percentCell(cell, countE, pd, commaSeparated);
            case Measure::RowPercent: return percentCell(cell, countR, pd, commaSeparated);
            case Measure::TotalPercent: return percentCell(cell, n, pd, commaSeparated);
            case Measure::Expected: return figureText(stats::expectedCount(c, r - 1, e - 1), 2) + " ";
        }
    }
    if (e == TotalColumn && m == Measure::Responses) return std::to_string(c.rowTotals[ri]);
    if (e == TotalColumn && m == Measure::ColumnPercent) return percentCell(countR, n, pd, commaSeparated);
    if (e == TotalColumn && m == Measure::RowPercent) return percentCell(countR, countR, pd, commaSeparated);
    if (e == PercentColumn && m == Measure::Responses) return percentCell(countR, n, pd, commaSeparated);
    if ((e == AverageColumn || e == StandardErrorColumn) && m == Measure::Responses) {
        const stats::GroupSums g = ri < t.columnValuesByRow.size() ? t.columnValuesByRow[ri] : stats::GroupSums{};
        const double x = e == AverageColumn ? stats::groupAverage(g) : stats::groupStandardError(g);
        return figureText(x, options.statsDecimals);
    }
    return "";
}
}  // namespace

std::vector<CrosstabColumn> crosstabColumns(const CrosstabTally& t, const AnalysisOptions& options) {
    std::vector<CrosstabColumn> columns;
    for (int e : shownCategories(t.column, rowOptions(options)))
        if (t.counts.showsColumn(e - 1)) columns.push_back({e, true});
    columns.push_back({TotalColumn, true});
    if (options.colTotalPercent && !options.columnPercent) columns.push_back({PercentColumn, true});
    if (isNumberLike(t.column.type)) {
        columns.push_back({AverageColumn, true});
        columns.push_back({StandardErrorColumn, true});
    }
    return columns;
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

void hideUnshownColumns(const std::vector<CrosstabColumn>& columns, stats::CrosstabCounts& counts) {
    if (counts.columnShown.empty()) counts.columnShown.assign(static_cast<std::size_t>(counts.columns), true);
    for (const CrosstabColumn& column : columns)
        if (column.selector >= 1 && column.selector <= counts.columns && !column.shown)
            counts.columnShown[static_cast<std::size_t>(column.selector - 1)] = false;
}

std::vector<std::string> crosstabTitleLines(const std::string& columnQuestion, const std::string& rowQuestion,
                                            const AnalysisOptions& options, bool commaSeparated) {
    std::vector<std::string> lines;
    if (!options.columnLabels) return lines;
    if (options.printColumnDoc) lines.push_back(TableCells(commaSeparated).text("Column: " + columnQuestion, 0, false).line());
    if (options.printRowDoc) lines.push_back(TableCells(commaSeparated).text("Row: " + rowQuestion, 0, false).line());
    return lines;
}

std::vector<std::string> crosstabHeadingLines(const CrosstabTally& t, const std::vector<CrosstabColumn>& columns,
                                              const AnalysisOptions& options, const TableLayout& layout) {
    std::vector<std::string> lines;
    if (!options.columnLabels) return lines;
    std::vector<std::vector<std::string>> pieces;
    for (const CrosstabColumn& column : columns)
        if (column.shown) pieces.push_back(headingPieces(crosstabColumnLabel(t, column)));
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

std::vector<std::string> crosstabBodyLines(const CrosstabTally& t, const std::vector<CrosstabColumn>& columns,
                                           const AnalysisOptions& options, const TableLayout& layout) {
    std::vector<std::string> lines;
    const int w = layout.labelWidth;
    const bool csv = layout.commaSeparated;
    const std::pair<Measure, const char*> measures[] = {
        {Measure::Responses, ""}, {Measure::ColumnPercent, "Column %"}, {Measure::RowPercent, "Row %"},
        {Measure::TotalPercent, "% of total"}, {Measure::Expected, "Expected"}};
    const bool on[] = {options.responses, options.columnPercent, options.rowPercent, options.totalPercent,
                       options.expected};
    for (int r : shownRows(t, options)) {
        if (options.doubleSpace) lines.emplace_back(" ");
        bool first = true;
        for (std::size_t k = 0; k < std::size(measures); ++k) {
            if (!on[k]) continue;
            TableCells cells(csv);
            if (first) {
                cells.text(labelText(t.row.categories[static_cast<std::size_t>(r - 1)].label), w, false);
            } else {
                cells.text(measures[k].second, w, true);
            }
            first = false;
            for (const CrosstabColumn& column : columns)
                if (column.shown) cells.number(cellText(t, r, column, measures[k].first, options, csv), CellWidth);
            lines.push_back(cells.line());
        }
    }

    const stats::CrosstabCounts& c = t.counts;
    const int pd = options.percentDecimals;
    const double n = static_cast<double>(c.n);
    auto columnTotal = [&](int e) { return c.columnTotals[static_cast<std::size_t>(e - 1)]; };
    lines.emplace_back();
    TableCells total(csv);
    total.text("Total", w, true);
    for (const CrosstabColumn& column : columns) {
        if (!column.shown) continue;
        const int e = column.selector;
        if (e >= 1) total.number(std::to_string(columnTotal(e)), CellWidth);
        else if (e == TotalColumn) total.number(std::to_string(c.n), CellWidth);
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
            const int e = column.selector;
            if (e >= 1) shares.number(percentCell(static_cast<double>(columnTotal(e)), n, pd, csv), CellWidth);
            else if (e == TotalColumn) shares.number(percentCell(n, n, pd, csv), CellWidth);
            else shares.number("", CellWidth);
        }
        lines.push_back(shares.line());
    }

    if (isNumberLike(t.row.type) && !layout.combined && !t.rowValuesByColumn.empty()) {
        lines.emplace_back();
        const int d = options.statsDecimals;
        for (const bool average : {true, false}) {
            TableCells cells(csv);
            cells.text(average ? "Average" : "Std. error", w, true);
            for (const CrosstabColumn& column : columns) {
                if (!column.shown) continue;
                const int e = column.selector;
                const std::size_t ei = static_cast<std::size_t>(e - 1);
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

int crosstabHeightEstimate(const AnalysisOptions& options, int shownRows, bool rowNumberLike, int memoLength) {
    int stamps = options.dateStamp ? 7 : 5;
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
