/*
 * Draws value lists as bars, lines or pie slices through a Plotter, which supplies the plot area,
 * the settings and a DrawingState shared by successive calls. That state remembers whether the
 * axes are drawn, where the bar slots lie and how high their stacks have grown, and which labels
 * are still unused. The first bar plot fixes the slots and later ones stack on them. Bar and line
 * plots need a minimum below the maximum; a pie needs a positive total.
 */
#include "plotdraw/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plotcode/plot_compiler.h"
#include "plotcode/plot_text.h"
#include "ui/text_utils.h"

namespace qx::plotdraw {

namespace {

// The loops count from 1, while the value list and the bar arrays start at 0. The wedges, shades
// and colours are indexed by k itself.
std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// Labels are drawn in the label size where it differs from the font size.
class LabelSize {
public:
    explicit LabelSize(Plotter& p) : p_(p), switched_(p.state().labelSize != p.state().fontSize) {
        if (switched_) p_.setPlotFont(p_.state().labelSize);
    }
    // The font size comes back on every way out of the scope. A copy of this object would restore
    // it twice, hence the deleted copying.
    ~LabelSize() {
        if (switched_) p_.setPlotFont(p_.state().fontSize);
    }
    LabelSize(const LabelSize&) = delete;
    LabelSize& operator=(const LabelSize&) = delete;

private:
    Plotter& p_;
    bool switched_;
};

// Strictly less, because the scales divide by maximum - minimum.
bool hasRange(Plotter& p) { return p.settings().minimum < p.settings().maximum; }

void raiseCount(std::uint8_t& count, std::size_t n) {
    // The count only grows: a list shorter than an earlier one, or than the settings ask for,
    // keeps the wider spacing.
    if (count < n) count = static_cast<std::uint8_t>(n);
}

void line(Plotter& p, int xa, int ya, int xb, int yb) {
    p.plotMove(1, xa, ya);
    p.plotMove(2, xb, yb);
}

void drawFrame(Plotter& p) {
    // One stroke runs down the left side and along the bottom; the frame setting continues it up
    // the right side and back along the top.
    p.plotMove(1, p.x0(), p.y1());
    p.plotMove(2, p.x0(), p.y0());
    p.plotMove(2, p.x1(), p.y0());
    if (p.settings().frame) {
        p.plotMove(2, p.x1(), p.y1());
        p.plotMove(2, p.x0(), p.y1());
    }
}

// The i-th of the YLABELS values from minimum to maximum.
double labelValue(Plotter& p, int i) {
    const plotcode::GraphSettings& s = p.settings();
    // Needs at least two labels, which the callers check, or the division is by zero. From 0 to
    // 100 with 5 labels, the second is 0 + 1 * 100 / 4 = 25.
    return s.minimum + (i - 1) * (s.maximum - s.minimum) / (s.yLabels - 1);
}

// Value labels and grid lines up the left side, then the frame.
void drawAxes(Plotter& p) {
    DrawingState& st = p.state();
    if (st.axesDrawn) return;
    // Further bar or line plots in the same graph find the flag set and share this one set of
    // axes.
    st.axesDrawn = true;
    const int labels = p.settings().yLabels;
    if (labels >= 2) {
        // The tick reaches 100 units left of the axis in either case; with the grid on, the same
        // stroke simply runs on to the right edge.
        const int gridEnd = p.settings().yGrid ? p.x1() : p.x0();
        for (int i = 1; i <= labels; ++i) {
            const int y = roundInt(p.y0() + (i - 1) * static_cast<double>(p.y1() - p.y0()) / (labels - 1));
            p.plotText(NoteLeftSide, 0, p.x0(), y, axisValueText(labelValue(p, i)) + " ");
            line(p, p.x0() - 100, y, gridEnd, y);
        }
    }
    drawFrame(p);
}

// Slots along [low, high): each wedge k is the gap before slot k, wedge m+1
// the gap after the last; baselines where the value 0 (or the minimum) is.
void layOutBars(Plotter& p, int low, int high, int baseLow, int baseSpan) {
    DrawingState& st = p.state();
    BarLayout& b = st.bars;
    const plotcode::GraphSettings& s = p.settings();
    // At least 1 here, since both callers first raise barSlots to the size of a non-empty list;
    // the slot width divides by it.
    const int m = s.barSlots;
    int gaps = 0;
    for (int k = 1; k <= m + 1; ++k) gaps += st.wedges[k];
    // Wedges count in tenths of a page unit. With 6000 units, 3 slots and four wedges of 1000, the
    // gaps take 400, each bar is 5600 / 3 = 1866 wide, and the slots start at 100, 2066 and 4032
    // from low.
    gaps /= 10;
    b.width = ((high - low) - gaps) / m;
    int base = baseLow;
    // With a range of -50 to 150 over 4000 units, the zero line lies 50 * 4000 / 200 = 1000 above
    // the low edge. Without a negative minimum the low edge itself is the baseline.
    if (s.minimum < 0) base += roundInt(-s.minimum * baseSpan / (s.maximum - s.minimum));
    int pos = low + st.wedges[1] / 10;
    // Slots are laid out for as many bars as the settings say (a slide may
    // say up to 255), but only the first kListItems values are ever drawn.
    for (int k = 1; k <= std::min(m, kListItems); ++k) {
        b.position[at(k)] = pos;
        b.base[at(k)] = base;
        pos += b.width + st.wedges[k + 1] / 10;
    }
    b.scale = baseSpan / (s.maximum - s.minimum);
    b.laidOut = true;
}

int barHeight(Plotter& p, double v) {
    const plotcode::GraphSettings& s = p.settings();
    // Measured from the same baseline as layOutBars chose. For 20 to 120 over 5000 units the scale
    // is 50, so a value of 60 stands 2000 high; below a zero line the height is negative and the
    // bar points the other way.
    return roundInt((s.minimum < 0 ? v : v - s.minimum) * p.state().bars.scale);
}

}  // namespace

std::vector<double> readValues(const std::string& text) {
    std::vector<double> values(kListItems, 0.0);
    plotcode::CollectingPlotSink ignored;  // a word that is no number ends the list
    const int n = plotcode::readNumberList(text, values, 0, ignored);
    values.resize(static_cast<std::size_t>(std::min(n, kListItems)));
    return values;
}

std::string axisValueText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string t = buf;
    // Zeros are stripped only when there is a point to stop at: "100.00" becomes "100." and then
    // "100", "12.50" becomes "12.5".
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    // A small negative value such as -0.001 prints as "-0.00" and would otherwise be labelled
    // "-0".
    if (t == "-0") t = "0";
    return t;
}

