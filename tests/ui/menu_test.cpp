/*
 * Drives the pull-down menu and the title bar with queued keys and clicks and checks what is
 * chosen and drawn. buildMenu turns item texts into the shared menuSpec, which pullDownMenu then
 * draws and runs. Its result is an item number, 0 for Esc, or -1 when the user went to another
 * title, whose number is then in currentMenu. Items count from 1, separators included, and item n
 * stands on row y + n.
 */
#include "ui/menus.h"

#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;

// "@" makes the letter behind it the hot key, and ":" parts the label from the hint. An empty text
// is a separator that still takes up a number, here 5 and 8.
const std::vector<std::string> kSurveyItems = {
    "@Open survey:Open an existing survey file for use",
    "@Edit survey:Edit a currently open survey file",
    "@Create new survey:Create a new survey file using the Editor",
    "browse survey:Browse a survey file",
    "",
    "pre@View survey:Preview an open survey file for design and layout",
    "p@Rint:Print an open survey file \"As Is\" or \"Formatted\"",
    "",
    "select @Drive:Select drive/directory for database and survey",
    "@About:Information about Kelvane, Inc.",
    "new @User:Help for new users",
    "e@Xit to dos:Leave the program and return to DOS"};

class MenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The menu changes the title number through this pointer, so it has to be set before a
        // menu runs.
        shellHooks().currentMenu = &currentMenu;
        buildMenu(kSurveyItems);
    }
    int currentMenu = 1;
};

TEST_F(MenuTest, BuildSplitsLabelAndHintAndMarksSeparators) {
    MenuSpec& m = menuSpec();
    EXPECT_EQ(m.count, 12);
    EXPECT_EQ(m.label[1], " @Open survey");
    EXPECT_EQ(m.hint[1], "Open an existing survey file for use");
    EXPECT_EQ(m.label[4], " browse survey");
    EXPECT_TRUE(m.disabled[5]);
    EXPECT_TRUE(m.disabled[8]);
    EXPECT_EQ(m.hint[7], "Print an open survey file \"As Is\" or \"Formatted\"");
}

TEST_F(MenuTest, DrawsFrameItemsSeparatorsAndHint) {
    int r = pullDownMenu(2, 2, 1, DrawOnly, false);
    EXPECT_EQ(r, 1);
    // Frame one column left of the items, on row y; items from row y+1.
    EXPECT_EQ(screen().charAt(1, 2), 218);
    EXPECT_EQ(row(3, 3, 14), " Open survey");
    EXPECT_EQ(attr(3, 3), color(Role::Choice));
    // A hot-key letter keeps the background of its item (high four bits) and takes the foreground
    // of Highlight (low four).
    EXPECT_EQ(attr(4, 4), (color(Role::Menu) & 0xF0) | (color(Role::Highlight) & 0x0F));  // the E of Edit
    EXPECT_EQ(screen().charAt(2, 7), 196);  // separator on item 5
    EXPECT_EQ(screen().charAt(2, 10), 196);
    EXPECT_EQ(attr(2, 7), color(Role::Border));
    EXPECT_EQ(row(25, 1, 40), " Open an existing survey file for use   ");
    EXPECT_EQ(menuSpec().hotKey[6], 'V');
}

TEST_F(MenuTest, HintGetsF1HelpWhenTheItemHasATopicAndHelpExists) {
    shellHooks().helpAvailable = true;
    // Topics go by item number: item 4 has 0, so its hint gets no F1 text.
    setHelpTopics({11, 12, 13, 0});
    pullDownMenu(2, 2, 1, DrawOnly, false);
    EXPECT_EQ(row(25, 1, 20), "F1-Help Open an exis");
    pullDownMenu(2, 2, 4, DrawOnly, false);
    EXPECT_EQ(row(25, 1, 20), " Browse a survey fil");
}

// A hot key picks its item at once; H and P, being none here, act as Up and Down. The letter
// behind "@" decides, so print is picked by R, while P moves from 1 to 2. A start on separator 5
// slides on to 6.
TEST_F(MenuTest, KeysMoveSkippingSeparatorsAndWrap) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, bool>> keys;  // code, extended
        int initial;
        int expected;
    } cases[] = {
        {"down over the separator", {{Scan::Down, true}, {Ascii::Enter, false}}, 4, 6},
        {"up over the separator", {{Scan::Up, true}, {Ascii::Enter, false}}, 6, 4},
        {"down wraps to the first", {{Scan::Down, true}, {Ascii::Enter, false}}, 12, 1},
        {"up wraps to the last", {{Scan::Up, true}, {Ascii::Enter, false}}, 1, 12},
        {"end and home", {{Scan::End, true}, {Ascii::Space, false}}, 3, 12},
        {"lower-case hot key", {{'v', false}}, 1, 6},
        {"P is no hot key here: Down", {{'p', false}, {Ascii::Enter, false}}, 1, 2},
        {"H acts as Up", {{'h', false}, {Ascii::Enter, false}}, 3, 2},
        {"R is the hot key of print", {{'R', false}}, 1, 7},
        {"esc", {{Ascii::Esc, false}}, 3, 0},
        {"initial below one counts as one", {{Ascii::Enter, false}}, -4, 1},
        {"initial on a separator moves on", {{Ascii::Enter, false}}, 5, 6},
    };
    for (const Case& c : cases) {
        // menuSpec is shared between calls, so each case starts from a new build.
        buildMenu(kSurveyItems);
        for (auto [code, extended] : c.keys) queue().pushKey(code, extended);
        EXPECT_EQ(pullDownMenu(2, 2, c.initial, ChooseOne, true), c.expected) << c.what;
        EXPECT_EQ(queue().size(), 0u) << c.what;
    }
}

