// Every keyword with its arguments, defaults and limits, and the edge cases
// of the statement syntax.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/plot_keywords.h"

namespace qx::plotcode {
namespace {

using testing::compileText;
using testing::messageTexts;

// The two numbers in want are mostly thousandths of the written value, so 2.5 becomes 2500. SLANT,
// BACKGROUND and DELAY are held as rounded whole numbers instead.
struct StatementCase {
    const char* text;
    PlotStatement want;  // the one statement it compiles to
};

TEST(PlotKeywords, EachStatementKeywordCompilesWithItsArgumentsAndDefaults) {
    // A position that is not given is 1000, 1000, and a single missing second number is 1000 too.
    // Text is kept from right after the equals sign, so "= abc" keeps its leading blank while
    // trailing blanks are dropped. Halves round up: 44.5 gives 45. Values too large for a 16-bit
    // word are held at its ends, so 40 would be 40000 and becomes 32767, and -40 becomes -32768.
    const StatementCase cases[] = {
        {"NOTE @ 4.0, 2.5 =abc", {CodeNote, 4000, 2500, "abc"}},
        {"CNOTE @ 4.0, 3.5 =def", {CodeCNote, 4000, 3500, "def"}},
        {"VNOTE @ 1.0, 4.0 =ghi", {CodeVNote, 1000, 4000, "ghi"}},
        {"LNOTE @ 4.0, 2.0 =Jkl", {CodeLNote, 4000, 2000, "Jkl"}},
        {"SLANT = 45", {CodeSlant, 45, 0, ""}},
        {"SLANT = 44.5", {CodeSlant, 45, 0, ""}},
        {"SLANT", {CodeSlant, 1, 0, ""}},
        {"SNOTE @ 6.0, 3.5 =mno", {CodeSNote, 6000, 3500, "mno"}},
        {"LEGEND @ 3.0, 5.0 =pqr", {CodeLegend, 3000, 5000, "pqr"}},
        {"FONTNAME = 3", {CodeFontName, 1000, 1000, " 3"}},
        {"FONTNAME @ 2, 3 = 2", {CodeFontName, 2000, 3000, " 2"}},
        {"FONTSIZE = 1.5", {CodeFontSize, 1500, 0, ""}},
        {"FONTSIZE", {CodeFontSize, 1000, 0, ""}},
        {"COLOR = 1, 2, 3", {CodeColor, 1000, 1000, " 1, 2, 3"}},
        {"SHADE = 0, 1, 2", {CodeShade, 1000, 1000, " 0, 1, 2"}},
        {"WEDGE = 1, 2, 1", {CodeWedge, 1000, 1000, " 1, 2, 1"}},
        {"CENTER @ 5.0, 4.0", {CodeCenter, 5000, 4000, ""}},
        {"CENTER", {CodeCenter, 1000, 1000, ""}},
        {"RADIUS = 3.0", {CodeRadius, 3000, 0, ""}},
        {"PIELABELS = /abc/def/ghi/", {CodePieLabels, 1000, 1000, " /abc/def/ghi/"}},
        {"PIEPLOT = 10, 20, 30", {CodePiePlot, 1000, 1000, " 10, 20, 30"}},
        {"BARLABELS = /abc/def/", {CodeBarLabels, 1000, 1000, " /abc/def/"}},
        {"BARPLOT = 10, 20, 30", {CodeBarPlot, 1000, 1000, " 10, 20, 30"}},
        {"HBARPLOT = 30, 20, 10", {CodeHBarPlot, 1000, 1000, " 30, 20, 10"}},
        {"SYMBOL =+", {CodeSymbol, 1000, 1000, "+"}},
        {"LINELABELS = /89/90/91/", {CodeLineLabels, 1000, 1000, " /89/90/91/"}},
        {"LINEPLOT = 10, 30, 20", {CodeLinePlot, 1000, 1000, " 10, 30, 20"}},
        {"PENUP @ 2.5, 2.0", {CodePenUp, 2500, 2000, ""}},
        {"PENDOWN @ 3.5, 2.0", {CodePenDown, 3500, 2000, ""}},
        {"BOX @ 3.5, 2.5", {CodeBox, 3500, 2500, ""}},
        {"CIRCLE", {CodeCircle, 0, 0, ""}},
        {"CIRCLE = 5 @ 3", {CodeCircle, 0, 0, ""}},
        {"WAIT = 1.0", {CodeWait, 1000, 0, ""}},
        {"BACKGROUND = 2", {CodeBackground, 2, 0, ""}},
        {"AXISLABELS = /90/91/92/", {CodeAxisLabels, 1000, 1000, " /90/91/92/"}},
        {"LABELSIZE = 0.8", {CodeLabelSize, 800, 0, ""}},
        {"DELAY = 3.0", {CodeDelay, 3, 0, ""}},
        // The edge cases of the syntax.
        {"bar plot = 1", {CodeBarPlot, 1000, 1000, " 1"}},
        {"BarPlot=1", {CodeBarPlot, 1000, 1000, "1"}},
        {"PENUP = 2, 3", {CodePenUp, 2000, 3000, ""}},
        {"PENUP @ 2, 3", {CodePenUp, 2000, 3000, ""}},
        {"PENUP @ 2 3 = 7, 8", {CodePenUp, 2000, 3000, ""}},
        {"NOTE = abc", {CodeNote, 1000, 1000, " abc"}},
        {"NOTE @ 2, 2 =a=b@c   ", {CodeNote, 2000, 2000, "a=b@c"}},
        {"   NOTE @ 2 =x", {CodeNote, 2000, 1000, "x"}},
        {"NOTE @ $1 \"2\" =x", {CodeNote, 1000, 2000, "x"}},
        {"NOTE @ .5 2. =x", {CodeNote, 500, 2000, "x"}},
        // Page units are words: positions beyond them are held at the ends.
        {"PENUP @ 40, -40", {CodePenUp, 32767, -32768, ""}},
        {"SLANT = 1E30", {CodeSlant, 32767, 0, ""}},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.text);
        testing::Compiled r = compileText(c.text);
        // The graph is meaningful only once it has been read back, and the size is checked before
        // element 0 is used; both are assertions so that a failure stops here.
        ASSERT_TRUE(r.readBack);
        ASSERT_EQ(r.graph.statements.size(), 1u);
        EXPECT_EQ(r.graph.statements[0], c.want);
        // The streamed part is evaluated only when the expectation fails, so front is not called
        // while there are no messages.
        EXPECT_TRUE(r.messages.empty()) << messageTexts(r).front();
        EXPECT_EQ(r.graph.settings.statementCount, 1);
    }
}

// The change is applied to a default GraphSettings. An empty one therefore says that the statement
// leaves the settings equal to the defaults, as YLABELS = 6 does.
struct SettingCase {
    const char* text;
    std::function<void(GraphSettings&)> change;  // what it does to the defaults
};

TEST(PlotKeywords, EachSettingsKeywordSetsTheBlockAndRecordsNoStatement) {
    // Only the full word yes, in either case and with blanks around it, switches a flag on; Y or
    // no argument gives 0. The label count is rounded and held within 0 to 255, so 300 becomes 255
    // and -2 becomes 0. RightMarginXYZ is still accepted because only the first ten letters of a
    // name count.
    const SettingCase cases[] = {
        {"MINMAX = -5, 50.5", [](GraphSettings& s) { s.minimum = -5, s.maximum = 50.5; }},
        {"MINMAX = 5", [](GraphSettings& s) { s.minimum = 5, s.maximum = 1.0; }},
        {"MINMAX @ 2 3", [](GraphSettings& s) { s.minimum = 2, s.maximum = 3; }},
        {"YLABELS = 6", [](GraphSettings&) {}},
        {"YLABELS = 11.4", [](GraphSettings& s) { s.yLabels = 11; }},
        {"YLABELS = 300", [](GraphSettings& s) { s.yLabels = 255; }},
        {"YLABELS = -2", [](GraphSettings& s) { s.yLabels = 0; }},
        {"FRAME = NO", [](GraphSettings& s) { s.frame = 0; }},
        {"FRAME = yes", [](GraphSettings&) {}},
        {"FRAME = Y", [](GraphSettings& s) { s.frame = 0; }},
        {"FRAME", [](GraphSettings& s) { s.frame = 0; }},
        {"YGRID = NO", [](GraphSettings& s) { s.yGrid = 0; }},
        {"XGRID =  Yes  ", [](GraphSettings& s) { s.xGrid = 1; }},
        {"PORTRAIT = YES", [](GraphSettings& s) { s.portrait = 1; }},
        {"LEFTMARGIN = 1.5", [](GraphSettings& s) { s.leftMargin = 1500; }},
        {"RIGHTMARGIN = 0.5", [](GraphSettings& s) { s.rightMargin = 500; }},
        {"RightMarginXYZ = 2", [](GraphSettings& s) { s.rightMargin = 2000; }},
        {"TOPMARGIN = 0.5", [](GraphSettings& s) { s.topMargin = 500; }},
        {"BOTTOMMARGIN = 1.25", [](GraphSettings& s) { s.bottomMargin = 1250; }},
        {"BOTTOMMARG", [](GraphSettings&) {}},
        {"PLOTSCALE = 0.8", [](GraphSettings& s) { s.plotScale = 800; }},
        {"PLOTORIGIN @ 0.5, 0.25", [](GraphSettings& s) { s.originX = 500, s.originY = 250; }},
        {"PLOTORIGIN = 2", [](GraphSettings& s) { s.originX = 2000, s.originY = 1000; }},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.text);
        testing::Compiled r = compileText(c.text);
        ASSERT_TRUE(r.readBack);
        // Starting from the defaults also catches a keyword that changes a second setting by
        // mistake, since the whole block is compared.
        GraphSettings want;
        c.change(want);
        EXPECT_EQ(r.graph.settings, want);
        EXPECT_TRUE(r.graph.statements.empty());
        EXPECT_TRUE(r.messages.empty());
    }
}

