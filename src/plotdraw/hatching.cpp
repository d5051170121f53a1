/*
 * Computes outline points and hatch strokes as pure geometry, keeping no state and drawing
 * nothing. boxHatch finds line ends by clamping to the rectangle, while sectorHatch sends lines
 * across the whole circle through clipLine, which cuts them to the slice. Coordinates stay in
 * floating point for circles and are rounded only when a result is stored.
 */
#include "plotdraw/hatching.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plotdraw/plotter.h"

namespace qx::plotdraw {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

bool oneOf(int shade, std::initializer_list<int> shades) {
    return std::find(shades.begin(), shades.end(), shade) != shades.end();
}

// Where an angle lies within the slice, both borders included.
bool inSlice(double angleDegrees, int fromAngle, int toAngle) {
    int span = toAngle - fromAngle;
    // Tested before wrapping, as a full circle has no outside. From 350 to 20 the span -330
    // becomes 30; an angle of 10 lies 20 past the start and is inside.
    if (span >= 360) return true;
    if (span < 0) span += 360;
    double rel = std::fmod(angleDegrees - fromAngle, 360.0);
    if (rel < 0) rel += 360;
    return rel <= span + 1e-9;
}

struct Vec {
    double x, y;
};
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// The pieces inside the slice of the line through the centre + d with
// unit direction u.
void clipLine(std::vector<Segment>& out, int cx, int cy, int r, int fromAngle, int toAngle, Vec d, Vec u) {
    const double half = dot(d, u);
    // With u of length 1, the circle is met at t = -half ± sqrt(disc). For d = (0, 60), u = (1, 0)
    // and r = 100, disc is 6400 and t runs from -80 to 80.
    const double disc = half * half - (dot(d, d) - static_cast<double>(r) * r);
    if (disc <= 0) return;
    const double t0 = -half - std::sqrt(disc), t1 = -half + std::sqrt(disc);
    std::vector<double> cuts{t0, t1};
    if (toAngle - fromAngle < 360) {
        for (int a : {fromAngle, toAngle}) {
            const Vec e{std::cos(a * kDegree), std::sin(a * kDegree)};
            const double c = cross(u, e);
            if (std::fabs(c) < 1e-12) continue;
            const double t = -cross(d, e) / c;
            const Vec at{d.x + t * u.x, d.y + t * u.y};
            // A border is a ray from the centre: a negative dot product means the hit is on its
            // backward extension.
            if (dot(at, e) >= 0 && t > t0 && t < t1) cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double ta = cuts[i], tb = cuts[i + 1];
        // No border is crossed between neighbouring cuts, so the midpoint decides for the whole
        // piece. A slice wider than 180 degrees can leave two pieces of one line.
        const double tm = (ta + tb) / 2;
        const Vec m{d.x + tm * u.x, d.y + tm * u.y};
        if (!inSlice(std::atan2(m.y, m.x) / kDegree, fromAngle, toAngle)) continue;
        const Segment s{cx + roundInt(d.x + ta * u.x), cy + roundInt(d.y + ta * u.y), cx + roundInt(d.x + tb * u.x),
                        cy + roundInt(d.y + tb * u.y)};
        if (s.xa != s.xb || s.ya != s.yb) out.push_back(s);
    }
}

}  // namespace

std::vector<Segment> boxHatch(int shade, int x1, int y1, int x2, int y2) {
    std::vector<Segment> out;
    if (shade <= 0) return out;
    shade = std::min(shade, 10);
    const int l = std::min(x1, x2), r = std::max(x1, x2), b = std::min(y1, y2), t = std::max(y1, y2);
    const int w = r - l, h = t - b;
    if (oneOf(shade, {2, 6, 9, 10}))
        for (int d = kHatchSpacing; d < h; d += kHatchSpacing) out.push_back({l, b + d, r, b + d});
    if (oneOf(shade, {1, 3, 6}))
        for (int d = kHatchSpacing; d < w; d += kHatchSpacing) out.push_back({l + d, b, l + d, t});
    // d runs along the bottom and then up the right side. In a box 300 wide and 200 high, d = 400
    // joins (300, 100) to (200, 200), counted from the lower left corner.
    if (oneOf(shade, {4, 7, 9}))
        for (int d = kHatchSpacing; d < w + h; d += kHatchSpacing)
            out.push_back({l + std::min(d, w), b + std::max(0, d - w), l + std::max(0, d - h), b + std::min(d, h)});
    if (oneOf(shade, {5, 7, 10}))
        for (int d = kHatchSpacing; d < w + h; d += kHatchSpacing)
            out.push_back({r - std::min(d, w), b + std::max(0, d - w), r - std::max(0, d - h), b + std::min(d, h)});
    return out;
}

std::vector<Segment> sectorHatch(int shade, int cx, int cy, int r, int fromAngle, int toAngle) {
    std::vector<Segment> out;
    if (shade < 1 || r <= 0 || toAngle == fromAngle) return out;
    shade = std::min(shade, 10);
    // Slopes 0, +1 and -1 step along the vertical axis, vertical lines
    // along the horizontal one.
    struct Family {
        bool on;
        Vec direction;
        Vec step;
    };
    // Makes the diagonal directions unit vectors, which clipLine relies on.
    const double diag = std::sqrt(0.5);
    const Family families[] = {
        {oneOf(shade, {1, 2, 6, 8, 9, 10}), {1, 0}, {0, 1}},
        {oneOf(shade, {1, 3, 6}), {0, 1}, {1, 0}},
        {oneOf(shade, {1, 4, 7, 8, 9}), {diag, diag}, {0, 1}},
        {oneOf(shade, {1, 5, 7, 8, 10}), {diag, -diag}, {0, 1}},
    };
    for (const Family& f : families) {
        if (!f.on) continue;
        // A diagonal still touches the circle at an intercept of about 1.41 radii, so 2 radii
        // cover all four families; clipLine drops the lines that miss.
        for (int c = 2 * r; c >= -2 * r; c -= kHatchSpacing)
            clipLine(out, cx, cy, r, fromAngle, toAngle, {f.step.x * c, f.step.y * c}, f.direction);
    }
    return out;
}

std::vector<Point> arcPoints(int cx, int cy, int r, int fromAngle, int toAngle, int step) {
    std::vector<Point> out;
    // A step of 0 or less would never reach the end angle.
    if (step <= 0) return out;
    for (int a = fromAngle;; a += step) {
        // The last step is shortened to land on the end: 0 to 12 by 5 gives 0, 5, 10, 12.
        if (a > toAngle) a = toAngle;
        out.push_back({cx + roundInt(r * std::cos(a * kDegree)), cy + roundInt(r * std::sin(a * kDegree))});
        if (a >= toAngle) break;
    }
    return out;
}

}  // namespace qx::plotdraw
