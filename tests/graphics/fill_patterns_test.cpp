/*
 * Fills bars with each standard pattern and with a user pattern, then compares single pixels with
 * the expected tile. A tile is 8 by 8 and is anchored to the screen, so tests pick bar corners or
 * work out coordinates modulo 8. Each case starts from a new Graphics, which keeps fill state from
 * leaking between patterns.
 */
#include <gtest/gtest.h>

#include "graphics/graphics.h"

namespace qx::graphics {
namespace {

// The standard tiles drawn as rows of '#' (fill colour) and '.' (background).
struct Case {
    // The value given to setFillStyle; the rows below are the tile it should paint, top row first
    // and leftmost pixel first.
    int pattern;
    const char* rows[8];
};
const Case Cases[] = {
    {EmptyFill, {"........", "........", "........", "........", "........", "........", "........", "........"}},
    {SolidFill, {"########", "########", "########", "########", "########", "########", "########", "########"}},
    {LineFill, {"########", "########", "........", "........", "########", "########", "........", "........"}},
    {LightSlashFill, {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
    {SlashFill, {"###.....", "##.....#", "#.....##", ".....###", "....###.", "...###..", "..###...", ".###...."}},
    {BackslashFill, {"####....", ".####...", "..####..", "...####.", "....####", "#....###", "##....##", "###....#"}},
    {LightBackslashFill,
     {"#.#..#.#", "##.#..#.", ".##.#..#", "#.##.#..", ".#.##.#.", "..#.##.#", "#..#.##.", ".#..#.##"}},
    {HatchFill, {"########", "#...#...", "#...#...", "#...#...", "########", "#...#...", "#...#...", "#...#..."}},
    {CrossHatchFill, {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}},
    {InterleaveFill, {"##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##"}},
    {WideDotFill, {"#.......", "........", "....#...", "........", "#.......", "........", "....#...", "........"}},
    {CloseDotFill, {"#...#...", "........", "..#...#.", "........", "#...#...", "........", "..#...#.", "........"}},
};

TEST(FillPatterns, EachStandardPatternFillsItsTile) {
    for (const Case& c : Cases) {
        Graphics g;
        ASSERT_TRUE(g.setFillStyle(c.pattern, 12));
        // Colour 7 is neither the fill colour 12 nor background 0, so a pixel the bar skipped
        // fails either way.
        g.surface().fill(7);  // a bar also paints its background pixels
        // Both corners are included: 8 to 23 is 16 pixels. As 8 and 16 are multiples of 8, offset
        // (0, 0) in the bar is also the tile's first pixel.
        g.bar(8, 16, 23, 31);  // two tiles across, two down, on tile bounds
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool set = c.rows[y % 8][x % 8] == '#';
                ASSERT_EQ(g.getPixel(8 + x, 16 + y), set ? 12 : 0) << "pattern " << c.pattern << " at " << x << "," << y;
            }
    }
}

TEST(FillPatterns, TilesStayAlignedToTheScreenInsideAViewport) {
    Graphics g;
    // Viewport (0, 0) is screen (3, 5), so the bar covers screen columns 3 to 23 and rows 5 to 25.
    g.setViewport(3, 5, 100, 100, true);
    g.setFillStyle(LightSlashFill, 1);
    g.bar(0, 0, 20, 20);
    // Screen (7, 0 mod 8) carries the slash's top pixel wherever the bar began.
    EXPECT_EQ(g.surface().get(15, 8), 1);
    // 14 mod 8 = 6 and 9 mod 8 = 1, the slash's second pixel; (15, 9) beside it is tile column 7
    // of that row, which is background.
    EXPECT_EQ(g.surface().get(14, 9), 1);
    EXPECT_EQ(g.surface().get(15, 9), 0);
}

TEST(FillPatterns, UserPatternFillsLikeTheStandardOnes) {
    Graphics g;
    // The first byte is the top row and its high bit the leftmost pixel: 0xF0 sets columns 0 to 3
    // and leaves 4 to 7 as background.
    g.setFillPattern({0xF0, 0, 0, 0, 0, 0, 0, 0}, 3);
    EXPECT_EQ(g.fillPattern(), UserFill);
    g.bar(0, 0, 7, 7);
    EXPECT_EQ(g.getPixel(3, 0), 3);
    EXPECT_EQ(g.getPixel(4, 0), 0);
    EXPECT_EQ(g.getPixel(0, 1), 0);
}

}  // namespace
}  // namespace qx::graphics