void drawBars(Plotter& p, const std::vector<double>& values) {
    if (values.empty() || !hasRange(p)) return;
    DrawingState& st = p.state();
    BarLayout& b = st.bars;
    raiseCount(p.settings().barSlots, values.size());
    if (!b.laidOut) layOutBars(p, p.x0(), p.x1(), p.y0(), p.y1() - p.y0());
    drawAxes(p);
    // Created after drawAxes, so the axis values are still written in the font size.
    LabelSize labels(p);
    for (int k = 1; k <= static_cast<int>(values.size()); ++k) {
        const int h = barHeight(p, values[at(k)]);
        const int pos = b.position[at(k)];
        // A reference, so that the sum below is kept for the next bar plot. Heights of 500 and
        // then 300 on a base of 1000 give boxes from 1000 to 1500 and from 1500 to 1800.
        int& base = b.base[at(k)];
        if (h != 0) p.plotBox(st.shades[k], st.colours[k], pos, base, pos + b.width, base + h);
        base = roundInt(static_cast<double>(base) + h);
        // Each bar takes one label from each list for good, so a second bar plot goes on where the
        // first stopped.
        if (auto label = plotcode::nextLabel(st.axisLabels)) p.plotText(NoteAtPoint, 0, pos, p.y0() - 300, *label);
        if (auto label = plotcode::nextLabel(st.barLabels)) p.plotText(NoteAtPoint, 0, pos, base + 100, *label);
    }
}

void drawHorizontalBars(Plotter& p, const std::vector<double>& values) {
    if (values.empty() || !hasRange(p)) return;
    DrawingState& st = p.state();
    BarLayout& b = st.bars;
    raiseCount(p.settings().barSlots, values.size());
    if (!b.laidOut) {
        // The same layout turned on its side: slots run up the page and values from left to right.
        // The value scale and the frame belong to this first call, so stacked plots do not repeat
        // them.
        layOutBars(p, p.y0(), p.y1(), p.x0(), p.x1() - p.x0());
        const int labels = p.settings().yLabels;
        if (labels >= 2 && p.settings().yGrid) {
            for (int i = 1; i <= labels; ++i) {
                const int x = roundInt(p.x0() + (i - 1) * static_cast<double>(p.x1() - p.x0()) / (labels - 1));
                p.plotText(NoteAtPoint, 0, x, p.y1() + 150, axisValueText(labelValue(p, i)) + " ");
                line(p, x, p.y1(), x, p.y1() + 100);
            }
        }
        drawFrame(p);
    }
    for (int k = 1; k <= static_cast<int>(values.size()); ++k) {
        const int h = barHeight(p, values[at(k)]);
        const int pos = b.position[at(k)];
        int& base = b.base[at(k)];
        p.plotBox(st.shades[k], st.colours[k], base, pos, base + h, pos + b.width);
        base = roundInt(static_cast<double>(base) + h);
        if (auto label = plotcode::nextLabel(st.axisLabels))
            p.plotText(NoteLeftSide, 0, p.x0(), pos + b.width / 2, *label);
        if (auto label = plotcode::nextLabel(st.barLabels))
            p.plotText(NoteAtPoint, 0, base + 200, pos + b.width / 2, *label);
    }
}

