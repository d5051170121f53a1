// Circles, arcs and pie slices on the midpoint circle. A point belongs to an
// arc when its angle, seen from the centre, lies from the start angle
// counter-clockwise to the end angle.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/graphics.h"

namespace qx::graphics {

namespace {

// The points of the first octant of the midpoint circle (0 <= a <= b).
template <class Visit>
void octantPoints(int radius, Visit visit) {
    int a = 0;
    int b = radius;
    int d = 1 - radius;
    while (a <= b) {
        visit(a, b);
        if (d < 0) {
            d += 2 * a + 3;
        } else {
            d += 2 * (a - b) + 5;
            --b;
        }
        ++a;
    }
}

// An angular range from `start` counter-clockwise over `span` degrees,
// tested by which side of its bounding rays a point lies.
struct AngleRange {
    double startX = 1, startY = 0, endX = 1, endY = 0;
    double span = 360;
    bool whole = true;

    AngleRange(int startAngle, int endAngle) {
        if (endAngle < startAngle) endAngle += 360 * ((startAngle - endAngle) / 360 + 1);
        whole = endAngle - startAngle >= 360;
        span = endAngle - startAngle;
        const double toRadians = std::numbers::pi / 180.0;
        startX = std::cos(startAngle * toRadians);
        startY = std::sin(startAngle * toRadians);
        endX = std::cos(endAngle * toRadians);
        endY = std::sin(endAngle * toRadians);
    }
    // The offset (dx, dy) from the centre, dy growing downwards.
    bool contains(int dx, int dy) const {
        if (whole || (dx == 0 && dy == 0)) return true;
        const double px = dx;
        const double py = -dy;
        constexpr double Eps = 1e-9;
        const double tolerance = Eps * (std::abs(px) + std::abs(py));
        const bool leftOfStart = startX * py - startY * px >= -tolerance;
        const bool rightOfEnd = px * endY - py * endX >= -tolerance;
        if (span == 0) return leftOfStart && rightOfEnd && startX * px + startY * py > 0;
        return span <= 180 ? leftOfStart && rightOfEnd : leftOfStart || rightOfEnd;
    }
};

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void Graphics::circlePoints(int x, int y, int radius, int startAngle, int endAngle, bool whole) {
    if (radius < 0) return;
    const AngleRange range = whole ? AngleRange(0, 360) : AngleRange(startAngle, endAngle);
    octantPoints(radius, [&](int a, int b) {
        const int offsets[8][2] = {{a, b}, {b, a}, {-a, b}, {-b, a}, {a, -b}, {b, -a}, {-a, -b}, {-b, -a}};
        for (const auto& o : offsets)
            if (range.contains(o[0], o[1])) plot(x + o[0], y + o[1], colour_);
    });
}

void Graphics::circle(int x, int y, int radius) {
    circlePoints(x, y, radius, 0, 360, true);
    if (thickness_ == ThickWidth) {
        circlePoints(x, y, radius - 1, 0, 360, true);
        circlePoints(x, y, radius + 1, 0, 360, true);
    }
}

void Graphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    circlePoints(x, y, radius, startAngle, endAngle, false);
    if (thickness_ == ThickWidth) {
        circlePoints(x, y, radius - 1, startAngle, endAngle, false);
        circlePoints(x, y, radius + 1, startAngle, endAngle, false);
    }
}

void Graphics::pieSlice(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius < 0) return;
    const AngleRange range(startAngle, endAngle);
    // Each visible row's half width inside the circle's outline.
    const Viewport r = reach();
    const long long rowLow = std::max<long long>(-radius, r.top - 1LL - y);
    const long long rowHigh = std::min<long long>(radius, r.bottom + 1LL - y);
    std::vector<int> halfWidth(rowHigh >= rowLow ? static_cast<std::size_t>(rowHigh - rowLow + 1) : 0, -1);
    auto widen = [&](int row, int half) {
        if (row < rowLow || row > rowHigh) return;
        int& w = halfWidth[static_cast<std::size_t>(row - rowLow)];
        if (half > w) w = half;
    };
    octantPoints(radius, [&](int a, int b) {
        widen(b, a);
        widen(-b, a);
        widen(a, b);
        widen(-a, b);
    });
    // Only the rows and columns the slice reaches: the centre, the ends of
    // its radii and the points on the axes it spans.
    const double toRadians = std::numbers::pi / 180.0;
    const int ends[2][2] = {
        {roundToInt(radius * std::cos(startAngle * toRadians)), -roundToInt(radius * std::sin(startAngle * toRadians))},
        {roundToInt(radius * std::cos(endAngle * toRadians)), -roundToInt(radius * std::sin(endAngle * toRadians))}};
    int minX = std::min({0, ends[0][0], ends[1][0]}), maxX = std::max({0, ends[0][0], ends[1][0]});
    int minY = std::min({0, ends[0][1], ends[1][1]}), maxY = std::max({0, ends[0][1], ends[1][1]});
    if (range.contains(radius, 0)) maxX = radius;
    if (range.contains(-radius, 0)) minX = -radius;
    if (range.contains(0, radius)) maxY = radius;
    if (range.contains(0, -radius)) minY = -radius;
    // A pixel beside a rounded end may still lie inside; nothing beyond
    // what can be seen is visited, however large the circle.
    minX = std::max(minX - 1, r.left - x);
    maxX = std::min(maxX + 1, r.right - x);
    minY = std::max(minY - 1, r.top - y);
    maxY = std::min(maxY + 1, r.bottom - y);
    for (int dy = std::max(minY, -radius); dy <= std::min(maxY, radius); ++dy) {
        if (dy < rowLow || dy > rowHigh) continue;
        const int half = halfWidth[static_cast<std::size_t>(dy - rowLow)];
        if (half < 0) continue;
        const int from = std::max(-half, minX);
        const int to = std::min(half, maxX);
        int runStart = 0;
        bool inRun = false;
        for (int dx = from; dx <= to + 1; ++dx) {
            const bool inside = dx <= to && range.contains(dx, dy);
            if (inside && !inRun) {
                runStart = dx;
                inRun = true;
            } else if (!inside && inRun) {
                fillSpan(y + dy, x + runStart, x + dx - 1);
                inRun = false;
            }
        }
    }
    arc(x, y, startAngle, endAngle, radius);
    if (range.whole) return;
    for (const auto& end : ends) line(x, y, x + end[0], y + end[1]);
}

}  // namespace qx::graphics
