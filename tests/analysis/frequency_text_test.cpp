// The lines of frequency tables and statistics blocks, to the column, on
// small tallies with given counts; the comma-separated form read back by
// Python's csv module where it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/frequency_text.h"
#include "survey/survey_model.h"
#include "support/external_readers.h"

namespace qx::analysis {
namespace {

using Lines = std::vector<std::string>;

// The counts are given in the order of the categories: one for each label, then "Not filled", then
// "Miscode". The cases n are passed apart from them because they need not be their sum: in a field
// where all that apply are marked, one case can count in several categories.
FieldTally tallyOf(int type, const std::vector<std::string>& labels, const std::vector<std::uint32_t>& counts,
                   std::uint32_t n) {
    // Codes are numbered from 1 in the order of the labels, and that order decides the rows unless
    // a table is sorted.
    std::vector<CodeDef> codes;
    for (std::size_t i = 0; i < labels.size(); ++i)
        codes.push_back({static_cast<int>(i) + 1, std::to_string(i + 1), labels[i], 0, 0});
    FieldTally t;
    EXPECT_TRUE(makeFieldTally(type, 1, 1, codes, t));
    // A failed EXPECT does not stop the function, so the loop below also checks both sizes and a
    // wrong list of counts can't run past the end.
    EXPECT_EQ(t.categories.size(), counts.size());
    for (std::size_t i = 0; i < counts.size() && i < t.categories.size(); ++i) t.categories[i].count = counts[i];
    t.n = n;
    return t;
}

// Starts from the defaults, so a case names only the options it changes. The parameter is a plain
// function pointer: the lambdas passed in can't capture anything.
AnalysisOptions with(void (*set)(AnalysisOptions&)) {
    AnalysisOptions o;
    set(o);
    return o;
}

// The heading and the body come from two separate calls but must line up, so each case gives both
// for the same options and layout.
struct TableCase {
    const char* name;
    FieldTally tally;
    AnalysisOptions options;
    TableLayout layout;
    std::string header;
    Lines lines;
};

// A weighted field's mean 2.5 and standard error √0.5.
NumberStats weightedStats() {
    // The figures are set by hand and not worked out from any tally, so the tables only show how
    // they are printed: 0.70710678 becomes 0.71, and 2.5 keeps one decimal.
    NumberStats s;
    s.all.n = 4;
    s.all.mean = 2.5;
    s.all.stdError = 0.70710678;
    return s;
}

TEST(FrequencyText, TablesToTheColumn) {
    const NumberStats stats = weightedStats();
    // "Not filled" and "Miscode" print only when something is counted in them, while an empty code
    // such as Maybe keeps its row by default. Percentages are shares of n: Red is 2 of 2 and Blue
    // 1 of 2. When nothing is counted, n is 0 and the rows show 0.00, but the Total line still
    // says 100.00.
    const TableCase cases[] = {
        {"codes with the defaults; underscores read as blanks",
         tallyOf(survey::MultipleChoice, {"Yes", "No_way", "Maybe"}, {3, 1, 0, 0, 0}, 4), {}, {10},
         //        |label 10||resp 10|   percent 14|
         "           Responses       Percent",
         {"Yes                3         75.00",
          "No way             1         25.00",
          "Maybe              0          0.00",
          "",
          "     Total         4        100.00"}},
        {"double space and cumulative % of the printed percentages, no count column",
         tallyOf(survey::MultipleChoice, {"A", "B", "C"}, {1, 1, 1, 0, 0}, 3),
         with([](AnalysisOptions& o) {
             // The blank line before each row holds a single space, unlike the empty line above
             // Total. Cumulative figures add the rounded percentages, 33 + 33 + 33 = 99, although
             // Total says 100. The Total line keeps its count even with the count column off.
             o.doubleSpace = true;
             o.cumulativePercent = true;
             o.responses = false;
             o.percentDecimals = 0;
         }),
         {10},
         "                 Percent  Cumulative %",
         {" ", "A                     33            33",
          " ", "B                     33            66",
          " ", "C                     33            99",
          "",
          "     Total         3           100"}},
        {"sorted by count, zero totals off, a counted Not filled row last",
         tallyOf(survey::MultipleChoice, {"A", "B", "C", "D"}, {3, 5, 5, 0, 2, 0}, 15),
         with([](AnalysisOptions& o) {
             // B and C tie at 5 and stay in code order. D has no cases and is dropped by the next
             // option.
             o.sortResponses = true;
             o.zeroTotals = false;
             o.percentDecimals = 1;
         }),
         {12},
         "             Responses       Percent",
         {"B                    5          33.3",
          "C                    5          33.3",
          "A                    3          20.0",
          "Not filled           2          13.3",
          "",
          "       Total        15         100.0"}},
        {"all that apply: the Total line has no percentage",
         tallyOf(survey::AllThatApply, {"Red", "Blue"}, {2, 1, 0, 0}, 2), {}, {10},
         "           Responses       Percent",
         {"Red                2        100.00",
          "Blue               1         50.00",
          "",
          "     Total         2"}},
        {"a weighted field: Average and Std. error, trailing zeros removed",
         tallyOf(survey::WeightedScore, {"One", "Two", "Three"}, {1, 1, 2, 0, 0}, 4), {}, {10},
         "           Responses       Percent",
         {"One                1         25.00",
          "Two                1         25.00",
          "Three              2         50.00",
          "",
          "     Total         4        100.00",
          "",
          "   Average        2.5",
          "Std. error       0.71"}},
        {"a weighted field with a miscode: no Average",
         tallyOf(survey::WeightedScore, {"One", "Two"}, {1, 2, 0, 1}, 4), {}, {10},
         "           Responses       Percent",
         {"One                1         25.00",
          "Two                2         50.00",
          "Miscode            1         25.00",
          "",
          "     Total         4        100.00"}},
        {"a weighted field in a combined table: no Average",
         tallyOf(survey::WeightedScore, {"One", "Two"}, {1, 3, 0, 0}, 4), {}, {12, true},
         "             Responses       Percent",
         {"One                  1         25.00",
          "Two                  3         75.00",
          "",
          "       Total         4        100.00"}},
        {"nothing counted: percentages 0",
         tallyOf(survey::MultipleChoice, {"A"}, {0, 0, 0}, 0), {}, {10},
         "           Responses       Percent",
         {"A                  0          0.00",
          "",
          "     Total         0        100.00"}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frequencyHeaderLine(c.options, c.layout), c.header);
        // The same statistics go to every case, so whether Average appears depends on the field
        // type, the miscodes and the layout, not on whether figures were given.
        EXPECT_EQ(frequencyTableLines(c.tally, &stats, c.options, c.layout), c.lines);
    }
}

TEST(FrequencyText, FieldNameLineInCapitals) {
    EXPECT_EQ(fieldNameLine("Region", {}), "  REGION");
}

NumberStats fiveValues() {  // 1 2 3 4 5
    NumberStats s;
    // In order: count, sum, average, standard error, standard deviation, minimum and maximum. The
    // squared deviations of 1 to 5 add up to 10, so the standard error here is √(10 ÷ 4) = 1.58
    // and the standard deviation √(10 ÷ 5) = 1.41.
    s.all = {5, 15, 3, 1.58113883, 1.41421356, 1, 5};
    // The flags decide whether the median and quartile lines print. The 50% quartile has no field
    // of its own here; its line shows the median.
    s.hasMedian = true;
    s.hasQuartiles = true;
    s.median = 3;
    s.quartile1 = 2;
    s.quartile3 = 4;
    return s;
}

TEST(FrequencyText, StatisticsBlock) {
    EXPECT_EQ(numberStatsLines(fiveValues(), {}, false),
              (Lines{"            Cases =  5",
                     "              Sum =  15",
                     "          Average =  3",
                     "       Std. error =  1.58",
                     "        Std. dev. =  1.41",
                     "          Minimum =  1",
                     "          Maximum =  5",
                     "           Median =  3",
                     "   Quartile (25%) =  2",
                     "   Quartile (50%) =  3",
                     "   Quartile (75%) =  4"}));
    // With no values there is no block at all, rather than a line saying Cases = 0.
    NumberStats none;
    none.all.n = 0;
    EXPECT_TRUE(numberStatsLines(none, {}, false).empty());
}

TEST(FrequencyText, StatisticsBlockWithoutOutliers) {
    NumberStats s = fiveValues();
    // Takes the median and quartile lines out so that skewness and kurtosis end the block.
    s.hasMedian = s.hasQuartiles = false;
    s.hasMoments = true;
    s.skewness = 0;
    s.kurtosis = -1.3;
    s.hasTrimmed = true;
    // The values without the 5: 1, 2, 3 and 4 have squared deviations of 5 in all, which gives √(5
    // ÷ 3) = 1.291 and √(5 ÷ 4) = 1.118. Skewness and kurtosis have no second figure, so their
    // lines stop after the first.
    s.trimmed = {4, 10, 2.5, 1.29099445, 1.11803399, 1, 4};
    AnalysisOptions o;
    o.excludeOutliers = true;
    // A maximum and not a fixed number of decimals: 1.581 uses all three, while 2.5 and 3 lose
    // their trailing zeros.
    o.statsDecimals = 3;
    // The first values from column 22; the second ones from column 39, after
    // a blank in column 38, below "Excluding outliers".
    const Lines expected{
        "                        All cases     Excluding outliers  ",
        "            Cases =  5                4",
        "              Sum =  15               10",
        "          Average =  3                2.5",
        "       Std. error =  1.581            1.291",
        "        Std. dev. =  1.414            1.118",
        "          Minimum =  1                1",
        "          Maximum =  5                4",
        "         Skewness =  0",
        "         Kurtosis =  -1.3"};
    EXPECT_EQ(numberStatsLines(s, o, false), expected);
    // find counts from 0, so 38 is column 39. Heading and figures must both start there.
    EXPECT_EQ(expected[0].find("Excluding"), 38u);
    EXPECT_EQ(expected[1].find('4'), 38u);
    // No value within the bounds: one column.
    s.trimmed.n = 0;
    // The heading line goes too when the second column does, so Cases is back at index 0.
    EXPECT_EQ(numberStatsLines(s, o, false)[0], "            Cases =  5");
}

TEST(FrequencyText, CommaSeparatedForm) {
    // The quote inside the second label is the hard part of this form: it has to be doubled, or a
    // reader would end the cell at that point.
    const FieldTally t = tallyOf(survey::MultipleChoice, {"Yes", "5\" disk"}, {3, 1, 0, 0}, 4);
    const TableLayout csv{10, false, true};
    AnalysisOptions o;
    o.cumulativePercent = true;
    Lines lines{frequencyHeaderLine(o, csv)};
    // No statistics are needed for a plain coded field, so a null pointer is passed.
    for (const std::string& l : frequencyTableLines(t, nullptr, o, csv)) lines.push_back(l);
    // Quoted cells 3 wider, numbers after a comma in their own width.
    EXPECT_EQ(lines[0], ",\"\"           ,\"Responses\"       ,\"Percent\"  ,\"Cumulative %\"");
    EXPECT_EQ(lines[1], ",\"Yes\"       ,         3,         75.00,         75.00");
    EXPECT_EQ(lines[2], ",\"5\"\" disk\"  ,         1,         25.00,        100.00");
    // Index 3 is the blank line before Total. The Total line has no cumulative cell and is shorter
    // than the rows.
    EXPECT_EQ(lines[4], "     ,\"Total\",         4,        100.00");
    for (const std::string& l : numberStatsLines(fiveValues(), o, true)) lines.push_back(l);

    const std::string python = test::pythonWithModule("csv");
    // The exact lines have been checked by now; only the reading back is skipped where Python is
    // missing.
    if (python.empty()) GTEST_SKIP() << "no Python with the csv module";
    // A name of its own: other builds may run this test at the same time.
    const std::string path = ::testing::TempDir() + "frequency_text_" + std::to_string(std::random_device{}()) + ".csv";
    FILE* f = std::fopen(path.c_str(), "w");
    // Stops here when the file can't be opened, as the loop below would write to a null stream.
    ASSERT_NE(f, nullptr);
    // Lines end in CR LF. The script opens the file with newline="", so these ends reach the csv
    // reader unchanged.
    for (const std::string& l : lines) std::fprintf(f, "%s\r\n", l.c_str());
    std::fclose(f);
    int status = 0;
    // Cells are stripped of their padding and joined with a bar, so this checks the cells and
    // their quoting and not the widths. The empty cell at the start of each line becomes the
    // leading bar, and the blank line an empty row.
    const std::string read = test::runCommand(
        python + " -c 'import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline=\"\")):\n"
                 " print(\"|\".join(c.strip() for c in r))' " + path, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read,
              "||Responses|Percent|Cumulative %\n"
              "|Yes|3|75.00|75.00\n"
              "|5\" disk|1|25.00|100.00\n"
              "\n"
              "|Total|4|100.00\n"
              "|Cases =|5\n"
              "|Sum =|15\n"
              "|Average =|3\n"
              "|Std. error =|1.58\n"
              "|Std. dev. =|1.41\n"
              "|Minimum =|1\n"
              "|Maximum =|5\n"
              "|Median =|3\n"
              "|Quartile (25%) =|2\n"
              "|Quartile (50%) =|3\n"
              "|Quartile (75%) =|4\n");
    // Reached even when the comparisons above fail, since those are EXPECTs, so the file does not
    // stay behind.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace qx::analysis
