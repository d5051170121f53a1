/*
 * Turns counted tables into bar and pie graphs with buildTableGraph and checks the plot statements
 * it leaves in the slide buffer. A test opens a survey with its cases, sets options or the
 * crosstab field in the shared analysis state, builds the graph and then parses the buffer back
 * with readGraph. The buffer holds the latest graph, so it has to be read before the next build.
 * Later tests go further down the path: they draw the graph and sample its pixels, run it from the
 * Analysis screen, and save it as EPS or PostScript for Ghostscript to check.
 */
#include "tables_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "devices/report_viewer.h"
#include "graph_output/graph_output.h"
#include "graphics/graphics.h"
#include "plotcode/graph_builder.h"
#include "plotcode/plot_keywords.h"
#include "support/ghostscript_check.h"
#include "tables/run_analysis.h"
#include "tables/table_graph.h"

namespace qx::tables::test {
namespace {

using analysis::RunKind;
using namespace plotcode;

// Three coded fields of 1000 cases whose largest shares are 37.5 %,
// 40 %, 40.4 % and 40.6 %, one field answered A by every case, a number
// field and a pet field.
constexpr char ShareSurvey[] =
    "S375 Share 37.5\nA = A\nB = B\nC = C\n"
    "S400 Share 40\nA = A\nB = B\nC = C\n"
    "S404 Share 40.4\nA = A\nB = B\nC = C\n"
    "S406 Share 40.6\nA = A\nB = B\nC = C\n"
    "ONE   One   answer  \nA = Only\nB = Never\n"
    "INCOME (N 6) Yearly income\n";

// The slash in Fish/Frog is deliberate, because a slash also separates the labels of a graph. No
// test answers H, so the horse stands for a code without cases.
constexpr char PetSurvey[] = "PET Favourite pet\nC = Cat\nD = Dog\nF = Fish/Frog\nH = Horse\n";

// Opens surveys made for known shares and reads the built graph back by statement code. The
// crosstab tests further down use another fixture and therefore read the slide buffer themselves.
class TableGraphTest : public TablesTest {
protected:
    // The survey is compiled before the cases are opened, because the rows name its fields.
    void open(const char* surveyText, const std::vector<CaseRow>& rows) {
        compile(surveyText);
        openCases(rows);
        beginScreen();
    }
    // Opens the share fields: case i answers A while i is below the
    // field's count of A, then B and C by halves (37.5: 375, 312, 313).
    void openShares() {
        const std::pair<const char*, int> shares[] = {{"S375", 375}, {"S400", 400}, {"S404", 404}, {"S406", 406}};
        std::vector<CaseRow> rows(1000);
        for (int i = 0; i < 1000; ++i) {
            // Integer division gives B the smaller half of what A leaves. For S404 that is 596 / 2
            // = 298 cases each for B and C, the shares 40.4, 29.8 and 29.8 that the bar layout
            // test expects.
            for (const auto& [name, a] : shares)
                rows[i].answers[name].assign(1, i < a ? 'A' : i < a + (1000 - a) / 2 ? 'B' : 'C');
            // B of this field is never answered, which makes it the graph with a single bar.
            rows[i].answers["ONE"].assign(1, 'A');
        }
        open(ShareSurvey, rows);
    }
    // The pets: one cat, one dog, two fish.
    void openPets(const std::vector<const char*>& answers) {
        std::vector<CaseRow> rows;
        for (const char* a : answers) {
            CaseRow r;
            r.answers["PET"] = a;
            rows.push_back(r);
        }
        open(PetSurvey, rows);
    }
    // Call it after buildTableGraph, as it parses whatever the slide buffer holds at that moment.
    // A failed read is recorded but does not stop the test.
    static Graph built() {
        Graph g;
        EXPECT_TRUE(readGraph(slideBuffer(), g));
        return g;
    }
    static std::vector<int> codes(const Graph& g) {
        std::vector<int> out;
        for (const PlotStatement& s : g.statements) out.push_back(s.code);
        return out;
    }
    static std::vector<std::string> texts(const Graph& g, int code) {
        std::vector<std::string> out;
        for (const PlotStatement& s : g.statements)
            if (s.code == code) out.push_back(s.text);
        return out;
    }
    // The pointer leads into the statements of g, so g must outlive it. It is null when no
    // statement has the code.
    static const PlotStatement* first(const Graph& g, int code) {
        for (const PlotStatement& s : g.statements)
            if (s.code == code) return &s;
        return nullptr;
    }
};

// Four cases split 1, 1 and 2, so the slices are 25, 25 and 50 percent.
TEST_F(TableGraphTest, PieOfOneOneTwoLabelsItsSlicesTwentyFiveTwentyFiveFifty) {
    openPets({"C", "D", "F", "F"});
    ASSERT_EQ(buildTableGraph(RunKind::Pie, fieldNo("PET")), GraphOutcome::Built);
    EXPECT_EQ(analysis::analysisWorkspace().lastRunKind, RunKind::Pie);
    const Graph g = built();
    // The order is checked first because the lines below pick statements by index: 0 is the title,
    // 1 the centre, 2 the radius, and 5 and 8 are the two label sizes.
    EXPECT_EQ(codes(g), (std::vector<int>{CodeNote, CodeCenter, CodeRadius, CodeColor, CodeShade, CodeLabelSize,
                                          CodePieLabels, CodePiePlot, CodeLabelSize}));
    EXPECT_EQ(g.statements[0].text, "Favourite pet");
    EXPECT_EQ(g.statements[0].x, 500);
    EXPECT_EQ(g.statements[0].y, 6800);
    // Positions are in thousandths of an inch, so the pie is centred at 5.0 by 3.0 inches with a
    // radius of 2.
    EXPECT_EQ(g.statements[1].x, 5000);
    EXPECT_EQ(g.statements[1].y, 3000);
    EXPECT_EQ(g.statements[2].x, 2000);
    // The horse has no case and no slice; "/" in a label is a space.
    EXPECT_EQ(texts(g, CodePieLabels), (std::vector<std::string>{"/Cat 25%/Dog 25%/Fish Frog 50%/"}));
    // The pie is plotted from the counts; percentages appear only in its labels.
    EXPECT_EQ(texts(g, CodePiePlot), (std::vector<std::string>{"1 1 2 "}));
    EXPECT_EQ(texts(g, CodeColor), (std::vector<std::string>{"1 2 3 "}));
    EXPECT_EQ(texts(g, CodeShade), (std::vector<std::string>{"1 2 3 "}));
    // The labels are set at 800, and the last statement sets the size to 1000 once the pie is
    // plotted.
    EXPECT_EQ(g.statements[5].x, 800);
    EXPECT_EQ(g.statements[8].x, 1000);
}

// Six cases split 1, 2 and 3: 16.67 becomes 17, 33.33 becomes 33, and 50 is written without
// decimals.
TEST_F(TableGraphTest, PercentDecimalsRoundTheLabelsAndKeepWholeNumbersWhole) {
    openPets({"C", "D", "D", "F", "F", "F"});
    analysis::analysisOptions().percentDecimals = 0;
    ASSERT_EQ(buildTableGraph(RunKind::Pie, fieldNo("PET")), GraphOutcome::Built);
    EXPECT_EQ(texts(built(), CodePieLabels), (std::vector<std::string>{"/Cat 17%/Dog 33%/Fish Frog 50%/"}));
}

TEST_F(TableGraphTest, ValueAxisRisesInTensFromTheRoundedLargestShare) {
    openShares();
    const struct {
        const char* field;
        double maximum;
        int labels;
    } cases[] = {{"S375", 40, 5}, {"S400", 40, 5}, {"S404", 40, 5}, {"S406", 50, 6}};
    for (const auto& c : cases) {
        ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo(c.field)), GraphOutcome::Built) << c.field;
        const Graph g = built();
        EXPECT_EQ(g.settings.minimum, 0) << c.field;
        EXPECT_EQ(g.settings.maximum, c.maximum) << c.field;
        EXPECT_EQ(g.settings.yLabels, c.labels) << c.field;
    }
    EXPECT_EQ(analysis::analysisWorkspace().lastRunKind, RunKind::Bar);
}

