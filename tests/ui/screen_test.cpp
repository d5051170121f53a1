/*
 * Checks the text screen's drawing calls by reading back characters and attributes cell by cell.
 * Columns and rows count from 1, and the cells start out as zero, which is how the tests recognise
 * a cell that a call left alone. Saving and restoring goes through a snapshot that the caller
 * holds.
 */
#include "ui/screen.h"

#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;
using ScreenTest = WidgetTest;

TEST_F(ScreenTest, WriteAtPadsWithBlanksInTheColourAndNeverMovesTheCursor) {
    gotoXY(5, 5);
    writeAt(10, 3, 10, 0x1e, "abc");
    EXPECT_EQ(row(3, 10, 19), "abc       ");
    for (int c = 10; c <= 19; ++c) EXPECT_EQ(attr(c, 3), 0x1e) << c;
    EXPECT_EQ(attr(20, 3), 0);
    EXPECT_EQ(screen().cursorCol, 5);
    writeAt(1, 4, 2, 7, "abcdef");  // cut to the width
    // The third cell keeps its initial zero, which shows that the cut text did not run on. The
    // zero is appended separately because a plain literal would end at it.
    EXPECT_EQ(row(4, 1, 3), std::string("ab") + '\0');
}

TEST_F(ScreenTest, BellCharacterSoundsAndTakesNoCell) {
    writeAt(1, 2, 5, 7, "\aHi");
    // The bell character does not use up width either: all five cells are still filled.
    EXPECT_EQ(row(2, 1, 5), "Hi   ");
    EXPECT_EQ(bells(), 1);
}

TEST_F(ScreenTest, BoxStylesUseTheirFrameCharacters) {
    struct Case {
        int style;
        // These are CP437 line characters. Styles 3 and 4 mix the two kinds: 3 has single
        // horizontal and double vertical lines, 4 the reverse.
        std::uint8_t h, tl, tr, bl, br, v;
    } cases[] = {{1, 196, 218, 191, 192, 217, 179},
                 {2, 205, 201, 187, 200, 188, 186},
                 {3, 196, 214, 183, 211, 189, 186},
                 {4, 205, 213, 184, 212, 190, 179}};
    for (const Case& c : cases) {
        drawBox(10, 5, 20, 9, 0x70, c.style, false);
        TextScreen& s = screen();
        EXPECT_EQ(s.charAt(10, 5), c.tl) << c.style;
        EXPECT_EQ(s.charAt(20, 5), c.tr) << c.style;
        EXPECT_EQ(s.charAt(10, 9), c.bl) << c.style;
        EXPECT_EQ(s.charAt(20, 9), c.br) << c.style;
        EXPECT_EQ(s.charAt(15, 5), c.h) << c.style;
        EXPECT_EQ(s.charAt(10, 7), c.v) << c.style;
        EXPECT_EQ(s.charAt(15, 7), ' ') << c.style;
        EXPECT_EQ(s.attrAt(15, 7), 0x70) << c.style;
    }
}

TEST_F(ScreenTest, ShadowDarkensTwoColumnsRightAndTheRowBelowWithoutTouchingCharacters) {
    writeAt(1, 10, 80, 0x3f, std::string(80, 'x'));
    drawBox(10, 5, 20, 9, 0x70, 1, true);
    EXPECT_EQ(attr(21, 5), 0);                // the top row casts no shadow
    // The shadow covers columns 21 and 22 from the box's second row down, and row 10 from column
    // 10, directly below the box.
    EXPECT_EQ(attr(21, 6), ShadowAttr);
    EXPECT_EQ(attr(22, 10), ShadowAttr);
    EXPECT_EQ(attr(23, 10), 0x3f);
    EXPECT_EQ(attr(10, 10), ShadowAttr);
    EXPECT_EQ(attr(9, 10), 0x3f);
    EXPECT_EQ(screen().charAt(12, 10), 'x');  // only the attribute changes
}

TEST_F(ScreenTest, RestoreKeepsTheClockUnlessWhole) {
    writeAt(1, 1, 80, 7, "before");
    writeAt(73, 25, 8, 7, "10:00:00");
    ScreenSnapshot snap;
    saveScreen(snap);
    writeAt(1, 1, 80, 7, "after");
    writeAt(73, 25, 8, 7, "10:00:05");
    // A plain restore skips the clock cells, columns 73 to 80 of row 25, so an old time does not
    // come back; passing true restores those as well.
    restoreScreen(snap);
    EXPECT_EQ(row(1, 1, 6), "before");
    EXPECT_EQ(row(25, 73, 80), "10:00:05");
    restoreScreen(snap, true);
    EXPECT_EQ(row(25, 73, 80), "10:00:00");
}

TEST_F(ScreenTest, ClearWorkAreaStopsAtRow23) {
    writeAt(1, 24, 80, 0x0f, "status");
    writeAt(1, 2, 80, 0x0f, "work");
    clearWorkArea(160);
    EXPECT_EQ(row(2, 1, 4), "    ");
    // Cleared cells take the Screen role's colour, not zero.
    EXPECT_EQ(attr(1, 2), color(Role::Screen));
    EXPECT_EQ(row(24, 1, 6), "status");
}

}  // namespace
}  // namespace qx::ui
