// The text of a crosstab and of the tests below it, to the column: small
// tables whose lines were counted by hand from the layout rules, and the
// reference lines of the million-case anchor.
#include "analysis/crosstab_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/crosstab_summary_text.h"
#include "stats/million_case_anchors.h"
#include "survey/survey_model.h"

namespace qx::analysis {
namespace {

FieldTally sideOf(int type, const std::vector<std::string>& labels) {
    FieldTally t;
    t.type = type;
    for (const std::string& label : labels) t.categories.push_back({0, "", label, true});
    t.categories.push_back({0, "", "Not filled", false});
    t.categories.push_back({0, "", "Miscode", false});
    return t;
}

// A crosstab of two coded fields whose cases each fall in one cell.
CrosstabTally crosstabOf(const std::vector<std::string>& rowLabels, const std::vector<std::string>& columnLabels,
                         const std::vector<std::vector<std::uint64_t>>& cells, int columnType = survey::MultipleChoice,
                         int rowType = survey::MultipleChoice) {
    CrosstabTally t;
    t.row = sideOf(rowType, rowLabels);
    t.column = sideOf(columnType, columnLabels);
    t.counts.reset(t.row.categoryCount(), t.column.categoryCount());
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t e = 0; e < cells[r].size(); ++e) t.counts.cell(static_cast<int>(r), static_cast<int>(e)) = cells[r][e];
    stats::fillTotalsFromCells(t.counts);
    for (int r = 0; r < t.counts.rows; ++r) t.row.categories[static_cast<std::size_t>(r)].count = static_cast<std::uint32_t>(t.counts.rowTotals[static_cast<std::size_t>(r)]);
    for (int e = 0; e < t.counts.columns; ++e)
        t.column.categories[static_cast<std::size_t>(e)].count = static_cast<std::uint32_t>(t.counts.columnTotals[static_cast<std::size_t>(e)]);
    t.row.n = t.column.n = static_cast<std::uint32_t>(t.counts.n);
    return t;
}

std::vector<std::string> bodyOf(const CrosstabTally& t, const AnalysisOptions& options) {
    return crosstabBodyLines(t, crosstabColumns(t, options), options, TableLayout{12, false, false});
}

TEST(CrosstabText, CellLinesAndTotals) {
    struct Case {
        const char* what;
        CrosstabTally tally;
        AnalysisOptions options;
        std::vector<std::string> want;
    };
    AnalysisOptions defaults;
    AnalysisOptions every;
    every.columnPercent = false;
    every.rowPercent = every.totalPercent = every.expected = true;
    every.rowTotalPercent = false;
    every.percentDecimals = 1;
    AnalysisOptions noCounts;
    noCounts.responses = false;
    noCounts.expected = true;
    noCounts.percentDecimals = 0;
    const Case cases[] = {
        {"the defaults: counts, column % and the row total %",
         crosstabOf({"Male", "Female"}, {"Yes", "No"}, {{10, 20}, {30, 40}}),
         defaults,
         {"Male                  10          20          30",
          "    Column %      25.00%      33.33%      30.00%",
          "Female                30          40          70",
          "    Column %      75.00%      66.67%      70.00%",
          "",
          "       Total          40          60         100",
          "                  40.00%      60.00%     100.00%"}},
        {"row %, % of total and expected, with a Percent column",
         crosstabOf({"Male", "Female"}, {"Yes", "No"}, {{10, 20}, {30, 40}}),
         every,
         {"Male                  10          20          30       30.0%",
          "       Row %       33.3%       66.7%      100.0%            ",
          "  % of total       10.0%       20.0%                        ",
          "    Expected         12          18                         ",
          "Female                30          40          70       70.0%",
          "       Row %       42.9%       57.1%      100.0%            ",
          "  % of total       30.0%       40.0%                        ",
          "    Expected         28          42                         ",
          "",
          "       Total          40          60         100      100.0%"}},
        {"an empty column: no counts, its percentages and expected counts 0",
         crosstabOf({"A", "B"}, {"x", "y", "z"}, {{1, 0, 2}, {3, 0, 1}}),
         noCounts,
         {"A                    25%          0%         67%         43%",
          "    Expected       1.71           0        1.29             ",
          "B                    75%          0%         33%         57%",
          "    Expected       2.29           0        1.71             ",
          "",
          "       Total           4           0           3           7",
          "                     57%          0%         43%        100%"}},
    };
    for (const Case& c : cases) EXPECT_EQ(bodyOf(c.tally, c.options), c.want) << c.what;
}

// A number column field: its average and standard error within each row.
TEST(CrosstabText, AverageAndStandardErrorColumns) {
    CrosstabTally t = crosstabOf({"A", "B"}, {"Low", "High"}, {{2, 1}, {0, 2}}, survey::NumberRanges);
    // A holds 1, 2 and 9; B holds 8 and 10.
    t.columnValuesByRow = {{3, 12, 86}, {2, 18, 164}, {}, {}};
    t.columnValues = {5, 30, 250};
    AnalysisOptions options;
    options.columnPercent = false;
    options.colTotalPercent = false;
    options.rowTotalPercent = false;
    const std::vector<std::string> want = {
        "A                      2           1           3           4        4.36",
        "B                      0           2           2           9        1.41",
        "",
        "       Total           2           3           5           6        4.18"};
    EXPECT_EQ(bodyOf(t, options), want);
    const std::vector<std::string> headings = {
        "                     Low        High       Total     Average    Standard",
        "                                                                   error"};
    EXPECT_EQ(crosstabHeadingLines(t, crosstabColumns(t, options), options, TableLayout{12, false, false}), headings);
}

// A number row field: its average and standard error within each column.
TEST(CrosstabText, AverageAndStandardErrorLines) {
    CrosstabTally t = crosstabOf({"Young", "Old"}, {"Yes", "No"}, {{1, 1}, {0, 2}}, survey::MultipleChoice,
                                 survey::NumberRanges);
    // Yes holds 20; No holds 30, 60 and 70.
    t.rowValuesByColumn = {{1, 20, 400}, {3, 160, 9400}, {}, {}};
    t.rowValues = {4, 180, 9800};
    AnalysisOptions options;
    options.columnPercent = false;
    options.colTotalPercent = false;
    options.rowTotalPercent = false;
    const std::vector<std::string> want = {
        "Young                  1           1           2",
        "Old                    0           2           2",
        "",
        "       Total           1           3           4",
        "",
        "     Average         20       53.33          45 ",
        "  Std. error          0       20.82        23.8 "};
    EXPECT_EQ(bodyOf(t, options), want);
    // Not in a table of several fields.
    EXPECT_EQ(crosstabBodyLines(t, crosstabColumns(t, options), options, TableLayout{12, true, false}).size(), 4u);
}

TEST(CrosstabText, HeadingsCutAtABreakInTheSixthToTenthCharacter) {
    const CrosstabTally t = crosstabOf({"A"}, {"Strongly_agree/disagree", "Northeastern"}, {{1, 1}});
    AnalysisOptions options;
    const std::vector<std::string> want = {
        "                Strongly  Northeaste       Total",
        "                  agree/          rn            ",
        "                disagree                        "};
    std::vector<CrosstabColumn> columns = crosstabColumns(t, options);
    EXPECT_EQ(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false}), want);
    options.columnLabels = false;
    EXPECT_TRUE(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false}).empty());

    // A column left out is printed nowhere and leaves the chi-square.
    options.columnLabels = true;
    columns[1].shown = false;
    EXPECT_EQ(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false})[0],
              "                Strongly       Total");
    CrosstabTally cut = t;
    hideUnshownColumns(columns, cut.counts);
    EXPECT_FALSE(cut.counts.showsColumn(1));
    EXPECT_TRUE(cut.counts.showsColumn(0));
}

