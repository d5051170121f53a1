// The real terminal of an interactive run: taking it over, giving it back
// whatever ends the program, and the signals that end a run.
#pragma once
#include <cstddef>
#include <string>

namespace qx::platform {

// Takes over the terminal (full screen, raw keys, mouse reporting) and
// installs a CursesDisplay and a TerminalInput into services(). False, with
// `error` saying why, when standard input and output are not a terminal or
// curses cannot start on it. Opening twice is harmless.
bool openTerminal(std::string& error);
// Gives the terminal back exactly as openTerminal found it (modes, cursor,
// the main screen; a terminal without an alternate screen is cleared, so the
// program's last screen does not stay behind). Idempotent; runs by itself at
// exit. The display and input stay installed but do nothing.
void closeTerminal();
bool terminalIsOpen();
// True when the open terminal shows colours.
bool terminalHasColours();
// Async-signal-safe restore for fault handlers about to end the process:
// mouse reporting off, colours and cursor back, main screen, saved modes.
void restoreTerminalForCrash();

// Shared by the signal handlers, CursesDisplay and TerminalInput.
namespace terminal {
// Readable whenever a signal has arrived since the last drainWake(); -1 when
// the terminal is closed.
int wakeFd();
void drainWake();
// The SIGINT, SIGTERM or SIGHUP that asked the run to end, once; else 0.
int takeStopSignal();
bool stopRequested();
// Goes up by one at every SIGWINCH.
unsigned resizeCount();
void setMouseReporting(bool on);
// Writes all of the bytes to the descriptor, through interruptions; safe in
// a signal handler. A failed write drops the rest.
void writeAll(int fd, const char* bytes, std::size_t count);
}  // namespace terminal

}  // namespace qx::platform