TEST_F(MenuTest, LeftAndRightMoveToTheNeighbouringTitle) {
    ext(Scan::Right);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), -1);
    EXPECT_EQ(currentMenu, 2);
    ext(Scan::Left);
    // One Left ends one call, so two calls use up both: 2 to 1, then 1 to 0.
    ext(Scan::Left);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), -1);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), -1);
    EXPECT_EQ(currentMenu, 0);  // the main loop wraps it
}

TEST_F(MenuTest, RestoreBringsBackTheScreenUnderTheMenu) {
    // Row 5 lies under the open menu, so the text comes back only if it was saved before drawing.
    writeAt(1, 5, 80, 0x3f, "underneath");
    key(Ascii::Esc);
    pullDownMenu(2, 2, 1, ChooseOne, true);
    EXPECT_EQ(row(5, 1, 10), "underneath");
    EXPECT_EQ(attr(1, 5), 0x3f);
}

TEST_F(MenuTest, MouseSelectsItemsAndTitles) {
    // First click makes item 3 current, the second on it chooses it.
    click(5, 5);
    click(5, 5);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), 3);
    // A click on a separator row is ignored.
    click(5, 7);
    // The ignored click left item 1 current, so Enter returns 1.
    key(Ascii::Enter);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), 1);
    // The right button moves to the next title.
    currentMenu = 1;
    click(40, 20, 2);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), -1);
    EXPECT_EQ(currentMenu, 2);
    // A click on a title of the main bar opens that title.
    input().mainBar.active = true;
    input().mainBar.startCol = {2, 10, 16, 23};
    input().mainBar.endCol = {8, 14, 21, 28};
    // Column 24 falls in 23 to 28, the fourth title.
    click(24, 1);
    EXPECT_EQ(pullDownMenu(2, 2, 1, ChooseOne, true), -1);
    EXPECT_EQ(currentMenu, 4);
}

// Enter or Space ticks the current item and moves on without ending the menu. The last item is the
// way out and its number is returned; its hot key leaves at once, as q shows.
TEST_F(MenuTest, MultiMarkTicksUntilTheLastItem) {
    buildMenu({"Male", "Female", "Other", "@Quit"});
    key(Ascii::Enter);   // ticks 1, moves to 2
    ext(Scan::Down);     // to 3
    key(Ascii::Space);   // ticks 3, moves to 4
    key(Ascii::Enter);   // the last item ends the menu
    EXPECT_EQ(pullDownMenu(41, 5, 1, MultiMark, true), 4);
    EXPECT_TRUE(menuSpec().marked[1]);
    EXPECT_FALSE(menuSpec().marked[2]);
    EXPECT_TRUE(menuSpec().marked[3]);
    buildMenu({"Male", "Female", "@Quit"});
    key('q');
    EXPECT_EQ(pullDownMenu(41, 5, 1, MultiMark, true), 3);
}

TEST_F(MenuTest, ShortcutKeysPickAtOnce) {
    buildMenu({"@Save", "Print", "Quit"});
    menuSpec().shortcut[2] = Scan::F9;
    // No Enter follows: F9 alone has to return item 2, although item 1 is current.
    ext(Scan::F9);
    EXPECT_EQ(pullDownMenu(10, 5, 1, ChooseOne, true), 2);
}

TEST_F(MenuTest, F1ShowsTheTopicOfTheCurrentItem) {
    int shown = -1;
    shellHooks().showHelp = [&](int topic) { shown = topic; };
    setHelpTopics({11, 12, 13});
    ext(Scan::Down);
    ext(Scan::F1);
    // The menu stays open after help, so Esc is needed to close it.
    key(Ascii::Esc);
    pullDownMenu(2, 2, 1, ChooseOne, true);
    EXPECT_EQ(shown, 12);
}

TEST_F(MenuTest, MenuBarPlacesTitlesTwoColumnsApart) {
    MenuBar bar;
    const char* titles[] = {"Survey", "Data", "Graph", "Tools", "Utilities", "Exit", "Help", "Demo"};
    bar.count = 8;
    for (int i = 0; i < 8; ++i) bar.title[i + 1] = titles[i];
    drawMenuBar(1, bar);
    // A start is the one before plus that title's length plus 2: Survey at 2 has 6 letters, so
    // Data starts at 10 and Graph at 10 + 4 + 2 = 16.
    int expected[] = {2, 10, 16, 23, 30, 41, 47, 53};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bar.startCol[i + 1], expected[i]) << titles[i];
    EXPECT_EQ(row(1, 1, 20), " Survey  Data  Graph");
    EXPECT_EQ(attr(1, 1), color(Role::Border));
    EXPECT_EQ(attr(2, 1), color(Role::Menu));
    // Drawing also records where the titles are, for mouse clicks. Column 12 is in Data, while 9
    // lies between two titles and gives 0.
    EXPECT_EQ(input().mainBar.titleAt(12), 2);
    EXPECT_EQ(input().mainBar.titleAt(9), 0);
}

}  // namespace
}  // namespace qx::ui
