// graphToPlotCode of a graph compiles back to the same graph: graphs built
// statement by statement, as the table graphs build them, and graphs
// compiled from plot code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/plot_keywords.h"
#include "plotcode/plot_writer.h"

namespace qx::plotcode {
namespace {

// Shows that a graph survives being written as plot code. Each case is built with GraphBuilder,
// read back, written by graphToPlotCode and compiled again, and both the graphs and the record
// bytes must agree. For that the cases hold texts and numbers just as the compiler stores them,
// leading blanks included. Two smaller tests fix the exact text of one graph and what the writer
// leaves out.
struct RoundTripCase {
    const char* what;
    std::vector<PlotStatement> statements;
    GraphSettings settings;  // statementCount is filled in
    int slideDelay = 0;      // the current slide delay when it was built
};

// Starts from the default settings, so a case names only what differs. The parameter is a plain
// function pointer: lambdas passed here cannot capture.
GraphSettings settingsWith(void (*change)(GraphSettings&)) {
    GraphSettings s;
    change(s);
    return s;
}

// Kind-3 statements carry the default point (1000, 1000): it is not written back.
PlotStatement text(int code, const std::string& t) { return {static_cast<std::uint8_t>(code), 1000, 1000, t}; }

// Points and sizes are in thousandths, as 2250 for a radius of 2.25, while a slant or a delay is a
// whole number, as 45 or 4. Value lists stay text and keep their commas and the blank after the
// equals sign, as in " 10, 20, 30", because texts are compared character by character.
std::vector<RoundTripCase> cases() {
    // The list is 98 characters long, so with its keyword it passes the 100 of a written line and
    // has to be broken.
    const std::string longLabels = "/Northern region/Southern region/Eastern coast/Western hills/Central plain/"
                                   "Islands/Abroad/Unknown/";
    return {
        {"bars with axis and bar labels",
         {text(CodeAxisLabels, "/Jan/Feb/Mar/"), text(CodeBarLabels, "/10/20/30/"), text(CodeBarPlot, " 10, 20, 30"),
          {CodeNote, 4000, 7000, "Visitors by month"}},
         {}},
        {"stacked bars with colours, shades and a legend",
         {text(CodeColor, " 1, 2, 3"), text(CodeBarPlot, " 10 20 30"), text(CodeShade, " 4, 5, 6"),
          text(CodeBarPlot, " 5 5 5"), {CodeColor - 0, 1000, 1000, " 2"}, {CodeLegend, 8500, 6000, "First"},
          {CodeLegend, 8500, 5500, "Second"}},
         settingsWith([](GraphSettings& s) { s.maximum = 50; })},
        {"negative bars from the middle",
         {text(CodeBarPlot, " -20, 35.5, -7"), text(CodeWedge, " 2, 0, 2, 2")},
         settingsWith([](GraphSettings& s) { s.minimum = -40, s.maximum = 40, s.yLabels = 9; })},
        {"horizontal bars with fractional limits",
         {text(CodeAxisLabels, "/a/b/c/d/"), text(CodeHBarPlot, " 3, 1, 4, 1.5")},
         settingsWith([](GraphSettings& s) { s.minimum = 0.125, s.maximum = 4.5, s.yGrid = 0; })},
        {"pie with pulled wedges and labels",
         {{CodeCenter, 5250, 3750, ""}, {CodeRadius, 2250, 0, ""}, text(CodePieLabels, longLabels),
          text(CodeWedge, " 0, 2, 0, 4"), text(CodePiePlot, " 30 20 10 5 5 10 15 5"), {CodeLabelSize, 800, 0, ""}},
         settingsWith([](GraphSettings& s) { s.frame = 0, s.yGrid = 0, s.yLabels = 0; })},
        {"line plot with symbols and labels",
         {text(CodeSymbol, "*"), text(CodeLineLabels, "/89/90/91/92/"), text(CodeLinePlot, " 10, 30, 20, 25"),
          text(CodeSymbol, "o"), text(CodeLinePlot, " 5 15 10 40")},
         settingsWith([](GraphSettings& s) { s.xGrid = 1; })},
        {"grid, frame and margins",
         {{CodeBackground, 1, 0, ""}, text(CodeBarPlot, " 1 2")},
         settingsWith([](GraphSettings& s) {
             // Margins are in thousandths as well, so 1125 needs all three decimals: 1.125.
             s.frame = 0, s.yGrid = 1, s.xGrid = 1, s.leftMargin = 1500, s.rightMargin = 500, s.topMargin = 250,
             s.bottomMargin = 1125, s.yLabels = 3;
         })},
        {"portrait", {text(CodeBarPlot, " 1")}, settingsWith([](GraphSettings& s) { s.portrait = 1; })},
        {"notes in the three fonts and at a slant",
         {text(CodeFontName, " 1"), {CodeFontSize, 1500, 0, ""}, {CodeNote, 1000, 7000, "small"},
          text(CodeFontName, " 2"), {CodeCNote, 5250, 6500, "sans serif = centred"}, text(CodeFontName, " 3"),
          {CodeVNote, 500, 6000, "triplex"}, {CodeLNote, 10000, 500, "right"}, {CodeSlant, 45, 0, ""},
          {CodeSNote, 6000, 3500, "slanted @ 45"}, {CodeSlant, -30, 0, ""}, {CodeSNote, 2000, 2000, "down"}},
         {}},
        {"pen, boxes, circles, waits and delays",
         {{CodePenUp, 2500, 2000, ""}, {CodePenDown, 3500, 2000, ""}, {CodeBox, 3500, 2510, ""},
          {CodePenUp, -500, 0, ""}, {CodeCircle, 0, 0, ""}, {CodeWait, 1250, 0, ""}, {CodeDelay, 4, 0, ""}},
         {},
         400},
        {"a 200-character label list on continuation lines",
         {text(CodeBarLabels, std::string(" /") + std::string(60, 'x') + "/" + std::string(70, 'y') + " " +
                                  std::string(60, 'z') + "/"),
          text(CodeBarPlot, " 1 2 3")},
         {}},
        {"empty", {}, settingsWith([](GraphSettings& s) { s.minimum = -1.5, s.maximum = 1e6; })},
    };
}

TEST(PlotRoundTrip, EachGraphIsWrittenAsPlotCodeThatCompilesBackToIt) {
    for (const RoundTripCase& c : cases()) {
        SCOPED_TRACE(c.what);
        SlideRecord record;
        GraphBuilder builder(record);
        builder.begin({});
        // Replaces the whole block, its statementCount of 0 included, so it comes before the first
        // add.
        builder.settings() = c.settings;
        for (const PlotStatement& s : c.statements) ASSERT_TRUE(builder.add(s.code, s.x, s.y, s.text));
        // Compiling DELAY = 4 leaves a slide delay of 400, so the case with that statement passes
        // 400 here; otherwise the two records would differ in the header.
        builder.finish(c.slideDelay);
        Graph graph;
        ASSERT_TRUE(readGraph(record, graph));
        ASSERT_EQ(graph.statements, c.statements);

        std::vector<std::string> code = graphToPlotCode(record);
        for (const std::string& line : code) EXPECT_LE(line.size(), 100u) << line;
        testing::Compiled again = testing::compileLines(code);
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(again.graph, graph);
        std::string text;
        for (const std::string& line : code) text += line + "\n";
        // Stricter than comparing the graphs: the encoded bytes must agree, not only what is read
        // from them. The joined text just explains a failure.
        EXPECT_EQ(again.record.bytes, record.bytes) << text;
    }
}

TEST(PlotRoundTrip, TheTextOfASimpleGraphReadsAsWritten) {
    testing::Compiled r = testing::compileText(
        "MINMAX = 0 50\nRIGHTMARGIN = 0.5\nNOTE @ 4, 2.5 =Hello\nBARPLOT = 1, 2\nCIRCLE\nSLANT = 30\n"
        "RADIUS = 2.125\nPENUP @ 2.5 2");
    // The settings lines come first, also for settings the source left alone, such as LEFTMARGIN,
    // and long keywords are cut to ten letters, as RIGHTMARGI. BARPLOT= gets no blank from the
    // writer, since the stored text " 1, 2" brings its own.
    const std::vector<std::string> want = {
        "MINMAX = 0 50 ",  "LEFTMARGIN = 1",   "RIGHTMARGI = 0.5", "TOPMARGIN = 1",
        "BOTTOMMARG = 1",  "PORTRAIT = No",    "YGRID = Yes",      "XGRID = No",
        "FRAME = Yes",     "YLABELS = 6",      "NOTE @ 4 2.5 =Hello", "BARPLOT= 1, 2",
        "CIRCLE",          "SLANT = 30",       "RADIUS = 2.125",   "PENUP @ 2.5 2 ",
    };
    EXPECT_EQ(graphToPlotCode(r.record), want);
}

TEST(PlotRoundTrip, CodesOutsideTheTableAndSettingsStatementsAreNotWritten) {
    Graph g;
    // 0 and 44 lie just outside the codes 1 to 43. Frame and limits are written from the settings
    // block, so as statements they are passed over.
    g.statements = {{0, 1, 1, "x"}, {44, 1, 1, "y"}, {CodeFrame, 0, 0, ""}, {CodeMinMax, 3, 4, ""}, {CodeCircle, 0, 0, ""}};
    std::vector<std::string> code = graphToPlotCode(g);
    EXPECT_EQ(code.back(), "CIRCLE");
    EXPECT_EQ(code.size(), 10u);  // nine settings lines and the circle
    // A record that holds no graph gives no lines at all, not even the settings.
    EXPECT_TRUE(graphToPlotCode(SlideRecord{}).empty());
}

}  // namespace
}  // namespace qx::plotcode