// The later checks go by statement index, so the full order of codes is compared first. The three
// notes at 4 to 6 are the names under the bars, one for each code.
TEST_F(TableGraphTest, BarGraphLaysOutItsBarsLabelsAndGaps) {
    openShares();
    ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo("S404")), GraphOutcome::Built);
    const Graph g = built();
    EXPECT_EQ(codes(g), (std::vector<int>{CodeNote, CodeNote, CodeWedge, CodeSlant, CodeSNote, CodeSNote, CodeSNote,
                                          CodeColor, CodeShade, CodeLabelSize, CodeBarLabels, CodeBarPlot,
                                          CodeLabelSize}));
    EXPECT_EQ(g.statements[1].text, "%");
    EXPECT_EQ(g.statements[1].x, 600);
    EXPECT_EQ(g.statements[1].y, 6000);
    EXPECT_EQ(g.statements[2].text, "1 1 1 ");
    EXPECT_EQ(g.statements[3].x, -45);
    // w = (10.5 - 1 - 4) / 3 inches.
    EXPECT_EQ(g.statements[4].x, 1917);
    // Each name sits under the middle of its bar: the left margin of 1 inch plus w / 2 gives
    // 1.917, and adding w = 1.833 each time gives 3.750 and 5.583. Their height of 1.8 inches is
    // just below the axis, which lies at the bottom margin of 2.
    EXPECT_EQ(g.statements[5].x, 3750);
    EXPECT_EQ(g.statements[6].x, 5583);
    EXPECT_EQ(g.statements[6].y, 1800);
    EXPECT_EQ(g.statements[6].text, "C");
    // In this list a blank stands before each value, and a last blank entry follows the final
    // slash. The bars themselves are plotted as percentages, not as counts.
    EXPECT_EQ(texts(g, CodeBarLabels), (std::vector<std::string>{"/ 40.4/ 29.8/ 29.8/ "}));
    EXPECT_EQ(texts(g, CodeBarPlot), (std::vector<std::string>{"40.4 29.8 29.8 "}));
    EXPECT_EQ(g.statements[9].x, 700);
    // The margins leave 10.5 - 1 - 4 = 5.5 inches for the width of the bars, and there is one slot
    // for each bar.
    EXPECT_EQ(g.settings.leftMargin, 1000);
    EXPECT_EQ(g.settings.rightMargin, 4000);
    EXPECT_EQ(g.settings.bottomMargin, 2000);
    EXPECT_EQ(g.settings.topMargin, 2000);
    EXPECT_EQ(g.settings.barSlots, 3);
}

