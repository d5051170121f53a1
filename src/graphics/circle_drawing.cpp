// Circles, arcs and pie slices on the midpoint circle. A point belongs to an
// arc when its angle, seen from the centre, lies from the start angle
// counter-clockwise to the end angle.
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

// An angular range from `start` counter-clockwise over `span` degrees.
struct AngleRange {
    double start = 0;
    double span = 360;
    bool whole = true;

    AngleRange(int startAngle, int endAngle) {
        if (endAngle < startAngle) endAngle += 360 * ((startAngle - endAngle) / 360 + 1);
        whole = endAngle - startAngle >= 360;
        start = std::fmod(startAngle, 360.0);
        if (start < 0) start += 360;
        span = endAngle - startAngle;
    }
    // The offset (dx, dy) from the centre, dy growing downwards.
    bool contains(int dx, int dy) const {
        if (whole || (dx == 0 && dy == 0)) return true;
        double angle = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
        double rel = std::fmod(angle - start + 720.0, 360.0);
        constexpr double Eps = 1e-9;
        return rel <= span + Eps || rel >= 360.0 - Eps;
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
    // Each row's half width inside the circle's outline.
    std::vector<int> halfWidth(static_cast<std::size_t>(2 * radius + 1), 0);
    auto widen = [&](int row, int half) {
        int& w = halfWidth[static_cast<std::size_t>(row + radius)];
        if (half > w) w = half;
    };
    octantPoints(radius, [&](int a, int b) {
        widen(b, a);
        widen(-b, a);
        widen(a, b);
        widen(-a, b);
    });
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = halfWidth[static_cast<std::size_t>(dy + radius)];
        int runStart = 0;
        bool inRun = false;
        for (int dx = -half; dx <= half + 1; ++dx) {
            const bool inside = dx <= half && range.contains(dx, dy);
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
    const double toRadians = std::numbers::pi / 180.0;
    for (int angle : {startAngle, endAngle})
        line(x, y, x + roundToInt(radius * std::cos(angle * toRadians)),
             y - roundToInt(radius * std::sin(angle * toRadians)));
}

}  // namespace qx::graphics
