// Graphs as PostScript, for PostScript printers and EPS files: page units
// written as points, fills as hatch lines.
#pragma once
#include <vector>

#include "plotdraw/hatching.h"
#include "plotdraw/vector_output.h"

namespace qx::plotdraw {

class PostScriptWriter final : public VectorWriter {
public:
    PostScriptWriter(PlotDestination destination, LineSink sink) : dest_(destination), send_(std::move(sink)) {}
    void beginPlot(plotcode::GraphSettings& settings) override;
    void move(int mode, int x, int y) override;
    void text(int code, int slant, int x, int y, std::string_view text, int fontSize) override;
    void fillBox(int shade, int x1, int y1, int x2, int y2) override;
    void sector(int shade, int cx, int cy, int r, int fromAngle, int toAngle) override;
    void circle(int cx, int cy, int r) override;
    void selectPen(int) override {}
    void lineType(int shade) override;
    void font(int size) override;
    void endPlot() override {}

private:
    void strokeOpenPath();

    PlotDestination dest_;
    LineSink send_;
    bool pathOpen_ = false;  // lines drawn since the last stroke
};

// Page units as points (72 to the inch).
int points(int pageUnits);
// The text inside a PostScript string: "\", "(" and ")" escaped.
std::string postScriptString(std::string_view text);

}  // namespace qx::plotdraw
