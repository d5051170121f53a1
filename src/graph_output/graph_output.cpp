/*
 * Draws the current graph and, if asked, writes it to a file or printer in the same pass. The save
 * menu opens the output channel and records the destination in its device kind; drawing then
 * writes through that channel, and the end of the drawing closes it and sets the kind back to the
 * screen. A destination returned by the menu is therefore meant to be followed by a draw to it.
 */
#include "graph_output/graph_output.h"

#include <vector>

#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "plotcode/graph_builder.h"
#include "graphics_terminal/graphics_mode.h"
#include "slides/render_slide.h"
#include "slides/save_slide.h"
#include "ui/dialogs.h"
#include "ui/menus.h"

namespace qx::graph_output {

namespace {

using plotdraw::PlotDestination;

// The values are the menu positions in graphSaveMenu, counted from 1; Quit is the fifth and has no
// name here.
enum Item { Slide = 1, Hpgl = 2, Eps = 3, Generic = 4 };
constexpr int SaveAsChoice = 2;  // chooseOutput's "save @As to file": the name asked at once
constexpr int MenuCol = 20, MenuRow = 10;
constexpr int SaveGraphTopic = 84;

// Opens the file and writes the destination's page start.
PlotDestination openGraphFile(PlotDestination d, const char* ext, std::string& name) {
    bool confirmed = false;
    if (!devices::chooseOutput(SaveAsChoice, ext, name, confirmed)) return PlotDestination::None;
    // The page start depends on the device kind, so the kind has to be set before startOutput.
    devices::outputChannel().deviceKind = static_cast<int>(d);
    devices::startOutput();
    return d;
}

}  // namespace

GraphSaveState& graphSaveState() {
    static GraphSaveState state;
    return state;
}

void resetGraphSaveState() { graphSaveState() = GraphSaveState{}; }

PlotDestination graphSaveMenu() {
    GraphSaveState& st = graphSaveState();
    ui::buildMenu({"s@Lide: Save graph as a slide", "@HPGL: HPGL to import to WORD/ WordPerfect",
                   "@Eps postscript: For PageMaker, WordPerfect, Word5, Winword,...",
                   "@Generic postscript: For Postscript printers", "@Quit"});
    ui::setHelpTopics(std::vector<int>(5, SaveGraphTopic));
    const int r = ui::pullDownMenu(MenuCol, MenuRow, st.lastItem, ui::ChooseOne, true);
    // Quit comes back as 5 and leaves here, before lastItem is set, so the menu opens next time on
    // the last real choice.
    if (r < Slide || r > Generic) return PlotDestination::None;
    st.lastItem = r;
    switch (r) {
        case Hpgl: return openGraphFile(PlotDestination::HpglFile, ".HPG", st.hpglName);
        // EPS and PostScript share one remembered name, so a name given for either is passed in
        // for the other.
        case Eps: return openGraphFile(PlotDestination::EpsFile, ".EPS", st.postScriptName);
        case Generic: return openGraphFile(PlotDestination::PostScript, ".PS", st.postScriptName);
        default:
            ui::messageBox("To save as a slide press CTL+L", "after a graph/table is displayed");
            return PlotDestination::None;
    }
}

PlotDestination printDestination() { return static_cast<PlotDestination>(devices::outputChannel().deviceKind); }

plotdraw::VectorOutput vectorOutputTo(PlotDestination destination) {
    plotdraw::VectorOutput out;
    out.destination = destination;
    // Lines go through the shared output channel, which must stay open as long as out is drawn
    // with.
    out.sendLine = [](const std::string& line) { devices::sendLine(-1, 0, line); };
    out.printScreenLandscape = devices::outputChannel().graphLandscape;
    return out;
}

void endGraphOutput() {
    devices::closeOutput();
    devices::outputChannel().deviceKind = static_cast<int>(PlotDestination::Screen);
}

namespace {

// Draws with the output to `destination` (none for the screen), then
// finishes that output.
template <class Draw>
bool drawAndFinish(PlotDestination destination, Draw draw) {
    const bool writes = destination != PlotDestination::Screen;
    plotdraw::VectorOutput output;
    if (writes) output = vectorOutputTo(destination);
    const bool drawn = draw(output);
    // A failed draw ends its output too; otherwise the channel would stay open with the device
    // kind still set.
    if (writes) endGraphOutput();
    // The page setup offers the top margin only for a report shown since.
    if (drawn) devices::reportShownSinceGraph() = false;
    return drawn;
}

}  // namespace

bool drawGraphTo(PlotDestination destination, graphics::Graphics& g, plotdraw::RenderOptions options) {
    return drawAndFinish(destination, [&](const plotdraw::VectorOutput& output) {
        options.output = output;
        return plotdraw::renderGraph(plotcode::slideBuffer(), g, options);
    });
}

bool showGraphTo(PlotDestination destination) {
    return drawAndFinish(destination,
                         [](const plotdraw::VectorOutput& output) { return slides::renderSlide(output); });
}

int showGraphUntilKey(PlotDestination destination) {
    int key = 0;
    if (showGraphTo(destination)) key = slides::waitForGraphKey();
    graphics::leaveGraphics();
    // The slide is saved only after graphics mode is left. The key is still 0 when nothing was
    // drawn, so a failed draw saves no slide.
    if (key == platform::Ascii::ctrl('L')) slides::saveSlide();
    return key;
}

}  // namespace qx::graph_output
