/*
 * Drives the pick list with queued keys and clicks and checks the number it returns, the marks
 * left on entries and the cells drawn. Input has to be queued before the widget is called, because
 * asking for more than was queued fails the test. To see the display, a test calls watch() and
 * queues key 12, which hands the screen to a hook that copies it. The later tests use
 * chooseMarked, which shows a long list as the same grid but a short one as a pull-down.
 */
#include "ui/pick_list.h"

#include <cstdio>

#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;

// Entry numbers start at 1 and match positions in the list, so a returned number can be compared
// directly with the number in the file name.
PickList numbered(int n) {
    PickList list;
    for (int i = 1; i <= n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FILE%03d.SUR", i);
        list.entries.push_back(PickEntry{false, i, name});
    }
    return list;
}

class PickListTest : public WidgetTest {
protected:
    // The screen as it stood when the widget read its last key.
    void watch() {
        // Each call overwrites the copy, so only the screen at the last key 12 can be examined
        // after the widget returns.
        shellHooks().saveScreenSlide = [this] { seen = screen(); };
    }
    std::string seenCell(int k) const {
        std::string s;
        // Cells count from zero down each column, 12 rows high and 14 characters wide, from column
        // 5, row 8. Cell 59 is thus at column 4 * 14 + 5 = 61, row 11 + 8 = 19.
        int col = (k / 12) * 14 + 5, r = (k % 12) + 8;
        for (int c = col; c < col + 14; ++c) s += static_cast<char>(seen.charAt(c, r));
        return s;
    }
    TextScreen seen;
};

TEST_F(PickListTest, SixtyOneNamesPageWithMoreCells) {
    PickList list = numbered(61);
    watch();
    key(12);
    ext(Scan::PgDn);
    key(12);
    key(Ascii::Esc);
    // Page 1 was seen first; the slide hook keeps the latest, so check page 2
    // then reopen for page 1.
    EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), 0);
    // A full page has 60 cells. Page 1 gives its last one to the next-page mark and holds 59
    // names, so page 2 has its previous-page mark in cell 0 and entry 60 in cell 1.
    EXPECT_EQ(seenCell(0), " ... More     ");
    EXPECT_EQ(seenCell(1), " FILE060.SUR  ");
    EXPECT_EQ(seenCell(2), " FILE061.SUR  ");

    // The list opens on the page holding the current entry, so this brings page 1 back.
    list.current = 1;
    key(12);
    key(Ascii::Esc);
    pickFromList("Filename", nullptr, PickOne, list);
    EXPECT_EQ(seenCell(0), " FILE001.SUR  ");
    EXPECT_EQ(seenCell(58), " FILE059.SUR  ");
    EXPECT_EQ(seenCell(59), "More ...      ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&seen.bytes[TextScreen::offset(4, 6)]), 1), "S");
}

TEST_F(PickListTest, EnterOnTheNextPageCellTurnsThePage) {
    PickList list = numbered(61);
    ext(Scan::End);      // the next-page cell
    key(Ascii::Enter);   // turns the page; current = entry 60
    key(Ascii::Enter);   // picks it
    EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), 60);
    EXPECT_EQ(list.current, 60);
    EXPECT_EQ(lastPick(), 60);
}

TEST_F(PickListTest, OpensOnThePageHoldingTheCurrentEntry) {
    PickList list = numbered(200);
    list.current = 70;
    // Enter with no movement before it picks 70, so the list opens on the current entry itself and
    // not just on its page.
    key(Ascii::Enter);
    EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), 70);
    list.current = 70;
    watch();
    key(12);
    key(Ascii::Esc);
    pickFromList("Filename", nullptr, PickOne, list);
    // Entry 70 lies on page 2, which begins with entry 60 after the previous-page cell.
    EXPECT_EQ(seenCell(0), " ... More     ");
    EXPECT_EQ(seenCell(1), " FILE060.SUR  ");
}

TEST_F(PickListTest, TurningBackStartsOnTheFirstEntryOfThePage) {
    struct Case {
        const char* what;
        int current;
        std::vector<KeyEvent> keys;
        int picked;
    } cases[] = {
        // Page 3 (117 is its previous-page cell) back to page 2: cell 59, then 60.
        {"PgUp to a page with a previous-page cell", 130, {{Scan::PgUp, 0, true}}, 60},
        {"PgUp to the first page", 70, {{Scan::PgUp, 0, true}}, 1},
        {"Enter on the previous-page cell", 130, {{Scan::Home, 0, true}, {Ascii::Enter, 0, false}}, 60},
        {"PgDn then PgUp", 1, {{Scan::PgDn, 0, true}, {Scan::PgUp, 0, true}}, 1},
    };
    for (const Case& c : cases) {
        PickList list = numbered(200);
        list.current = c.current;
        for (const KeyEvent& k : c.keys) k.extended ? ext(k.code) : key(k.code);
        // This last Enter picks whatever cell the page turn landed on, so the returned number
        // shows where that was. In the Home case the first Enter only turns the page.
        key(Ascii::Enter);
        EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), c.picked) << c.what;
    }
}

