// The graph print menu: what each printer type does with a graph.
#include <string>

#include "device_fixture.h"
#include "devices/printer_setup.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
using PrintGraphMenuTest = DeviceTest;
using ui::Ascii::Enter;
namespace fs = std::filesystem;

TEST_F(PrintGraphMenuTest, LaserJetTwoGetsAdviceAndNoGraph) {
    outputChannel().printerType = LaserJet2;
    key('r');
    key(Enter);  // the advice
    key('r');
    key(Enter);
    key('q');
    EXPECT_FALSE(printGraphMenu(40, 10));
    EXPECT_TRUE(shown("Save graphs in HPGL and import to"));
    EXPECT_TRUE(shown("WordPerfect, Word5 or WinWord to print"));
    EXPECT_FALSE(channelOpen());
}

TEST_F(PrintGraphMenuTest, DotMatrixLeavesTheGraphForAScreenDumpAndAsksOnce) {
    OutputChannel& ch = outputChannel();
    ch.printerType = DotMatrix;
    key('r');
    key('n');  // no screen-dump driver: no graph
    EXPECT_FALSE(printGraphMenu(40, 10));
    EXPECT_FALSE(ch.screenDumpAsked);

    key('r');
    key('y');
    key(Enter);  // "To print a graph press [SHIFT]+[PRINTSCREEN]"
    key(Enter);  // landscape, pre-selected
    EXPECT_TRUE(printGraphMenu(40, 10));
    EXPECT_TRUE(shown("To print a graph press [SHIFT]+[PRINTSCREEN]"));
    EXPECT_EQ(ch.deviceKind, ScreenDumpKind);
    EXPECT_TRUE(ch.graphLandscape);
    EXPECT_FALSE(channelOpen());

    // Asked once a run: the next graph goes straight to the orientation.
    const std::size_t before = rec->screens.size();
    key('r');
    key('p');
    EXPECT_TRUE(printGraphMenu(40, 10));
    EXPECT_FALSE(ch.graphLandscape);
    for (std::size_t i = before; i < rec->screens.size(); ++i)
        EXPECT_EQ(rec->screens[i].find("Did you use Graphics.COM?"), std::string::npos);
}

TEST_F(PrintGraphMenuTest, GraphPrintersGetTheirChannelOpened) {
    OutputChannel& ch = outputChannel();
    const struct {
        int type, kind;
    } cases[] = {{PostScript, PostScriptKind}, {LaserJet34, LaserJetKind}, {PenPlotter, PlotterKind}};
    for (const auto& c : cases) {
        ch.printerType = c.type;
        key('r');
        EXPECT_TRUE(printGraphMenu(40, 10)) << c.type;
        EXPECT_EQ(ch.deviceKind, c.kind);
        EXPECT_TRUE(ch.printerOpen);
        closeOutput();
    }
    // The PostScript printer got its page start.
    EXPECT_EQ(slurp(dir / "lpt1.prn").rfind("%! Postscript BEGIN\r\n save\r\n", 0), 0u);
}

TEST_F(PrintGraphMenuTest, SetupAloneOpensNoPrinter) {
    OutputChannel& ch = outputChannel();
    key('u');
    key('p');      // PostScript
    key(Enter);    // LPT1
    key('q');
    EXPECT_FALSE(printGraphMenu(40, 10));
    EXPECT_EQ(ch.printerType, PostScript);
    EXPECT_FALSE(channelOpen());
    EXPECT_FALSE(fs::exists(dir / "lpt1.prn") && fs::file_size(dir / "lpt1.prn") > 0);
    // Print without a printer type asks for it first, then prints.
    ch.printerType = NoPrinter;
    key('r');
    key('p');
    key(Enter);
    EXPECT_TRUE(printGraphMenu(40, 10));
    EXPECT_EQ(ch.deviceKind, PostScriptKind);
    EXPECT_TRUE(ch.printerOpen);
}

}  // namespace
}  // namespace qx::devices
