#include "platform/terminal_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/curses_display.h"
#include "platform/key_decoder.h"
#include "platform/run_time_faults.h"
#include "platform/services.h"
#include "platform/terminal_input.h"

// Last: curses.h defines macros with common names.
#include <curses.h>

namespace qx::platform {

namespace {

// Everything the signal handlers touch is lock-free atomic or set before
// they are installed.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<unsigned>::is_always_lock_free);
std::atomic<bool> g_open{false};
std::atomic<int> g_stopSignal{0};
std::atomic<unsigned> g_resizes{0};
std::atomic<int> g_wakeRead{-1}, g_wakeWrite{-1};
termios g_savedModes{};
bool g_haveSavedModes = false;
SCREEN* g_screen = nullptr;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
struct PreviousAction {
    int signo;
    struct sigaction action;
};
PreviousAction g_previous[10];
int g_previousCount = 0;

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
// Plain attributes, cursor shown, main screen.
constexpr char kCrashReset[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
// On a terminal without an alternate screen the program's last screen would
// stay behind: this clears it at the end (empty on other terminals). Found
// once at the start, so that the crash handler can send it too.
char g_clearAtEnd[64] = {};
std::size_t g_clearAtEndLength = 0;

void writeAll(const char* s, std::size_t n) { terminal::writeAll(STDOUT_FILENO, s, n); }

void wake() {
    const int saved = errno;
    const char b = 0;
    ssize_t r = write(g_wakeWrite.load(), &b, 1);
    (void)r;  // a full pipe already wakes the reader
    errno = saved;
}

void onStopSignal(int signo) {
    int none = 0;
    g_stopSignal.compare_exchange_strong(none, signo);
    wake();
}

void onResize(int) {
    g_resizes.fetch_add(1);
    wake();
}

// What SIGTSTP did before: curses' own handler, which gives the terminal
// back, stops the program and takes the terminal again when it goes on.
struct sigaction g_suspendBefore {};

// Curses knows nothing of the mouse reporting turned on here: it goes off
// for the stop (clicks at the shell prompt would type escape sequences)
// and on again after it.
void onSuspend(int signo) {
    const int saved = errno;
    writeAll(kMouseOff, sizeof kMouseOff - 1);
    const bool plain = !(g_suspendBefore.sa_flags & SA_SIGINFO);
    if (plain && g_suspendBefore.sa_handler != SIG_DFL && g_suspendBefore.sa_handler != SIG_IGN) {
        g_suspendBefore.sa_handler(signo);
    } else if (plain && g_suspendBefore.sa_handler == SIG_DFL) {
        struct sigaction stop {}, ours {};
        stop.sa_handler = SIG_DFL;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGTSTP, &stop, &ours);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(SIGTSTP);  // stops here until SIGCONT
        sigaction(SIGTSTP, &ours, nullptr);
    }
    if (g_open) writeAll(kMouseOn, sizeof kMouseOn - 1);
    errno = saved;
}

void writeError(const char* s) { terminal::writeAll(STDERR_FILENO, s, std::strlen(s)); }

void onCrash(int signo) {
    restoreTerminalForCrash();
    // A bad pointer leaves nothing safe to draw a box with: the message goes
    // to the shell's screen, once the terminal is back.
    if (signo == SIGSEGV || signo == SIGBUS) {
        writeError("\r\nRun time error\r\n");
        writeError(runTimeErrorMessage(InvalidPointer));
        writeError("\r\nProgram must be terminated\r\n");
    }
    // SA_RESETHAND put the default action back; SA_NODEFER lets it act now.
    raise(signo);
}

void install(int signo, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    PreviousAction& p = g_previous[g_previousCount++];
    p.signo = signo;
    sigaction(signo, &sa, &p.action);
}

void installHandlers() {
    g_previousCount = 0;
    for (int s : kStopSignals) install(s, onStopSignal, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    install(SIGTSTP, onSuspend, SA_RESTART);
    g_suspendBefore = g_previous[g_previousCount - 1].action;
    for (int s : kCrashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
}

void restoreHandlers() {
    for (int i = 0; i < g_previousCount; ++i) sigaction(g_previous[i].signo, &g_previous[i].action, nullptr);
    g_previousCount = 0;
}

// What Backspace sends: terminfo says; the tty's erase character when it
// does not say.
TermKeys termKeys() {
    TermKeys keys;
    const char* kbs = tigetstr("kbs");
    auto fits = [](unsigned char c) { return c == 0x08 || c == 0x7F; };
    if (kbs && kbs != reinterpret_cast<char*>(-1) && kbs[0] && !kbs[1] && fits(static_cast<unsigned char>(kbs[0])))
        keys.backspace = static_cast<std::uint8_t>(kbs[0]);
    else if (g_haveSavedModes && fits(g_savedModes.c_cc[VERASE]))
        keys.backspace = g_savedModes.c_cc[VERASE];
    return keys;
}

bool hasCapability(const char* cap) { return cap && cap != reinterpret_cast<char*>(-1) && cap[0]; }

void noteClearAtEnd() {
    g_clearAtEndLength = 0;
    if (hasCapability(tigetstr("smcup"))) return;  // leaving curses puts the main screen back
    const char* clear = tigetstr("clear");
    if (!hasCapability(clear)) return;
    std::size_t n = 0;
    for (const char* p = clear; *p; ++p) {
        // Padding ("$<50>") is a delay, not bytes to send.
        if (p[0] == '$' && p[1] == '<' && std::strchr(p, '>')) {
            p = std::strchr(p, '>');
            continue;
        }
        if (n == sizeof g_clearAtEnd) return;  // too long to keep: nothing is cleared
        g_clearAtEnd[n++] = *p;
    }
    g_clearAtEndLength = n;
}

void useUtf8Locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void openWakePipe() {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;  // signals still cut poll() short
    g_wakeRead = fds[0];
    g_wakeWrite = fds[1];
}

void closeWakePipe() {
    int r = g_wakeRead.exchange(-1), w = g_wakeWrite.exchange(-1);
    if (r >= 0) close(r);
    if (w >= 0) close(w);
}

}  // namespace

bool openTerminal(std::string& error) {
    if (g_open) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    useUtf8Locale();
    g_haveSavedModes = tcgetattr(STDIN_FILENO, &g_savedModes) == 0;
    // Made now so that it outlives the exit hook registered below.
    Services& s = services();
    g_screen = newterm(nullptr, stdout, stdin);
    if (!g_screen) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot drive this terminal (TERM=") + (term ? term : "") + ")";
        return false;
    }
    set_term(g_screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // bytes come raw to the KeyDecoder
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    const TermKeys keys = termKeys();
    noteClearAtEnd();

    openWakePipe();
    g_stopSignal = 0;
    g_open = true;
    installHandlers();
    static bool exitHook = false;
    if (!exitHook) {
        std::atexit([] { closeTerminal(); });
        exitHook = true;
    }

    wrefresh(stdscr);
    s.display = std::make_unique<CursesDisplay>();
    s.input = std::make_unique<TerminalInput>(keys);
    mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED, nullptr);
    terminal::setMouseReporting(true);
    return true;
}

void closeTerminal() {
    if (!g_open) return;
    terminal::setMouseReporting(false);
    mousemask(0, nullptr);
    g_open = false;
    restoreHandlers();
    endwin();
    writeAll(g_clearAtEnd, g_clearAtEndLength);
    delscreen(g_screen);
    g_screen = nullptr;
    if (g_haveSavedModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_savedModes);
    closeWakePipe();
}

bool terminalIsOpen() { return g_open; }

bool terminalHasColours() {
    auto* d = dynamic_cast<CursesDisplay*>(services().display.get());
    return d != nullptr && d->hasColours();
}

void restoreTerminalForCrash() {
    if (!g_open.exchange(false)) return;
    writeAll(kMouseOff, sizeof kMouseOff - 1);
    writeAll(kCrashReset, sizeof kCrashReset - 1);
    writeAll(g_clearAtEnd, g_clearAtEndLength);
    if (g_haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedModes);
}

namespace terminal {

int wakeFd() { return g_wakeRead; }

void drainWake() {
    char buf[64];
    const int fd = g_wakeRead;
    if (fd < 0) return;
    while (read(fd, buf, sizeof buf) > 0) {
    }
}

int takeStopSignal() { return g_stopSignal.exchange(0); }
bool stopRequested() { return g_stopSignal != 0; }
unsigned resizeCount() { return g_resizes; }

void writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t w = write(fd, bytes, count);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        bytes += w;
        count -= static_cast<std::size_t>(w);
    }
}

void setMouseReporting(bool on) {
    if (!g_open) return;
    if (on) writeAll(STDOUT_FILENO, kMouseOn, sizeof kMouseOn - 1);
    else writeAll(STDOUT_FILENO, kMouseOff, sizeof kMouseOff - 1);
}

}  // namespace terminal

}  // namespace qx::platform
