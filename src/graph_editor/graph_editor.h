// The graph editor: plot code in the text editor, shown as a graph with Esc.
#pragma once
#include <string>
#include <vector>

#include "plotdraw/vector_output.h"

namespace qx::grapheditor {

enum class GraphEditMode {
    EditFile = 1,      // pick a ".PLT" file in `directory`
    NewFile = 2,       // a new text "noname.plt"
    CurrentGraph = 3,  // the compiled graph in the slide buffer, as plot code
};

// Opens the editor and handles its graph keys until the user leaves it.
void editGraph(GraphEditMode mode, const std::string& directory);

// ESC-display: compiles the lines (the compile's messages in boxes, Esc on
// one abandoning it) and shows the graph until a key or click; "No plot
// codes" when no statement came of it. The text screen is back after.
// Save_graph and Print_graph pass the destination their menu chose (its
// channel open): the graph is written there too.
void displayPlotCode(const std::vector<std::string>& lines,
                     plotdraw::PlotDestination destination = plotdraw::PlotDestination::Screen);

}  // namespace qx::grapheditor
