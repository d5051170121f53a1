// The page a graph is drawn on and its drawing primitives: page units
// (10500 by 7500, y upwards) mapped onto the pixels of a Graphics screen,
// and the drawing state one rendering lives with, from beginPlot to endPlot.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/graphics.h"
#include "plotcode/graph_records.h"
#include "plotdraw/vector_output.h"

namespace qx::plotdraw {

constexpr int kPageWidth = 10500;
constexpr int kPageHeight = 7500;
constexpr int kListItems = 100;  // items of a value, colour, shade or wedge list

// Text placement of a note, by its statement code.
enum NoteCode : int { NoteAtPoint = 1, NoteCentred = 2, NoteVertical = 3, NoteLeftSide = 4, NoteSlanted = 6 };

// x rounded half away from zero, held within a million units either way, the
// range page arithmetic keeps to.
int roundInt(double x);

// A list of items 1..100; items outside read as 0.
struct ItemList {
    std::array<int, kListItems> items{};
    int operator[](int k) const { return k >= 1 && k <= kListItems ? items[static_cast<std::size_t>(k - 1)] : 0; }
    void set(int k, int value) {
        if (k >= 1 && k <= kListItems) items[static_cast<std::size_t>(k - 1)] = value;
    }
};

// Slot positions, bar width, baselines and value scale of a graph's bars,
// laid out by its first bar statement that draws.
struct BarLayout {
    bool laidOut = false;
    std::array<int, kListItems> position{};  // slot k at [k - 1]: left (vertical) or bottom edge
    std::array<int, kListItems> base{};      // where slot k's next bar starts
    int width = 0;
    double scale = 0;  // page units per value unit
};

struct DrawingState {
    int colour = 1;
    int shade = 0;
    ItemList colours;  // 1, 2, .. wrapping after the highest colour
    ItemList shades;
    ItemList wedges;   // page units: WEDGE value x 1000
    int slant = 0;
    int fontNumber = 1;
    int fontSize = 1000;
    int labelSize = 1000;
    int centreX = 5000;
    int centreY = 4000;
    int radius = 2500;
    char symbol = ' ';
    std::string pieLabels, pieOverflow, barLabels, axisLabels, lineLabels;
    int penUpX = 0;
    int penUpY = 0;
    BarLayout bars;
    bool axesDrawn = false;
};

// Each primitive draws on the screen and, for a destination that writes,
// also as that destination's text.
class Plotter {
public:
    explicit Plotter(graphics::Graphics& g, const VectorOutput& output = {});
    ~Plotter();

    // Enters graphics mode unless it is on (clearing the screen), computes
    // the plot area and the page mapping from `settings`, resets the drawing
    // state, writes the destination's page start and selects the first font
    // and the pen.
    void beginPlot(const plotcode::GraphSettings& settings, bool graphicsModeOn);
    // The destination's page end.
    void endPlot();

    // Page point to pixel.
    int pixelX(int x) const { return roundInt(x * kx_); }
    int pixelY(int y) const { return g_.maxY() - roundInt(y * ky_); }

    // mode 1 moves the pen, mode 2 draws to the point.
    void plotMove(int mode, int x, int y);
    void plotText(int code, int slant, int x, int y, std::string_view text);
    // Shade 0 or below: an outline; above: a bar filled with pattern `shade`
    // in `colour`. Outlines and borders are in the pen's colour.
    void plotBox(int shade, int colour, int x1, int y1, int x2, int y2);
    void plotSector(int shade, int colour, int cx, int cy, int r, int fromAngle, int toAngle);
    void plotCircle();
    void selectPen();
    void setLineType(int shade);
    void setPlotFont(int size);

    // A colour number folded into 1..highest colour.
    int screenColour(int colour) const;

    DrawingState& state() { return state_; }
    plotcode::GraphSettings& settings() { return settings_; }
    graphics::Graphics& graphics() { return g_; }
    int x0() const { return x0_; }
    int x1() const { return x1_; }
    int y0() const { return y0_; }
    int y1() const { return y1_; }

private:
    graphics::Graphics& g_;
    VectorOutput output_;
    std::unique_ptr<VectorWriter> writer_;  // null when only the screen is drawn on
    int textSize_ = 1000;                   // the size of the font set last
    plotcode::GraphSettings settings_;  // the graph's, raised as bars and points are laid out
    DrawingState state_;
    double kx_ = 0;
    double ky_ = 0;
    int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

}  // namespace qx::plotdraw
