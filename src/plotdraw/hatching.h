// The hatch lines that stand for a fill where the output cannot fill: a
// box or a pie slice crossed by parallel lines 100 page units apart, as
// pen-up / pen-down pairs in page units.
#pragma once
#include <vector>

namespace qx::plotdraw {

struct Segment {
    int xa = 0, ya = 0, xb = 0, yb = 0;
    bool operator==(const Segment&) const = default;
};

constexpr int kHatchSpacing = 100;

// Shade 0 or below, and 8, draw nothing; shades above 10 hatch as 10.
// Horizontal lines for 2, 6, 9, 10; vertical for 1, 3, 6; slope -1 for 4,
// 7, 9 (bottom or right edge to left or top edge); slope +1 for 5, 7, 10
// (bottom or left edge to right or top edge).
std::vector<Segment> boxHatch(int shade, int x1, int y1, int x2, int y2);

// Lines across the circle, clipped to the slice from `fromAngle` to
// `toAngle` (degrees, counter-clockwise): slope 0 for shades 1, 2, 6, 8,
// 9, 10; vertical for 1, 3, 6; slope +1 for 1, 4, 7, 8, 9; slope -1 for
// 1, 5, 7, 8, 10. Lines lie 100 apart along the vertical axis (the
// horizontal one for vertical lines), at intercepts from +2 to -2 radii.
// Shades above 10 hatch as 10.
std::vector<Segment> sectorHatch(int shade, int cx, int cy, int r, int fromAngle, int toAngle);

struct Point {
    int x = 0, y = 0;
};
// Points on the arc from `fromAngle` to `toAngle`, every `step` degrees,
// both ends included.
std::vector<Point> arcPoints(int cx, int cy, int r, int fromAngle, int toAngle, int step);

}  // namespace qx::plotdraw
