// The editing loop through its keys and the mouse: the cursor and the view,
// the editing keys, the codes for the front end, the screen it draws.
#include "editor_fixture.h"

#include "editor/edit_cursor.h"
#include "ui/color_scheme.h"

namespace qx::editor {
namespace {

using testing::K;
using testing::EditorTest;
using testing::X;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;
using testing::Key;

std::vector<Key> times(int n, Key k) { return std::vector<Key>(static_cast<std::size_t>(n), k); }
// Joins key lists, so a case can say 80 times Right, then Home. A bare braced list cannot be an
// operand, which is why the cases spell out std::vector<Key>{...} on the right-hand side.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
    return v;
}

using EditKeysTest = EditorTest;

TEST_F(EditKeysTest, CursorKeysAndTheView) {
    const std::string l100(100, 'w');
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<Key> keys;
        // Lines and text columns count from 1, and textCol includes the shift. 80 Rights from
        // column 1 give column 81, past the 80 columns of the screen, so the view shifts by 40 and
        // the cursor appears in screen column 41. Two Lefts then end on 79 with the shift back at
        // 0.
        int current, textCol, row, shift, lineCount;
    } cases[] = {
        {"Right past column 80 shifts the view by 40", {l100}, times(80, X(Scan::Right)), 1, 81, 3, 40, 1},
        {"Left from the shifted view comes back on the same character", {l100},
         times(80, X(Scan::Right)) + times(2, X(Scan::Left)), 1, 79, 3, 0, 1},
        {"Home from the shifted view", {l100}, times(85, X(Scan::Right)) + std::vector<Key>{X(Scan::Home)}, 1, 1, 3, 0, 1},
        {"End goes just after the last character", {l100}, {X(Scan::End)}, 1, 101, 3, 40, 1},
        {"End on an empty line", {""}, {X(Scan::Right), X(Scan::End)}, 1, 1, 3, 0, 1},
        {"Tab and Shift-Tab move ten", {"x"}, {K(Ascii::Tab), K(Ascii::Tab), X(Scan::ShiftTab)}, 1, 11, 3, 0, 1},
        {"Left stops at column 1", {"x"}, {X(Scan::Left), X(Scan::ShiftTab)}, 1, 1, 3, 0, 1},
        {"Up on the first line stays", {"a", "b"}, {X(Scan::Up)}, 1, 1, 3, 0, 2},
        {"Down on the last line adds an empty line", {"a"}, {X(Scan::Down)}, 2, 1, 4, 0, 2},
        {"Down at row 22 scrolls the text", numbered(30), times(25, X(Scan::Down)), 26, 1, 22, 0, 30},
        {"PgDn goes 20 lines on and keeps the row", numbered(100), times(3, X(Scan::Down)) + std::vector<Key>{X(Scan::PgDn)},
         24, 1, 6, 0, 100},
        {"PgDn stops on the last line", numbered(10), {X(Scan::PgDn)}, 10, 1, 3, 0, 10},
        {"PgUp near the top keeps the first line on the first row", numbered(100),
         times(3, X(Scan::Down)) + std::vector<Key>{X(Scan::PgDn), X(Scan::PgUp), X(Scan::PgUp)}, 1, 1, 3, 0, 100},
        {"Ctrl-End goes to the last line with text", {"a", "b", "", "  "}, {X(Scan::CtrlEnd)}, 2, 1, 4, 0, 4},
        {"Ctrl-PgDn as well", {"a", "b", "", "  "}, {X(Scan::CtrlPgDn)}, 2, 1, 4, 0, 4},
        {"Ctrl-Home goes to the first line", numbered(60), times(40, X(Scan::Down)) + std::vector<Key>{X(Scan::CtrlHome)},
         1, 1, 3, 0, 60},
        {"Ctrl-PgUp as well", numbered(60), times(40, X(Scan::Down)) + std::vector<Key>{X(Scan::CtrlPgUp)}, 1, 1, 3, 0, 60},
    };
    // GoogleTest already calls SetUp and TearDown around the whole test. Calling them here as well
    // gives each case a fresh state, so both must bear being called repeatedly.
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session(c.lines);
        keys(c.keys);
        play();
        EXPECT_EQ(b.current, c.current) << c.what;
        EXPECT_EQ(b.textCol(), c.textCol) << c.what;
        EXPECT_EQ(b.cursorRow, c.row) << c.what;
        EXPECT_EQ(b.shift, c.shift) << c.what;
        EXPECT_EQ(b.lineCount(), c.lineCount) << c.what;
        // A key left over means that the loop ended too early or a box did not take its key, even
        // when the cursor happens to be right.
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        EXPECT_FALSE(shown("Line too long")) << c.what;
        TearDown();
    }
}