// The shares of S375 are 37.5, 31.2 and 31.3, so the running sum is 37.5, 68.7 and 100. The line
// starts with an extra 0 and has four points for three bars. The axis goes to 100 whatever the
// largest bar is, with 11 labels from 0 in tens.
TEST_F(TableGraphTest, CumulativePercentSpansTheAxisToAHundredAndDrawsTheRunningSumFromZero) {
    openShares();
    analysis::analysisOptions().cumulativePercent = true;
    ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo("S375")), GraphOutcome::Built);
    const Graph g = built();
    EXPECT_EQ(g.settings.maximum, 100);
    EXPECT_EQ(g.settings.yLabels, 11);
    // The plain bar graph writes a wedge list of "1 1 1 "; with the cumulative line there is none.
    EXPECT_EQ(first(g, CodeWedge), nullptr);
    EXPECT_EQ(texts(g, CodeSymbol), (std::vector<std::string>{"+"}));
    EXPECT_EQ(texts(g, CodeLinePlot), (std::vector<std::string>{"0 37.5 68.7 100 "}));
    const std::vector<int> c = codes(g);
    // The line comes after the bars, with its symbol and colour directly before it. That makes the
    // colour the last statement but one, which is read below.
    EXPECT_EQ(std::vector<int>(c.end() - 3, c.end()), (std::vector<int>{CodeSymbol, CodeColor, CodeLinePlot}));
    EXPECT_EQ(g.statements[g.statements.size() - 2].text, "1");
}

// The lists hold two entries although there is one bar, and two blanks stand between them. The
// comparison is exact, so the blanks count.
TEST_F(TableGraphTest, SingleBarGetsColourAndShadeListsOfTwoEntries) {
    openShares();
    ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo("ONE")), GraphOutcome::Built);
    const Graph g = built();
    EXPECT_EQ(texts(g, CodeColor), (std::vector<std::string>{"1  1"}));
    EXPECT_EQ(texts(g, CodeShade), (std::vector<std::string>{"1  1"}));
    EXPECT_EQ(texts(g, CodeBarPlot), (std::vector<std::string>{"100 "}));
    // Runs of spaces in the question text are one.
    EXPECT_EQ(g.statements[0].text, "One answer");
}

