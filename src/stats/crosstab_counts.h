// The counts of a crosstab and the figures of its cells: percentages of
// the column, row and table totals, expected counts, and the chi-square
// test of independence over the shown rows and category columns.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "stats/stats_result.h"

namespace qx::stats {

// Rows are the row field's categories, columns the column field's, both
// counted from 0 here. The totals are the tally's: a row total is the
// number of cases in that row category, n the number of cases in the
// table. For a field where a case may choose several codes the cells can
// add up to more than the totals, so the totals are kept, not derived;
// fillTotalsFromCells derives them where each case is in one cell.
struct CrosstabCounts {
    int rows = 0, columns = 0;
    std::vector<std::uint64_t> cells;  // cell (r, e) at e × rows + r
    std::vector<std::uint64_t> rowTotals, columnTotals;
    std::uint64_t n = 0;
    // Which rows and columns the table shows; empty means all of them.
    std::vector<bool> rowShown, columnShown;

    // rows × columns of zero counts, every row and column shown.
    void reset(int rowCount, int columnCount);
    std::uint64_t& cell(int r, int e) { return cells[static_cast<std::size_t>(e) * rows + r]; }
    std::uint64_t cell(int r, int e) const { return cells[static_cast<std::size_t>(e) * rows + r]; }
    bool showsRow(int r) const { return rowShown.empty() || rowShown[r]; }
    bool showsColumn(int e) const { return columnShown.empty() || columnShown[e]; }
};

// Row totals, column totals and n as the sums of the cells.
void fillTotalsFromCells(CrosstabCounts& t);

// count × 100 ÷ base; 0 when the base is 0.
double percentOf(double count, double base);

// count_r × count_e ÷ n; 0 when n is 0.
double expectedCount(const CrosstabCounts& t, int r, int e);

struct CellFigures {
    double columnPercent = 0;  // of the column total
    double rowPercent = 0;     // of the row total
    double totalPercent = 0;   // of n
    double expected = 0;
};
CellFigures cellFigures(const CrosstabCounts& t, int r, int e);

struct ChiSquareResult {
    StatsResult result = StatsResult::BadInput;
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    int smallExpectedCells = 0;  // shown cells whose expected count is below 5
    double confidenceLevel = 0;  // 100 × gammaP(df ÷ 2, χ² ÷ 2)
    double significance = 0;     // one-sided: 100 − the confidence level
};

// Pearson's chi-square over the shown rows and columns. A shown column
// (or row) whose total is 0 adds nothing to χ² but each of its cells
// counts as a small one. NoDegreesOfFreedom when fewer than two rows or
// columns are shown (χ² and the small cells are still counted); BadInput
// when the vectors do not match the sizes.
ChiSquareResult chiSquare(const CrosstabCounts& t);

// The test of several blocks at once, each with its own totals: the sums
// of their chi-squares, degrees of freedom and small cells, and the
// confidence level of that sum. A block that did not fit its sizes is left
// out; one without degrees of freedom tests nothing and adds only its
// small cells. NoDegreesOfFreedom when no block has a degree of freedom.
ChiSquareResult sumOfChiSquares(std::span<const ChiSquareResult> blocks);

}  // namespace qx::stats