void drawLines(Plotter& p, const std::vector<double>& values) {
    if (values.empty() || !hasRange(p)) return;
    DrawingState& st = p.state();
    const plotcode::GraphSettings& s = p.settings();
    raiseCount(p.settings().linePoints, values.size());
    drawAxes(p);
    const double scale = (p.y1() - p.y0()) / (s.maximum - s.minimum);
    // Set after drawAxes so that the axes do not take on the plot's line type, and put back to 0
    // at the end.
    if (st.shade != 0) p.setLineType(st.shade);
    const int points = s.linePoints;
    // Spacing follows the settings' point count, not this list's: over 6000 units with 5 points
    // the step is 1500, and a list of 3 ends at 3000. A single point gets step 0, avoiding a
    // division by zero.
    const int step = points <= 1 ? 0 : (p.x1() - p.x0()) / (points - 1);
    auto xAt = [&](int k) { return p.x0() + (k - 1) * step; };
    auto yAt = [&](int k) { return p.y0() + roundInt((values[at(k)] - s.minimum) * scale); };
    const int n = static_cast<int>(values.size());
    // The whole curve is drawn before any label, because placing text moves the pen and would
    // break the line.
    for (int k = 1; k <= n; ++k) p.plotMove(k == 1 ? 1 : 2, xAt(k), yAt(k));
    for (int k = 1; k <= n; ++k) {
        const int x = xAt(k);
        const int y = yAt(k);
        if (auto label = plotcode::nextLabel(st.axisLabels)) {
            line(p, x, p.y0(), x, p.y0() - 200);
            p.plotText(NoteAtPoint, 0, x, p.y0() - 300, *label);
        }
        if (st.symbol != ' ') p.plotText(NoteAtPoint, 0, x, y, std::string(1, st.symbol));
        if (auto label = plotcode::nextLabel(st.lineLabels)) p.plotText(NoteAtPoint, 0, x, y, *label);
    }
    if (st.shade != 0) p.setLineType(0);
}

void drawPie(Plotter& p, const std::vector<double>& values) {
    DrawingState& st = p.state();
    // A copy is eaten here, so the state's own pieLabels stay whole.
    std::string labels = ui::trimLeft(ui::trimRight(st.pieLabels));
    double total = 0;
    for (double v : values) total += v;
    // Written as a negation so that a NaN total also returns.
    if (!(total > 0)) return;
    const double perValue = 360 / total;
    LabelSize labelSize(p);
    constexpr double kRadians = std::numbers::pi / 180;
    int upper = 360;
    double sum = 0;
    const int n = static_cast<int>(values.size());
    for (int k = 1; k <= n; ++k) {
        sum += values[at(k)] * perValue;
        // Slices run downwards from 360. Values 1 and 3 give 270 to 360 and 0 to 270. Rounding the
        // running sum keeps errors from adding up, and the fixed 0 closes the last slice exactly.
        const int lower = k == n ? 0 : 360 - roundInt(sum);
        int dx = 0, dy = 0;
        if (st.wedges[k] > 0) {
            // The slice moves out along its middle angle: a wedge of 1000 at radius 2000 shifts it
            // by 100 units.
            const double pull = st.wedges[k] * static_cast<double>(st.radius) * 0.00005;
            const int mid = (upper + lower) / 2;
            dx = roundInt(pull * std::cos(mid * kRadians));
            dy = roundInt(pull * std::sin(mid * kRadians));
        }
        const int cx = st.centreX + dx;
        const int cy = st.centreY + dy;
        p.plotSector(st.shades[k], st.colours[k], cx, cy, st.radius, lower, upper);
        if (auto label = plotcode::nextLabel(labels)) {
            const double q = (upper + lower) / 2.0 * kRadians;
            const int lx = roundInt(st.radius * std::cos(q));
            int ly = roundInt(st.radius * std::sin(q));
            if (ly < 0) ly -= roundInt(st.fontSize / 1000.0 * 150);
            // On the left half the text ends at the rim instead of starting there, which keeps it
            // off the pie.
            p.plotText(lx >= 0 ? NoteAtPoint : NoteLeftSide, 0, cx + lx, cy + ly, *label);
        }
        // When the first list runs out, the next slice continues with the overflow text; clearing
        // it stops it from being loaded again.
        if (labels.empty() && !st.pieOverflow.empty()) {
            labels = ui::trimLeft(ui::trimRight(st.pieOverflow));
            st.pieOverflow.clear();
        }
        upper = lower;
    }
}

}  // namespace qx::plotdraw
