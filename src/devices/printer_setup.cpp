/*
 * Menus that set the printer type, port, baud rate and page layout, storing the answers straight
 * in the shared output channel. Choosing a printer type leads on to the port, and a serial port
 * leads on to its baud rate. Page settings are only stored here: startOutput turns them into line
 * counts and positions, so a change takes effect when output is next started.
 */
#include "devices/printer_setup.h"

#include <cstdint>

#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "platform/serial_port.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/menus.h"

namespace qx::devices {

void choosePrinterType() {
    OutputChannel& ch = outputChannel();
    ui::buildMenu({"@Dot matrix", "@Postscript", "@Hp laserjet-II", "hp @Laserjet-III/IV", "hp7475 pen plotter",
                   "@Quit"});
    int r = ui::pullDownMenu(35, 10, ch.printerType == NoPrinter ? 1 : ch.printerType, ui::ChooseOne, true);
    // Menu positions match the PrinterType values; Quit is 6 and falls outside. A type once chosen
    // is kept even if the port menu is then left.
    if (r < DotMatrix || r > PenPlotter) return;
    ch.printerType = r;
    choosePort();
}

void choosePort() {
    OutputChannel& ch = outputChannel();
    ui::buildMenu({"LPT@1 or PRN", "LPT@2", "LPT@3", "COM1 - serial port", "COM2 - serial port", "@Quit"});
    int r = ui::pullDownMenu(35, 10, ch.port, ui::ChooseOne, true);
    if (r < Lpt1 || r > Com2) return;
    // The port is stored even when the baud rate question is cancelled, leaving the earlier rate
    // in place.
    if (r >= Com1) chooseBaudRate(r - Com1);
    ch.port = r;
}

void chooseBaudRate(int comIndex) {
    // BIOS parameter bytes: the rate in bits 7-5, then no parity, 1 stop bit, 8 data bits.
    static constexpr std::uint8_t params[] = {0xE3, 0xA3, 0x83};
    // Runs parallel to params: choice 2 takes index 1 of both, so the two must keep the same
    // order.
    static constexpr int rates[] = {9600, 2400, 1200};
    int r = ui::choiceBox("@9600", "@2400", "@1200", 3, 1, "Baud rate?", "");
    if (r < 1 || r > 3) return;
    platform::serialInit(comIndex, params[r - 1]);
    if (comIndex >= 0 && comIndex < 2) outputChannel().baudRate[comIndex] = rates[r - 1];
}

void pageSetup() {
    OutputChannel& ch = outputChannel();
    int last = 1;
    for (;;) {
        // An entry that does not apply becomes an empty label instead of being removed, so the
        // case numbers below stay the same.
        ui::buildMenu({"@Left margin", reportShownSinceGraph() ? "@Top margin" : "", "@Bottom margin",
                       "@Character size", ch.printerType == DotMatrix ? "" : "@Orientation", "@Quit"});
        int r = ui::pullDownMenu(35, 10, last, ui::ChooseOne, true);
        if (r <= 0 || r >= 6) return;
        last = r;
        switch (r) {
            case 1: ui::inputNumber(ch.leftMargin, 30, 16, true, "Left margin in inches"); break;
            case 2: ui::inputNumber(ch.topMargin, 30, 17, true, "Top margin in inches"); break;
            case 3: ui::inputNumber(ch.bottomMargin, 30, 18, true, "Bottom margin in inches"); break;
            case 4: {
                int c = ui::choiceBox("@Normal", "@Small", "", 2, ch.charSize, "Character size?", "");
                if (c != 0) ch.charSize = c;
                break;
            }
            case 5: {
                int c = ui::choiceBox("@Portrait", "@Landscape", "", 2, ch.orientation, "Print paper orientation?", "");
                if (c != 0) ch.orientation = c;
                break;
            }
            default: break;
        }
    }
}

}  // namespace qx::devices
