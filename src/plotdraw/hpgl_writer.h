// Graphs as HPGL: commands for a pen plotter or a LaserJet III/IV (placed
// and scaled by PLOTORIGIN and PLOTSCALE) and files for word processors
// (in page units as they are).
#pragma once
#include <vector>

#include "plotdraw/hatching.h"
#include "plotdraw/vector_output.h"

namespace qx::plotdraw {

class HpglWriter final : public VectorWriter {
public:
    HpglWriter(PlotDestination destination, LineSink sink) : dest_(destination), send_(std::move(sink)) {}
    void beginPlot(plotcode::GraphSettings& settings) override;
    void move(int mode, int x, int y) override;
    void text(int code, int slant, int x, int y, std::string_view text, int fontSize) override;
    void fillBox(int shade, int x1, int y1, int x2, int y2) override;
    void sector(int shade, int cx, int cy, int r, int fromAngle, int toAngle) override;
    void circle(int cx, int cy, int r) override;
    void selectPen(int colour) override;
    void lineType(int shade) override;
    void font(int size) override;
    void endPlot() override;

private:
    bool device() const { return dest_ != PlotDestination::HpglFile; }  // a plotter or a LaserJet
    double scale() const { return settings_.plotScale / 1000.0; }
    int outX(int x) const;
    int outY(int y) const;

    PlotDestination dest_;
    LineSink send_;
    plotcode::GraphSettings settings_;
};

// The fill type command of a shade: ";FT" type, spacing and angle.
std::string hpglFillType(int shade);

}  // namespace qx::plotdraw