TEST_F(EditKeysTest, EditingKeys) {
    // Joined they make 120 characters, one more than a join accepts, although typing can fill a
    // line up to 120.
    const std::string a60(60, 'a'), b60(60, 'b');
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<Key> keys;
        // The cursor may stand past the end of the text: five Rights on "ab" reach column 6, and
        // Backspace then only goes back to 5. Typing there pads the line: an X at column 100 after
        // 10 characters needs 89 blanks and leaves the cursor on 101.
        std::vector<std::string> after;
        int current, textCol;
    } cases[] = {
        {"Enter at column 1 inserts an empty line and moves down", {"a", "b"}, {X(Scan::Down), K(Ascii::Enter)},
         {"a", "", "b"}, 3, 1},
        {"Enter elsewhere goes to column 1 of the next line", {"abc", "d"}, {X(Scan::End), K(Ascii::Enter)},
         {"abc", "d"}, 2, 1},
        {"Enter Enter inserts a line", {"abc", "d"}, {X(Scan::End), K(Ascii::Enter), K(Ascii::Enter)},
         {"abc", "", "d"}, 3, 1},
        {"Ctrl-Enter splits the line at the cursor", {"hello world"},
         times(6, X(Scan::Right)) + std::vector<Key>{K(Ascii::CtrlEnter)}, {"hello ", "world"}, 2, 1},
        {"Backspace deletes left of the cursor", {"abc"}, {X(Scan::End), K(Ascii::Backspace)}, {"ab"}, 1, 3},
        {"Backspace past the end only moves", {"ab"}, times(5, X(Scan::Right)) + std::vector<Key>{K(Ascii::Backspace)},
         {"ab"}, 1, 5},
        {"Backspace at column 1 removes the blank line above", {"a", "  ", "b"},
         {X(Scan::Down), X(Scan::Down), K(Ascii::Backspace)}, {"a", "b"}, 2, 1},
        {"Backspace reaching column 1 removes the blank line above too", {"", "xb"},
         {X(Scan::Down), X(Scan::Right), K(Ascii::Backspace)}, {"b"}, 1, 1},
        {"Backspace at column 1 keeps a line with text above", {"a", "b"}, {X(Scan::Down), K(Ascii::Backspace)},
         {"a", "b"}, 2, 1},
        {"Ctrl-Backspace joins the line to the one above", {"left ", "right", "z"},
         {X(Scan::Down), K(Ascii::CtrlBackspace)}, {"left right", "z"}, 1, 6},
        {"Ctrl-Backspace on the first line does nothing", {"a", "b"}, {K(Ascii::CtrlBackspace)}, {"a", "b"}, 1, 1},
        {"Ctrl-Backspace refuses 120 characters", {a60, b60},
         {X(Scan::Down), K(Ascii::CtrlBackspace), K(Ascii::Enter)}, {a60, b60}, 2, 1},
        {"Del deletes at the cursor", {"abc"}, {X(Scan::Del)}, {"bc"}, 1, 1},
        {"Ctrl-Y deletes the line", {"a", "b", "c"}, {X(Scan::Down), K(Ascii::ctrl('Y'))}, {"a", "c"}, 2, 1},
        {"Ctrl-Y on the last line", {"a", "b"}, {X(Scan::Down), K(Ascii::ctrl('Y'))}, {"a"}, 1, 1},
        {"Ctrl-Y on the only line leaves it empty", {"abc"}, {K(Ascii::ctrl('Y'))}, {""}, 1, 1},
        {"F8 changes case and moves right", {"ab1"}, {X(Scan::F8), X(Scan::F8), X(Scan::F8)}, {"AB1"}, 1, 4},
        {"Left Shift + Esc types the Esc character", {""}, {testing::leftShiftEsc()}, {"\x1b"}, 1, 2},
        {"typing inserts", {"ac"}, {X(Scan::Right), K('b')}, {"abc"}, 1, 3},
        {"after Ins typing overtypes", {"abc"}, {X(Scan::Ins), K('X'), K('Y')}, {"XYc"}, 1, 3},
        {"typing at column 100 of a 10-character line pads it", {"0123456789"},
         times(99, X(Scan::Right)) + std::vector<Key>{K('X')}, {"0123456789" + std::string(89, ' ') + "X"}, 1, 101},
        {"F6 F4 deletes a line", {"a", "b", "c"}, {X(Scan::Down), X(Scan::F6), X(Scan::F4)}, {"a", "c"}, 2, 1},
        {"F6 F6 F2 copies, F3 pastes above the current line", {"a", "b", "c"},
         {X(Scan::F6), X(Scan::F6), X(Scan::F2), X(Scan::F3)}, {"a", "b", "a", "b", "c"}, 3, 1},
        {"F3 with an empty clipboard does nothing", {"a"}, {X(Scan::F3)}, {"a"}, 1, 1},
        {"F7 removes the mark, F4 then cuts nothing", {"a", "b"}, {X(Scan::F6), X(Scan::F7), X(Scan::F4)},
         {"a", "b"}, 2, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session(c.before);
        keys(c.keys);
        play();
        EXPECT_EQ(b.lines, c.after) << c.what;
        EXPECT_EQ(b.current, c.current) << c.what;
        EXPECT_EQ(b.textCol(), c.textCol) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

// A refused key must leave the text, the cursor and the modified flag as they were. The closing
// Enter tests the box too: if no box took it, the editing loop would, and either the column or the
// lines would differ from the table.
TEST_F(EditKeysTest, RefusalsSayWhy) {
    const std::string full(120, 'f');
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<Key> keys;  // each refusal's box is closed with Enter
        const char* message;
        int bells;
        std::vector<std::string> after;
        int textCol;
    } cases[] = {
        {"typing into a full line", {full}, {X(Scan::Right), K('x'), K(Ascii::Enter)}, "Line too long", 0, {full}, 2},
        {"moving right past the shifted view", {full}, {X(Scan::End), X(Scan::Right), K(Ascii::Enter)},
         "Line too long", 0, {full}, 120},
        {"joining into more than 119 characters", {"ab", std::string(118, 'c')},
         {X(Scan::Down), K(Ascii::CtrlBackspace), K(Ascii::Enter)}, "Line too long", 0, {"ab", std::string(118, 'c')}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session(c.before);
        keys(c.keys);
        play();
        EXPECT_TRUE(shown(c.message)) << c.what;
        EXPECT_EQ(bells(), c.bells) << c.what;
        EXPECT_EQ(b.lines, c.after) << c.what;
        EXPECT_EQ(b.textCol(), c.textCol) << c.what;
        EXPECT_FALSE(b.modified) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

// End on 119 characters stands on column 120. The typed character fills that column and the cursor
// stays there instead of going on to 121. No refusal appears, because the character itself fits.
TEST_F(EditKeysTest, TheCursorStopsOnColumn120) {
    EditBuffer& b = session({std::string(119, 'y')});
    keys({X(Scan::End), K('1')});
    play();
    EXPECT_EQ(b.line(1), std::string(119, 'y') + "1");
    EXPECT_EQ(b.textCol(), 120);
    EXPECT_FALSE(shown("Line too long"));
}

// With 5 lines and a limit of 5, four Downs reach the last line and the fifth would have to add
// one, hence a single bell. Pasting one line would make 6; that is answered with a box and no
// bell, so its row ends with an Enter to close it.
TEST_F(EditKeysTest, NoLineBeyondMaxLines) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int bells;
        bool notEnoughMemory;
    } cases[] = {
        {"Down on the last line rings the bell", times(5, X(Scan::Down)), 1, false},
        {"Enter at column 1 too", {K(Ascii::Enter)}, 1, false},
        {"Ctrl-Enter too", {K(Ascii::CtrlEnter)}, 1, false},
        {"a paste that does not fit says so", {X(Scan::F6), X(Scan::F2), X(Scan::F3), K(Ascii::Enter)}, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session(numbered(5));
        b.maxLines = 5;
        keys(c.keys);
        play();
        EXPECT_EQ(b.lineCount(), 5) << c.what;
        EXPECT_EQ(bells(), c.bells) << c.what;
        EXPECT_EQ(shown("Not Enough Memory"), c.notEnoughMemory) << c.what;
        TearDown();
    }
}

TEST_F(EditKeysTest, CodesForTheFrontEnd) {
    struct Case {
        Key key;
        int code;
    } cases[] = {
        {K(Ascii::Esc), EscKey},
        {X(Scan::F9), F9Key},
        {X(Scan::F10), F10Key},
        {X(platform::altLetterScan('R')), AltRKey},
        {X(platform::altLetterScan('E')), AltEKey},
    };
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session({"abc"});
        // Right comes first to put the cursor on column 2, so the checks below can tell that the
        // key gave its code without moving the cursor or being typed.
        keys({X(Scan::Right), c.key});
        EXPECT_EQ(editKeys(), c.code);
        EXPECT_EQ(b.lines, std::vector<std::string>{"abc"});
        EXPECT_EQ(b.textCol(), 2);
        TearDown();
    }
}

// Both rounds use one session: after the first return the loop can be entered again. Nothing has
// been typed, so x needs no answer about saving.
TEST_F(EditKeysTest, MenuResultGoesToTheFrontEnd) {
    session({"abc"});
    keys({X(Scan::F1), K('c')});
    EXPECT_EQ(editKeys(), 1);
    keys({X(Scan::F1), K('x')});
    EXPECT_EQ(editKeys(), LeaveEditor);
}

TEST_F(EditKeysTest, TheScreen) {
    // The second line has 81 characters: N is in column 80, the last one on the screen, and O in
    // column 81 stays hidden until the view shifts.
    EditBuffer& b = session({"short", std::string(79, 'm') + "NO", std::string(120, 'L')}, "notes.txt");
    keys({X(Scan::F6), X(Scan::Up)});
    play();
    // Ends the test here if the mark is missing, because the colour checks below depend on it.
    ASSERT_EQ(b.blockStart, 1);
    EXPECT_EQ(textRow(1).substr(0, 9), " F1-Menu ");
    EXPECT_EQ(textRow(2), std::string(80, ' '));
    EXPECT_EQ(attrAt(40, 2, static_cast<int>(rec->screens.size()) - 2), ui::color(ui::Role::Border));
    EXPECT_EQ(textRow(3), "short" + std::string(75, ' '));
    EXPECT_EQ(textRow(4), std::string(79, 'm') + "N");
    EXPECT_EQ(textRow(6), std::string(80, ' '));
    int last = static_cast<int>(rec->screens.size()) - 2;
    EXPECT_EQ(attrAt(1, 3, last), ui::color(ui::Role::Choice));  // the marked line
    EXPECT_EQ(attrAt(1, 4, last), ui::color(ui::Role::Screen));
    EXPECT_EQ(attrAt(80, 4, last), 71);                          // the line goes on
    EXPECT_EQ(attrAt(79, 4, last), ui::color(ui::Role::Screen));
    EXPECT_EQ(attrAt(80, 3, last), ui::color(ui::Role::Choice));
    EXPECT_EQ(textRow(24), "Editor notes.txt    F1-H = Help                          "
                           "   1:  1   Insert      ");
    EXPECT_EQ(attrAt(1, 24, last), ui::color(ui::Role::Status));
    EXPECT_EQ(textRow(25).substr(0, 72),
              "F2-Copy F3-Paste F4-Cut F5-Show F6-Mark F7-Unmark ENTER-New line        ");

    // The shifted view: the rest of the long lines, and the mode after Ins.
    keys({X(Scan::Down), X(Scan::Down), X(Scan::End), X(Scan::Ins)});
    // Going to column 120 shifts the view by 40 for all rows. Of the 79 m's, columns 41 to 79
    // remain, which is 39; N and O follow, and 39 blanks fill the row. The third line shows its
    // columns 41 to 120, exactly 80 characters.
    play();
    EXPECT_EQ(textRow(4), std::string(39, 'm') + "NO" + std::string(39, ' '));
    EXPECT_EQ(textRow(5), std::string(80, 'L'));
    // Screen column 80 now shows column 120, the end of the line, so the colour for a line that
    // goes on must be gone.
    EXPECT_EQ(attrAt(80, 5, static_cast<int>(rec->screens.size()) - 2), ui::color(ui::Role::Screen));
    EXPECT_EQ(textRow(24).substr(57), "   3:120  Over type    ");
}

// The name is cut from the left to 35 characters: three dots and its last 32. With the word before
// it and the help hint after it this makes 57, so the line and column display keeps its place.
TEST_F(EditKeysTest, ALongFileNameShowsItsEnd) {
    session({"a"}, "/a/directory/far/far/away/from/here/and/deeper/still/NONAME.SUR");
    play();
    EXPECT_EQ(textRow(24).substr(0, 57), "Editor ...here/and/deeper/still/NONAME.SUR    F1-H = Help");
}

TEST_F(EditKeysTest, TheMouse) {
    struct Case {
        const char* what;
        int lines;
        int col, row;
        int current, textCol, cursorRow;
    } cases[] = {
        {"a text row puts the cursor there", 30, 10, 7, 5, 10, 7},
        {"below the last line: the last line", 5, 5, 20, 5, 5, 7},
        {"row 2 is PgUp", 30, 40, 2, 1, 1, 3},
        {"row 23 is PgDn", 30, 40, 23, 21, 1, 3},
        {"row 25 is PgDn", 30, 40, 25, 21, 1, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        EditBuffer& b = session(numbered(c.lines));
        click(c.col, c.row);
        play();
        EXPECT_EQ(b.current, c.current) << c.what;
        EXPECT_EQ(b.textCol(), c.textCol) << c.what;
        EXPECT_EQ(b.cursorRow, c.cursorRow) << c.what;
        TearDown();
    }
}

TEST_F(EditKeysTest, AClickOnTheBarTitleOpensTheMenu) {
    session({"abc"});
    click(4, 1);
    keys({K(Ascii::Esc)});
    EXPECT_EQ(editKeys(), 0);
    EXPECT_TRUE(shown("Continue"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditKeysTest, CtrlLOffersTheScreenAsASlide) {
    session({"slide me"});
    int shots = 0;
    std::string seen;
    // Captures shots and seen by reference, so the hook may be called only while this test body
    // runs.
    ui::shellHooks().saveScreenSlide = [&] {
        ++shots;
        // Reads the first 8 cells of the first text row during the call, which shows that the text
        // is still on the screen at that moment.
        for (int c = 1; c <= 8; ++c) seen += static_cast<char>(ui::screen().charAt(c, 3));
    };
    keys({K(Ascii::ctrl('L'))});
    play();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(seen, "slide me");
    EXPECT_EQ(editorState().buffer.lines, std::vector<std::string>{"slide me"});
}

}  // namespace
}  // namespace qx::editor
