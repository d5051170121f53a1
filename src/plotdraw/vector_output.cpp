/*
 * Chooses the writer that suits a destination and holds the small text helpers writers build their
 * lines from.
 */
#include "plotdraw/vector_output.h"

#include <cstdio>

#include "plotdraw/hpgl_writer.h"
#include "plotdraw/postscript_writer.h"

namespace qx::plotdraw {

bool isHpgl(PlotDestination d) {
    return d == PlotDestination::PenPlotter || d == PlotDestination::LaserHpgl || d == PlotDestination::HpglFile;
}

bool isPostScript(PlotDestination d) { return d == PlotDestination::EpsFile || d == PlotDestination::PostScript; }

std::unique_ptr<VectorWriter> makeVectorWriter(const VectorOutput& output) {
    // Writers call the sink without testing it, and calling an empty std::function throws, so none
    // is made without one.
    if (!output.sendLine) return nullptr;
    if (isHpgl(output.destination)) return std::make_unique<HpglWriter>(output.destination, output.sendLine);
    if (isPostScript(output.destination))
        return std::make_unique<PostScriptWriter>(output.destination, output.sendLine);
    return nullptr;
}

void VectorWriter::hatch(const std::vector<Segment>& lines) {
    for (const Segment& s : lines) {
        // move is virtual, so the same segments come out in each destination's own commands.
        move(1, s.xa, s.ya);
        move(2, s.xb, s.yb);
    }
}

std::string intText(int n) { return std::to_string(n) + ' '; }

// 120 becomes "12" and 6 stays "6"; a minus sign counts as a character.
std::string twoDigits(int n) { return std::to_string(n).substr(0, 2); }

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view p : pieces) out += p;
    return out;
}

std::string realText2(double x) {
    char buf[48];
    // 0.75 stays "0.75", 0.50 becomes "0.5" and 100.00 becomes "100": the two decimals guarantee a
    // point that stops the stripping before the whole part's zeros.
    std::snprintf(buf, sizeof buf, "%.2f", x);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s + ' ';
}

}  // namespace qx::plotdraw
