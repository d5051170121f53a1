// Dialling the telephone number of a form field through a Hayes-compatible
// modem on COM1 or COM2, and hanging up again. The port, its baud rate and
// the dial prefix are asked once per run.
#pragma once
#include <string>

namespace qx::devices {

struct ModemState {
    bool modemReady = false;  // the port was chosen and initialised in this run
    int modemPort = 0;        // 0 COM1, 1 COM2
    std::string dialPrefix;   // up to 20 characters sent before the number
};

ModemState& modemState();
// Back to the start-of-run state: nothing chosen, no prefix.
void resetModem();

// Alt-D in the form, with the current field's text (never blank).
void dialPhone(const std::string& numberText);
// Alt-H in the form.
void hangUp();

// The number as it is dialled: blanks, "-", "(" and ")" removed and the rest
// upper-cased; ten characters left (area code and number) become
// "1-AAA-BBB-CCCC".
std::string cleanPhoneNumber(const std::string& numberText);

}  // namespace qx::devices
