/*
 * Draws lines, rectangles, bars, circles, arcs and pie slices on a new Graphics and checks chosen
 * pixels, often together with the box and count of all pixels in one colour. The box catches
 * strays that single probes would miss. Coordinates grow downwards while angles run anticlockwise
 * from the right, so 90 degrees is at a smaller y. Colours left at their defaults draw in 15 on
 * background 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "support/pixel_box.h"

namespace qx::graphics {
namespace {

using Box = test::PixelBox;

// The box around every pixel of `colour`.
Box pixelsOf(const Graphics& g, int colour) { return test::boxOfColour(g.surface(), colour); }

TEST(Graphics, OpensAsTheSixteenColourVgaScreen) {
    Graphics g;
    EXPECT_EQ(Graphics::detect(), Adapter::Vga);
    EXPECT_EQ(g.mode(), VgaHiMode);
    EXPECT_EQ(g.maxX(), 639);
    EXPECT_EQ(g.maxY(), 479);
    EXPECT_EQ(g.maxColour(), 15);
    EXPECT_EQ(g.surface().rgb(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(g.surface().rgb(1), (Rgb{0, 0, 0xAA}));
    EXPECT_EQ(g.surface().rgb(6), (Rgb{0xAA, 0x55, 0}));  // brown, not dark yellow
    EXPECT_EQ(g.surface().rgb(8), (Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(g.surface().rgb(14), (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(g.surface().rgb(15), (Rgb{0xFF, 0xFF, 0xFF}));
    // The second argument is a six-bit colour, not a palette index: 15 sets the three main bits
    // and the extra blue one, giving AA, AA, FF.
    g.setPalette(1, 15);
    EXPECT_EQ(g.surface().rgb(1), (Rgb{0xAA, 0xAA, 0xFF}));
    // The background is palette entry 0, so changing it recolours that entry without touching
    // pixels.
    g.setBackgroundColour(4);
    EXPECT_EQ(g.surface().rgb(0), (Rgb{0xAA, 0, 0}));
}

TEST(Graphics, LinesRunFromEndPointToEndPoint) {
    struct Case {
        int x1, y1, x2, y2, pixels;
    };
    // The count is the longer of the two distances plus one: (100, 50) to (20, 20) is max(80, 30)
    // + 1 = 81, and a line to its own start is 1.
    const Case cases[] = {
        {10, 10, 100, 10, 91}, {10, 10, 10, 60, 51}, {10, 10, 60, 60, 51}, {100, 50, 20, 20, 81},
        {5, 200, 9, 180, 21},  {30, 30, 30, 30, 1},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.setColour(2);
        g.line(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        EXPECT_EQ(g.getPixel(c.x1, c.y1), 2);
        EXPECT_EQ(g.getPixel(c.x2, c.y2), 2);
        const Box b = pixelsOf(g, 2);
        EXPECT_EQ(b.count, c.pixels);  // one pixel per step along the major axis
        EXPECT_EQ(b.left, std::min(c.x1, c.x2));
        EXPECT_EQ(b.right, std::max(c.x1, c.x2));
    }
}

TEST(Graphics, LineStylesRepeatTheirSixteenPixelPatterns) {
    struct Case {
        int style;
        std::uint16_t user;
        std::uint16_t pattern;
    };
    // The high bit is the first pixel: 0xCCCC is two on, two off. The user value counts only for
    // UserLine.
    const Case cases[] = {{SolidLine, 0, 0xFFFF}, {DottedLine, 0, 0xCCCC}, {CenterLine, 0, 0xFC78},
                          {DashedLine, 0, 0xF8F8}, {UserLine, 0xA0F1, 0xA0F1}};
    for (const Case& c : cases) {
        Graphics g;
        ASSERT_TRUE(g.setLineStyle(c.style, c.user, NormalWidth));
        // 32 pixels cover the pattern twice, which shows that it repeats.
        g.line(0, 5, 31, 5);
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(g.getPixel(x, 5) != 0, (c.pattern & (0x8000 >> (x % 16))) != 0)
                << "style " << c.style << " x " << x;
    }
    Graphics g;
    // A refused style or width returns false and leaves the earlier setting in force.
    EXPECT_FALSE(g.setLineStyle(5, 0, NormalWidth));
    EXPECT_FALSE(g.setLineStyle(SolidLine, 0, 2));
    EXPECT_EQ(g.lineStyle(), SolidLine);
}

TEST(Graphics, ThickLinesAreThreePixelsAcross) {
    Graphics g;
    ASSERT_TRUE(g.setLineStyle(SolidLine, 0, ThickWidth));
    g.line(10, 20, 50, 20);
    g.line(100, 10, 100, 50);
    // The line's own row or column and one on each side are drawn; an offset of 2 is already
    // outside.
    for (int d : {-1, 0, 1}) {
        EXPECT_NE(g.getPixel(30, 20 + d), 0);
        EXPECT_NE(g.getPixel(100 + d, 30), 0);
    }
    EXPECT_EQ(g.getPixel(30, 22), 0);
    EXPECT_EQ(g.getPixel(102, 30), 0);
}

TEST(Graphics, RectangleOutlinesAndBarFillsWithoutBorder) {
    Graphics g;
    g.setColour(3);
    g.rectangle(50, 40, 20, 10);  // corners in either order
    for (auto [x, y] : std::vector<std::pair<int, int>>{{20, 10}, {50, 10}, {20, 40}, {50, 40}, {35, 10}, {20, 25}})
        EXPECT_EQ(g.getPixel(x, y), 3);
    EXPECT_EQ(g.getPixel(35, 25), 0);

    g.setFillStyle(SolidFill, 5);
    g.bar(100, 100, 110, 105);
    const Box b = pixelsOf(g, 5);
    EXPECT_EQ(b.count, 11 * 6);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.bottom, 105);
    // The outline spans 31 by 31 pixels. The two long sides take 2 * 31, and the uprights add 2 *
    // 29 because the corners are already counted.
    EXPECT_EQ(pixelsOf(g, 3).count, 2 * 31 + 2 * 29);  // the bar drew no border

    g.setColour(1);
    // With depth 0 and no top, only the front face is drawn: border in colour 1, inside in fill
    // colour 5 set earlier. The last check finds nothing to the right of it.
    g.bar3d(200, 200, 220, 230, 0, false);
    EXPECT_EQ(g.getPixel(200, 200), 1);
    EXPECT_EQ(g.getPixel(220, 230), 1);
    EXPECT_EQ(g.getPixel(210, 215), 5);
    EXPECT_EQ(g.getPixel(221, 229), 0);
}

TEST(Graphics, FillStylesOutsideTheStandardTwelveAreRefused) {
    Graphics g;
    ASSERT_TRUE(g.setFillStyle(HatchFill, 4));
    // The standard patterns are numbered 0 to 11, so 12 and -1 lie just outside; pattern and
    // colour both stay as they were.
    EXPECT_FALSE(g.setFillStyle(12, 2));
    EXPECT_FALSE(g.setFillStyle(-1, 2));
    EXPECT_EQ(g.fillPattern(), HatchFill);
    EXPECT_EQ(g.fillColour(), 4);
}

TEST(Graphics, CircleReachesItsRadiusOnBothAxes) {
    Graphics g;
    g.setColour(9);
    g.circle(320, 240, 100);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{420, 240}, {220, 240}, {320, 140}, {320, 340}})
        EXPECT_EQ(g.getPixel(x, y), 9) << x << "," << y;
    const Box b = pixelsOf(g, 9);
    EXPECT_EQ(b.left, 220);
    EXPECT_EQ(b.right, 420);
    EXPECT_EQ(b.top, 140);
    EXPECT_EQ(b.bottom, 340);
    EXPECT_EQ(g.getPixel(320, 240), 0);
    // Round on this screen: the 45-degree point is at radius / sqrt 2 = 70.7.
    EXPECT_TRUE(g.getPixel(320 + 70, 240 - 71) == 9 || g.getPixel(320 + 71, 240 - 70) == 9);
    // (72, 72) from the centre is a distance of about 101.8, outside the radius of 100.
    EXPECT_EQ(g.getPixel(320 + 72, 240 - 72), 0);
}

TEST(Graphics, ArcDrawsOnlyItsAngles) {
    Graphics g;
    g.arc(100, 100, 0, 90, 50);
    EXPECT_NE(g.getPixel(150, 100), 0);
    EXPECT_NE(g.getPixel(100, 50), 0);
    EXPECT_EQ(g.getPixel(50, 100), 0);
    EXPECT_EQ(g.getPixel(100, 150), 0);
    // A quarter from 0 to 90 degrees stays right of and above its centre, so the box must end at x
    // = 100 and y = 100.
    const Box b = pixelsOf(g, 15);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.bottom, 100);
}

TEST(Graphics, PieSliceIsBorderedAndFilledBetweenItsAngles) {
    // The lower-right quarter, 270 to 360 degrees, as the first slice of a
    // pie of four equal values.
    Graphics g;
    g.setColour(14);
    g.setFillStyle(SolidFill, 2);
    g.pieSlice(300, 200, 270, 360, 80);
    EXPECT_EQ(g.getPixel(380, 200), 14);  // the border at 0 degrees
    EXPECT_EQ(g.getPixel(300, 280), 14);  // at 270 degrees
    EXPECT_EQ(g.getPixel(340, 200), 14);  // along the radius at 0 degrees
    EXPECT_EQ(g.getPixel(300, 240), 14);  // along the radius at 270 degrees
    // 80 / sqrt 2 is about 56.6, hence the offsets 57 and 56.
    EXPECT_EQ(g.getPixel(300 + 57, 200 + 56), 14);  // on the arc at 315 degrees
    EXPECT_EQ(g.getPixel(330, 230), 2);  // inside
    EXPECT_EQ(g.getPixel(270, 230), 0);  // beyond 270 degrees
    EXPECT_EQ(g.getPixel(330, 170), 0);  // before 0 degrees
    // Offset (70, 60) is between the slice's angles but about 92 from the centre, beyond the
    // radius of 80.
    EXPECT_EQ(g.getPixel(370, 260), 0);  // outside the circle

    Graphics h;
    h.setFillStyle(SolidFill, 4);
    h.pieSlice(300, 200, 45, 135, 60);  // the top quarter, centred on 90 degrees
    EXPECT_EQ(h.getPixel(300, 160), 4);
    EXPECT_EQ(h.getPixel(300, 230), 0);
    // 60 / sqrt 2 is about 42.4, so both radii end 42 across and 42 up.
    EXPECT_EQ(h.getPixel(300 + 42, 200 - 42), 15);  // the 45-degree radius's end
    EXPECT_EQ(h.getPixel(300 - 42, 200 - 42), 15);

    Graphics whole;
    whole.setFillStyle(SolidFill, 4);
    // 0 and 360 degrees point the same way; the slice must still be a whole disc, not an empty
    // one. The probes are below and left of the centre.
    whole.pieSlice(100, 100, 0, 360, 20);
    EXPECT_EQ(whole.getPixel(100, 115), 4);
    EXPECT_EQ(whole.getPixel(85, 100), 4);
}

TEST(Graphics, ViewportMovesTheOriginAndClips) {
    Graphics g;
    g.setViewport(100, 50, 199, 149, true);
    g.setFillStyle(SolidFill, 6);
    // In viewport coordinates this overshoots on all four sides, so each edge of the box tests
    // clipping.
    g.bar(-20, -20, 300, 300);
    const Box b = pixelsOf(g, 6);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 50);
    EXPECT_EQ(b.right, 199);
    EXPECT_EQ(b.bottom, 149);
    g.putPixel(0, 0, 1);
    EXPECT_EQ(g.surface().get(100, 50), 1);
    EXPECT_EQ(g.getPixel(0, 0), 1);
    g.clearViewport();
    // Counts over the whole surface, so it also shows that the bar left nothing outside the
    // viewport.
    EXPECT_EQ(pixelsOf(g, 6).count, 0);

    g.setViewport(100, 50, 199, 149, false);
    // Without clipping, x = -10 is drawn at screen column 100 - 10 = 90.
    g.line(-10, 0, 0, 0);
    EXPECT_EQ(g.surface().get(90, 50), 15);
}

TEST(Graphics, LineToMovesTheCurrentPosition) {
    Graphics g;
    g.moveTo(10, 10);
    g.lineTo(20, 10);
    g.lineTo(20, 30);
    EXPECT_EQ(g.currentX(), 20);
    EXPECT_EQ(g.currentY(), 30);
    EXPECT_NE(g.getPixel(15, 10), 0);
    EXPECT_NE(g.getPixel(20, 25), 0);
}

}  // namespace
}  // namespace qx::graphics

namespace qx::graphics {
namespace {

// Areas reaching far beyond the screen cost only their visible pixels.
TEST(Graphics, HugeAreasFillOnlyTheScreen) {
    Graphics g;
    g.setFillStyle(SolidFill, 3);
    // The width of about 4,000,000,000 does not fit a 32-bit int, so clipping has to come before
    // any subtraction of the corners.
    g.bar(-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000);
    EXPECT_EQ(g.getPixel(0, 0), 3);
    EXPECT_EQ(g.getPixel(639, 479), 3);
    g.setFillStyle(SolidFill, 5);
    g.pieSlice(320, 240, 0, 90, 1'000'000);
    // The corner is about 399 from the centre, well within the radius, so the upper-right quarter
    // of the screen is filled.
    EXPECT_EQ(g.getPixel(639, 0), 5);
    EXPECT_EQ(g.getPixel(321, 239), 5);
    // Left of and below the centre the earlier bar's colour 3 must remain.
    EXPECT_EQ(g.getPixel(300, 239), 3);
    EXPECT_EQ(g.getPixel(330, 260), 3);
}

}  // namespace
}  // namespace qx::graphics
