// Graphs written to files and printers through the output channel: the
// graph save menu, the vector output a graph is drawn with, and its end.
// A caller that draws a graph (the Analysis screen, the graph editor) asks
// with graphSaveMenu or devices::printGraphMenu, draws the graph once with
// vectorOutputTo(destination) in its render options, then calls
// endGraphOutput before it shows the graph.
#pragma once
#include <string>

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

}  // namespace qx::graph_output
