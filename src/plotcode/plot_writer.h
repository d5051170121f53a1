// A compiled graph written back as plot code (the graph editor's text):
// the settings first, then one line per statement, long lines broken into
// "&" continuation lines. Compiling the text again on the same printer
// setup gives the same graph, for positions on the 0.01-inch grid, MINMAX
// values with at most three decimals and texts that fit one joined line.
#pragma once
#include <string>
#include <vector>

#include "plotcode/graph_records.h"

namespace qx::plotcode {

std::vector<std::string> graphToPlotCode(const Graph& graph);
// Empty when the buffer holds no intact graph.
std::vector<std::string> graphToPlotCode(const SlideRecord& record);

// A line of up to 100 characters as it is; a longer one broken after the
// last space or "/" in columns 100 down to 81 (at column 81 when there is
// none), the rest on lines starting with "&", broken by the same rule.
void appendBrokenLine(const std::string& line, std::vector<std::string>& out);

}  // namespace qx::plotcode