TEST(PlotKeywords, TheTableHoldsFortyThreeKeywordsAtTheirCodes) {
    for (int code = 1; code <= kKeywordCount; ++code) {
        const PlotKeyword* k = keywordByCode(code);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->code, code);
        // Compares addresses: the lookup by name must lead back to the very same table entry, so
        // two keywords with one name would fail here.
        EXPECT_EQ(findKeyword(k->name), k);
        // Names are stored with at most ten characters, which is why RIGHTMARGIN and BOTTOMMARGIN
        // appear cut short below.
        EXPECT_LE(std::string(k->name).size(), 10u);
    }
    // Codes run from 1, so 0 lies just before the table and 44 just after it; both must give null
    // and not a neighbouring entry.
    EXPECT_EQ(keywordByCode(0), nullptr);
    EXPECT_EQ(keywordByCode(44), nullptr);
    EXPECT_STREQ(keywordByCode(CodeRightMargin)->name, "RIGHTMARGI");
    EXPECT_STREQ(keywordByCode(CodeBottomMargin)->name, "BOTTOMMARG");
    EXPECT_STREQ(keywordByCode(CodeHBarPlot)->description, "Data for horzontal bar");
    EXPECT_STREQ(keywordByCode(CodeLabelSize)->templateText, " = 0.8");
}

