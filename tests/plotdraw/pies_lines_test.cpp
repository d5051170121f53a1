#include <gtest/gtest.h>

#include "render_test_util.h"

namespace qx::plotdraw {
namespace {

using testing::countIn;
using testing::pageColour;
using testing::render;

// The default pie: centre (5000, 4000) is pixel (304, 224), radius 2500 is
// 152 pixels.
constexpr int kCx = 304;
constexpr int kCy = 224;
constexpr const char* kQuarters = "COLOR = 2, 3, 4, 5\nSHADE = 1, 1, 1, 1\nPIEPLOT = 1, 1, 1, 1";

struct ScreenPixel {
    const char* what;
    int dx, dy;  // pixels from the centre, y downwards
    int colour;
};

TEST(Pies, SlicesRunClockwiseFromThreeOClockWithBordersInThePen) {
    graphics::Graphics g = render(kQuarters);
    const ScreenPixel cases[] = {
        {"slice 1 is the lower-right quarter", 40, 40, 2},
        {"slice 2 the lower-left", -40, 40, 3},
        {"slice 3 the upper-left", -40, -40, 4},
        {"slice 4 the upper-right", 40, -40, 5},
        {"border at 0 degrees", 60, 0, 1},
        {"border at 90 degrees", 0, -60, 1},
        {"border at 180 degrees", -60, 0, 1},
        {"border at 270 degrees", 0, 60, 1},
        {"the rim", 152, 0, 1},
        {"outside", 160, 0, 0},
    };
    for (const ScreenPixel& c : cases) EXPECT_EQ(g.surface().get(kCx + c.dx, kCy + c.dy), c.colour) << c.what;
}

TEST(Pies, AWedgePullsItsSliceOutAlongItsMidAngle) {
    // WEDGE 2 moves slice 1 by 250 page units (10 % of the radius) towards
    // 315 degrees: its apex goes to pixel (315, 235).
    graphics::Graphics plain = render(kQuarters);
    graphics::Graphics pulled = render(std::string("WEDGE = 2\n") + kQuarters);
    EXPECT_EQ(plain.surface().get(kCx + 113, kCy + 113), 0);
    EXPECT_EQ(pulled.surface().get(kCx + 113, kCy + 113), 2);
    EXPECT_EQ(plain.surface().get(kCx + 6, kCy + 6), 2);
    EXPECT_EQ(pulled.surface().get(kCx + 6, kCy + 6), 0);
    EXPECT_EQ(pulled.surface().get(kCx - 40, kCy + 40), 3);  // the other slices stay
}

TEST(Pies, LabelsStandOutsideOnTheSideOfTheirSlice) {
    graphics::Graphics g = render(std::string("PIELABELS = /Aa/Bb/Cc/Dd/\n") + kQuarters);
    graphics::Graphics bare = render(kQuarters);
    // Slice 1's label starts right of 315 degrees on the rim, pulled down
    // by 150; slice 2's ends left of 225 degrees.
    EXPECT_GT(countIn(g, 1, 6768, 2082, 7700, 2600), countIn(bare, 1, 6768, 2082, 7700, 2600));
    EXPECT_GT(countIn(g, 1, 2300, 2082, 3232, 2600), countIn(bare, 1, 2300, 2082, 3232, 2600));
    EXPECT_EQ(countIn(g, 1, 3300, 2082, 4000, 2600), countIn(bare, 1, 3300, 2082, 4000, 2600));
    EXPECT_EQ(countIn(g, 1, 6000, 2082, 6700, 2600), countIn(bare, 1, 6000, 2082, 6700, 2600));
}

TEST(Pies, WithoutAPositiveTotalDrawNothing) {
    for (const char* code : {"PIEPLOT = 0, 0", "PIEPLOT = 1, -2", "PIEPLOT ="}) {
        graphics::Graphics g = render(code);
        EXPECT_EQ(countIn(g, 0, 0, 0, 10500, 7500), 640 * 480) << code;
    }
}

TEST(Pies, EveryPieStartsItsLabelsAgainAndTheOverflowIsUsedOnce) {
    // Two pies on one centre with the same labels draw the same labels.
    graphics::Graphics once = render(std::string("PIELABELS = /A/B/\nPIEPLOT = 1, 1\n"));
    graphics::Graphics twice = render(std::string("PIELABELS = /A/B/\nPIEPLOT = 1, 1\nPIEPLOT = 1, 1\n"));
    EXPECT_TRUE(testing::sameScreen(once, twice));
    // Past the first list the overflow list labels the further slices.
    graphics::Graphics overflow = render("PIELABELS = /A/\nPIELABELS = /B/\nPIEPLOT = 1, 1");
    graphics::Graphics written = render("PIELABELS = /A/B/\nPIEPLOT = 1, 1");
    EXPECT_TRUE(testing::sameScreen(overflow, written));
}

TEST(Lines, JoinThePointsAcrossThePlotArea) {
    // Three points: (1000, 1000), (5250, 3750), (9500, 6500).
    graphics::Graphics g = render("LINEPLOT = 0, 50, 100");
    EXPECT_GT(countIn(g, 1, 3075, 2325, 3175, 2425), 0);  // half way to the middle point
    EXPECT_EQ(countIn(g, 1, 3075, 3900, 3175, 4000), 0);
    EXPECT_GT(countIn(g, 1, 7325, 5075, 7425, 5175), 0);
    // Below the minimum is drawn below the axis, not clipped.
    graphics::Graphics low = render("LINEPLOT = -20, -20");
    EXPECT_GT(countIn(low, 1, 5000, 0, 5100, 1000), 0);
}

TEST(Lines, SymbolsAndLabelsMarkThePoints) {
    // The symbol is the first character after the "=", so "SYMBOL = *" is none.
    EXPECT_TRUE(testing::sameScreen(render("SYMBOL = *\nLINEPLOT = 50, 50, 50"), render("LINEPLOT = 50, 50, 50")));
    graphics::Graphics bare = render("LINEPLOT = 50, 50, 50");
    graphics::Graphics symbols = render("SYMBOL =*\nLINEPLOT = 50, 50, 50");
    graphics::Graphics labelled = render("LINELABELS = /p/q/r/\nLINEPLOT = 50, 50, 50");
    for (int x : {1000, 5250, 9500}) {
        EXPECT_GT(countIn(symbols, 1, x + 50, 3850, x + 300, 4200), 0) << x;
        EXPECT_EQ(countIn(bare, 1, x + 50, 3850, x + 300, 4200), 0) << x;
        EXPECT_GT(countIn(labelled, 1, x + 50, 3850, x + 300, 4200), 0) << x;
    }
    // An axis label puts a tick below the axis and its text under it.
    graphics::Graphics axis = render("AXISLABELS = /Jan/Feb/\nLINEPLOT = 50, 50, 50");
    EXPECT_EQ(pageColour(axis, 5250, 900), 1);
    EXPECT_EQ(pageColour(bare, 5250, 900), 0);
    EXPECT_GT(countIn(axis, 1, 1000, 500, 1700, 700), 0);
    EXPECT_EQ(countIn(axis, 1, 9500, 500, 10200, 700), 0);  // only two labels
}

TEST(Lines, AShadeDrawsTheLineBroken) {
    graphics::Graphics solid = render("MINMAX = 0, 1\nYLABELS = 1\nFRAME = NO\nLINEPLOT = 0.5, 0.5");
    graphics::Graphics dashed = render("MINMAX = 0, 1\nYLABELS = 1\nFRAME = NO\nSHADE = 3\nLINEPLOT = 0.5, 0.5");
    const int along = countIn(solid, 1, 2000, 3700, 9000, 3800);
    EXPECT_GT(along, 0);
    EXPECT_GT(countIn(dashed, 1, 2000, 3700, 9000, 3800), 0);
    EXPECT_LT(countIn(dashed, 1, 2000, 3700, 9000, 3800), along);
}

}  // namespace
}  // namespace qx::plotdraw
