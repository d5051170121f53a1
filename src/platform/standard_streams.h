// What the program writes for people on standard output and standard
// error: a UTF-8 terminal or log reads it. The program's own text is CP437,
// as on the screen and in its files, and is converted here. Text that came
// from the terminal's side (the command line, the environment, a key
// script) is UTF-8 already and passes as it is, except bytes that are not
// UTF-8, shown as \xHH, so that the streams hold UTF-8 only.
#pragma once
#include <string_view>

namespace qx::platform {

enum class StandardStream { Output, Error };

// Neither allocates: both serve the out-of-memory message too.
void writeProgramText(StandardStream to, std::string_view cp437Text);
void writeTerminalText(StandardStream to, std::string_view utf8Text);
// True when standard error is a terminal (progress is shown only there).
bool standardErrorIsTerminal();

}  // namespace qx::platform
