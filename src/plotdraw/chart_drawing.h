// The plots of a graph: axes and frame, vertical and horizontal bars, line
// plots and pies, each from a value list already read.
#pragma once
#include <vector>

#include "plotdraw/plotter.h"

namespace qx::plotdraw {

// The first kListItems values of the list's text; empty when none.
std::vector<double> readValues(const std::string& text);

void drawBars(Plotter& p, const std::vector<double>& values);
void drawHorizontalBars(Plotter& p, const std::vector<double>& values);
void drawLines(Plotter& p, const std::vector<double>& values);
void drawPie(Plotter& p, const std::vector<double>& values);

// An axis value with at most two decimals, no trailing zeros or point.
std::string axisValueText(double value);

}  // namespace qx::plotdraw
