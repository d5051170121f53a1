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

// Two entries follow the labels here, so a side built from n labels has n + 2 categories, with the
// code categories first. Tests that fill arrays by category must leave room for those last two.
// They are told apart from the codes by the false flag, and in the expected tables below they have
// no line or column while nothing falls in them.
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
    // The cells are the only input; row totals, column totals, category counts and n are all
    // derived from them, so a tally made here can't disagree with itself. Number sums are not
    // filled in: a test of a number field has to set them after the call.
    CrosstabTally t;
    t.row = sideOf(rowType, rowLabels);
    t.column = sideOf(columnType, columnLabels);
    // The size comes from the categories, so both sides must be built first. It includes the two
    // extra rows and columns, which the loop below never writes: {{10, 20}, {30, 40}} lands in the
    // top left of a 4 by 4 table.
    t.counts.reset(t.row.categoryCount(), t.column.categoryCount());
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t e = 0; e < cells[r].size(); ++e) t.counts.cell(static_cast<int>(r), static_cast<int>(e)) = cells[r][e];
    // Has to come after the last cell is written and before the totals are copied: the loops below
    // read rowTotals and columnTotals, and the line after them reads n.
    stats::fillTotalsFromCells(t.counts);
    // The field tallies carry their own counts beside those of the table. For {{10, 20}, {30, 40}}
    // the row categories get 30 and 70, the column categories 40 and 60, and the extra categories
    // 0.
    for (int r = 0; r < t.counts.rows; ++r) t.row.categories[static_cast<std::size_t>(r)].count = static_cast<std::uint32_t>(t.counts.rowTotals[static_cast<std::size_t>(r)]);
    for (int e = 0; e < t.counts.columns; ++e)
        t.column.categories[static_cast<std::size_t>(e)].count = static_cast<std::uint32_t>(t.counts.columnTotals[static_cast<std::size_t>(e)]);
    // Both fields get the same n because every case sits in exactly one cell. A field with several
    // answers for a case could not be built this way.
    t.row.n = t.column.n = static_cast<std::uint32_t>(t.counts.n);
    return t;
}

// The layout is a 12-character label column, a table of one field, and plain text rather than
// comma-separated. The columns are worked out from the same options as the body, as the two have
// to agree on whether there is a Percent column.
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
    // With column % off, the share of each row total moves from the Total column of the "Column %"
    // line to a Percent column of its own: 30 of 100 gives the 30.0% after Male. With column % on,
    // as in the defaults, there is no such column.
    every.columnPercent = false;
    every.rowPercent = every.totalPercent = every.expected = true;
    // This one drops the percentage line below Total, the 40.00%, 60.00% and 100.00% of the first
    // case.
    every.rowTotalPercent = false;
    every.percentDecimals = 1;
    AnalysisOptions noCounts;
    // Without counts the first percentage takes over the line with the row's label, so "A" is
    // followed by 25% and no "Column %" caption appears. The Total line still prints counts.
    noCounts.responses = false;
    noCounts.expected = true;
    noCounts.percentDecimals = 0;
    // Expected counts are row total × column total ÷ n: 30 × 40 ÷ 100 = 12 for Male and Yes, and 3
    // × 4 ÷ 7 = 1.71 for A and x. In the last case column y has a total of 0, so its column %
    // would be 0 ÷ 0; the lines want 0% there and an expected count of plain 0.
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
    // The second side is made a number field, which is what the two extra columns depend on. The
    // cells only give the counts; the values themselves come in through the sums set below.
    CrosstabTally t = crosstabOf({"A", "B"}, {"Low", "High"}, {{2, 1}, {0, 2}}, survey::NumberRanges);
    // A holds 1, 2 and 9; B holds 8 and 10.
    t.columnValuesByRow = {{3, 12, 86}, {2, 18, 164}, {}, {}};
    // Each triple is the count, the sum and the sum of squares, and this one must be the sum of
    // the rows' triples: 3 + 2, 12 + 18 and 86 + 164. The Total line is worked from it: average 30
    // ÷ 5 = 6 and √((250 − 30² ÷ 5) ÷ 4) = 4.18.
    t.columnValues = {5, 30, 250};
    AnalysisOptions options;
    // All three percentages go off so that a row is one line and Average directly follows Total.
    // For A the last figure is √((86 − 12² ÷ 3) ÷ 2) = √19 = 4.36, with n − 1 as the divisor.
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
    // "Standard error" is too long for one heading cell and wraps, which makes a second heading
    // line where the other columns are blank.
    EXPECT_EQ(crosstabHeadingLines(t, crosstabColumns(t, options), options, TableLayout{12, false, false}), headings);
}

