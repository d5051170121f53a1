// Dialling and hanging up. The program only sends commands: it never reads
// the port, so the modem's answers ("OK", "BUSY", "NO CARRIER") go unseen and
// the interviewer hears on the telephone whether the call went through.
#include "devices/modem.h"

#include "devices/output_channel.h"
#include "devices/printer_setup.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::devices {

namespace {

// The silence a Hayes modem needs after "+++" before it takes commands;
// real time in every run, since the modem measures it.
constexpr int EscapeGuardCs = 100;

// "Baud rate?" for the modem's port; true when the port was set up at the
// rate chosen. chooseBaudRate records the rate only when one was chosen, so
// a rate of 0 put there first and still there afterwards means Esc.
bool initialisePort(int comIndex) {
    int& rate = outputChannel().baudRate[comIndex];
    const int before = rate;
    rate = 0;
    chooseBaudRate(comIndex);
    if (rate != 0) return true;
    rate = before;
    return false;
}

// Port, baud rate and dial prefix, the first time in a run. False when the
// user gave up on a question.
bool setUpModem() {
    ModemState& m = modemState();
    int com = ui::choiceBox("com@1", "com@2", "", 2, 1, "COM port", "");
    if (com < 1) return false;
    m.modemPort = com - 1;
    m.modemReady = initialisePort(m.modemPort);
    // Esc in the baud question stops here too: nothing could be dialled.
    if (!m.modemReady) return false;
    return ui::inputLine(m.dialPrefix, 40, 15, 1, 20, true, "Dial prefix", "Example: 9, ");
}

// "Dial phone?" on dialText, which Edit may change. False to dial nothing.
bool confirmNumber(std::string& dialText) {
    int r = ui::choiceBox("@Yes", "@No", "@Edit", 3, 1, "Dial phone?", dialText);
    if (r == 1) return true;
    if (r != 3) return false;
    // A click ends the editing without answering it: the line comes back.
    do {
        if (!ui::inputLine(dialText, 10, 10, 1, 60, true, "Dial phone?")) return false;
    } while (ui::input().mouseEvent);
    // The form never dials a blank field; an edit that blanked the number
    // dials nothing either.
    return ui::hasText(dialText);
}

// "+++" and the guard time: a modem still on line goes back to command mode.
bool escapeToCommandMode(int comIndex) {
    if (!sendSerialText(comIndex, "+++")) return false;
    platform::waitForOtherProcess(EscapeGuardCs);
    return true;
}

}  // namespace

ModemState& modemState() {
    static ModemState state;
    return state;
}

void resetModem() { modemState() = ModemState{}; }

std::string cleanPhoneNumber(const std::string& numberText) {
    std::string n = ui::removeChars(numberText, " -()");
    if (n.size() != 10) return n;
    return "1-" + n.substr(0, 3) + "-" + n.substr(3, 3) + "-" + n.substr(6);
}

// The port stays open after dialling: closing it drops DTR, and most modems
// hang up when DTR goes.
void dialPhone(const std::string& numberText) {
    ModemState& m = modemState();
    if (!m.modemReady && !setUpModem()) return;
    std::string dialText = m.dialPrefix + cleanPhoneNumber(numberText);
    if (!confirmNumber(dialText)) return;
    if (!serialPortAnswers(m.modemPort) || !escapeToCommandMode(m.modemPort)) return;
    ui::writeAt(60, 24, 20, ui::color(ui::Role::Status), "ALT-H =Hang up");
    sendSerialText(m.modemPort, "ATDT" + dialText + "\r");
}

void hangUp() {
    const ModemState& m = modemState();
    if (!m.modemReady) return;
    if (!serialPortAnswers(m.modemPort) || !escapeToCommandMode(m.modemPort)) return;
    sendSerialText(m.modemPort, "ATH0\r");
}

}  // namespace qx::devices
