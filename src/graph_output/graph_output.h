// Graphs written to files and printers through the output channel: the
// graph save menu, the vector output a graph is drawn with, and its end.
// A caller with a graph in the slide buffer (the Analysis screen, the graph
// editor) asks with graphSaveMenu or devices::printGraphMenu, calls
// drawGraphTo with the destination chosen and shows the graph as usual.
#pragma once
#include <string>

#include "plotdraw/render_graph.h"
#include "plotdraw/vector_output.h"

namespace qx::graph_output {

// The save menu's remembered item and file names (the PostScript and EPS
// files share one name).
struct GraphSaveState {
    int lastItem = 1;
    std::string postScriptName = "test.PS";
    std::string hpglName = "test.HPG";
};
GraphSaveState& graphSaveState();
void resetGraphSaveState();

// "Save graph": HPGL, EPS or generic PostScript to a file the user names.
// The destination with its file open and its page start written, or None
// (slide advice, Quit, Esc, a cancelled file name).
plotdraw::PlotDestination graphSaveMenu();

// The destination the print menu chose (the channel's device kind).
plotdraw::PlotDestination printDestination();

// Output to `destination`, line by line through the channel.
plotdraw::VectorOutput vectorOutputTo(plotdraw::PlotDestination destination);

// Every print or export draws one graph: the channel is closed (its
// trailer written) and the destination goes back to the screen.
void endGraphOutput();

// Draws the graph in the slide buffer onto `g` and, unless `destination`
// is the screen, to the destination (its channel open as the menu left
// it), which is then finished, so that it is complete while the caller
// shows the graph. `options.output` is set here. A graph drawn ends the
// "report shown since the last graph" of the page setup. False when the
// buffer holds no graph.
bool drawGraphTo(plotdraw::PlotDestination destination, graphics::Graphics& g, plotdraw::RenderOptions options = {});
// The same on the graphics screen (slides::renderSlide): the graph stays up
// for the caller to wait on and leave graphics mode.
bool showGraphTo(plotdraw::PlotDestination destination);
// showGraphTo, then the graph until a key or click, and the text screen
// back; Ctrl-L on the graph saves it as a slide. The key (0 for a click or
// when there was no graph).
int showGraphUntilKey(plotdraw::PlotDestination destination = plotdraw::PlotDestination::Screen);

}  // namespace qx::graph_output
