// Graphs saved from the graph save menu: the files whole, byte for byte
// around the graph's own lines, and each read by a PostScript interpreter
// or an HPGL converter where one is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "devices/device_fixture.h"
#include "graph_output/graph_output.h"
#include "plotcode/plot_test_util.h"
#include "plotdraw/render_graph.h"
#include "support/ghostscript_check.h"

namespace qx::graph_output {
namespace {

using devices::testing::DeviceTest;
using qx::test::ghostscript;
using qx::test::haveProgram;
using plotdraw::PlotDestination;
namespace fs = std::filesystem;

constexpr std::uint8_t Enter = 13, Esc = 27;

// Every primitive, every note code, hatched boxes and slices.
constexpr const char* kEveryPrimitive =
    "NOTE @ 1, 7 =Title (with) \\ brackets\nCNOTE @ 5, 6.8 =Centred\nLNOTE @ 2, 6 =Left\nVNOTE @ 0.3, 5 =VERT\n"
    "SLANT = 30\nSNOTE @ 6, 6 =Slanted\nCOLOR = 2, 3, 4\nSHADE = 2, 4, 9\nAXISLABELS = /a/b/c/\n"
    "BARLABELS = /30/60/90/\nBARPLOT = 30, 60, 90\nSHADE = 1, 5, 7, 10\nCOLOR = 5, 6, 7, 8\nWEDGE = 2\n"
    "CENTER @ 8, 3\nRADIUS = 1\nPIELABELS = /p/q/r/s/\nPIEPLOT = 1, 2, 3, 4\nCIRCLE\nSHADE = 2\nSYMBOL = *\n"
    "LINEPLOT = 10, 50, 20\nSHADE = 3\nPENUP @ 4, 1.2\nBOX @ 5, 1.6\nLEGEND @ 8, 6 =Legend";

class GraphFilesTest : public DeviceTest {
protected:
    void TearDown() override {
        resetGraphSaveState();
        DeviceTest::TearDown();
    }
    // Chooses the menu item by its hot key and takes the offered file name.
    PlotDestination save(char item) {
        key(static_cast<std::uint8_t>(item));
        key(Enter);
        return graphSaveMenu();
    }
    void draw(PlotDestination d, const std::string& code) {
        plotcode::testing::Compiled c = plotcode::testing::compileText(code);
        ASSERT_TRUE(c.readBack);
        graphics::Graphics g;
        plotdraw::RenderOptions options;
        options.output = vectorOutputTo(d);
        plotdraw::renderGraph(c.graph, g, options);
        endGraphOutput();
    }
};

TEST_F(GraphFilesTest, GenericPostScriptIsAPageProgram) {
    ASSERT_EQ(save('g'), PlotDestination::PostScript);
    draw(PlotDestination::PostScript, "PENUP @ 1, 1\nPENDOWN @ 2, 1");
    EXPECT_EQ(slurp(dir / "test.PS"),
              "%! Postscript BEGIN\r\n save\r\n /Courier findfont 12 scalefont setfont\r\n"
              "0 0 translate  % origin\r\n1 1 scale   % plot scale \r\n"
              " /Times-Roman findfont 24  scalefont setfont \r\n72 72 moveto\r\n144 72 lineto\r\n"
              " stroke \r\n restore  showpage\r\n");
    EXPECT_EQ(devices::outputChannel().deviceKind, static_cast<int>(PlotDestination::Screen));
    EXPECT_FALSE(devices::channelOpen());
}

TEST_F(GraphFilesTest, EpsFileHasItsHeaderAndTrailer) {
    ASSERT_EQ(save('e'), PlotDestination::EpsFile);
    draw(PlotDestination::EpsFile, "PENUP @ 1, 1\nPENDOWN @ 2, 1");
    EXPECT_EQ(slurp(dir / "test.EPS"),
              "%!PS-Adobe-2.0 EPSF-1.2\r\n%%Creator: Kelvane QUORIX\r\n%%BoundingBox: 0 0 792 612\r\n"
              "%%EndComments\r\nsave\r\n /Times-Roman findfont 24  scalefont setfont \r\n72 72 moveto\r\n"
              "144 72 lineto\r\n stroke \r\n restore \r\n");
}

TEST_F(GraphFilesTest, HpglFileIsTheGraphAlone) {
    ASSERT_EQ(save('h'), PlotDestination::HpglFile);
    draw(PlotDestination::HpglFile, "PENUP @ 1, 1\nPENDOWN @ 2, 1");
    EXPECT_EQ(slurp(dir / "test.HPG"), ";IN;SP1\r\n;SI 0.30, 0.39\r\n\r\n;SP1 \r\n;PU 1000 1000 \r\n;PD 2000 1000 \r\n");
}

TEST_F(GraphFilesTest, TheMenuRemembersItsItemAndTheNames) {
    ASSERT_EQ(save('e'), PlotDestination::EpsFile);
    draw(PlotDestination::EpsFile, "CIRCLE");
    // Enter takes the item chosen last; the name offered is the one used last.
    key(Enter);
    key(Enter);
    key('r');  // "File present": Replace
    EXPECT_EQ(graphSaveMenu(), PlotDestination::EpsFile);
    endGraphOutput();
    EXPECT_TRUE(shown("test.EPS"));
    // PostScript and EPS files share their name: the generic one keeps the base.
    EXPECT_EQ(graphSaveState().postScriptName, "test.EPS");
    EXPECT_EQ(save('g'), PlotDestination::PostScript);
    endGraphOutput();
    EXPECT_EQ(graphSaveState().postScriptName, "test.PS");
    EXPECT_EQ(graphSaveState().hpglName, "test.HPG");
}

TEST_F(GraphFilesTest, NothingIsWrittenWithoutADestination) {
    // No file name (Esc clears it), Quit, Esc in the menu, and the slide advice.
    key('g');
    key(Esc);
    key(Enter);
    EXPECT_EQ(graphSaveMenu(), PlotDestination::None);
    key('q');
    EXPECT_EQ(graphSaveMenu(), PlotDestination::None);
    key(Esc);
    EXPECT_EQ(graphSaveMenu(), PlotDestination::None);
    key('l');
    key(Enter);
    EXPECT_EQ(graphSaveMenu(), PlotDestination::None);
    EXPECT_TRUE(shown("To save as a slide press CTL+L"));
    EXPECT_FALSE(fs::exists(dir / "test.PS"));
    EXPECT_FALSE(devices::channelOpen());
}

TEST_F(GraphFilesTest, PostScriptFilesRenderInGhostscript) {
    if (!haveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    // Portrait and landscape pages (the printer setup turns the page).
    for (int orientation : {1, 2}) {
        devices::outputChannel().orientation = orientation;
        key('g');
        key(Enter);
        if (orientation == 2) key('r');  // replace the file of the pass before
        ASSERT_EQ(graphSaveMenu(), PlotDestination::PostScript);
        draw(PlotDestination::PostScript, kEveryPrimitive);
        EXPECT_EQ(slurp(dir / "test.PS").find(" 612 0 translate 90 rotate") != std::string::npos, orientation == 2);
        ghostscript(dir / "test.PS", "nullpage");
    }
    // An EPS keeps every mark inside its bounding box.
    ASSERT_EQ(save('e'), PlotDestination::EpsFile);
    draw(PlotDestination::EpsFile, kEveryPrimitive);
    qx::test::expectMarksInsideEpsBox(dir / "test.EPS");
}

TEST_F(GraphFilesTest, HpglConvertsWithoutUnknownCommands) {
    if (!haveProgram("hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    auto convert = [this](const fs::path& file) {
        const fs::path log = dir / "hp2xx.log", svg = dir / "out.svg";
        const std::string cmd =
            "hp2xx -m svg -f '" + svg.string() + "' '" + file.string() + "' >'" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << file;
        const std::string said = slurp(log);
        EXPECT_NE(said.find("HPGL command(s) ignored: 0"), std::string::npos) << file << said;
        EXPECT_NE(said.find("Unexpected event(s):  0"), std::string::npos) << file << said;
        EXPECT_GT(fs::file_size(svg), 1000u) << file;
        fs::remove(svg);
    };
    ASSERT_EQ(save('h'), PlotDestination::HpglFile);
    draw(PlotDestination::HpglFile, kEveryPrimitive);
    convert(dir / "test.HPG");
    // The pen plotter's commands (fill types, wedges, circles, the turned
    // page), on LPT1 mapped to a file.
    devices::outputChannel().printerType = devices::PenPlotter;
    std::string name = "test.TXT";
    bool confirmed = false;
    ASSERT_TRUE(devices::chooseOutput(3, ".TXT", name, confirmed));
    draw(PlotDestination::PenPlotter, std::string("PORTRAIT = YES\nPLOTSCALE = 0.75\n") + kEveryPrimitive);
    const std::string plotted = slurp(dir / "lpt1.prn");
    for (const char* command : {";RO90", ";FT", ";RA", ";EW", ";WG", ";CI ", ";SP0;IN"})
        EXPECT_NE(plotted.find(command), std::string::npos) << command;
    convert(dir / "lpt1.prn");
}

}  // namespace
}  // namespace qx::graph_output