// Sixteen codes with long labels, one case each.
constexpr char ManySurvey[] =
    "MANY Many answers\n"
    "A = Answer_number_01_of_many\nB = Answer_number_02_of_many\nC = Answer_number_03_of_many\n"
    "D = Answer_number_04_of_many\nE = Answer_number_05_of_many\nF = Answer_number_06_of_many\n"
    "G = Answer_number_07_of_many\nH = Answer_number_08_of_many\nI = Answer_number_09_of_many\n"
    "J = Answer_number_10_of_many\nK = Answer_number_11_of_many\nL = Answer_number_12_of_many\n"
    "M = Answer_number_13_of_many\nN = Answer_number_14_of_many\nO = Answer_number_15_of_many\n"
    "P = Answer_number_16_of_many\n";

// Sixteen equal slices are 100 / 16 = 6.25 percent each. There are 15 colours, so the sixteenth
// slice takes colour 1 again, and its shade of 17 keeps it apart from the first slice.
TEST_F(TableGraphTest, SixteenSlicesWrapTheColourAndSplitTheLabelsPastTwoHundredFortyCharacters) {
    std::vector<CaseRow> rows;
    for (char c = 'A'; c <= 'P'; ++c) {
        CaseRow r;
        r.answers["MANY"] = std::string(1, c);
        rows.push_back(r);
    }
    open(ManySurvey, rows);
    ASSERT_EQ(buildTableGraph(RunKind::Pie, fieldNo("MANY")), GraphOutcome::Built);
    const Graph g = built();
    EXPECT_EQ(texts(g, CodeColor), (std::vector<std::string>{"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 1 "}));
    EXPECT_EQ(texts(g, CodeShade), (std::vector<std::string>{"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 17 "}));
    const std::vector<std::string> labels = texts(g, CodePieLabels);
    // Both lists are indexed below, so a wrong number of them has to end the test here.
    ASSERT_EQ(labels.size(), 2u);
    // Each label is "Answer number NN of 6.25%/" (underscores shown as
    // blanks, the blank the cut left dropped), 26 characters: a tenth would
    // take the first list to 261.
    EXPECT_EQ(labels[0].size(), 1u + 9 * 26);
    EXPECT_EQ(labels[0].substr(0, 27), "/Answer number 01 of 6.25%/");
    EXPECT_EQ(labels[1].substr(0, 27), "/Answer number 10 of 6.25%/");
    // The first list took nine labels, which leaves seven for the second. It opens with a slash of
    // its own: 1 + 7 x 26 = 183 characters.
    EXPECT_EQ(labels[1].size(), 1u + 7 * 26);
}

// A refused field must not become the run that Enter repeats, so the last run kind is still Table.
TEST_F(TableGraphTest, NumberFieldIsNotValidAndLeavesTheLastRunKind) {
    openShares();
    EXPECT_EQ(buildTableGraph(RunKind::Bar, fieldNo("INCOME")), GraphOutcome::NotValid);
    EXPECT_EQ(analysis::analysisWorkspace().lastRunKind, RunKind::Table);
}

// With no cases at all no code has a count. The test only asks that no graph is built and leaves
// open which other outcome is returned.
TEST_F(TableGraphTest, FieldWithoutCasesDrawsNothing) {
    openPets({});
    EXPECT_NE(buildTableGraph(RunKind::Pie, fieldNo("PET")), GraphOutcome::Built);
}

using CrosstabGraphTest = RegionTablesTest;

