// The real terminal end to end: each test runs the program side in a child
// whose controlling terminal is a fresh pseudo-terminal, plays the user on
// the master side, and reads what the child reports through a pipe.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/services.h"
#include "platform/terminal_session.h"
#include "support/pty_child.h"

namespace qx::platform {
namespace {

using namespace qx::test;

// Compares the four flag words and the control characters one by one; c_line and the separate
// speed fields take no part. A memcmp of the whole struct would also compare padding bytes, which
// carry no meaning.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(TerminalSession, CloseGivesTheTerminalBackAsItWas) {
    Pty pty;
    // The lambda is the child's whole program. When start returns false there is no terminal to
    // test with, so the test is skipped instead of failed.
    if (!pty.start(80, 25, [] {
        openAndDraw();
        termios during{};
        tcgetattr(STDIN_FILENO, &during);
        // Both bits must be clear to count as raw; either ICANON or ECHO still set gives the other
        // report, and the wait below then fails.
        report((during.c_lflag & (ICANON | ECHO)) ? "still cooked" : "raw");
        closeTerminal();
        // A second close must do no harm: the child still has to end with status 0 and leave the
        // modes as the first close restored them.
        closeTerminal();
    })) GTEST_SKIP() << kNoPty;
    ASSERT_TRUE(pty.waitForReport("raw")) << pty.reports;
    EXPECT_EQ(pty.status(), 0);
    EXPECT_TRUE(sameModes(pty.modes(), pty.initialModes));
    const std::string& out = pty.output;
    const std::size_t on = out.find("\x1b[?1006h"), off = out.find("\x1b[?1006l");
    EXPECT_NE(out.find("\x1b[97m\x1b[44m\u2554"), std::string::npos) << "white on blue frame corner";
    ASSERT_NE(on, std::string::npos);
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(on, off);
    // The search starts at the mouse-off sequence, so leaving the alternate screen must come after
    // mouse reporting has ended.
    EXPECT_NE(out.find("\x1b[?1049l", off), std::string::npos) << "main screen back";
}

// The current item of the monochrome defaults (attribute 1) is underlined
// on a terminal without colours, and on one whose user set NO_COLOR; plain
// text (attribute 2) is not.
TEST(TerminalSession, WithoutColoursTheCurrentItemIsUnderlined) {
    struct Case {
        const char* term;
        const char* noColor;  // nullptr: unset
    } cases[] = {{"vt100", nullptr}, {"xterm-256color", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Pty pty;
        if (!pty.start(80, 25, [c] {
            // The environment is changed in the child only, so one case does not leak into the
            // next. It has to be in place before openTerminal, whose choice of colours is under
            // test.
            setenv("TERM", c.term, 1);
            if (c.noColor) setenv("NO_COLOR", c.noColor, 1);
            else unsetenv("NO_COLOR");
            resetServices();
            std::string error;
            if (!openTerminal(error)) {
                report("open failed: " + error);
                _exit(1);
            }
            report(terminalHasColours() ? "colours" : "no colours");
            services().screen.put(5, 1, 'C', 0x01);
            services().screen.put(10, 1, 'M', 0x02);
            services().display->present(services().screen);
            closeTerminal();
        })) GTEST_SKIP() << kNoPty;
        EXPECT_EQ(pty.status(), 0);
        EXPECT_EQ(pty.reports, "no colours\n");
        const std::string& out = pty.output;
        // If C is missing, item is npos and the search for M from there gives npos too; the two
        // assertions below catch either case before the positions are used.
        const std::size_t item = out.find('C'), plain = out.find('M', item);
        ASSERT_NE(item, std::string::npos) << out;
        ASSERT_NE(plain, std::string::npos) << out;
        // The last attribute change before each cell.
        auto lastSgr = [&](std::size_t at) {
            // Takes the last escape sequence that starts at or before the cell, up to its m. With
            // output "\x1b[4mC" the cell is at 4, esc is 0 and end is 3, so the four characters
            // "\x1b[4m" come back. If the next m lies beyond the cell, the sequence was no
            // attribute change and the result is empty.
            std::size_t esc = out.rfind("\x1b[", at);
            std::size_t end = out.find('m', esc);
            return esc == std::string::npos || end > at ? std::string() : out.substr(esc, end + 1 - esc);
        };
        const std::string before = lastSgr(item), after = lastSgr(plain);
        // Underline is parameter 4, sent alone or after others as in "\x1b[0;4m". The plain cell
        // must have no 4 at all in its sequence; an empty result passes there.
        EXPECT_TRUE(before == "\x1b[4m" || before.find(";4") != std::string::npos) << before;
        EXPECT_TRUE(after.find('4') == std::string::npos) << after;
        // Foreground colours are parameters from 30 up, so each such sequence would start with
        // these three characters.
        EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colour was sent";
    }
}

TEST(TerminalSession, KeysArriveDecoded) {
    Pty pty;
    if (!pty.start(80, 25, [] {
        openAndDraw();
        InputEvent e;
        // Five events are expected: four from the first write and the lone Esc from the second.
        for (int i = 0; i < 5; ++i) {
            services().input->next(e, -1);
            report(describe(e));
        }
        closeTerminal();
    })) GTEST_SKIP() << kNoPty;
    ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
    // Four inputs in one write, which the decoder must split by itself: Ctrl-Left, F1, the two
    // UTF-8 bytes of é, and an SGR mouse press of button 2 at column 10, row 4. The é is reported
    // as 130, its place in code page 437.
    pty.type("\x1b[1;5D\x1bOP\xc3\xa9\x1b[<2;10;4M");
    pty.type("\x1b");  // alone: the Esc key once the escape timeout has run out
    ASSERT_TRUE(pty.waitForReport("key 27/00")) << pty.reports;
    EXPECT_EQ(pty.reports, "ready\next 115/04\next 59/00\nkey 130/00\nmouse 10,4 b2\nkey 27/00\n");
}

TEST(TerminalSession, NextHonoursItsTimeout) {
    Pty pty;
    if (!pty.start(80, 25, [] {
        openAndDraw();
        InputEvent e;
        auto t0 = std::chrono::steady_clock::now();
        bool got = services().input->next(e, 20);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
        // A timeout of 20 must last at least 190 ms, so the argument does not count milliseconds.
        // In units of 10 ms it makes 200, and the bound leaves 10 ms of slack.
        report(got ? "event" : ms.count() >= 190 ? "timed out" : "too early");
        closeTerminal();
    })) GTEST_SKIP() << kNoPty;
    EXPECT_EQ(pty.status(), 0);
    EXPECT_EQ(pty.reports, "ready\ntimed out\n");
}

TEST(TerminalSession, TooSmallTerminalWaitsForAResize) {
    Pty pty;
    if (!pty.start(80, 25, [] {
        openAndDraw();
        InputEvent e;
        // Room for just two events. The child must see one resize and then the z; a reported abc,
        // or a resize for one of the small sizes, would use up the loop and change the reports
        // compared below.
        for (int i = 0; i < 2; ++i) {
            services().input->next(e, -1);
            report(describe(e));
        }
        closeTerminal();
    })) GTEST_SKIP() << kNoPty;
    ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
    pty.resize(60, 20);
    // The message must be on screen before anything is typed, or the letters could reach the child
    // ahead of the new size and be reported as keys.
    ASSERT_TRUE(pty.waitForOutput("(this one is 60 x 20)")) << pty.output;
    pty.type("abc");  // ignored while the message shows
    pty.resize(70, 20);
    ASSERT_TRUE(pty.waitForOutput("is 70 x 20)")) << pty.output;
    pty.resize(100, 30);
    ASSERT_TRUE(pty.waitForReport("resize")) << pty.reports;
    pty.type("z");
    ASSERT_TRUE(pty.waitForReport("key 122/00")) << pty.reports;
    EXPECT_EQ(pty.reports, "ready\nresize\nkey 122/00\n");
    // Only output from the second message on counts, so the frame corner drawn at the start cannot
    // satisfy the search.
    const std::string afterMessage = pty.output.substr(pty.output.find("is 70 x 20)"));
    EXPECT_NE(afterMessage.find("\u2554"), std::string::npos) << "repainted after the resize";
}

TEST(TerminalSession, StopSignalsEndTheRun) {
    for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signo);
        Pty pty;
        if (!pty.start(80, 25, [] {
            openAndDraw();
            // Replaces the way the run ends with one that the parent can observe. The status is
            // 128 plus the signal number, so SIGTERM (15) gives 143, SIGHUP (1) gives 129 and
            // SIGINT (2) gives 130.
            services().endRun = [](int status) {
                closeTerminal();
                report("endRun " + std::to_string(status));
                _exit(0);
            };
            InputEvent e;
            services().input->next(e, -1);
            // Reached only if next comes back to its caller instead of ending the run; the report
            // the parent waits for would then be absent.
            report("next returned");
        })) GTEST_SKIP() << kNoPty;
        ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
        pty.signal(signo);
        ASSERT_TRUE(pty.waitForReport("endRun " + std::to_string(128 + signo))) << pty.reports;
        EXPECT_EQ(pty.status(), 0);
    }
}

