// Where a graph goes besides the screen, and the writers that turn each
// drawing primitive into the text of that destination: HPGL for plotters,
// LaserJets and word processors, PostScript for printers and EPS files.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plotcode/graph_records.h"
#include "plotdraw/hatching.h"

namespace qx::plotdraw {

// The numbers are those of the output channel's device kinds.
enum class PlotDestination : int {
    None = 0,
    Screen = 1,
    PrintScreen = 2,  // left on the screen for a screen dump
    PenPlotter = 3,
    LaserHpgl = 4,
    HpglFile = 5,
    EpsFile = 6,
    PostScript = 7,
};

// One written line; whoever owns the output adds the line end.
using LineSink = std::function<void(const std::string&)>;

struct VectorOutput {
    PlotDestination destination = PlotDestination::Screen;
    LineSink sendLine;
    bool printScreenLandscape = false;  // the print menu's orientation answer, for PrintScreen
};

bool isHpgl(PlotDestination d);
bool isPostScript(PlotDestination d);

// The text form of the drawing primitives for one destination, in page
// units; the screen side is the Plotter's. `fontSize` is the size the
// text is set in (the last one given to font()).
class VectorWriter {
public:
    virtual ~VectorWriter() = default;
    // May change the working settings (EPS files are always unrotated, at
    // the page origin and full size).
    virtual void beginPlot(plotcode::GraphSettings& settings) = 0;
    virtual void move(int mode, int x, int y) = 0;
    virtual void text(int code, int slant, int x, int y, std::string_view text, int fontSize) = 0;
    // The outline is written already and the pen stands at (x1, y1).
    virtual void fillBox(int shade, int x1, int y1, int x2, int y2) = 0;
    virtual void sector(int shade, int cx, int cy, int r, int fromAngle, int toAngle) = 0;
    virtual void circle(int cx, int cy, int r) = 0;
    virtual void selectPen(int colour) = 0;
    virtual void lineType(int shade) = 0;
    virtual void font(int size) = 0;
    virtual void endPlot() = 0;

protected:
    // Hatch lines as pen-up / pen-down pairs.
    void hatch(const std::vector<Segment>& lines);
};

// Null for the destinations that write nothing (None, Screen, PrintScreen)
// or without a sink.
std::unique_ptr<VectorWriter> makeVectorWriter(const VectorOutput& output);

// A number as written: the integer and one space ("n ").
std::string intText(int n);
// A number cut to its first two characters (line types take two digits).
std::string twoDigits(int n);
// The pieces joined into one line.
std::string joined(std::initializer_list<std::string_view> pieces);
// A real with two decimals, trailing zeros and a trailing point removed,
// and one space.
std::string realText2(double x);

}  // namespace qx::plotdraw
