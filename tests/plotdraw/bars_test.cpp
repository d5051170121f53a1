#include <gtest/gtest.h>

#include "render_test_util.h"

namespace qx::plotdraw {
namespace {

using testing::countIn;
using testing::pageColour;
using testing::render;

// The plot area of the default margins runs from (1000, 1000) to (9500,
// 6500); the default MINMAX 0..100 puts 55 page units to a value unit, and
// the six value labels put grid lines at 1000, 2100, .. 6500.
struct PixelCase {
    const char* what;
    const char* code;
    int x, y;  // page point
    int colour;
};

void checkPixels(const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        graphics::Graphics g = render(c.code);
        EXPECT_EQ(pageColour(g, c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
    }
}

constexpr const char* kThreeBars = "COLOR = 2, 3, 4\nSHADE = 1, 1, 1\nBARPLOT = 50, 100, 25";

TEST(Bars, StandInSlotsAcrossThePlotAreaFromTheBottom) {
    // Slots 2833 wide from x 1000; heights 2750, 5500, 1375.
    checkPixels({
        {"inside bar 1", kThreeBars, 2400, 2000, 2},
        {"above bar 1", kThreeBars, 2400, 4000, 0},
        {"inside bar 2 near its top", kThreeBars, 5200, 6300, 3},
        {"inside bar 3", kThreeBars, 8000, 1600, 4},
        {"above bar 3", kThreeBars, 8000, 2700, 0},
        {"bar 1's top edge in the pen's colour", kThreeBars, 2400, 3750, 1},
        {"the gap of a pair laid out with wedges", "WEDGE = 1, 1, 1\nSHADE = 1, 1\nCOLOR = 2, 2\nBARPLOT = 50, 50", 5250, 2000, 0},
        {"a bar beside that gap", "WEDGE = 1, 1, 1\nSHADE = 1, 1\nCOLOR = 2, 2\nBARPLOT = 50, 50", 5500, 2000, 2},
        {"shade 0 is an outline only", "COLOR = 2, 3\nBARPLOT = 50, 50", 3000, 2000, 0},
    });
    RenderOptions outline;
    outline.outlineGraphs = true;
    graphics::Graphics g = testing::render(kThreeBars, outline);
    EXPECT_EQ(pageColour(g, 2400, 2000), 0);
    EXPECT_EQ(pageColour(g, 2400, 3750), 1);
}

// A graph laid out for more slots than bars are ever drawn (table graphs
// preset up to 255; a slide may hold any count) lays out only the slots
// it can draw.
TEST(Bars, MoreSlotsThanDrawableBarsAreLaidOutSafely) {
    plotcode::testing::Compiled c = plotcode::testing::compileText(kThreeBars);
    ASSERT_TRUE(c.readBack);
    c.graph.settings.barSlots = 255;
    graphics::Graphics g;
    renderGraph(c.graph, g);
    // Three narrow bars at the left of the plot area; nothing else drawn in colour 2.
    EXPECT_GT(countIn(g, 2, 1000, 1000, 1300, 6500), 0);
    EXPECT_EQ(countIn(g, 2, 2000, 1000, 9500, 6500), 0);
}

TEST(Bars, ASecondBarPlotStacksOnTheFirst) {
    const char* code = "COLOR = 2, 3, 4\nSHADE = 1, 1, 1\nBARPLOT = 20, 20, 20\nCOLOR = 5, 6, 7\nBARPLOT = 20, 30, 20";
    checkPixels({
        {"slot 1, first set", code, 2400, 1600, 2},
        {"slot 1, second set", code, 2400, 2700, 5},
        {"above slot 1", code, 2400, 3500, 0},
        {"slot 2, second set", code, 5200, 3700, 6},
        {"slot 3, second set", code, 8000, 2700, 7},
    });
}

TEST(Bars, KeepTheirLayoutWhenALaterPlotHasFewerValues) {
    // Five slots 1700 wide: 1000, 2700, 4400, 6100, 7800.
    const char* code = "SHADE = 1, 1\nCOLOR = 2, 3\nBARPLOT = 0, 0, 0, 0, 0\nBARPLOT = 10, 20";
    checkPixels({
        {"slot 1", code, 1800, 1300, 2},
        {"slot 2", code, 3500, 1300, 3},
        {"slot 3 empty", code, 5200, 1300, 0},
        {"slot 5 empty", code, 8600, 1300, 0},
    });
}

TEST(Bars, WithANegativeMinimumGrowBothWaysFromTheMiddle) {
    // MINMAX -50..50: the baseline is at 3750; slots 4250 wide.
    const char* code = "MINMAX = -50, 50\nCOLOR = 2, 3\nSHADE = 1, 1\nBARPLOT = 40, -40";
    checkPixels({
        {"positive bar above the middle", code, 3000, 4500, 2},
        {"nothing below the positive bar", code, 3000, 3000, 0},
        {"negative bar below the middle", code, 7000, 3000, 3},
        {"nothing above the negative bar", code, 7000, 4500, 0},
        {"the negative bar ends at 40 below", code, 7000, 1500, 0},
    });
}

TEST(Bars, HorizontalBarsRunRightwardsInSlotsUpwards) {
    // Slots 2750 high from y 1000; 85 page units to a value unit.
    const char* code = "COLOR = 2, 3\nSHADE = 1, 1\nHBARPLOT = 50, 100";
    checkPixels({
        {"inside bar 1", code, 3000, 2400, 2},
        {"right of bar 1", code, 7000, 2400, 0},
        {"inside bar 2 near its end", code, 9300, 5000, 3},
        {"a value tick above the frame", code, 2700, 6560, 1},
        {"no tick between the ticks", code, 2000, 6560, 0},
    });
}

TEST(Bars, DrawNothingWithoutARangeOrValues) {
    for (const char* code : {"MINMAX = 5, 5\nSHADE = 1\nBARPLOT = 10", "MINMAX = 9, 5\nHBARPLOT = 10", "BARPLOT ="}) {
        graphics::Graphics g = render(code);
        EXPECT_EQ(countIn(g, 0, 0, 0, 10500, 7500), 640 * 480) << code;
    }
}

TEST(Bars, HugeValuesReachPastThePageAndStack) {
    // Each bar is held a hundred pages high; stacked, they stay in range.
    const char* code = "MINMAX = -1, 1\nSHADE = 1, 1\nCOLOR = 2, 2\nBARPLOT = 1000000000000000000000\nBARPLOT = 1000000000000000000000\nBARPLOT = 1000000000000000000000\n"
                       "BARPLOT = -1000000000000000000000\nLINEPLOT = 1000000000000000000000, -1000000000000000000000";
    graphics::Graphics g = render(code);
    EXPECT_EQ(pageColour(g, 5000, 7000), 2);
    EXPECT_EQ(pageColour(g, 5000, 4500), 2);
}

}  // namespace
}  // namespace qx::plotdraw
