// Sending a graph to the printer: what each printer type can take.
#include <string>
#include <vector>

#include "devices/output_channel.h"
#include "devices/printer_setup.h"
#include "ui/dialogs.h"
#include "ui/menus.h"

namespace qx::devices {

namespace {

enum Item { Print = 1, Setup = 2, Page = 3 };
constexpr int PrintGraphTopic = 85;
constexpr int PrinterChoice = 3;  // chooseOutput's "p@Rint", taken without its menu

// For a dot-matrix printer the graph stays on the screen for the user's
// screen dump. False when the user says no such dump was set up.
bool screenDump(OutputChannel& ch) {
    if (!ch.screenDumpAsked) {
        if (ui::choiceBox("@Yes", "@No", "", 2, 2, "Did you use Graphics.COM?", "") != 1) return false;
        ui::messageBox("To print a graph press [SHIFT]+[PRINTSCREEN]", "after a graph is displayed");
    }
    ch.deviceKind = ScreenDumpKind;
    ch.screenDumpAsked = true;
    const int o = ui::choiceBox("@Portrait", "@Landscape", "", 2, 2, "Print paper orientation?", "");
    if (o != 0) ch.graphLandscape = o == 2;
    return true;
}

}  // namespace

bool printGraphMenu(int col, int row) {
    OutputChannel& ch = outputChannel();
    closeOutput();
    for (;;) {
        ui::buildMenu({"p@Rint", "printer set@Up", "printer pa@Ge", "@Quit"});
        ui::setHelpTopics(std::vector<int>(4, PrintGraphTopic));
        const int r = ui::pullDownMenu(col, row, 1, ui::ChooseOne, true);
        if (r < Print || r > Page) return false;
        if (r == Page) {
            pageSetup();
            continue;
        }
        if (r == Setup || ch.printerType == NoPrinter) choosePrinterType();
        ch.deviceKind = PlainFile;
        switch (ch.printerType) {
            case NoPrinter: return false;
            case DotMatrix:
                if (!screenDump(ch)) return false;
                break;
            case LaserJet2:
                // No screen-dump driver for it here: the graph goes through a word processor.
                ui::messageBox("Save graphs in HPGL and import to", "WordPerfect, Word5 or WinWord to print");
                continue;
            default: {
                // PostScript, LaserJet III/IV and plotter: the channel's device
                // kind is the graph's destination. The printer is opened only
                // for a graph to print, so a setup alone sends it no empty job.
                if (r != Print) break;
                std::string name = "test.TXT";
                bool confirmed = false;
                if (!chooseOutput(PrinterChoice, ".TXT", name, confirmed)) return false;
                break;
            }
        }
        if (r == Print) return true;
    }
}

}  // namespace qx::devices
