// Margins, cell percentages, expected counts and chi-square of a crosstab.
#include "stats/crosstab_counts.h"

#include "stats/distributions.h"

namespace qx::stats {

namespace {

// Guards the indexing in chiSquare. Negative sizes are refused first, because the casts would turn
// them into huge ones. An empty shown list passes, since it stands for showing everything.
bool fits(const CrosstabCounts& t) {
    if (t.rows < 0 || t.columns < 0) return false;
    const auto r = static_cast<std::size_t>(t.rows), c = static_cast<std::size_t>(t.columns);
    return t.cells.size() == r * c && t.rowTotals.size() == r && t.columnTotals.size() == c &&
           (t.rowShown.empty() || t.rowShown.size() == r) && (t.columnShown.empty() || t.columnShown.size() == c);
}

// The confidence level and significance of χ² with df degrees of freedom.
void setConfidence(ChiSquareResult& res) {
    // With χ² = 0, gammaP returns 0, which gives a confidence level of 0 and a significance of
    // 100.
    const double p = gammaP(res.degreesOfFreedom / 2.0, res.chiSquare / 2);
    res.confidenceLevel = 100 * p;
    res.significance = 100 - 100 * p;
    res.result = StatsResult::Done;
}

}  // namespace

void CrosstabCounts::reset(int rowCount, int columnCount) {
    rows = rowCount < 0 ? 0 : rowCount;
    columns = columnCount < 0 ? 0 : columnCount;
    // The cast comes before the product, so that it is worked out in size_t and not in int.
    cells.assign(static_cast<std::size_t>(rows) * columns, 0);
    rowTotals.assign(rows, 0);
    columnTotals.assign(columns, 0);
    n = 0;
    rowShown.clear();
    columnShown.clear();
}

void fillTotalsFromCells(CrosstabCounts& t) {
    t.rowTotals.assign(t.rows, 0);
    t.columnTotals.assign(t.columns, 0);
    t.n = 0;
    // The totals are already zeroed by now, so a mismatch leaves n at 0, and expectedCount then
    // gives 0.
    if (t.cells.size() != static_cast<std::size_t>(t.rows) * t.columns) return;
    for (int e = 0; e < t.columns; ++e)
        for (int r = 0; r < t.rows; ++r) {
            const std::uint64_t c = t.cell(r, e);
            t.rowTotals[r] += c;
            t.columnTotals[e] += c;
            t.n += c;
        }
}

double percentOf(double count, double base) { return base == 0 ? 0.0 : count * 100 / base; }

double expectedCount(const CrosstabCounts& t, int r, int e) {
    if (t.n == 0) return 0;
    // Row total 30, column total 20 and n 100 give 30 × 20 ÷ 100 = 6. The totals become double
    // before they are multiplied, as the integer product could wrap.
    return static_cast<double>(t.rowTotals[r]) * static_cast<double>(t.columnTotals[e]) / static_cast<double>(t.n);
}

// The indices are not checked here: r must be below rows and e below columns.
CellFigures cellFigures(const CrosstabCounts& t, int r, int e) {
    const auto c = static_cast<double>(t.cell(r, e));
    CellFigures f;
    f.columnPercent = percentOf(c, static_cast<double>(t.columnTotals[e]));
    f.rowPercent = percentOf(c, static_cast<double>(t.rowTotals[r]));
    f.totalPercent = percentOf(c, static_cast<double>(t.n));
    f.expected = expectedCount(t, r, e);
    return f;
}

ChiSquareResult chiSquare(const CrosstabCounts& t) {
    ChiSquareResult res;
    if (!fits(t)) return res;
    int shownRows = 0, shownColumns = 0;
    for (int r = 0; r < t.rows; ++r) shownRows += t.showsRow(r);
    for (int e = 0; e < t.columns; ++e) shownColumns += t.showsColumn(e);
    long double sum = 0;
    for (int e = 0; e < t.columns; ++e) {
        if (!t.showsColumn(e)) continue;
        for (int r = 0; r < t.rows; ++r) {
            if (!t.showsRow(r)) continue;
            // Expected counts rest on the full totals, which are not reduced for hidden rows or
            // columns.
            const double expected = expectedCount(t, r, e);
            // Counted ahead of the test for 0, so that a cell with nothing expected is still a
            // small one though it is kept out of the division.
            if (expected < 5) ++res.smallExpectedCells;
            if (expected > 0) {
                const long double d = static_cast<long double>(t.cell(r, e)) - expected;
                // A count of 10 where 6 is expected adds 4² ÷ 6, about 2.67.
                sum += d * d / expected;
            }
        }
    }
    // Stored before the check on degrees of freedom, so that a refused table still carries its χ².
    res.chiSquare = static_cast<double>(sum);
    res.result = StatsResult::NoDegreesOfFreedom;
    if (shownRows < 2 || shownColumns < 2) return res;
    // Three shown rows and four shown columns give 2 × 3 = 6.
    res.degreesOfFreedom = (shownRows - 1) * (shownColumns - 1);
    setConfidence(res);
    return res;
}

ChiSquareResult sumOfChiSquares(std::span<const ChiSquareResult> blocks) {
    ChiSquareResult res;
    bool any = false;
    for (const ChiSquareResult& b : blocks) {
        if (b.result == StatsResult::BadInput) continue;
        // Tells a list with no usable block, which stays BadInput, from one whose blocks merely
        // lack degrees of freedom.
        any = true;
        res.smallExpectedCells += b.smallExpectedCells;
        if (b.result != StatsResult::Done) continue;
        res.chiSquare += b.chiSquare;
        res.degreesOfFreedom += b.degreesOfFreedom;
    }
    if (!any) return res;
    res.result = StatsResult::NoDegreesOfFreedom;
    if (res.degreesOfFreedom > 0) setConfidence(res);
    return res;
}

}  // namespace qx::stats