// The crosstab field SEX gives the bars, and the run field REGION gives the layers and the legend.
// Each plot list is one region across both sexes: North has 10 men and 20 women, South 30 and 40.
// The axis follows the height of the whole stack, not the largest cell: 20 + 40 = 60, which takes
// 7 labels.
TEST_F(CrosstabGraphTest, StackedBarsOfTheRowCategoriesWithALegendPerColumnCategory) {
    analysis::analysisWorkspace().crosstabField = fieldNo("SEX");
    ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo("REGION")), GraphOutcome::Built);
    Graph g;
    ASSERT_TRUE(readGraph(slideBuffer(), g));
    // Bars are the sexes (40 men, 60 women), stacked by region.
    std::vector<std::string> bars, legends;
    std::vector<int> legendY;
    for (const PlotStatement& s : g.statements) {
        if (s.code == CodeBarPlot) bars.push_back(s.text);
        if (s.code == CodeLegend) {
            legends.push_back(s.text);
            legendY.push_back(s.y);
        }
    }
    EXPECT_EQ(g.statements[0].text, "Region of the visitor");
    EXPECT_EQ(bars, (std::vector<std::string>{"10 20 ", "30 40 "}));
    EXPECT_EQ(legends, (std::vector<std::string>{"North", "South"}));
    // The legend entries go downwards, half an inch apart.
    EXPECT_EQ(legendY, (std::vector<int>{6000, 5500}));
    EXPECT_EQ(g.settings.maximum, 60);
    EXPECT_EQ(g.settings.yLabels, 7);
    // The note is looked up by its position on the page, not by its index. The flag stays false if
    // no note stands there or if its text differs, including the nine leading blanks.
    bool columnNote = false;
    for (const PlotStatement& s : g.statements)
        if (s.code == CodeNote && s.x == 3000 && s.y == 6400)
            columnNote = s.text == std::string(9, ' ') + "Region of the visitor";
    EXPECT_TRUE(columnNote);
}

// Across, a number field is refused; down the side it has no codes to
// make bars of, and nothing is drawn.
TEST_F(CrosstabGraphTest, NumberCrosstabFieldGivesNoGraph) {
    analysis::analysisWorkspace().crosstabField = fieldNo("INCOME");
    analysis::analysisOptions().crosstabIsColumn = true;
    EXPECT_EQ(buildTableGraph(RunKind::Bar, fieldNo("REGION")), GraphOutcome::ColumnNotValid);
    analysis::analysisOptions().crosstabIsColumn = false;
    EXPECT_EQ(buildTableGraph(RunKind::Bar, fieldNo("REGION")), GraphOutcome::NoCases);
}

// B and P of the Analysis screen draw the graph and make Enter repeat it;
// a field or column side that cannot be drawn is told.
TEST_F(CrosstabGraphTest, BarAndPieRunsDrawTheGraphOrSayWhyNot) {
    runAnalysis(RunKind::Bar, fieldNo("SEX"));
    EXPECT_EQ(analysis::analysisWorkspace().lastRunKind, RunKind::Bar);
    Graph g;
    ASSERT_TRUE(readGraph(slideBuffer(), g));
    EXPECT_EQ(g.statements[0].text, "Sex of the visitor");
    runAnalysis(RunKind::Pie, fieldNo("REGION"));
    EXPECT_EQ(analysis::analysisWorkspace().lastRunKind, RunKind::Pie);

    // The message waits for a key, so the blank has to be queued before the run that shows it.
    key(' ');
    runAnalysis(RunKind::Pie, fieldNo("INCOME"));
    EXPECT_TRUE(shown("Not valid for graph"));
    // The same message is expected from the next run, so the screens recorded so far are dropped;
    // otherwise the earlier one would satisfy the check.
    rec->screens.clear();
    analysis::analysisWorkspace().crosstabField = fieldNo("INCOME");
    analysis::analysisOptions().crosstabIsColumn = true;
    key(' ');
    runAnalysis(RunKind::Bar, fieldNo("REGION"));
    EXPECT_TRUE(shown("Column"));
    EXPECT_TRUE(shown("Not valid for graph"));
}

