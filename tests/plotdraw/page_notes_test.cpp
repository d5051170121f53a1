#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/png_output.h"
#include "plotdraw/chart_drawing.h"
#include "render_test_util.h"

namespace qx::plotdraw {
namespace {

using testing::boxOf;
using testing::countIn;
using testing::PixelBox;
using testing::pageColour;
using testing::render;
using testing::sameScreen;

struct PixelCase {
    const char* what;
    const char* code;
    int x, y;  // page point
    int colour;
};

TEST(Axes, FrameGridAndValueLabelsFollowTheSettings) {
    // BARPLOT = 0 draws no bar but the axes; grid lines at 1000, 2100, ..
    const PixelCase cases[] = {
        {"left axis", "BARPLOT = 0", 1000, 3000, 1},
        {"bottom axis", "BARPLOT = 0", 5000, 1000, 1},
        {"right side of the frame", "BARPLOT = 0", 9500, 3000, 1},
        {"top of the frame", "BARPLOT = 0", 5000, 6500, 1},
        {"no right side without FRAME", "FRAME = NO\nBARPLOT = 0", 9500, 3000, 0},
        {"no top without FRAME and grid", "FRAME = NO\nYGRID = NO\nBARPLOT = 0", 5000, 6500, 0},
        {"the top grid line stands for it", "FRAME = NO\nBARPLOT = 0", 5000, 6500, 1},
        {"a grid line", "BARPLOT = 0", 5000, 2100, 1},
        {"between grid lines", "BARPLOT = 0", 5000, 2600, 0},
        {"no grid line without YGRID", "YGRID = NO\nBARPLOT = 0", 5000, 2100, 0},
        {"its tick left of the axis", "YGRID = NO\nBARPLOT = 0", 950, 2100, 1},
        {"YLABELS = 1: no tick", "YLABELS = 1\nBARPLOT = 0", 950, 2100, 0},
        {"YLABELS = 1: no grid", "YLABELS = 1\nBARPLOT = 0", 5000, 2100, 0},
        {"YLABELS = 1: the frame", "YLABELS = 1\nBARPLOT = 0", 9500, 3000, 1},
        {"the margins move the area", "LEFTMARGIN = 2\nBARPLOT = 0", 2000, 3000, 1},
        {"a line plot draws the same axes", "LINEPLOT = 0, 0", 9500, 3000, 1},
        {"a colour draws them in it", "COLOR = 4\nBARPLOT = 0", 9500, 3000, 4},
    };
    for (const PixelCase& c : cases) {
        graphics::Graphics g = render(c.code);
        EXPECT_EQ(pageColour(g, c.x, c.y), c.colour) << c.what;
    }
    // Value labels right-justified left of the axis, and none for YLABELS 1.
    EXPECT_GT(countIn(render("BARPLOT = 0"), 1, 0, 6400, 950, 6900), 0);
    EXPECT_EQ(countIn(render("YLABELS = 1\nBARPLOT = 0"), 1, 0, 6400, 950, 6900), 0);
    // XGRID changes nothing.
    EXPECT_TRUE(sameScreen(render("XGRID = YES\nBARPLOT = 10, 20"), render("BARPLOT = 10, 20")));
}

TEST(Axes, ValueLabelsHaveAtMostTwoDecimals) {
    EXPECT_EQ(axisValueText(20), "20");
    EXPECT_EQ(axisValueText(2.5), "2.5");
    EXPECT_EQ(axisValueText(1.0 / 3), "0.33");
    EXPECT_EQ(axisValueText(-0.001), "0");
    EXPECT_EQ(axisValueText(-12.126), "-12.13");
}

TEST(LabelLists, AreConsumedAcrossStatementsAndKeepAnOpenLastLabel) {
    // A list without its closing slash repeats its last label.
    EXPECT_TRUE(sameScreen(render("AXISLABELS = /A/B\nBARPLOT = 10, 10, 10"),
                           render("AXISLABELS = /A/B/B/\nBARPLOT = 10, 10, 10")));
    EXPECT_FALSE(sameScreen(render("AXISLABELS = /A/B\nBARPLOT = 10, 10, 10"),
                            render("AXISLABELS = /A/B/\nBARPLOT = 10, 10, 10")));
    // A second plot goes on with the labels the first left.
    EXPECT_TRUE(sameScreen(render("BARLABELS = /1/2/3/4/\nBARPLOT = 10, 10\nBARPLOT = 10, 10"),
                           render("BARLABELS = /1/2/\nBARPLOT = 10, 10\nBARLABELS = /3/4/\nBARPLOT = 10, 10")));
    // A bar label stands above its bar, an axis label under the axis.
    graphics::Graphics g = render("BARLABELS = /high/\nAXISLABELS = /first/\nBARPLOT = 50");
    EXPECT_GT(countIn(g, 1, 1000, 3850, 3000, 4300), 0);
    EXPECT_GT(countIn(g, 1, 1000, 500, 3000, 750), 0);
}

TEST(Legends, AreABoxInTheCurrentColourWithTheTextBeside) {
    // Font size 1000: a box 250 square, the text 375 to the right.
    graphics::Graphics g = render("COLOR = 3\nSHADE = 1\nLEGEND @ 2 2 = Men");
    EXPECT_EQ(pageColour(g, 2125, 2125), 3);
    EXPECT_EQ(pageColour(g, 2125, 2400), 0);
    EXPECT_GT(countIn(g, 3, 2400, 2000, 3500, 2600), 0);
    EXPECT_EQ(countIn(g, 3, 2260, 2000, 2360, 2600), 0);
}

// The pixels of colour 1 of a note of `code` at (3000, 4000), pixel (183, 224).
// A note's text is drawn as written after the "=", leading spaces too.
PixelBox noteBox(const std::string& code) { return boxOf(render(code), 1, 0, 0, 639, 479); }

TEST(Notes, ArePlacedByTheirKind) {
    const PixelBox at = noteBox("NOTE @ 3 4 =Hello");
    EXPECT_GE(at.left, 183);
    EXPECT_LE(at.bottom, 226);
    EXPECT_GT(at.right - at.left, at.bottom - at.top);
    const PixelBox centred = noteBox("CNOTE @ 3 4 =Hello");
    EXPECT_NEAR((centred.left + centred.right) / 2, 183, 3);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, 224, 4);
    const PixelBox left = noteBox("LNOTE @ 3 4 =Hello");
    EXPECT_LT(left.right, 183);
    const PixelBox vertical = noteBox("VNOTE @ 3 4 =Hello");
    EXPECT_GT(vertical.bottom - vertical.top, 3 * (vertical.right - vertical.left));
    EXPECT_LT(vertical.top, 224);
    // A slanted note climbs by the slant; a plain one keeps its line.
    const PixelBox flat = noteBox("SNOTE @ 3 4 =HHHHHH");
    const PixelBox slanted = noteBox("SLANT = 45\nSNOTE @ 3 4 =HHHHHH");
    EXPECT_GT((slanted.bottom - slanted.top) - (flat.bottom - flat.top), 10);
    const PixelBox lastFlat = boxOf(render("SNOTE @ 3 4 =HHHHHH"), 1, flat.right - 5, 0, 639, 479);
    const PixelBox lastSlanted = boxOf(render("SLANT = 45\nSNOTE @ 3 4 =HHHHHH"), 1, slanted.right - 5, 0, 639, 479);
    EXPECT_LT(lastSlanted.bottom, lastFlat.bottom - 10);
}

TEST(Notes, ComeInThreeFontsAndTheFontSize) {
    graphics::Graphics small = render("NOTE @ 3 4 =Hello");
    graphics::Graphics sans = render("FONTNAME = 2\nNOTE @ 3 4 =Hello");
    graphics::Graphics triplex = render("FONTNAME = 3\nNOTE @ 3 4 =Hello");
    // The small font is drawn three times its own size: it stands as high
    // as the sans serif one, whose strokes are the same.
    EXPECT_EQ(boxOf(small, 1, 0, 0, 639, 479).top, boxOf(sans, 1, 0, 0, 639, 479).top);
    EXPECT_FALSE(sameScreen(small, triplex));
    EXPECT_FALSE(sameScreen(sans, triplex));
    EXPECT_GT(boxOf(triplex, 1, 0, 0, 639, 479).count, 2 * boxOf(small, 1, 0, 0, 639, 479).count);
    // A font name that is no number changes nothing; any other number is small.
    EXPECT_TRUE(sameScreen(render("FONTNAME = x2\nNOTE @ 3 4 =Hello"), small));
    EXPECT_TRUE(sameScreen(render("FONTNAME = 7\nNOTE @ 3 4 =Hello"), small));
    const PixelBox normal = noteBox("NOTE @ 3 4 =Hello");
    const PixelBox large = noteBox("FONTSIZE = 2\nNOTE @ 3 4 =Hello");
    EXPECT_NEAR(large.right - large.left, 2 * (normal.right - normal.left), 4);
}

TEST(Drawing, PenBoxCircleAndBackground) {
    graphics::Graphics g = render("COLOR = 2\nSHADE = 1\nPENUP @ 1 1\nBOX @ 2 2\nPENUP @ 5 5\nPENDOWN @ 6 5\nCIRCLE");
    EXPECT_EQ(pageColour(g, 1500, 1500), 2);
    EXPECT_EQ(pageColour(g, 2500, 1500), 0);
    EXPECT_EQ(pageColour(g, 5500, 5000), 2);
    EXPECT_EQ(g.surface().get(304 + 152, 224), 2);  // the default circle's rim
    EXPECT_EQ(g.surface().get(304 + 140, 224), 0);
    // Shade 2 fills with horizontal lines: the box holds colour and gaps.
    graphics::Graphics lines = render("COLOR = 2\nSHADE = 2\nPENUP @ 1 1\nBOX @ 3 3");
    EXPECT_GT(countIn(lines, 2, 1200, 1200, 2800, 2800), 0);
    EXPECT_GT(countIn(lines, 0, 1200, 1200, 2800, 2800), 0);
    graphics::Graphics background = render("BACKGROUND = 4");
    EXPECT_EQ(background.surface().rgb(0), (graphics::Rgb{0xAA, 0, 0}));
}

TEST(Drawing, ADamagedBufferDrawsNothing) {
    graphics::Graphics g;
    g.putPixel(5, 5, 7);
    plotcode::SlideRecord empty;
    EXPECT_FALSE(renderGraph(empty, g));
    EXPECT_EQ(g.surface().get(5, 5), 7);
    plotcode::testing::Compiled c = plotcode::testing::compileText("BARPLOT = 10");
    EXPECT_TRUE(renderGraph(c.record, g));
    EXPECT_EQ(g.surface().get(5, 5), 0);
}

// Sample graphs as PNG files in the test's temporary folder, to look at.
TEST(Drawing, SampleGraphsWriteAsImages) {
    const char* samples[] = {
        "COLOR = 2, 3, 4, 5\nSHADE = 1, 2, 7, 8\nAXISLABELS = /Jan/Feb/Mar/Apr/\nBARLABELS = /10/30/20/40/\n"
        "BARPLOT = 10, 30, 20, 40\nCOLOR = 1\nCNOTE @ 5.25 7 = Sales",
        "MINMAX = -50, 50\nCOLOR = 2, 4\nSHADE = 1, 1\nBARPLOT = 40, -30\nLEGEND @ 8 6.8 = Change",
        "COLOR = 2, 3, 4, 5\nSHADE = 1, 1, 1, 1\nWEDGE = 2\nPIELABELS = /North/East/South/West/\nPIEPLOT = 1, 2, 3, 4",
        "SYMBOL =*\nAXISLABELS = /a/b/c/d/e/\nLINEPLOT = 10, 40, 30, 70, 60\nFONTNAME = 3\nSLANT = 30\n"
        "SNOTE @ 2 6 = Rising",
    };
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "plotdraw_samples";
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const char* code : samples)
        EXPECT_TRUE(graphics::writePng(render(code).surface(), (dir / ("graph" + std::to_string(++n) + ".png")).string()));
}

}  // namespace
}  // namespace qx::plotdraw