TEST_F(PickListTest, KeysThatEndTheList) {
    // A positive result is an entry number, 0 means cancelled and -1 asks the caller for a typed
    // name.
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, bool>> keys;
        int mode;
        int expected;
    } cases[] = {
        {"q cancels even though names start with Q", {{'q', false}}, PickOne, 0},
        {"X cancels", {{'X', false}}, PickOne, 0},
        {"F1 cancels", {{Scan::F1, true}}, PickOne, 0},
        {"F2 asks for a typed name", {{Scan::F2, true}}, PickOrType, -1},
        {"F2 is ignored otherwise", {{Scan::F2, true}, {Ascii::Enter, false}}, PickOne, 1},
        {"another function key returns the current", {{Scan::Down, true}, {Scan::F5, true}}, PickMarks, 2},
        {"right moves a column", {{Scan::Right, true}, {Ascii::Enter, false}}, PickOne, 13},
        {"up from the first wraps within the page", {{Scan::Up, true}, {Ascii::Enter, false}}, PickOne, 30},
        {"a letter picks the current", {{'b', false}}, PickOne, 1},
    };
    for (const Case& c : cases) {
        PickList list;
        // All 30 names start with Q, so the 'q' case shows that cancelling wins over any match on
        // a name. They fill one page: Right goes from 1 to 13, one column of 12, and Up from 1
        // wraps to 30.
        for (int i = 1; i <= 30; ++i) list.entries.push_back(PickEntry{false, i, 'Q' + std::to_string(i)});
        for (auto [code, extended] : c.keys) queue().pushKey(code, extended);
        EXPECT_EQ(pickFromList("Filename", nullptr, c.mode, list), c.expected) << c.what;
        // An empty queue shows that the list read each key of the case and did not end early.
        EXPECT_EQ(queue().size(), 0u) << c.what;
    }
}

TEST_F(PickListTest, HeaderNamesThePromptAndTypeIn) {
    PickList list = numbered(3);
    watch();
    key(12);
    key(Ascii::Esc);
    pickFromList("Filename", nullptr, PickOrType, list);
    std::string header;
    // The prompt text takes 38 characters from column 4, and the two blanks after it show that
    // nothing follows directly.
    for (int c = 4; c < 4 + 40; ++c) header += static_cast<char>(seen.charAt(c, 6));
    EXPECT_EQ(header, "Select Filename, ESC=Quit, F2 =Type in  ");
}

TEST_F(PickListTest, MarksToggleInMultiMarkModeAndStandAfterEsc) {
    PickList list = numbered(25);
    key(Ascii::Enter);  // marks 1, moves to 2
    key(Ascii::Space);  // marks 2
    // Space has also moved on to entry 3, so Up is needed to return to 2.
    ext(Scan::Up);
    key(Ascii::Enter);  // unmarks 2
    key(Ascii::Esc);
    // Esc returns 0 but does not undo marks, so a caller cannot take 0 to mean that the entries
    // are unchanged.
    EXPECT_EQ(chooseMarked("Responses", PickMarks, list), 0);
    EXPECT_TRUE(list.at(1).marked);
    EXPECT_FALSE(list.at(2).marked);
}

TEST_F(PickListTest, MouseClicksChooseCells) {
    PickList list = numbered(30);
    // Column 2 spans screen columns 19 to 32, and row 9 is its second row. That is cell 12 + 1 =
    // 13 from zero, hence entry 14.
    click(20, 9);   // column 2, row 2 of the page: entry 14
    click(20, 9);
    EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), 14);
    click(5, 5, 2);  // right button: cancel
    EXPECT_EQ(pickFromList("Filename", nullptr, PickOne, list), 0);
}

TEST_F(PickListTest, ShortListsAreChosenInAPullDownWithQuit) {
    PickList list = numbered(3);
    ext(Scan::Down);
    key(Ascii::Enter);  // ticks 2
    key('q');
    // The pull-down adds a Quit item after the entries, so leaving through it returns the entry
    // count plus one, here 4, where Esc in the grid gives 0.
    EXPECT_EQ(chooseMarked("Responses", PickMarks, list), 4);
    EXPECT_FALSE(list.at(1).marked);
    EXPECT_TRUE(list.at(2).marked);
}

TEST_F(PickListTest, SortOrdersByteWise) {
    PickList list;
    // Upper-case letters have lower byte values than lower-case ones, so "C.SUR" must come before
    // "a.sur".
    for (const char* n : {"b.sur", "A.SUR", "a.sur", "C.SUR", "B.SUR"}) list.entries.push_back(PickEntry{false, 0, n});
    sortPickList(list);
    std::vector<std::string> names;
    for (const PickEntry& e : list.entries) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.SUR", "B.SUR", "C.SUR", "a.sur", "b.sur"}));
}

}  // namespace
}  // namespace qx::ui
