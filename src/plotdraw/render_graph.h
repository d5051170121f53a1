// Drawing a compiled graph: its statements executed in order onto a
// Graphics screen, in page units mapped onto the screen's pixels.
#pragma once
#include <functional>

#include "graphics/graphics.h"
#include "plotcode/graph_records.h"
#include "plotdraw/vector_output.h"

namespace qx::plotdraw {

struct RenderOptions {
    bool graphicsModeOn = false;  // false: the screen is cleared first, as entering graphics mode does
    bool outlineGraphs = false;   // the analysis option: SHADE lists draw outlines only
    VectorOutput output;          // where the graph is written besides the screen
    // WAIT: shows what is drawn so far and pauses for the hundredths given,
    // not ended by a key. Without it WAIT draws nothing and takes no time.
    std::function<void(int cs)> wait;
};

// Draws the graph. The graph's settings are copied, so the bar-slot and
// line-point counts raised while drawing leave it unchanged.
void renderGraph(const plotcode::Graph& graph, graphics::Graphics& g, const RenderOptions& options = {});
// False, and nothing drawn, when the buffer holds no intact graph.
bool renderGraph(const plotcode::SlideRecord& record, graphics::Graphics& g, const RenderOptions& options = {});

}  // namespace qx::plotdraw
