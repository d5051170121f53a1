// Bar and pie graphs of the highlighted field's frequency table (stacked
// bars with a legend when a crosstab field is set), built as a compiled
// graph in the shared slide buffer and drawn with the graph renderer.
#pragma once
#include "analysis/analysis_workspace.h"
#include "graphics/graphics.h"
#include "plotdraw/vector_output.h"

namespace qx::tables {

enum class GraphOutcome {
    Built,           // the slide buffer holds the graph
    NoAdapter,       // "Graphics board required"
    NotValid,        // "Not valid for graph": a number, verbatim or date field
    ColumnNotValid,  // "Column" / "Not valid for graph": an all-that-apply or number column side
    NoCases,         // nothing counted: nothing is drawn, nothing said
    ReadError,       // the database could not be read (told by the tally)
};

// Builds the graph of `kind` (Bar or Pie) of `field` (from 1) as the
// workspace and the analysis options stand; sets lastRunKind once the
// field is found fit for a graph. Says nothing.
GraphOutcome buildTableGraph(analysis::RunKind kind, int field);

// Draws the graph in the slide buffer onto `g` as the options ask.
void renderTableGraph(graphics::Graphics& g);

// Builds the graph into the slide buffer; false, after telling why, when
// there is none to draw. graph_output::showGraphUntilKey then shows it (and
// writes it to a destination chosen in the save or print menu); the graph
// stays in the slide buffer, where the graph keys and slide saving find it.
bool prepareTableGraph(analysis::RunKind kind, int field);


// The B and P runs of the Analysis screen: builds, tells a failure,
// draws and shows the graph.
void drawTableGraph(analysis::RunKind kind, int field);

}  // namespace qx::tables
