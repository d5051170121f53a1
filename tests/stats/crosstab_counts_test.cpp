// Chi-square and the cell figures of crosstabs: small tables worked by
// hand, generated tables against SciPy's chi2_contingency, and the
// million-case REGION by SEX table.
#include "stats/crosstab_counts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "stats/million_case_anchors.h"
#include "stats/scipy_peer.h"

namespace qx::stats {
namespace {

// A table from its rows of counts, totals summed from the cells.
CrosstabCounts tableOf(const std::vector<std::vector<std::uint64_t>>& rows) {
    CrosstabCounts t;
    // The first row sets the number of columns, so the other rows must be as long. An empty list
    // gives a table of 0 by 0 without touching rows[0].
    t.reset(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < t.rows; ++r)
        for (int e = 0; e < t.columns; ++e) t.cell(r, e) = rows[r][e];
    // Must follow the filling of the cells, because the row totals, column totals and n are summed
    // from them.
    fillTotalsFromCells(t);
    return t;
}

// Swaps rows and columns and sums the totals anew. Shown flags set on t are not carried over.
CrosstabCounts transposed(const CrosstabCounts& t) {
    CrosstabCounts s;
    s.reset(t.columns, t.rows);
    for (int r = 0; r < t.rows; ++r)
        for (int e = 0; e < t.columns; ++e) s.cell(e, r) = t.cell(r, e);
    fillTotalsFromCells(s);
    return s;
}

TEST(Crosstab, TwoByTwoByHand) {
    const CrosstabCounts t = tableOf({{10, 20}, {30, 40}});
    EXPECT_EQ(t.rowTotals, (std::vector<std::uint64_t>{30, 70}));
    EXPECT_EQ(t.columnTotals, (std::vector<std::uint64_t>{40, 60}));
    EXPECT_EQ(t.n, 100u);
    const CellFigures f = cellFigures(t, 0, 0);
    EXPECT_DOUBLE_EQ(f.expected, 12);  // 30 × 40 ÷ 100
    // The base is the column total, 10 of 40; the row percentage below takes 10 of 30.
    EXPECT_DOUBLE_EQ(f.columnPercent, 25);
    EXPECT_NEAR(f.rowPercent, 100.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(f.totalPercent, 10);
    const ChiSquareResult c = chiSquare(t);
    ASSERT_EQ(c.result, StatsResult::Done);
    // The expected counts are 12, 18, 28 and 42, and each cell is off by 2: 4/12 + 4/18 + 4/28 +
    // 4/42 = 0.7937, with no continuity correction.
    EXPECT_NEAR(c.chiSquare, 0.7937, 5e-5);
    EXPECT_EQ(c.degreesOfFreedom, 1);
    EXPECT_EQ(c.smallExpectedCells, 0);
    // Both are percentages, and each is the remainder of the other.
    EXPECT_NEAR(c.confidenceLevel + c.significance, 100, 1e-12);
    // Rows and columns swapped give the same test.
    const ChiSquareResult s = chiSquare(transposed(t));
    EXPECT_DOUBLE_EQ(s.chiSquare, c.chiSquare);
    EXPECT_EQ(s.degreesOfFreedom, c.degreesOfFreedom);
}

TEST(Crosstab, ZeroBasesGiveZero) {
    EXPECT_EQ(percentOf(5, 0), 0);
    CrosstabCounts t;
    // A table just reset has totals of 0, so each figure below would divide by 0.
    t.reset(2, 2);
    const CellFigures f = cellFigures(t, 1, 1);
    EXPECT_EQ(f.columnPercent, 0);
    EXPECT_EQ(f.rowPercent, 0);
    EXPECT_EQ(f.totalPercent, 0);
    EXPECT_EQ(f.expected, 0);
}

TEST(Crosstab, ShownColumnWithNoCasesAddsOnlyWarnings) {
    const CrosstabCounts with = tableOf({{10, 0, 20}, {30, 0, 40}, {25, 0, 25}});
    const CrosstabCounts without = tableOf({{10, 20}, {30, 40}, {25, 25}});
    const ChiSquareResult a = chiSquare(with), b = chiSquare(without);
    ASSERT_EQ(a.result, StatsResult::Done);
    EXPECT_DOUBLE_EQ(a.chiSquare, b.chiSquare);
    // The empty column still counts while it is shown: (3 − 1) × (3 − 1) = 4, against (3 − 1) × (2
    // − 1) = 2 without it.
    EXPECT_EQ(a.degreesOfFreedom, 4);
    EXPECT_EQ(b.degreesOfFreedom, 2);
    // Its three cells have an expected count of 0, which is below 5, so they add to the warnings
    // but not to chi-square.
    EXPECT_EQ(a.smallExpectedCells, b.smallExpectedCells + 3);
    EXPECT_EQ(expectedCount(with, 0, 1), 0);
}

TEST(Crosstab, HiddenRowsAndColumnsLeaveTheTest) {
    CrosstabCounts t = tableOf({{10, 20, 1}, {30, 40, 2}, {5, 5, 3}});
    // Hiding the last row and the last column leaves a 2 by 2 test with df 1.
    t.rowShown = {true, true, false};
    t.columnShown = {true, true, false};
    const ChiSquareResult c = chiSquare(t);
    ASSERT_EQ(c.result, StatsResult::Done);
    EXPECT_EQ(c.degreesOfFreedom, 1);
    // Expected counts stay those of the whole table (its totals and n).
    EXPECT_DOUBLE_EQ(cellFigures(t, 0, 0).expected, 31.0 * 45 / 116);

    t.columnShown = {false, true, false};  // one category column: df 0
    const ChiSquareResult one = chiSquare(t);
    EXPECT_EQ(one.result, StatsResult::NoDegreesOfFreedom);
    EXPECT_EQ(one.degreesOfFreedom, 0);

    t.columnShown = {false, false, false};  // nothing shown at all
    EXPECT_EQ(chiSquare(t).result, StatsResult::NoDegreesOfFreedom);
    // With no column shown, (rows − 1) × (columns − 1) would be negative; 0 is reported.
    EXPECT_EQ(chiSquare(t).degreesOfFreedom, 0);
}

TEST(Crosstab, CountsThatDoNotFitAreRefused) {
    CrosstabCounts t = tableOf({{1, 2}, {3, 4}});
    // Three cells are left where 2 × 2 needs four. Further down, one row flag stands against two
    // rows.
    t.cells.pop_back();
    EXPECT_EQ(chiSquare(t).result, StatsResult::BadInput);
    t = tableOf({{1, 2}, {3, 4}});
    t.rowShown = {true};
    EXPECT_EQ(chiSquare(t).result, StatsResult::BadInput);
}

TEST(Crosstab, GeneratedTablesMatchScipy) {
    if (qx::test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    std::mt19937 rng(20261224);
    std::vector<CrosstabCounts> tables;
    std::vector<std::string> peers;
    for (int k = 0; k < 12; ++k) {
        // Two to six rows and two to seven columns, so each table has at least 1 degree of
        // freedom.
        const int rows = 2 + static_cast<int>(rng() % 5), cols = 2 + static_cast<int>(rng() % 6);
        std::vector<std::vector<std::uint64_t>> counts(rows, std::vector<std::uint64_t>(cols));
        std::string py = "[";
        for (auto& row : counts) {
            py += "[";
            for (auto& c : row) {
                // Counts start at 1, which rules out empty rows and columns; SciPy raises an error
                // when an expected count is 0. Every third table stays within 1 to 8, the others
                // go up to 400.
                c = 1 + rng() % (k % 3 == 0 ? 8 : 400);  // some tables with small cells
                py += std::to_string(c) + ",";
            }
            py += "],";
        }
        py += "]";
        tables.push_back(tableOf(counts));
        // SciPy would otherwise apply Yates' correction at df 1, which chiSquare does not do.
        const std::string test = "stats.chi2_contingency(" + py + ", correction=False)";
        // Four expressions for each table, so table k finds its answers from 4k on: the statistic,
        // the df, the level from the p-value in [1], and the number of expected counts under 5.
        peers.push_back(test + "[0]");
        peers.push_back(test + "[2]");
        peers.push_back("100 * (1 - " + test + "[1])");
        peers.push_back("(stats.contingency.expected_freq(" + py + ") < 5).sum()");
    }
    const std::vector<double> want = qx::test::scipyValues(peers);
    ASSERT_EQ(want.size(), peers.size());
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const ChiSquareResult c = chiSquare(tables[k]);
        ASSERT_EQ(c.result, StatsResult::Done);
        EXPECT_NEAR(c.chiSquare, want[4 * k], 1e-9 * want[4 * k]) << peers[4 * k];
        // The answers come back as doubles, but small whole numbers are exact in them, so plain
        // equality holds.
        EXPECT_EQ(c.degreesOfFreedom, want[4 * k + 1]);
        EXPECT_NEAR(c.confidenceLevel, want[4 * k + 2], 1e-8) << peers[4 * k];
        EXPECT_EQ(c.smallExpectedCells, want[4 * k + 3]);
    }
}

// REGION by SEX in the million cases of the benchmark data.
TEST(Crosstab, MillionCaseRegionBySex) {
    std::vector<std::vector<std::uint64_t>> rows;
    // Each row of the fixed array is copied into a vector, the form tableOf takes.
    for (const auto& row : anchors::RegionBySex) rows.emplace_back(std::begin(row), std::end(row));
    const CrosstabCounts t = tableOf(rows);
    ASSERT_EQ(t.n, 1000000u);
    const ChiSquareResult c = chiSquare(t);
    ASSERT_EQ(c.result, StatsResult::Done);
    // The tolerance is half a unit in the seventh decimal, the last one given.
    EXPECT_NEAR(c.chiSquare, 300.1669054, 5e-8);
    char line[80];
    std::snprintf(line, sizeof line, "%.2f %d %.2f", c.chiSquare, c.degreesOfFreedom, c.confidenceLevel);
    // Nine regions by two sexes give df 8. The confidence level is so close to 100 that two
    // decimals show it as 100.00.
    EXPECT_STREQ(line, "300.17 8 100.00");
}

}  // namespace
}  // namespace qx::stats