// A terminal without an alternate screen (vt100) is cleared at the end, after
// the last cell drawn, whatever ends the run; one with an alternate screen
// gets its main screen back instead and is not cleared.
TEST(TerminalSession, WithoutAnAlternateScreenTheEndClearsTheScreen) {
    // The cases hold these same pointers, so comparing c.term with kVt100 by address is enough to
    // tell the terminals apart. A literal written directly into a case need not compare equal.
    constexpr const char* kVt100 = "vt100";
    constexpr const char* kXterm = "xterm-256color";
    struct Case {
        const char* term;
        int signo;  // 0: closed by the program; else a stop signal, or a crash
        bool cleared;
    } cases[] = {
        {kVt100, 0, true}, {kVt100, SIGTERM, true}, {kVt100, SIGHUP, true}, {kVt100, SIGSEGV, true},
        {kXterm, 0, false}, {kXterm, SIGTERM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.signo));
        Pty pty;
        if (!pty.start(80, 25, [c] {
            setenv("TERM", c.term, 1);
            resetServices();
            std::string error;
            if (!openTerminal(error)) {
                report("open failed: " + error);
                _exit(1);
            }
            services().screen.put(40, 12, 'Z', 0x07);
            services().display->present(services().screen);
            // The crash comes before endRun is replaced, so the restoring cannot depend on the
            // function set below.
            if (c.signo == SIGSEGV) raise(SIGSEGV);
            if (c.signo == 0) {
                closeTerminal();
                _exit(0);
            }
            services().endRun = [](int status) {
                closeTerminal();
                report("endRun " + std::to_string(status));
                _exit(0);
            };
            // Reported only after endRun is in place. The parent sends its signal on seeing this,
            // so the signal cannot arrive while the earlier endRun is still set.
            report("ready");
            InputEvent e;
            services().input->next(e, -1);
        })) GTEST_SKIP() << kNoPty;
        // Only the stop signals need the parent to act; in the other two cases the child ends by
        // itself and never reports ready.
        if (c.signo != 0 && c.signo != SIGSEGV) {
            ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
            pty.signal(c.signo);
            ASSERT_TRUE(pty.waitForReport("endRun " + std::to_string(128 + c.signo))) << pty.reports;
        }
        // The value is not compared because it differs by case: an exit with 0, or death by
        // SIGSEGV.
        pty.status();
        EXPECT_TRUE(sameModes(pty.modes(), pty.initialModes));
        const std::size_t drawn = pty.output.find('Z');
        ASSERT_NE(drawn, std::string::npos) << pty.output;
        // Each terminal's own clear-screen sequence.
        const char* clear = c.term == kVt100 ? "\x1b[H\x1b[J" : "\x1b[H\x1b[2J";
        // Searching from the Z leaves out a clear sent before drawing; only one that wipes the
        // drawn cell counts.
        EXPECT_EQ(pty.output.find(clear, drawn) != std::string::npos, c.cleared) << pty.output.substr(drawn);
    }
}