TEST(CrosstabText, CommaSeparatedCells) {
    const CrosstabTally t = crosstabOf({"Male"}, {"Yes", "No"}, {{1, 3}});
    AnalysisOptions options;
    options.rowTotalPercent = false;
    const std::vector<std::string> want = {
        ",\"Male\"        ,           1,           3,           4",
        "    ,\"Column %\",     100.00 ,     100.00 ,     100.00 ",
        "",
        "       ,\"Total\",           1,           3,           4"};
    EXPECT_EQ(crosstabBodyLines(t, crosstabColumns(t, options), options, TableLayout{12, false, true}), want);
}

TEST(CrosstabText, ChiSquareLines) {
    struct Case {
        const char* what;
        stats::CrosstabCounts counts;
        std::vector<std::string> want;
    };
    auto countsOf = [](const std::vector<std::string>& rows, const std::vector<std::string>& columns,
                       const std::vector<std::vector<std::uint64_t>>& cells) {
        CrosstabTally t = crosstabOf(rows, columns, cells);
        // Only the code rows and columns: no "Not filled" or "Miscode".
        showAsTables(t, {});
        return t.counts;
    };
    const Case cases[] = {
        {"2 × 2", countsOf({"a", "b"}, {"x", "y"}, {{10, 20}, {30, 40}}),
         {"", "Chi-square =  0.79   Degrees of freedom =  1", "Confidence level =  62.70   Significance 1-side =  37.30"}},
        {"one row: no degrees of freedom, nothing", countsOf({"a"}, {"x", "y"}, {{10, 20}}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(chiSquareLines(stats::chiSquare(c.counts), false), c.want) << c.what;

    const stats::CrosstabCounts small = countsOf({"A", "B"}, {"x", "y", "z"}, {{1, 0, 2}, {3, 0, 1}});
    const std::vector<std::string> lines = chiSquareLines(stats::chiSquare(small), false);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Warning... Cells with less than 5 responses =  6");
}

TEST(CrosstabText, AnovaTable) {
    // A holds 1, 2 and 9; B holds 8 and 10. F(1, 3) = 2.25 leaves 23.06%
    // above it, so the two tails hold 46.12% and the confidence is 53.88.
    const stats::GroupSums groups[] = {{3, 12, 86}, {2, 18, 164}};
    const std::vector<std::string> want = {
        "",
        "Analysis of Variance (ANOVA) ",
        "",
        "Source of           Degrees of         Sum of    Mean Square",
        "variation              freedom        squares",
        "",
        "Between groups               1             30             30",
        "Residual                     3             40          13.33",
        "Total                        4             70           17.5",
        "",
        "F-value( 1, 3) =  2.2500",
        "Confidence level =  53.88"};
    EXPECT_EQ(anovaLines(stats::analyseVariance(groups, {5, 30, 250}), 2, false), want);
    const stats::GroupSums single[] = {{1, 1, 1}, {1, 2, 4}};
    EXPECT_TRUE(anovaLines(stats::analyseVariance(single, {2, 3, 5}), 2, false).empty());
}

TEST(CrosstabText, HeightEstimate) {
    AnalysisOptions defaults;
    // 2 for the stamps of a coded row field, 3 rows of counts and 3 of
    // column %, 3 around them and 17 for the rest, less 4 and 12 for the
    // tests left out.
    EXPECT_EQ(crosstabHeightEstimate(defaults, 3, false, 0), 12);
    AnalysisOptions all;
    all.doubleSpace = all.dateStamp = all.memoStamp = true;
    all.rowPercent = all.totalPercent = all.expected = all.chiSquareTest = all.analysisOfVariance = true;
    all.rowTotalPercent = false;
    // 7 + 130 div 60 + 2 = 11 for the stamps, 4 × 2 percentage and expected
    // lines, 2 × 2 + 3 rows and spacing, 17, less 1 for "row total %".
    EXPECT_EQ(crosstabHeightEstimate(all, 2, true, 130), 42);
}

// The reference lines of the million cases: REGION by SEX, INCOME by REGION.
TEST(CrosstabText, MillionCaseReferenceLines) {
    stats::CrosstabCounts t;
    t.reset(9, 2);
    for (int r = 0; r < 9; ++r)
        for (int e = 0; e < 2; ++e) t.cell(r, e) = stats::anchors::RegionBySex[r][e];
    stats::fillTotalsFromCells(t);
    const std::vector<std::string> chi = chiSquareLines(stats::chiSquare(t), false);
    ASSERT_EQ(chi.size(), 3u);
    EXPECT_EQ(chi[1], "Chi-square =  300.17   Degrees of freedom =  8");
    EXPECT_EQ(chi[2], "Confidence level =  100.00   Significance 1-side =  0.00");

    const std::vector<std::string> anova =
        anovaLines(stats::analyseVariance(stats::anchors::IncomeByRegion, stats::anchors::Income), 2, false);
    ASSERT_EQ(anova.size(), 12u);
    EXPECT_EQ(anova[10], "F-value( 8, 999991) =  799.4446");
}

}  // namespace
}  // namespace qx::analysis
