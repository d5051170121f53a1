/*
 * Draws stroked text in several fonts, sizes, directions and justifications and compares the ink
 * on the surface with the box that textWidth and textHeight give. Justification decides where that
 * box sits relative to the given point; vertical text swaps its sides, so the width runs up the
 * screen. Edges are checked with small tolerances, because strokes are rounded to pixels and
 * glyphs keep space at their sides.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/graphics.h"
#include "support/pixel_box.h"

namespace qx::graphics {
namespace {

using Box = test::PixelBox;

// The box around everything drawn.
Box inkOf(const Graphics& g) {
    const Surface& s = g.surface();
    return test::boxWhere(s, [](int c) { return c != 0; }, 0, 0, s.width() - 1, s.height() - 1);
}

// The middle of the 640 by 480 screen, so the text has room on every side for each justification.
constexpr int X = 320;
constexpr int Y = 240;
const char* const Capitals = "HELM";  // no descenders: the ink fills the text's box

TEST(StrokedText, HorizontalJustificationPlacesTheBox) {
    for (int h : {LeftText, CentreText, RightText})
        for (int v : {BottomText, CentreText, TopText}) {
            Graphics g;
            g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 0);
            // Ratios are width over its divisor, then height over its divisor; 1, 1, 1, 1 is the
            // font at its own size.
            g.setUserCharSize(1, 1, 1, 1);
            g.setTextJustify(h, v);
            g.outTextXY(X, Y, Capitals);
            const int w = g.textWidth(Capitals);
            const int th = g.textHeight(Capitals);
            const Box ink = inkOf(g);
            SCOPED_TRACE(testing::Message() << "justify " << h << "," << v);
            // An empty box has no meaningful edges, so the test stops before comparing them.
            ASSERT_FALSE(ink.empty());
            const int boxLeft = h == LeftText ? X : h == CentreText ? X - w / 2 : X - w;
            // The ink lies inside the box, short of it only by the side bearings.
            EXPECT_GE(ink.left, boxLeft - 1);
            EXPECT_LE(ink.left, boxLeft + w / 8);
            EXPECT_LE(ink.right, boxLeft + w + 1);
            EXPECT_GE(ink.right, boxLeft + w - w / 8);
            // Bottom justification puts the baseline at Y, while top justification hangs the text
            // below Y, so its baseline is a full height lower.
            const int baseline = v == BottomText ? Y : v == CentreText ? Y + th / 2 : Y + th;
            EXPECT_NEAR(ink.bottom, baseline, 1);
            EXPECT_NEAR(ink.top, baseline - th, 1);
        }
}

TEST(StrokedText, VerticalTextReadsUpwardsInItsBox) {
    for (int h : {LeftText, CentreText, RightText})
        for (int v : {BottomText, CentreText, TopText}) {
            Graphics g;
            g.setTextStyle(Font::SansSerif, TextDirection::Vertical, 4);
            g.setTextJustify(h, v);
            g.outTextXY(X, Y, Capitals);
            const int w = g.textWidth(Capitals);
            const int th = g.textHeight(Capitals);
            const Box ink = inkOf(g);
            SCOPED_TRACE(testing::Message() << "justify " << h << "," << v);
            // Turned text is th wide on screen, so horizontal justification moves it by its
            // height.
            const int boxLeft = h == LeftText ? X : h == CentreText ? X - th / 2 : X - th;
            EXPECT_NEAR(ink.left, boxLeft, 1);
            EXPECT_NEAR(ink.right, boxLeft + th, 1);
            // It reads upwards, so the box's bottom edge is where the text starts, and w is
            // measured up from there.
            const int boxBottom = v == BottomText ? Y : v == CentreText ? Y + w / 2 : Y + w;
            EXPECT_LE(ink.bottom, boxBottom + 1);
            EXPECT_GE(ink.bottom, boxBottom - w / 8);
            EXPECT_GE(ink.top, boxBottom - w - 1);
        }
}

TEST(StrokedText, SizesScaleWidthAndHeight) {
    Graphics g;
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 0);
    g.setUserCharSize(1, 1, 1, 1);
    const int w1 = g.textWidth("Survey");
    const int h1 = g.textHeight("Survey");
    g.setUserCharSize(2, 1, 3, 1);
    // Width is scaled by 2/1 and height by 3/1, independently; one pixel is allowed for rounding.
    EXPECT_NEAR(g.textWidth("Survey"), 2 * w1, 1);
    EXPECT_NEAR(g.textHeight("Survey"), 3 * h1, 1);
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 4);  // the font's own size
    EXPECT_EQ(g.textHeight("Survey"), h1);
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 8);
    // Size 4 equals the font's own size, so size 8 doubles it.
    EXPECT_NEAR(g.textHeight("Survey"), 2 * h1, 1);
    // The small font stands a third as high as the others at the same size.
    g.setTextStyle(Font::Small, TextDirection::Horizontal, 4);
    // Multiplying the small height by 3 also triples its rounding error, hence the wider tolerance
    // of 2.
    EXPECT_NEAR(g.textHeight("Survey") * 3, h1, 2);
    EXPECT_EQ(g.textWidth(""), 0);
}

TEST(StrokedText, EveryPrintableCharacterOfEachFontHasStrokes) {
    for (Font font : {Font::Small, Font::SansSerif, Font::Triplex}) {
        Graphics g;
        g.setTextStyle(font, TextDirection::Horizontal, 4);
        EXPECT_GT(g.textWidth(" "), 0);
        g.outTextXY(100, 100, " ");
        EXPECT_TRUE(inkOf(g).empty());
        for (int c = 33; c < 127; ++c) {
            // Without this, ink from the character before would hide one that draws nothing.
            g.clearDevice();
            const std::string text(1, static_cast<char>(c));
            g.outTextXY(100, 100, text);
            EXPECT_FALSE(inkOf(g).empty()) << "font " << static_cast<int>(font) << " char " << c;
        }
        // A character beyond the table is drawn as a question mark.
        EXPECT_EQ(g.textWidth("\xE9"), g.textWidth("?"));
    }
}

TEST(StrokedText, TextIsStrokedInTheDrawingColourWhateverTheLineStyle) {
    Graphics g;
    g.setColour(4);
    // Deliberately dotted and thick: the text must ignore both settings while it draws and leave
    // them in place afterwards.
    g.setLineStyle(DottedLine, 0, ThickWidth);
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    g.setTextJustify(LeftText, BottomText);
    g.outTextXY(50, 100, "I");
    // The stem of I is one unbroken pixel-wide stroke.
    const Box ink = inkOf(g);
    // Finds the stem by scanning the middle row for the first pixel in the drawing colour; -1
    // means none was found.
    int column = -1;
    for (int x = ink.left; x <= ink.right && column < 0; ++x)
        if (g.getPixel(x, (ink.top + ink.bottom) / 2) == 4) column = x;
    ASSERT_GE(column, 0);
    // Leaves out three rows at each end and accepts ink in either of two neighbouring columns, so
    // only a gap in the stem fails.
    for (int y = ink.top + 3; y <= ink.bottom - 3; ++y) EXPECT_NE(g.getPixel(column, y) + g.getPixel(column + 1, y), 0);
    EXPECT_EQ(g.lineStyle(), DottedLine);
    EXPECT_EQ(g.lineThickness(), ThickWidth);
}

TEST(StrokedText, OutTextAdvancesAfterLeftJustifiedHorizontalText) {
    Graphics g;
    g.setTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.moveTo(10, 50);
    g.outText("Age ");
    // The position moves by the full text width, including the trailing space, so a following
    // outText carries on from there.
    EXPECT_EQ(g.currentX(), 10 + g.textWidth("Age "));
    g.setTextJustify(CentreText, TopText);
    g.outText("group");
    // Centred text does not move the current position, so it is still where the first call left
    // it.
    EXPECT_EQ(g.currentX(), 10 + g.textWidth("Age "));
}

}  // namespace
}  // namespace qx::graphics