// The drawn graph: a solid bar of colour 1, and a pie's first slice.
TEST_F(CrosstabGraphTest, DrawnBarAndPieShowTheirColours) {
    // With two bars each slot is 5.5 / 2 = 2.75 inches wide, so the first bar is centred at 1 +
    // 1.375 = 2.375 inches.
    ASSERT_EQ(buildTableGraph(RunKind::Bar, fieldNo("REGION")), GraphOutcome::Built);
    graphics::Graphics g;
    renderTableGraph(g);
    // The first bar (30 % of an axis to 30) is centred at x 2.375 inches,
    // its middle at y 2.0 + 1.75 inches.
    const auto px = [&](double inches) { return static_cast<int>(std::lround(inches * 1000 * g.maxX() / 10500)); };
    // Page inches count upwards from the bottom but pixel rows downwards from the top, so the
    // height is subtracted from maxY().
    const auto py = [&](double inches) {
        return g.maxY() - static_cast<int>(std::lround(inches * 1000 * g.maxY() / 7500));
    };
    // The bars stand on the axis at 2.0 inches, so 2.5 is inside the first one. The plot area ends
    // at 7.5 - 2 = 5.5 inches, so 5.6 is above it and must be background.
    EXPECT_EQ(g.getPixel(px(2.375), py(2.5)), 1);
    EXPECT_EQ(g.getPixel(px(2.375), py(5.6)), 0);

    ASSERT_EQ(buildTableGraph(RunKind::Pie, fieldNo("REGION")), GraphOutcome::Built);
    renderTableGraph(g);
    // Around the centre, the solid colour-1 slice holds 30 % of the turn.
    int ones = 0;
    // Takes one sample per degree on a circle of 60 pixels around the centre. A slice of 30
    // percent should cover 0.3 x 360 = 108 of them, and the tolerance of 6 leaves room for samples
    // that land on its edges.
    for (int a = 0; a < 360; ++a) {
        const double t = a * std::numbers::pi / 180;
        const int x = px(5.0) + static_cast<int>(std::lround(60 * std::cos(t)));
        const int y = py(3.0) - static_cast<int>(std::lround(60 * std::sin(t)));
        if (g.getPixel(x, y) == 1) ++ones;
    }
    EXPECT_NEAR(ones, 108, 6);
}

}  // namespace
}  // namespace qx::tables::test

namespace qx::tables::test {
namespace {

using analysis::RunKind;

// The graphs of tables as the save menu writes them: EPS files keep every
// mark inside their bounding box, PostScript pages run.
TEST_F(CrosstabGraphTest, SavedGraphsRenderInGhostscript) {
    // Without Ghostscript the test is reported as skipped, not as failed.
    if (!qx::test::haveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    struct Case {
        const char* what;
        RunKind kind;
        bool crosstab;
        char item;
        const char* file;
    } cases[] = {
        {"bars", RunKind::Bar, false, 'e', "test.EPS"},
        {"stacked bars with a legend", RunKind::Bar, true, 'g', "test.PS"},
        {"pie", RunKind::Pie, false, 'e', "test.EPS"},
    };
    for (const Case& c : cases) {
        // The crosstab field lives in the shared workspace, so it is set back to 0 for the plain
        // graphs; the pie would otherwise follow the SEX setting of the stacked bars.
        analysis::analysisWorkspace().crosstabField = c.crosstab ? fieldNo("SEX") : 0;
        ASSERT_EQ(buildTableGraph(c.kind, fieldNo("REGION")), GraphOutcome::Built) << c.what;
        // The save menu reads its keys from the queue: the letter of the file format, then Enter
        // for the offered name. A file already there adds a question, as when the pie is saved
        // under the name the bars used, and that needs one more key.
        key(static_cast<std::uint8_t>(c.item));
        key(ui::Ascii::Enter);
        if (std::filesystem::exists(c.file)) key('r');  // "File present": Replace
        const plotdraw::PlotDestination d = graph_output::graphSaveMenu();
        ASSERT_NE(d, plotdraw::PlotDestination::None) << c.what;
        graphics::Graphics g;
        ASSERT_TRUE(graph_output::drawGraphTo(d, g)) << c.what;
        // Only EPS files have a bounding box to hold the marks against; the PostScript file is
        // just run through Ghostscript.
        if (d == plotdraw::PlotDestination::EpsFile)
            qx::test::expectMarksInsideEpsBox(c.file);
        else
            qx::test::ghostscript(c.file, "nullpage");
    }
}

}  // namespace
}  // namespace qx::tables::test

namespace qx::tables::test {
namespace {

TEST_F(CrosstabGraphTest, AGraphDrawnEndsTheReportShownForThePageSetup) {
    // Set by hand, as if a report had been shown since the last graph. The check comes after
    // drawGraphTo, so it covers building and drawing together and not the build alone.
    devices::reportShownSinceGraph() = true;
    ASSERT_EQ(buildTableGraph(analysis::RunKind::Pie, fieldNo("REGION")), GraphOutcome::Built);
    graphics::Graphics g;
    ASSERT_TRUE(graph_output::drawGraphTo(plotdraw::PlotDestination::Screen, g));
    EXPECT_FALSE(devices::reportShownSinceGraph());
}

}  // namespace
}  // namespace qx::tables::test
