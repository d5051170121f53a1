// The lines of the summary of several number fields and of the stamps
// after a table, to the column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/number_summary_text.h"
#include "analysis/table_stamps_text.h"

namespace qx::analysis {
namespace {

using Lines = std::vector<std::string>;

// Each field is given as responses, sum and label, so {4, 20, "B"} averages 5. Percentages are of
// the 8 cases, not of the 9 responses, and may add up to more than 100.
TEST(NumberSummaryText, RowsAndTotal) {
    // Averages 3, 5 and 5 over 8 active cases; 39 ÷ 9 overall.
    const std::vector<NumberSummaryField> fields = {{3, 9, "Age of the car"}, {4, 20, "B"}, {2, 10, "C"}};
    AnalysisOptions sorted;
    sorted.sortResponses = true;
    struct Case {
        const char* what;
        std::vector<NumberSummaryField> fields;
        AnalysisOptions options;
        bool commaSeparated;
        Lines want;
    };
    AnalysisOptions sortedNoDecimals = sorted;
    // This reaches the percent column only: 1 of 8 is 12.5 and prints as 13, while averages keep
    // two decimals.
    sortedNoDecimals.percentDecimals = 0;
    // The 1, 1, 2 case also pins down the total: it is the sum over the responses, 5 ÷ 4 = 1.25,
    // where the mean of the four averages would be 1.00. The first fields cannot tell the two
    // apart, as both ways give 4.33. In the comma-separated total the empty columns keep their
    // commas, so the average stays in its column.
    const Case cases[] = {
        {"in marking order", fields, {}, false,
         {" Responses   Percent   Average",
          "",
          "         3     37.50      3.00    Age of the car",
          "         4     50.00      5.00    B",
          "         2     25.00      5.00    C",
          "                          4.33    Total"}},
        {"averages 3, 5, 5 sorted: the second, the third, the first", fields, sorted, false,
         {" Responses   Percent   Average",
          "",
          "         4     50.00      5.00    B",
          "         2     25.00      5.00    C",
          "         3     37.50      3.00    Age of the car",
          "                          4.33    Total"}},
        {"averages 1, 1, 2 sorted: the third, the second, the first; a field of no case averages 0",
         {{1, 1, "A"}, {2, 2, "B"}, {1, 2, "C"}, {0, 0, "D"}}, sortedNoDecimals, false,
         {" Responses   Percent   Average",
          "",
          "         1        13      2.00    C",
          "         2        25      1.00    B",
          "         1        13      1.00    A",
          "         0         0      0.00    D",
          "                          1.25    Total"}},
        {"comma-separated", fields, {}, true,
         {" ,\"Responses\"   ,\"Percent\"   ,\"Average\"",
          "",
          ",         3,     37.50,      3.00,\"Age of the car\"",
          ",         4,     50.00,      5.00,\"B\"",
          ",         2,     25.00,      5.00,\"C\"",
          ",          ,          ,      4.33,\"Total\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(numberSummaryLines(c.fields, 8, c.options, c.commaSeparated), c.want) << c.what;
}

TEST(TableStampsText, DateAndMemo) {
    AnalysisOptions date, memo, both;
    // The chained assignments leave date and memo with one switch each and both with the two.
    date.dateStamp = both.dateStamp = true;
    memo.memoStamp = both.memoStamp = true;
    const TableStamp plain{"SURVEY.DAT", "12/24/2026", "11:50:00", "Weighted by region"};
    TableStamp noMemo = plain;
    noMemo.memo.clear();
    TableStamp spaced = plain;
    spaced.memo = "First\n\nSecond";
    struct Case {
        const char* what;
        AnalysisOptions options;
        TableStamp stamp;
        Lines want;
    };
    // Each stamp brings its own empty line before it, hence two of them when both are on. A stamp
    // with nothing to print brings none, so an empty memo gives no lines at all.
    const Case cases[] = {
        {"both off", {}, plain, {}},
        {"date", date, plain, {"", "SURVEY.DAT  12/24/2026  11:50:00"}},
        {"memo", memo, plain, {"", "Weighted by region"}},
        {"both", both, plain, {"", "SURVEY.DAT  12/24/2026  11:50:00", "", "Weighted by region"}},
        {"memo stamp without a memo", memo, noMemo, {}},
        {"empty memo lines left out", memo, spaced, {"", "First", "Second"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tableStampLines(c.options, c.stamp), c.want) << c.what;
}

TEST(TableStampsText, LongMemosWrapToFourLinesOf65) {
    AnalysisOptions memo;
    memo.memoStamp = true;
    // word01 to word21 and "end": 150 characters, nine words to a line.
    std::string text;
    // The zero before single digits keeps every word at six characters. Nine words with their
    // spaces take 62 columns; a tenth would need 69, past the limit of 65.
    for (int i = 1; i <= 21; ++i) text += "word" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " ";
    text += "end";
    // The expected line breaks hold for exactly this text: 21 × 7 + 3 characters.
    ASSERT_EQ(text.size(), 150u);
    const Lines want = {"",
                        "word01 word02 word03 word04 word05 word06 word07 word08 word09",
                        "word10 word11 word12 word13 word14 word15 word16 word17 word18",
                        "word19 word20 word21 end"};
    EXPECT_EQ(tableStampLines(memo, {"", "", "", text}), want);

    // 255 characters make five lines: the first four are printed.
    std::string longer;
    while (longer.size() < 255) longer += "abcdefghi ";
    // The loop stops at 260 characters, so the cut leaves 25 whole words and "abcde". Six words
    // fill 59 columns and a seventh would need 69, so four lines take 24 words and the rest would
    // go on a fifth.
    longer.resize(255);
    const Lines lines = tableStampLines(memo, {"", "", "", longer});
    // The empty line before the memo and the four printed lines.
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 65u) << line;
    // Index 4 is the fourth memo line, since index 0 is the empty one; it has to begin with a
    // whole word.
    EXPECT_EQ(lines[4].substr(0, 10), "abcdefghi ");
}

}  // namespace
}  // namespace qx::analysis
