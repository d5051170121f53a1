/*
 * Checks the order in which screen-change effects copy cells, and the copying itself.
 * transitionCells gives an effect's order as cell indices 0 to 1999 of an 80 by 25 screen, and
 * copyWithTransition works through an effect from image to screen, calling back along the way. A
 * list may name a cell more than once, so coverage is checked on the set of its cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "slides/transitions.h"

namespace qx::slides {
namespace {

std::vector<int> take(const std::vector<int>& v, std::size_t n) { return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)}; }

TEST(Transitions, EffectsZeroAndOneCopyAtOnce) {
    // Effects count modulo 17: 17 and 34 act as 0, and 18 as 1.
    for (int e : {0, 1, 17, 18, 34}) EXPECT_TRUE(transitionCells(e).empty()) << e;
}

TEST(Transitions, EachSweepRunsItsOwnWay) {
    struct Case {
        int effect;
        std::vector<int> first;  // the first cells copied
    };
    const std::vector<Case> cases{
        {2, {0, 1, 2, 3}},                      // forwards
        {3, {1999, 1998, 1997}},                // backwards
        {4, {0, 80, 160, 240}},                 // down the columns
        {5, {1999, 1919, 1839}},                // up the columns
        {6, {0, 1999, 1, 1998}},                // forwards and backwards
        {7, {0, 1999, 80, 1919}},               // down and up
        {12, {0, 1999, 0, 1999, 1, 1998, 80, 1919}},  // all four
        {19, {0, 1, 2}},                        // taken modulo 17: forwards
    };
    for (const Case& c : cases) EXPECT_EQ(take(transitionCells(c.effect), c.first.size()), c.first) << c.effect;
}

TEST(Transitions, TheColumnSweepsWrapAndCoverTheScreen) {
    const std::vector<int> down = transitionCells(4);
    ASSERT_EQ(down.size(), 2001u);
    EXPECT_EQ(down[24], 1920);
    // Steps of 80 modulo 1999 cannot reach cell 1999 itself, so the list needs it added at the
    // end: 2000 steps and one more make 2001.
    EXPECT_EQ(down[25], (1920 + 80) % 1999);  // 1
    const std::vector<int> up = transitionCells(5);
    EXPECT_EQ(up[24], 79);
    EXPECT_EQ(up[25], 79 - 80 + 1999);  // 1998
    EXPECT_EQ(transitionCells(12).size(), 4u * 2000 + 1);
    for (int e = 2; e <= 16; ++e) {
        const std::vector<int> cells = transitionCells(e);
        EXPECT_EQ(cells.back(), 1999) << e;
        const std::set<int> seen(cells.begin(), cells.end());
        EXPECT_EQ(seen.size(), 2000u) << e;
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), 1999);
    }
}

TEST(Transitions, TheScreenEndsAsTheImageAndIsShownOnTheWay) {
    ScreenImage image{};
    // The values run from 1 to 251, so a cell not yet copied still shows as 0.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i % 251 + 1);
    for (int e : {0, 2, 5, 12, 16}) {
        ScreenImage screen{};
        int frames = 0;
        copyWithTransition(image, screen, e, 80, [&] { ++frames; });
        EXPECT_EQ(screen, image) << e;
        if (e == 0) EXPECT_EQ(frames, 0);
        else EXPECT_GT(frames, 20) << e;
    }
    // Half way through a forward sweep the top half has come, the rest not.
    ScreenImage screen{};
    int frames = 0;
    copyWithTransition(image, screen, 2, 80, [&] {
        // With a frame every 80 cells, the twelfth comes after 960 cells, numbers 0 to 959. A cell
        // takes two bytes, hence the doubled index.
        if (++frames == 12) {
            EXPECT_EQ(screen[2 * 959], image[2 * 959]);
            EXPECT_EQ(screen[2 * 960], 0);
        }
    });
}

}  // namespace
}  // namespace qx::slides