// A number row field: its average and standard error within each column.
TEST(CrosstabText, AverageAndStandardErrorLines) {
    // The row field is the number field this time, so the sums are kept by column: one triple each
    // for Yes and No, then two empty ones for the extra columns.
    CrosstabTally t = crosstabOf({"Young", "Old"}, {"Yes", "No"}, {{1, 1}, {0, 2}}, survey::MultipleChoice,
                                 survey::NumberRanges);
    // Yes holds 20; No holds 30, 60 and 70.
    t.rowValuesByColumn = {{1, 20, 400}, {3, 160, 9400}, {}, {}};
    // The whole field's sums feed the Total column: 180 ÷ 4 = 45 and √((9800 − 180² ÷ 4) ÷ 3) =
    // 23.8, printed without its trailing zero. Yes has a single value, where n − 1 is 0, and the
    // expected figure is 0.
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
    // The averages follow the Total line after a blank line of their own, and each figure ends one
    // place before the counts' right edge, in line with percentages that carry a sign.
    EXPECT_EQ(bodyOf(t, options), want);
    // Not in a table of several fields.
    EXPECT_EQ(crosstabBodyLines(t, crosstabColumns(t, options), options, TableLayout{12, true, false}).size(), 4u);
}

// A heading cell holds 10 characters. "Strongly_agree/disagree" breaks after the underscore, its
// ninth character, and then after the slash, the sixth of what is left; the underscore itself
// reads as a blank. "Northeastern" has no break in that range, so it is cut hard after ten
// characters. Shorter headings start on the first line and are blank below.
TEST(CrosstabText, HeadingsCutAtABreakInTheSixthToTenthCharacter) {
    const CrosstabTally t = crosstabOf({"A"}, {"Strongly_agree/disagree", "Northeastern"}, {{1, 1}});
    AnalysisOptions options;
    const std::vector<std::string> want = {
        "                Strongly  Northeaste       Total",
        "                  agree/          rn            ",
        "                disagree                        "};
    // Kept in a variable because the test goes on to change it: the shown flag lives in this
    // vector and not in the tally.
    std::vector<CrosstabColumn> columns = crosstabColumns(t, options);
    EXPECT_EQ(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false}), want);
    options.columnLabels = false;
    // Switching the labels off gives no lines at all, rather than blank ones.
    EXPECT_TRUE(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false}).empty());

    // A column left out is printed nowhere and leaves the chi-square.
    options.columnLabels = true;
    // Index 1 is Northeastern: the columns run in the order of the codes with Total after them.
    // Only the flag changes, so the Total column moves left into the freed place.
    columns[1].shown = false;
    EXPECT_EQ(crosstabHeadingLines(t, columns, options, TableLayout{12, false, false})[0],
              "                Strongly       Total");
    // A copy, because hiding a column changes the counts that the chi-square reads, and t is
    // const. The tally's columns count from 0 here, so showsColumn(1) is Northeastern again.
    CrosstabTally cut = t;
    hideUnshownColumns(columns, cut.counts);
    EXPECT_FALSE(cut.counts.showsColumn(1));
    EXPECT_TRUE(cut.counts.showsColumn(0));
}

