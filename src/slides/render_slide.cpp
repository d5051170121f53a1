#include "slides/render_slide.h"

#include <algorithm>

#include "analysis/analysis_options.h"
#include "graphics_terminal/graphics_mode.h"
#include "plotcode/graph_builder.h"
#include "plotdraw/render_graph.h"
#include "slides/screen_codec.h"
#include "slides/transitions.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::slides {

namespace {

// A sweep is shown every 80 cells (a row's worth), a hundredth apart.
constexpr int kCellsPerFrame = 80;

// The text screen in the record, decoded onto a blank image and brought
// onto the screen with the record's effect.
bool renderTextScreen(const plotcode::SlideRecord& record) {
    const std::size_t start = plotcode::kPayloadBase + 1;
    const std::size_t size = record.recordSize();
    if (record.marker() != plotcode::kSlideMarker || size > record.bytes.size() || size < start + 1) return false;
    // The payload never reaches past the record, whatever the length says.
    const std::size_t length = std::min<std::size_t>(record.dataEnd(), size - start - 1);
    ScreenImage image{};
    decodeScreen(record.bytes.data() + start, length, image);
    copyWithTransition(image, ui::screen().bytes, record.effect(), kCellsPerFrame, [] {
        ui::presentScreen();
        ui::delay(1, false);
    });
    ui::presentScreen();
    return true;
}

}  // namespace

bool renderSlide(const plotdraw::VectorOutput& output) {
    graphics::leaveGraphics();
    const plotcode::SlideRecord& record = plotcode::slideBuffer();
    if (record.kind() == static_cast<std::uint8_t>(plotcode::SlideKind::TextScreen)) return renderTextScreen(record);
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
