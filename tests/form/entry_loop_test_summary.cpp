// Summary mode: the totals of the active cases on the form, counts or
// percentages with the chosen decimals, computed again after a new
// selection.
#include "entry_loop_test_fixture.h"

namespace qx::form::testing {
namespace {

// The summary menu's "Decimals in %" as Down reaches it from item 1.
constexpr int DecimalsItem = 7;

class SummaryTest : public EntryLoopTest {
protected:
    void SetUp() override {
        EntryLoopTest::SetUp();
        // SEX M F M F M, AGE 21..25; case 5 deleted, case 4 without an age.
        openSurvey();
        makeDatabase(5, [this](Bytes& r, int n) {
            sampleAnswers(r, n);
            if (n == 4) put(r, "AGE", "");
        });
        deleteInFile(5);
        ASSERT_TRUE(db::openMainDatabase(dbName));
    }
    // The screen shown while waiting for the key now being queued.
    void snapAtNextKey(std::string& into) {
        atNextKey([this, &into] { into = rec->screens.back(); });
    }
};

TEST_F(SummaryTest, CountsPerResponseAnsweredPerQuestionAndAverages) {
    std::string counts;
    snapAtNextKey(counts);
    leave();
    runEntryLoop(SummaryMode);
    EXPECT_NE(counts.find("Male 2"), std::string::npos) << counts;
    EXPECT_NE(counts.find("Female 2"), std::string::npos) << counts;
    EXPECT_NE(counts.find("n=4"), std::string::npos) << counts;                 // SEX, NOTE
    EXPECT_NE(counts.find("n=3  Average 22.00"), std::string::npos) << counts;  // AGE 21, 22, 23
    EXPECT_NE(counts.find("Summary"), std::string::npos) << counts;
}

TEST_F(SummaryTest, F2ShowsPercentagesWithTheDecimalsChosen) {
    std::string whole, oneDecimal, backToCounts;
    ext(Scan::F2);
    snapAtNextKey(whole);
    menuItem(DecimalsItem);
    key('1');
    snapAtNextKey(oneDecimal);
    ext(Scan::F2);
    snapAtNextKey(backToCounts);
    leave();
    runEntryLoop(SummaryMode);
    EXPECT_TRUE(shown("Decimals in %"));
    EXPECT_NE(whole.find("Male 50 "), std::string::npos) << whole;
    EXPECT_NE(oneDecimal.find("Male 50.0 "), std::string::npos) << oneDecimal;
    EXPECT_NE(oneDecimal.find("Female 50.0 "), std::string::npos) << oneDecimal;
    EXPECT_NE(backToCounts.find("Male 2 "), std::string::npos) << backToCounts;
}

TEST_F(SummaryTest, ANewSelectionComputesTheTotalsAgain) {
    static bool womenOnly = false;
    entryHooks().queryScreen = [] {
        womenOnly = true;
        db::DatabaseHandle& h = db::workspace().main;
        for (std::uint32_t n : {1u, 3u}) db::setCaseStatus(h, n, db::StatusUnselected);
        db::recountActiveCases(h, 0);
    };
    std::string after;
    menuItem(5);  // Query
    snapAtNextKey(after);
    leave();
    runEntryLoop(SummaryMode);
    EXPECT_TRUE(womenOnly);
    EXPECT_NE(after.find("Male 0"), std::string::npos) << after;
    EXPECT_NE(after.find("Female 2"), std::string::npos) << after;
}

TEST_F(EntryLoopTest, EscStopsComputingAndTheFormShowsWhatWasCounted) {
    openSurvey();
    makeDatabase(600);
    key(ui::Ascii::Esc);  // seen while computing
    std::string shownTotals;
    atNextKey([this, &shownTotals] { shownTotals = rec->screens.back(); });
    leave();
    runEntryLoop(SummaryMode);
    // Cases are looked at for Esc every 256: the first 255 were counted.
    EXPECT_NE(shownTotals.find("n=255"), std::string::npos) << shownTotals;
}

}  // namespace
}  // namespace qx::form::testing