// Ctrl-Z in the shell (SIGTSTP): the terminal is given back for the stop,
// the mouse reporting too, so that clicks at the shell prompt type nothing;
// it comes on again when the program goes on. (The child is the leader of
// its own session, so the stop itself may not happen; SIGCONT ends it.)
TEST(TerminalSession, SuspendTurnsTheMouseOffUntilTheRunGoesOn) {
    Pty pty;
    if (!pty.start(80, 25, [] {
        openAndDraw();
        InputEvent e;
        // Events other than keys are passed over, so whatever the stop and continue may produce
        // does not end the loop; the x typed last does.
        do services().input->next(e, -1);
        while (e.kind != InputEvent::Kind::Key);
        report("key");
        closeTerminal();
    })) GTEST_SKIP() << kNoPty;
    ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
    const std::string off = "\x1b[?1006l\x1b[?1000l", on = "\x1b[?1000h\x1b[?1006h";
    // Remembers where the output stood before the signal, so sequences sent while opening are not
    // taken for the answer to the stop.
    const std::size_t before = pty.output.size();
    pty.signal(SIGTSTP);
    ASSERT_TRUE(pty.waitFor([&] { return pty.output.find(off, before) != std::string::npos; }))
        << "mouse reporting stayed on: " << pty.output.substr(before);
    pty.signal(SIGCONT);
    // The on sequence must follow this off sequence; the one sent at opening lies before it and
    // does not count.
    const std::size_t offAt = pty.output.find(off, before);
    EXPECT_TRUE(pty.waitFor([&] { return pty.output.find(on, offAt) != std::string::npos; }));
    pty.type("x");
    ASSERT_TRUE(pty.waitForReport("key")) << pty.reports;
    EXPECT_EQ(pty.status(), 0);
}

TEST(TerminalSession, CrashRestoresTheTerminalAndDiesOfTheSignal) {
    // SIGFPE is raised outside runGuarded here, so it is a crash like the others and not a
    // run-time error code.
    for (int signo : {SIGSEGV, SIGABRT, SIGFPE}) {
        SCOPED_TRACE(signo);
        Pty pty;
        if (!pty.start(80, 25, [signo] {
            openAndDraw();
            raise(signo);
        })) GTEST_SKIP() << kNoPty;
        const int st = pty.status();
        // The child must die of the signal itself, not exit with a number, so that its parent sees
        // the true cause. The terminal therefore has to be restored before the signal takes its
        // default effect.
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        EXPECT_EQ(WTERMSIG(st), signo);
        EXPECT_TRUE(sameModes(pty.modes(), pty.initialModes));
        // Starts from the last mouse-off sequence. After it the attributes are reset, the cursor
        // shown and the main screen brought back, in that order and with nothing in between.
        const std::size_t off = pty.output.rfind("\x1b[?1006l\x1b[?1000l");
        ASSERT_NE(off, std::string::npos);
        EXPECT_NE(pty.output.find("\x1b[0m\x1b[?25h\x1b[?1049l", off), std::string::npos);
    }
}

}  // namespace
}  // namespace qx::platform
