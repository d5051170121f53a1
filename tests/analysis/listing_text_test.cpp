/*
 * Checks a text field's word listing from counting to print: answers are split into capitalised
 * words and tallied, the tallies are put in order, and tables or numbered answers are laid out to
 * the column. The helpers join the steps: one fills a table from several answers, the other turns
 * entries into "WORD=count" text, so that one comparison covers words, counts and order. Printed
 * lines are compared blank for blank, so a change of column width shows up here.
 */
#include <gtest/gtest.h>

#include "analysis/listing_text.h"

namespace qx::analysis {
namespace {

WordTable counted(const std::vector<std::string>& answers, bool underscoredOnly) {
    WordTable t;
    for (const std::string& a : answers) EXPECT_TRUE(countAnswerWords(a, underscoredOnly, t));
    return t;
}

std::vector<std::string> wordsOf(const std::vector<WordCount>& entries) {
    std::vector<std::string> out;
    for (const WordCount& e : entries) out.push_back(e.word + "=" + std::to_string(e.count));
    return out;
}

TEST(ListingWords, AnswersCountTheirWordsInTheOrderFirstMet) {
    struct Case {
        std::vector<std::string> answers;
        bool underscoredOnly;
        std::vector<std::string> words;
    };
    // An underscore joins words into one entry, so GOOD SERVICE adds nothing to GOOD. The long
    // answer keeps 20 characters, which end exactly after LONG.
    const std::vector<Case> cases{
        {{"Good food. good_service      "}, false, {"GOOD=1", "FOOD=1", "GOOD SERVICE=1"}},
        {{"Good food. good_service"}, true, {"GOOD SERVICE=1"}},
        {{"yes", "Yes."}, false, {"YES=2"}},
        {{"  _left_  a.b. ."}, false, {"LEFT=1", "A.B=1"}},  // a lone "." leaves no word
        {{"Extraordinarily_long_words_are_cut"}, false, {"EXTRAORDINARILY LONG=1"}},
    };
    for (const Case& c : cases) {
        WordTable t = counted(c.answers, c.underscoredOnly);
        EXPECT_EQ(wordsOf(t.entries), c.words) << c.answers.front();
    }
}

TEST(ListingWords, NoMemoryForANewWordStopsTheCounting) {
    WordTable t;
    // ONE and TWO use up the room, and THREE is refused. The second "one" still counts because a
    // known word asks for no room; the last "two" comes after the stop, so TWO stays at 1.
    int room = 2;
    auto roomForEntry = [&] { return room-- > 0; };
    EXPECT_FALSE(countAnswerWords("one two one three two", false, t, roomForEntry));
    EXPECT_EQ(wordsOf(t.entries), (std::vector<std::string>{"ONE=2", "TWO=1"}));
}

TEST(ListingWords, TheShellSortOrdersAsAskedAndMayReorderEqualEntries) {
    struct Case {
        std::vector<WordCount> entries;
        WordOrder order;
        std::vector<std::string> sorted;
    };
    // Dates are year-first text, so text order is date order, whatever the counts. A stable sort
    // would fail the equal-count case, giving C, A, B, D.
    const std::vector<Case> cases{
        {{{1, "PEAR"}, {3, "APPLE"}, {2, "FIG"}}, WordOrder::ByWord, {"APPLE=3", "FIG=2", "PEAR=1"}},
        {{{1, "19950528"}, {4, "19950601"}, {2, "19941231"}, {1, "19950602"}},
         WordOrder::LaterFirst,
         {"19950602=1", "19950601=4", "19950528=1", "19941231=2"}},
        // Gap 2 moves C past A before the last pass, which leaves B before A.
        {{{1, "A"}, {1, "B"}, {2, "C"}, {1, "D"}}, WordOrder::LargerCount, {"C=2", "B=1", "A=1", "D=1"}},
        {{{5, "ONE"}}, WordOrder::ByWord, {"ONE=5"}},
        {{}, WordOrder::ByWord, {}},
    };
    for (const Case& c : cases) {
        std::vector<WordCount> e = c.entries;
        sortWords(e, c.order);
        EXPECT_EQ(wordsOf(e), c.sorted);
    }
}

TEST(ListingLines, CountsShowTheWordTheCountAndThePercentOfTheListedCases) {
    const std::vector<WordCount> words{{2, "GOOD SERVICE"}, {1, "YES"}};
    // Percents are of the 2 cases, not of the 3 words counted: 2 / 2 and 1 / 2. Total is the cases
    // too.
    EXPECT_EQ(wordCountLines(words, 2, false, true),
              (std::vector<std::string>{"                       Responses   Percent",
                                        "Good service                   2    100.00",
                                        "Yes                            1     50.00",
                                        "Total                          2"}));
    const std::vector<WordCount> dates{{1, "19950528"}};
    // The last argument puts the month before the day.
    EXPECT_EQ(wordCountLines(dates, 3, true, true)[1], "05/28/1995                     1     33.33");
    EXPECT_EQ(wordCountLines(dates, 3, true, false)[1], "28/05/1995                     1     33.33");
    EXPECT_EQ(wordCountLines({}, 0, false, true).back(), "Total                          0");
}

TEST(ListingLines, AnAnswerAsItIsIsNumberedWrappedAndCutToFourLines) {
    // The number is right-aligned in five columns; 0 leaves them blank.
    EXPECT_EQ(asIsLines("Good_service   ", 7), (std::vector<std::string>{"    7 Good service"}));
    EXPECT_EQ(asIsLines("Second field", 0), (std::vector<std::string>{"      Second field"}));
    std::string longAnswer;
    // 360 characters cannot fit in four lines of at most 71, so the cut must happen.
    for (int i = 0; i < 60; ++i) longAnswer += "word" + std::to_string(i % 10) + " ";
    const std::vector<std::string> lines = asIsLines(longAnswer, 12345);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 12), "12345 word0 ");
    EXPECT_EQ(lines[1].substr(0, 6), "      ");
    for (const std::string& l : lines) EXPECT_LE(l.size(), 71u) << l;
    EXPECT_EQ(crosstabCodeLines("O ", "Old_town"), (std::vector<std::string>{"", "O = Old town"}));
}

}  // namespace
}  // namespace qx::analysis
