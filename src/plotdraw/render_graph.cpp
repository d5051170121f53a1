/*
 * Runs a compiled graph statement by statement. A statement either changes the drawing state or
 * draws with the state left by those before it, so settings affect only what follows them. Each
 * rendering makes its own Plotter, so no state passes from one graph to the next. A slide record
 * is first decoded into a Graph and then takes the same path.
 */
#include "plotdraw/render_graph.h"

#include <charconv>

#include "plotcode/plot_keywords.h"
#include "plotdraw/chart_drawing.h"
#include "ui/text_utils.h"

namespace qx::plotdraw {

using namespace plotcode;

namespace {

// The items 1..n of a list statement.
void setItems(ItemList& list, const std::vector<double>& values, bool zero) {
    // Values beyond item 100 are dropped by set, and items past the last value keep what they had.
    // With `zero` each item given becomes 0, which plotBox draws as an outline.
    for (std::size_t i = 0; i < values.size(); ++i)
        list.set(static_cast<int>(i) + 1, zero ? 0 : roundInt(values[i]));
}

void execute(Plotter& p, const PlotStatement& s, const RenderOptions& options) {
    DrawingState& st = p.state();
    switch (s.code) {
    // The statement code doubles as the NoteCode that chooses the text's placement.
    case CodeNote: case CodeCNote: case CodeVNote: case CodeLNote: case CodeSNote:
        p.plotText(s.code, st.slant, s.x, s.y, s.text);
        break;
    case CodeSlant: st.slant = s.x; break;
    case CodeLegend: {
        // Font size 1000 gives a box of 250 units a side, and the text starts 375 units from the
        // box's left edge, 125 clear of it.
        int size = roundInt(st.fontSize * 0.25);
        p.plotBox(st.shade, st.colour, s.x, s.y, s.x + size, s.y + size);
        size = roundInt(size * 1.5);
        p.plotText(NoteAtPoint, 0, s.x + size, s.y, s.text);
        break;
    }
    case CodeFontName: {
        // from_chars does not skip leading blanks, hence the trimming. The whole remaining text
        // must be a number: "3" selects font 3, while "3x" leaves the font as it was.
        const std::string t = ui::trimLeft(s.text);
        int number = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) {
            st.fontNumber = number;
            p.setPlotFont(st.fontSize);
        }
        break;
    }
    // The size is also kept in the state because a later font name statement and the legend box
    // use it.
    case CodeFontSize: st.fontSize = s.x; p.setPlotFont(s.x); break;
    case CodeColor: {
        const std::vector<double> v = readValues(s.text);
        // A single value becomes the current colour and is selected at once; several fill the
        // colour list from item 1 and leave the pen alone. No values change nothing.
        if (v.size() == 1) {
            st.colour = roundInt(v[0]);
            p.selectPen();
        } else {
            setItems(st.colours, v, false);
        }
        break;
    }
    case CodeShade: {
        const std::vector<double> v = readValues(s.text);
        // The outline option does not reach this case: a single shade is kept as given, and only
        // list items are zeroed.
        if (v.size() == 1)
            st.shade = roundInt(v[0]);
        else
            setItems(st.shades, v, options.outlineGraphs);
        break;
    }
    case CodeWedge: {
        const std::vector<double> v = readValues(s.text);
        // The list holds integers, so fractions are kept as thousandths: a wedge of 0.25 is stored
        // as 250.
        for (std::size_t i = 0; i < v.size(); ++i) st.wedges.set(static_cast<int>(i) + 1, roundInt(v[i] * 1000));
        break;
    }
    case CodeCenter: st.centreX = s.x; st.centreY = s.y; break;
    case CodeRadius: st.radius = s.x; break;
    // The first text that is not empty stays in pieLabels; later ones go to pieOverflow, each
    // replacing the one before.
    case CodePieLabels: (st.pieLabels.empty() ? st.pieLabels : st.pieOverflow) = s.text; break;
    case CodePiePlot: drawPie(p, readValues(s.text)); break;
    case CodeBarLabels: st.barLabels = ui::trimLeft(s.text); break;
    case CodeBarPlot: drawBars(p, readValues(s.text)); break;
    case CodeHBarPlot: drawHorizontalBars(p, readValues(s.text)); break;
    case CodeSymbol: st.symbol = s.text.empty() ? ' ' : s.text[0]; break;
    case CodeLineLabels: st.lineLabels = ui::trimLeft(s.text); break;
    case CodeLinePlot: drawLines(p, readValues(s.text)); break;
    case CodePenUp:
        // The point is remembered as the first corner of a later box. Pen-down moves do not change
        // it, so a box after several lines still starts at the last pen-up point, or at (0, 0) if
        // there was none.
        st.penUpX = s.x;
        st.penUpY = s.y;
        p.plotMove(1, s.x, s.y);
        break;
    case CodePenDown: p.plotMove(2, s.x, s.y); break;
    case CodeBox: p.plotBox(st.shade, st.colour, st.penUpX, st.penUpY, s.x, s.y); break;
    case CodeCircle: p.plotCircle(); break;
    case CodeWait:
        // x is seconds x 1000; the pause is in hundredths.
        if (options.wait) options.wait(s.x / 10);
        break;
    case CodeBackground: p.graphics().setBackgroundColour(s.x); break;
    case CodeAxisLabels: st.axisLabels = ui::trimLeft(s.text); break;
    case CodeLabelSize: st.labelSize = s.x; break;
    default: break;  // settings act when compiling
    }
}

}  // namespace

void renderGraph(const Graph& graph, graphics::Graphics& g, const RenderOptions& options) {
    Plotter p(g, options.output);
    p.beginPlot(graph.settings, options.graphicsModeOn);
    for (const PlotStatement& s : graph.statements) execute(p, s, options);
    p.endPlot();
}

bool renderGraph(const SlideRecord& record, graphics::Graphics& g, const RenderOptions& options) {
    Graph graph;
    // Decoding comes before the Plotter exists, so a failed read leaves the screen uncleared.
    if (!readGraph(record, graph)) return false;
    renderGraph(graph, g, options);
    return true;
}

}  // namespace qx::plotdraw
