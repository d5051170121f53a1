/*
 * Feeds queued keys to the line editor and checks the text, the closing key and the screen that
 * come out. Keys are pushed before the call, because the editor reads them from the queue while it
 * runs. Some tests drive editLine directly, with text and limit set through startEdit and read
 * back from editState; others go through inputLine and inputNumber, which write the result to the
 * caller's variable.
 */
#include "ui/edit_line.h"

#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;
using EditLineTest = WidgetTest;

TEST_F(EditLineTest, EscClearsThenCancelsLeavingTheBufferAlone) {
    std::string buffer = "abc";
    // The first Esc empties the field; the second finds it empty and cancels.
    key(Ascii::Esc);
    key(Ascii::Esc);
    EXPECT_FALSE(inputLine(buffer, 10, 10, 1, 60, true, "Filename"));
    EXPECT_EQ(buffer, "abc");
}

TEST_F(EditLineTest, TypingAndEditingKeys) {
    struct Case {
        const char* what;
        const char* start;
        // The flag is true for an extended key. The cursor starts behind the text, so in "tst" two
        // Lefts put it after the first t, and e makes "test".
        std::vector<std::pair<std::uint8_t, bool>> keys;
        const char* expected;
    } cases[] = {
        {"typed text goes in at the end", "test", {{'1', false}}, "test1"},
        {"backspace", "test", {{Ascii::Backspace, false}}, "tes"},
        {"left then insert", "tst", {{Scan::Left, true}, {Scan::Left, true}, {'e', false}}, "test"},
        {"del at the cursor", "xtest", {{Scan::Home, true}, {Scan::Del, true}}, "test"},
        {"esc clears, typing goes on", "old", {{Ascii::Esc, false}, {'n', false}, {'e', false}, {'w', false}}, "new"},
        {"F2 brings the first text back", "keep", {{Ascii::Esc, false}, {'x', false}, {Scan::F2, true}}, "keep"},
        {"tab moves ten right, never past the end", "ab", {{Scan::Home, true}, {Ascii::Tab, false}, {'c', false}}, "abc"},
        {"trailing blanks are dropped", "name", {{' ', false}, {' ', false}}, "name"},
    };
    for (const Case& c : cases) {
        std::string buffer = c.start;
        for (auto [code, extended] : c.keys) queue().pushKey(code, extended);
        key(Ascii::Enter);
        EXPECT_TRUE(inputLine(buffer, 10, 10, 1, 60, true, "Filename")) << c.what;
        EXPECT_EQ(buffer, c.expected) << c.what;
        // A key left over would mean the field closed early, and it would leak into the next case.
        EXPECT_EQ(queue().size(), 0u) << c.what;
    }
}

TEST_F(EditLineTest, FullTextRingsTheBell) {
    startEdit("abcd", 4);
    // Four characters already fill the limit of 4, so this one is refused.
    key('e');
    key(Ascii::Enter);
    editLine(5, 5, 0, 7, 10);
    EXPECT_EQ(editState().text, "abcd");
    EXPECT_EQ(bells(), 1);
}

TEST_F(EditLineTest, AutoAdvanceEndsTheFieldOnItsLastCharacter) {
    startEdit("", 2);
    editState().autoAdvance = true;
    // The 2 reaches the limit and closes the field as if Down had been pressed, so no Enter is
    // queued.
    text("12");
    editLine(5, 5, 0, 7, 10);
    EXPECT_EQ(editState().text, "12");
    EXPECT_TRUE(lastKey().extended);
    EXPECT_EQ(lastKey().code, Scan::Down);
}

TEST_F(EditLineTest, OtherExtendedKeysEndEditingForTheCaller) {
    startEdit("x", 20);
    ext(Scan::PgDn);
    editLine(5, 5, 0, 7, 10);
    EXPECT_EQ(lastKey().code, Scan::PgDn);
    startEdit("x", 20);
    ext(Scan::Up);  // up on the first row
    editLine(5, 5, 0, 7, 10);
    EXPECT_EQ(lastKey().code, Scan::Up);
}

TEST_F(EditLineTest, LongTextWrapsAtABlankNearTheRowEnd) {
    startEdit("the quick brown fox jumps over", 40);
    editLine(5, 5, 3, 7, 20);  // mode 3: show only
    // These are 20 characters with the last blank, which fills the row exactly.
    EXPECT_EQ(row(5, 5, 24), "the quick brown fox ");
    EXPECT_EQ(row(6, 5, 24), "jumps over          ");
}

TEST_F(EditLineTest, InputLineBoxPromptsAndKeyHelp) {
    std::string buffer = "x";
    std::string promptRow, helpRow;
    std::uint8_t frame = 0;
    // Runs when the box reads Ctrl-L (12), so the rows are copied while the box is open.
    shellHooks().saveScreenSlide = [&] {
        promptRow = row(9, 10, 17);
        helpRow = row(11, 10, 27);
        frame = screen().charAt(9, 8);
    };
    key(12);
    key(Ascii::Enter);
    inputLine(buffer, 10, 10, 1, 60, true, "Filename");
    EXPECT_EQ(promptRow, "Filename");
    EXPECT_EQ(helpRow, "ESC=Clear, F2=Undo");
    EXPECT_EQ(frame, 213);  // style 4 top-left corner
}

}  // namespace
}  // namespace qx::ui

namespace qx::ui {
namespace {

TEST_F(EditLineTest, InputNumberShowsFourDecimalsAndKeepsTheValueOnBadInput) {
    double value = 2.5;
    std::string shown;
    shellHooks().saveScreenSlide = [&] { shown = row(10, 10, 16); };
    key(12);
    // Turns "2.5" into "2.", which 75 then completes to 2.75.
    key(Ascii::Backspace);
    text("75");
    key(Ascii::Enter);
    inputNumber(value, 10, 10, true, "Value");
    EXPECT_EQ(shown, "2.5    ");
    EXPECT_DOUBLE_EQ(value, 2.75);
    // Typed behind "2.75" this gives "2.75x", which is no number.
    text("x");
    key(Ascii::Enter);
    inputNumber(value, 10, 10, true, "Value");
    EXPECT_DOUBLE_EQ(value, 2.75);
}

}  // namespace
}  // namespace qx::ui
