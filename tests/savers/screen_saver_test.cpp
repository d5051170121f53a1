#include <gtest/gtest.h>

#include <set>

#include "graphics/graphics.h"
#include "savers/screen_saver.h"

namespace qx::savers {
namespace {

std::set<int> coloursOn(const graphics::Graphics& g) {
    std::set<int> seen;
    for (int y = 0; y < g.surface().height(); ++y)
        for (int x = 0; x < g.surface().width(); ++x) seen.insert(g.surface().get(x, y));
    return seen;
}

TEST(ScreenSaver, FillsRunThroughTenPatternsAndTheColoursBelowTheHighest) {
    struct Case {
        SaverKind kind;
        int shapes;
        SaverPen after;  // each bar takes one fill, each wheel eight
    } cases[] = {
        {SaverKind::Bars, 1, {1, 1}},
        {SaverKind::Bars, 14, {4, 14}},
        {SaverKind::Bars, 15, {5, 0}},  // colour 15 is never a fill
        {SaverKind::Bars, 30, {0, 0}},
        {SaverKind::Pies, 1, {8, 8}},
        {SaverKind::Pies, 2, {6, 1}},
    };
    for (const Case& c : cases) {
        graphics::Graphics g;
        SaverPen pen;
        for (int i = 0; i < c.shapes; ++i) drawSaverShape(g, c.kind, pen, {320, 240});
        EXPECT_EQ(pen.pattern, c.after.pattern) << c.shapes;
        EXPECT_EQ(pen.colour, c.after.colour) << c.shapes;
    }
}

TEST(ScreenSaver, ABarIsASixthOfTheScreenInItsFillWithAnOutline) {
    graphics::Graphics g;
    SaverPen pen{1, 4};  // solid red
    drawSaverShape(g, SaverKind::Bars, pen, {100, 50});
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (g.surface().get(x, y) == 4) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LE(left, right);
    // Inside the white outline from (100, 50): 639 / 6 wide, 479 / 6 high.
    EXPECT_EQ(left, 101);
    EXPECT_EQ(right, 100 + 639 / 6 - 1);
    EXPECT_EQ(top, 51);
    EXPECT_EQ(bottom, 50 + 479 / 6 - 1);
    EXPECT_EQ(coloursOn(g), (std::set<int>{0, 4, 15}));
}

TEST(ScreenSaver, AWheelShowsItsSlicesInTheFollowingFills) {
    graphics::Graphics g;
    SaverPen pen{1, 1};
    drawSaverShape(g, SaverKind::Pies, pen, {320, 240});
    // Slices 2 to 6 in colours 2 to 6 with white borders; the seventh, in
    // hatched colour 7, covers the first again.
    EXPECT_EQ(coloursOn(g), (std::set<int>{0, 2, 3, 4, 5, 6, 7, 15}));
    const int r = 479 / 6;
    EXPECT_EQ(g.surface().get(320, 240 - r / 2), 2);  // straight up, in the second slice
}

}  // namespace
}  // namespace qx::savers
