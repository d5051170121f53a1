#include "slides/render_slide.h"

#include "analysis/analysis_options.h"
#include "graphics_terminal/graphics_mode.h"
#include "plotcode/graph_builder.h"
#include "plotdraw/render_graph.h"
#include "ui/events.h"

namespace qx::slides {

bool renderSlide(const plotdraw::VectorOutput& output) {
    graphics::leaveGraphics();
    const plotcode::SlideRecord& record = plotcode::slideBuffer();
    if (record.kind() != static_cast<std::uint8_t>(plotcode::SlideKind::Graph)) return false;
    plotcode::Graph graph;
    if (!plotcode::readGraph(record, graph)) return false;
    graphics::enterGraphicsMode();
    plotdraw::RenderOptions options;
    options.graphicsModeOn = true;
    options.outlineGraphs = analysis::analysisOptions().outlineGraphs;
    options.output = output;
    options.wait = [](int cs) {
        graphics::showGraphicsScreen();
        ui::delay(cs, false);
    };
    plotdraw::renderGraph(graph, graphics::screenGraphics(), options);
    graphics::showGraphicsScreen();
    return true;
}

int waitForGraphKey() {
    platform::InputEvent e;
    graphics::waitOnGraphicsMode(e, -1);
    return e.kind == platform::InputEvent::Kind::Key ? e.key.code : 0;
}

}  // namespace qx::slides