// In this form the labels are quoted and percentages lose their sign, but a blank stays in its
// place so that the columns still line up. A row label comes after an empty first cell, while
// captions such as "Column %" come after a cell of blanks.
TEST(CrosstabText, CommaSeparatedCells) {
    const CrosstabTally t = crosstabOf({"Male"}, {"Yes", "No"}, {{1, 3}});
    AnalysisOptions options;
    // Leaves the Total line as the last one; the line of percentages below it is covered by the
    // test of fields side by side.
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
    // Goes through the same helper as the text tests, then returns only the counts with their
    // shown rows and columns set, which is all the test of independence needs.
    auto countsOf = [](const std::vector<std::string>& rows, const std::vector<std::string>& columns,
                       const std::vector<std::vector<std::uint64_t>>& cells) {
        CrosstabTally t = crosstabOf(rows, columns, cells);
        // Only the code rows and columns: no "Not filled" or "Miscode".
        showAsTables(t, {});
        return t.counts;
    };
    // For the 2 × 2 table the expected counts are 12, 18, 28 and 42, each 2 away from its cell: 4
    // ÷ 12 + 4 ÷ 18 + 4 ÷ 28 + 4 ÷ 42 = 0.79. One row leaves (1 − 1) × (2 − 1) = 0 degrees of
    // freedom, so no lines come back, not even the blank one.
    const Case cases[] = {
        {"2 × 2", countsOf({"a", "b"}, {"x", "y"}, {{10, 20}, {30, 40}}),
         {"", "Chi-square =  0.79   Degrees of freedom =  1", "Confidence level =  62.70   Significance 1-side =  37.30"}},
        {"one row: no degrees of freedom, nothing", countsOf({"a"}, {"x", "y"}, {{10, 20}}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(chiSquareLines(stats::chiSquare(c.counts), false), c.want) << c.what;

    // All six cells are below 5, and the two of the empty column y are among them. The size is
    // asserted first because the warning is an optional fourth line and would otherwise be read
    // past the end.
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
    // Two groups of one value each leave 2 − 2 = 0 residual degrees of freedom. There is no mean
    // square to divide by, so the whole table is dropped.
    const stats::GroupSums single[] = {{1, 1, 1}, {1, 2, 4}};
    EXPECT_TRUE(anovaLines(stats::analyseVariance(single, {2, 3, 5}), 2, false).empty());
}

TEST(CrosstabText, HeightEstimate) {
    AnalysisOptions defaults;
    // 2 for the stamps of a coded row field, 3 rows of counts and 3 of
    // column %, 3 around them and 17 for the rest, less 4 and 12 for the
    // tests left out.
    EXPECT_EQ(crosstabHeightEstimate(defaults, 3, false, 0), 12);
    // Column % stays on from the defaults, so with the three set below there are four extra lines
    // for each of the two rows. Both tests are on, so nothing is taken off for them: 11 + 8 + 7 +
    // 17 − 1 = 42. The division of 130 by 60 is a whole-number one.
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
    // Built straight from the reference counts, without the two extra categories, so nothing has
    // to be hidden before the test: 9 regions by 2 gives (9 − 1) × (2 − 1) = 8 degrees of freedom.
    stats::CrosstabCounts t;
    t.reset(9, 2);
    for (int r = 0; r < 9; ++r)
        for (int e = 0; e < 2; ++e) t.cell(r, e) = stats::anchors::RegionBySex[r][e];
    stats::fillTotalsFromCells(t);
    const std::vector<std::string> chi = chiSquareLines(stats::chiSquare(t), false);
    // Three lines mean that there is no warning about small cells. The first is blank, so the
    // figures start at index 1.
    ASSERT_EQ(chi.size(), 3u);
    EXPECT_EQ(chi[1], "Chi-square =  300.17   Degrees of freedom =  8");
    EXPECT_EQ(chi[2], "Confidence level =  100.00   Significance 1-side =  0.00");

    // Works from the count, sum and squares by region instead of the cases. Nine groups of a
    // million cases leave 1,000,000 − 9 = 999,991 residual degrees of freedom.
    const std::vector<std::string> anova =
        anovaLines(stats::analyseVariance(stats::anchors::IncomeByRegion, stats::anchors::Income), 2, false);
    ASSERT_EQ(anova.size(), 12u);
    EXPECT_EQ(anova[10], "F-value( 8, 999991) =  799.4446");
}

// A table of marked fields with the crosstab field down the side: SEX by
// ANSWER (Yes, No) and by LEVEL (Low, Mid, High), side by side.
std::vector<CrosstabTally> sexByAnswerAndLevel() {
    // Both tallies must have the same row labels in the same order, since one printed row takes
    // its cells from each. Their totals differ on purpose, 100 and 60 cases, so a percentage taken
    // from the wrong field would show.
    return {crosstabOf({"Male", "Female"}, {"Yes", "No"}, {{10, 20}, {30, 40}}),
            crosstabOf({"Male", "Female"}, {"Low", "Mid", "High"}, {{5, 10, 15}, {20, 0, 10}})};
}

TEST(CrosstabText, FieldsSideBySideEachWithItsTotal) {
    const std::vector<CrosstabTally> tallies = sexByAnswerAndLevel();
    const AnalysisOptions options;
    const TableLayout layout{12, true, false};
    const std::vector<CrosstabColumn> columns = crosstabColumns(tallies, options);
    // Two answers and a Total, then three levels and a Total. Each column names the tally it comes
    // from and a selector, which counts the categories from 1; Total has a constant of its own.
    ASSERT_EQ(columns.size(), 7u);
    EXPECT_EQ(columns[2].tally, 0);
    EXPECT_EQ(columns[2].selector, TotalColumn);
    EXPECT_EQ(columns[3].tally, 1);
    EXPECT_EQ(columns[3].selector, 1);
    const std::vector<std::string> headings = {
        "                     Yes          No       Total         Low         Mid        High       Total"};
    EXPECT_EQ(crosstabHeadingLines(tallies, columns, options, layout), headings);
    // Each field keeps its own base: Male is 30 of 100 under ANSWER but 30 of 60 under LEVEL. A
    // zero prints as 0% without decimals, as for Female and Mid.
    const std::vector<std::string> body = {
        "Male                  10          20          30           5          10          15          30",
        "    Column %      25.00%      33.33%      30.00%      20.00%     100.00%      60.00%      50.00%",
        "Female                30          40          70          20           0          10          30",
        "    Column %      75.00%      66.67%      70.00%      80.00%          0%      40.00%      50.00%",
        "",
        "       Total          40          60         100          25          10          25          60",
        "                  40.00%      60.00%     100.00%      41.67%      16.67%      41.67%     100.00%"};
    EXPECT_EQ(crosstabBodyLines(tallies, columns, options, layout), body);

    // Comma-separated, every cell after a comma.
    const std::vector<std::string> csvTotal = {
        "       ,\"Total\",          40,          60,         100,          25,          10,          25,          60",
        ",\"\"            ,      40.00 ,      60.00 ,     100.00 ,      41.67 ,      16.67 ,      41.67 ,     100.00 "};
    const std::vector<std::string> csv = crosstabBodyLines(tallies, columns, options, TableLayout{12, true, true});
    // Guards the two iterators below, and shows that the comma-separated form has the same lines
    // as the plain one.
    ASSERT_EQ(csv.size(), body.size());
    EXPECT_EQ(std::vector<std::string>(csv.end() - 2, csv.end()), csvTotal);
}

// A row shows when any field shows it; rows keep the codes' order even
// when the fields' own tables would sort them.
TEST(CrosstabText, RowsOfSeveralFields) {
    // East has no cases in the first field and South has none in the second, so neither field
    // alone would show all three rows.
    std::vector<CrosstabTally> tallies = {
        crosstabOf({"North", "South", "East"}, {"Yes", "No"}, {{1, 0}, {4, 4}, {0, 0}}),
        crosstabOf({"North", "South", "East"}, {"Low", "High"}, {{0, 1}, {0, 0}, {2, 0}})};
    AnalysisOptions options;
    options.zeroTotals = false;
    options.sortResponses = true;
    options.columnPercent = false;
    options.rowTotalPercent = false;
    // Rows are numbered from 1. The first field alone drops East and sorts by count, South with 8
    // before North with 1, which gives {2, 1}; with both fields neither the drop nor the sort
    // applies.
    EXPECT_EQ(crosstabShownRows(tallies, options), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(crosstabShownRows(std::span(tallies).first(1), options), (std::vector<int>{2, 1}));
    // Each field's Percent column after its Total.
    const std::vector<std::string> want = {
        "North                  1           0           1      11.11%           0           1           1      33.33%",
        "South                  4           4           8      88.89%           0           0           0          0%",
        "East                   0           0           0          0%           2           0           2      66.67%",
        "",
        "       Total           5           4           9     100.00%           2           1           3     100.00%"};
    // A percentage uses the total of its own field: North is 1 of 9 in the first and 1 of 3 in the
    // second. South stays in the second field's part with zeros.
    const std::vector<CrosstabColumn> columns = crosstabColumns(tallies, options);
    EXPECT_EQ(crosstabBodyLines(tallies, columns, options, TableLayout{12, true, false}), want);
}

// A number row field's averages by column belong to a table of one field.
TEST(CrosstabText, NoAveragesByColumnBesideOtherFields) {
    std::vector<CrosstabTally> tallies = sexByAnswerAndLevel();
    // Gives both tallies all that the average lines need, so their absence can only come from the
    // number of fields. The values are placeholders, as the test only counts lines.
    for (CrosstabTally& t : tallies) {
        t.row.type = survey::NumberRanges;
        t.rowValuesByColumn.assign(static_cast<std::size_t>(t.counts.columns), {1, 1, 1});
        t.rowValues = {1, 1, 1};
    }
    AnalysisOptions options;
    options.rowTotalPercent = false;
    // The flag for several fields is off here, so it is the two tallies themselves that keep the
    // averages out. The 6 lines are two per row, a blank and Total; one tally alone adds a blank,
    // Average and Std. error to make 9.
    const TableLayout layout{12, false, false};
    EXPECT_EQ(crosstabBodyLines(tallies, crosstabColumns(tallies, options), options, layout).size(), 6u);
    EXPECT_EQ(crosstabBodyLines(tallies[0], crosstabColumns(tallies[0], options), options, layout).size(), 9u);
}

TEST(CrosstabText, NamesInTheHeadingAndAboveTheRows) {
    const std::vector<CrosstabTally> tallies = sexByAnswerAndLevel();
    AnalysisOptions options;
    options.nameInHeading = true;
    options.rowTotalPercent = false;
    const TableLayout layout{12, true, false};
    const std::vector<CrosstabColumn> columns = crosstabColumns(tallies, options);
    // One name for each tally, in the same order. It is repeated above every column of that field,
    // its Total included.
    const std::string names[] = {"ANSWER", "LEVEL"};
    const std::vector<std::string> headings = {
        "                  ANSWER      ANSWER      ANSWER       LEVEL       LEVEL       LEVEL       LEVEL",
        "                     Yes          No       Total         Low         Mid        High       Total"};
    EXPECT_EQ(crosstabHeadingLines(tallies, columns, options, layout, names), headings);
    const std::vector<std::string> body = crosstabBodyLines(tallies, columns, options, layout, "Sex");
    ASSERT_FALSE(body.empty());
    // The row field's name is put in capitals on a line of its own, so the first row moves down to
    // index 1.
    EXPECT_EQ(body[0], "  SEX");
    EXPECT_EQ(body[1].substr(0, 12), "Male        ");

    // Off, or without "Column Labels", no name line.
    AnalysisOptions off;
    EXPECT_EQ(crosstabHeadingLines(tallies, columns, off, layout, names).size(), 1u);
    EXPECT_EQ(crosstabBodyLines(tallies, columns, off, layout, "Sex")[0].substr(0, 4), "Male");
    // The names are still asked for at this point, which shows that the column labels switch
    // overrides them.
    options.columnLabels = false;
    EXPECT_TRUE(crosstabHeadingLines(tallies, columns, options, layout, names).empty());
}

TEST(CrosstabText, LabelColumnWidth) {
    std::vector<CrosstabTally> tallies = sexByAnswerAndLevel();
    // Widths on both sides of the 12 minimum: 10 must be raised to it and 15 must win over it.
    tallies[0].row.labelWidth = 10;
    tallies[1].row.labelWidth = 15;
    AnalysisOptions asked;
    // The flag is needed as well as the width. A width asked for this way is taken as it is, even
    // below 12.
    asked.responseNameWidth = true;
    asked.labelWidth = 8;
    struct Case {
        const char* what;
        // Only a view, so the tallies above must outlive the cases and have their widths set
        // before the table is built.
        std::span<const CrosstabTally> tallies;
        AnalysisOptions options;
        bool markedCodesOrNumbers;
        int want;
    };
    const Case cases[] = {
        {"a single table: 12", tallies, {}, false, 12},
        {"a table of marked fields: the widest label", tallies, {}, true, 15},
        {"labels narrower than 12: 12", std::span(tallies).first(1), {}, true, 12},
        {"the width asked for, narrower", tallies, asked, true, 8},
        {"the width asked for, outside a table of marked fields", tallies, asked, false, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(crosstabLabelWidth(c.tallies, c.options, c.markedCodesOrNumbers), c.want) << c.what;
}

TEST(CrosstabText, ChiSquareOfTheTable) {
    std::vector<CrosstabTally> tallies = sexByAnswerAndLevel();
    AnalysisOptions options;
    // Comes before the counts are tested, so that the empty "Not filled" and "Miscode" rows and
    // columns stay out of the chi-square.
    for (CrosstabTally& t : tallies) showAsTables(t, rowOptions(options));
    std::vector<CrosstabColumn> columns = crosstabColumns(tallies, options);

    // One field: its own test, 0.79 with one degree of freedom.
    const std::span<const CrosstabTally> first = std::span<const CrosstabTally>(tallies).first(1);
    // The columns are made anew for the single field, because the vector above also describes
    // LEVEL's. The result must equal the direct test of the counts exactly, not just to a
    // rounding.
    const stats::ChiSquareResult one = crosstabChiSquare(first, crosstabColumns(first, options), options);
    const stats::ChiSquareResult own = stats::chiSquare(tallies[0].counts);
    EXPECT_EQ(one.chiSquare, own.chiSquare);
    EXPECT_EQ(one.degreesOfFreedom, 1);

    // Two: LEVEL's block adds 20 with two degrees of freedom.
    const std::vector<std::string> want = {"", "Chi-square =  20.79   Degrees of freedom =  3",
                                           "Confidence level =  99.99   Significance 1-side =  0.01"};
    EXPECT_EQ(chiSquareLines(crosstabChiSquare(tallies, columns, options), false), want);

    // Mid left out: LEVEL's block is Low and High only, (5, 15 / 20, 10)
    // against 12.5 expected in each (the field's totals stay), 1 degree of
    // freedom.
    columns[4].shown = false;
    const stats::ChiSquareResult cut = crosstabChiSquare(tallies, columns, options);
    EXPECT_EQ(cut.degreesOfFreedom, 2);
    EXPECT_NEAR(cut.chiSquare, 0.79365 + 10, 1e-4);
}

}  // namespace
}  // namespace qx::analysis
