// The options menu driven with keys: switches on each page showing their
// state, the pages in turn, the numbers asked for, and the tallies counted
// again only where a switch changes the counting.
#include <set>

#include "analysis_screen/analysis_screen.h"
#include "analysis_screen_fixture.h"

namespace qx::analysis_screen::test {
namespace {

using analysis::AnalysisOptions;

class OptionsMenuTest : public AnalysisScreenTest {
protected:
    // Highlights the item from the top of the page (separators are
    // passed over) and chooses it.
    void choose(int page, int item) {
        static const std::set<int> separators[3] = {{2, 6, 9, 11, 14}, {2, 12, 14}, {2}};
        ext(Scan::Home);
        for (int i = 2; i <= item; ++i)
            if (!separators[page].count(i)) ext(Scan::Down);
        enter();
    }
    // "More..." from page 1 as many times.
    void toPage(int page) {
        for (int p = 0; p < page; ++p) choose(p, 1);
    }
    // Types a number into the prompt in place of the one offered.
    void typeNumber(const char* number) {
        esc();
        text(number);
        enter();
    }
    // The first recorded screen, from `from` on, that shows the text; -1 when none does.
    int firstShowing(const std::string& t, int from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(from); i < rec->screens.size(); ++i)
            if (rec->screens[i].find(t) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(OptionsMenuTest, SwitchesShowTheirStateOnEveryPage) {
    choose(0, 3);  // Sort responses: off to on
    toPage(1);
    choose(1, 5);  // Responses: on to off
    choose(1, 1);
    choose(2, 9);  // col total %: on to off
    choose(2, 1);  // back to the first page
    esc();
    editAnalysisOptions();
    EXPECT_TRUE(options().sortResponses);
    EXPECT_FALSE(options().responses);
    EXPECT_FALSE(options().colTotalPercent);
    for (const char* t : {"Sort responses - OFF", "Sort responses - ON", "Responses - ON", "Responses - OFF",
                          "col total % - ON", "col total % - OFF", "Zero totals - ON", "More...", "Quit"})
        EXPECT_TRUE(shown(t)) << t;
    // The hint stays after the first ":" and shows on row 25.
    EXPECT_TRUE(shown("Sort responses by importance"));
    EXPECT_NE(rec->screens.back().find("Sort responses - ON"), std::string::npos);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OptionsMenuTest, MoreGoesRoundThePages) {
    toPage(1);
    choose(1, 1);
    choose(2, 1);
    key('q');
    editAnalysisOptions();
    const int second = firstShowing("Crosstab is column - OFF");
    const int third = firstShowing("Stats for (W) - OFF");
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    EXPECT_EQ(firstShowing("Stats for (W)"), third);
    EXPECT_GT(firstShowing("Sort responses - OFF", third), third);
    EXPECT_EQ(firstShowing("Crosstab is column", third), -1);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OptionsMenuTest, OnlyCountingSwitchesAskForARecount) {
    struct Case {
        int page, item;
        bool AnalysisOptions::*flag;
        bool recounts;
    };
    const Case cases[] = {
        {0, 3, &AnalysisOptions::sortResponses, false},
        {0, 4, &AnalysisOptions::zeroTotals, false},
        {0, 7, &AnalysisOptions::notFilledAnswers, true},
        {0, 8, &AnalysisOptions::miscodedAnswers, true},
        {0, 12, &AnalysisOptions::outlineGraphs, false},
        {0, 13, &AnalysisOptions::commaSeparated, false},
        {0, 15, &AnalysisOptions::dateStamp, false},
        {1, 11, &AnalysisOptions::analysisOfVariance, false},
        {1, 13, &AnalysisOptions::caseNumberInComments, false},
        {1, 15, &AnalysisOptions::skewnessKurtosis, true},
        {1, 16, &AnalysisOptions::excludeOutliers, true},
        {1, 17, &AnalysisOptions::zeroIsNotFilled, true},
        {2, 3, &AnalysisOptions::statsForWeighted, false},
        {2, 8, &AnalysisOptions::rowTotalPercent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page + 1 << ", menu line " << c.item);
        analysis::resetAnalysisOptions();
        const bool before = options().*c.flag;
        ws().recountNeeded = false;
        toPage(c.page);
        choose(c.page, c.item);
        esc();
        editAnalysisOptions();
        EXPECT_EQ(options().*c.flag, !before);
        EXPECT_EQ(ws().recountNeeded, c.recounts);
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

TEST_F(OptionsMenuTest, DecimalsInStatsAreRoundedAndKeptInRange) {
    struct Case {
        const char* typed;
        int decimals;
    };
    const Case cases[] = {{"9", 6}, {"-1", 6}, {"3.6", 4}, {"8", 8}, {"0", 0}, {"-0.4", 0}, {"99999999999", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        options().statsDecimals = 2;
        choose(0, 18);
        typeNumber(c.typed);
        esc();
        editAnalysisOptions();
        EXPECT_EQ(options().statsDecimals, c.decimals);
        EXPECT_EQ(unreadKeys(), 0u);
    }
    EXPECT_TRUE(shown("Decimals in stats"));
}

TEST_F(OptionsMenuTest, DecimalsInPercentAreChosen) {
    for (char pressed : {'0', '1', '2'}) {
        options().percentDecimals = 2;
        choose(0, 17);
        key(static_cast<std::uint8_t>(pressed));
        esc();
        editAnalysisOptions();
        EXPECT_EQ(options().percentDecimals, pressed - '0');
    }
    // Esc in the choice keeps the number.
    options().percentDecimals = 1;
    choose(0, 17);
    esc();
    esc();
    editAnalysisOptions();
    EXPECT_EQ(options().percentDecimals, 1);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OptionsMenuTest, LabelWidthIsAskedWhenSwitchedOn) {
    struct Case {
        const char* what;
        const char* typed;  // nullptr: Enter on the 30 offered; "" Esc twice
        bool on;
        int width;
    };
    const Case cases[] = {
        {"offered", nullptr, true, 30}, {"whole part", "12.7", true, 12}, {"zero", "0", false, 0},
        {"below one", "0.9", false, 0},  {"Esc", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::resetAnalysisOptions();
        toPage(2);
        choose(2, 5);
        if (!c.typed) enter();
        else if (*c.typed) typeNumber(c.typed);
        else {
            esc();
            esc();
        }
        esc();
        editAnalysisOptions();
        EXPECT_EQ(options().responseNameWidth, c.on);
        EXPECT_EQ(options().labelWidth, c.width);
        EXPECT_EQ(unreadKeys(), 0u);
    }
    EXPECT_TRUE(shown("Label width"));
    EXPECT_TRUE(shown("Response name width - ON"));

    // Switched off, there is no label column and nothing is asked.
    options().responseNameWidth = true;
    options().labelWidth = 30;
    rec->screens.clear();
    toPage(2);
    choose(2, 5);
    esc();
    editAnalysisOptions();
    EXPECT_FALSE(options().responseNameWidth);
    EXPECT_EQ(options().labelWidth, 0);
    EXPECT_FALSE(shown("Label width"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OptionsMenuTest, MemoIsTypedInWhenTheStampIsSwitchedOn) {
    choose(0, 16);
    text("Spring visitors, second wave");
    enter();
    esc();
    editAnalysisOptions();
    EXPECT_TRUE(options().memoStamp);
    EXPECT_EQ(ws().memoText, "Spring visitors, second wave");
    EXPECT_TRUE(shown("Title line"));

    // Switched off, the memo is kept and nothing is asked.
    rec->screens.clear();
    choose(0, 16);
    esc();
    editAnalysisOptions();
    EXPECT_FALSE(options().memoStamp);
    EXPECT_EQ(ws().memoText, "Spring visitors, second wave");
    EXPECT_FALSE(shown("Title line"));
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::analysis_screen::test