TEST(PlotKeywords, AGraphBeginsWithThePrinterSetupsDefaults) {
    GraphSetup portrait{true, 0.5, 0.75, true};
    testing::Compiled r = compileText("", portrait);
    ASSERT_TRUE(r.readBack);
    GraphSettings want;
    want.portrait = 1;
    want.plotScale = 750;
    want.originX = 500;
    want.originY = 750;
    // The text is empty, yet one statement is counted: the font size of 750 that this setup puts
    // first. The cases above pass no setup and get only the statement they wrote.
    want.statementCount = 1;
    EXPECT_EQ(r.graph.settings, want);
    ASSERT_EQ(r.graph.statements.size(), 1u);
    EXPECT_EQ(r.graph.statements[0], (PlotStatement{CodeFontSize, 750, 0, ""}));
    // With no DELAY in the text and none passed in, the graph's delay is 300.
    EXPECT_EQ(r.graph.delay, 300);
}

TEST(PlotKeywords, DelaySetsTheCurrentSlideDelayAndTheGraphsOwn) {
    testing::Compiled r = compileText("DELAY = 2.5");
    // The delay is kept in hundredths, so 2.5 gives 250, while the recorded statement holds the
    // rounded whole number 3.
    EXPECT_EQ(r.slideDelay, 250);
    EXPECT_EQ(r.graph.delay, 250);
    EXPECT_EQ(r.graph.statements[0], (PlotStatement{CodeDelay, 3, 0, ""}));
    // The text has no DELAY, so the 120 passed in becomes the graph's own delay.
    testing::Compiled kept = testing::compileLines({"NOTE=a"}, {}, 0, 120);
    EXPECT_EQ(kept.graph.delay, 120);
    testing::Compiled negative = compileText("DELAY = -1");
    EXPECT_EQ(negative.slideDelay, -100);
    // The current slide delay takes the negative value as written, but the graph's own does not
    // and has the 300 of a graph without a delay.
    EXPECT_EQ(negative.graph.delay, 300);
}

TEST(PlotKeywords, StatementsCommentsAndSemicolonsSplitAsWritten) {
    testing::Compiled r = compileText(
        "* a comment line\n"
        "   * an indented comment\n"
        "\n"
        "NOTE @ 1 2 =a; CNOTE @ 3 4 =b ;; * the rest is a comment; BOX @ 1 1\n"
        ";PENUP @ 1 1;   PENDOWN @ 2 2\n"
        "NOTE @ 1 1 =x*y;*\n");
    ASSERT_TRUE(r.readBack);
    // The empty statement between two semicolons leaves no trace. A star that begins a statement
    // makes the rest of its line a comment, so the BOX after a further semicolon is not compiled,
    // and the next line starts afresh. Inside a text, as in x*y, the star is an ordinary
    // character.
    std::vector<PlotStatement> want = {{CodeNote, 1000, 2000, "a"},    {CodeCNote, 3000, 4000, "b"},
                                       {CodePenUp, 1000, 1000, ""},    {CodePenDown, 2000, 2000, ""},
                                       {CodeNote, 1000, 1000, "x*y"}};
    EXPECT_EQ(r.graph.statements, want);
    EXPECT_TRUE(r.messages.empty());
}

}  // namespace
}  // namespace qx::plotcode
