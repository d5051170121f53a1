// The sleep screen between entries: its text, the moving box, the keys
// swallowed for the first seconds.
#include "form/sleep_screen.h"

#include "entry_loop_test_fixture.h"

namespace qx::form::testing {
namespace {

// Drives the sleep screen with queued keys and a virtual clock, so seconds pass without real
// waiting. A callback given to atNextKey moves the clock before the key queued after it arrives,
// so the two must be queued in that order. The checks then read the screens recorded at the waits
// and make sure no key was left unread.
void letTimePass(int cs) { static_cast<platform::VirtualClock&>(*platform::services().clock).advance(cs); }

// The text of a recorded screen at (col, row).
std::string at(const std::string& screen, int col, int row, std::size_t length) {
    // A recorded row takes 81 characters, one more than its 80 columns, and col and row count from
    // 1: (9, 6) starts at 5 * 81 + 8 = 413.
    return screen.substr(static_cast<std::size_t>((row - 1) * 81 + col - 1), length);
}

TEST(SleepText, ASlashStartsANewLine) {
    EXPECT_EQ(sleepLines("Press any key"), (std::vector<std::string>{"Press any key"}));
    EXPECT_EQ(sleepLines("Thank you!/Next visitor"), (std::vector<std::string>{"Thank you!", "Next visitor"}));
    EXPECT_EQ(sleepLines("a//b/"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(SleepText, TheBoxMovesTwoColumnsAndTwoRowsAWrappingStepAtATime) {
    SleepPosition p;
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 4; ++i) {
        p = nextSleepPosition(p);
        seen.emplace_back(p.column, p.row);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 5}, {14, 10}, {21, 15}, {28, 20}}));
    // 64 + 7 = 71 wraps to 11, and 22 + 5 = 27 wraps to 7.
    EXPECT_EQ(nextSleepPosition({64, 22}).column, 11);
    EXPECT_EQ(nextSleepPosition({64, 22}).row, 7);
}

TEST_F(EntryLoopTest, KeysInTheFirstSecondsAreSwallowedAndTheBoxMovesEachSecond) {
    atNextKey([] { letTimePass(150); });
    key('a');  // 1.5 s: swallowed, and the box has moved once
    key('b');  // still swallowed
    atNextKey([] { letTimePass(100); });
    key('c');  // 2.5 s: ends the screen
    runSleepScreen("Hello/World", 2);
    // One screen for each of the three waits. The text stands two columns and one row inside the
    // position: (7, 5) puts it at (9, 6), (14, 10) at (16, 11).
    ASSERT_EQ(rec->screens.size(), 3u);
    EXPECT_EQ(at(rec->screens[0], 9, 6, 5), "Hello");
    EXPECT_EQ(at(rec->screens[0], 9, 7, 5), "World");
    EXPECT_EQ(at(rec->screens[1], 16, 11, 5), "Hello");
    EXPECT_EQ(at(rec->screens[1], 16, 12, 5), "World");
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, WithoutADelayTheFirstKeyEndsIt) {
    key('x');
    runSleepScreen("Press any key", 0);
    EXPECT_TRUE(shown("Press any key"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, SleepModeShowsTheSurveysTextBeforeEachNewForm) {
    openSurvey(std::string(".LOGO Thank you!/Next visitor: press a key\n.DELAY=1\n") + SmallSurvey);
    makeDatabase(0);
    ext(Scan::F1);
    for (int i = 0; i < 7; ++i) ext(Scan::Down);  // "sleep mode"
    enter();
    ext(Scan::F10);
    // 1.2 s is past the one-second .DELAY, so the space ends the sleep screen instead of being
    // swallowed.
    atNextKey([] { letTimePass(120); });
    key(' ');
    leave();
    runEntryLoop(AppendMode);
    EXPECT_TRUE(shown("Thank you!"));
    EXPECT_TRUE(shown("Next visitor: press a key"));
    EXPECT_EQ(caseCount(), 1u);
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::form::testing
