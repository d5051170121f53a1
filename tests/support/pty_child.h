// A child process on a fresh pseudo-terminal for tests of the real
// terminal: the test plays the user on the master side and reads what the
// child writes there and what it reports through a pipe.
#pragma once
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/services.h"
#include "platform/terminal_session.h"

namespace qx::test {

using platform::InputEvent;
using platform::openTerminal;
using platform::resetServices;
using platform::services;

inline int g_report = -1;  // the child's end of the report pipe

inline void report(const std::string& line) {
    std::string s = line + "\n";
    ssize_t r = write(g_report, s.data(), s.size());
    (void)r;
}

inline std::string describe(const InputEvent& e) {
    char buf[48];
    switch (e.kind) {
        case InputEvent::Kind::Key:
            std::snprintf(buf, sizeof buf, "%s %d/%02x", e.key.extended ? "ext" : "key", e.key.code, e.key.shift);
            return buf;
        case InputEvent::Kind::Mouse:
            std::snprintf(buf, sizeof buf, "mouse %d,%d b%d", e.mouse.col, e.mouse.row, e.mouse.button);
            return buf;
        case InputEvent::Kind::Resize: return "resize";
        case InputEvent::Kind::End: return "end";
    }
    return "?";
}

// Opens the terminal in the child and draws a screen with a frame corner in
// white on blue; reports "ready" when done.
inline void openAndDraw() {
    setenv("TERM", "xterm-256color", 1);
    resetServices();
    std::string error;
    if (!openTerminal(error)) {
        report("open failed: " + error);
        _exit(1);
    }
    services().screen.put(1, 1, 201, 0x1F);
    services().display->present(services().screen);
    report("ready");
}

class Pty {
public:
    // Starts `child` on a new pseudo-terminal of cols x rows.
    bool start(int cols, int rows, const std::function<void()>& child) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return false;
        tcgetattr(master_, &initialModes);
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(fds[0]);
            close(master_);
            login_tty(slave);
            g_report = fds[1];
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            child();
            _exit(0);
        }
        close(slave);
        close(fds[1]);
        report_ = fds[0];
        return true;
    }

    // The modes of the terminal now, as the program left them.
    termios modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }

    ~Pty() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (report_ >= 0) close(report_);
    }

    // Collects terminal output and reports until `done` holds; false after
    // five seconds without it.
    bool waitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) output.append(buf, static_cast<std::size_t>(n));
            }
            if (fds[1].revents & (POLLIN | POLLHUP)) {
                ssize_t n = read(report_, buf, sizeof buf);
                if (n > 0) reports.append(buf, static_cast<std::size_t>(n));
            }
        }
        return true;
    }
    bool waitForReport(const std::string& line) {
        return waitFor([&] { return reports.find(line + "\n") != std::string::npos; });
    }
    bool waitForOutput(const std::string& text) {
        return waitFor([&] { return output.find(text) != std::string::npos; });
    }

    void type(const std::string& bytes) {
        ssize_t r = write(master_, bytes.data(), bytes.size());
        (void)r;
    }
    void resize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &ws);  // the child gets SIGWINCH
    }
    void signal(int signo) { kill(pid_, signo); }
    // The child's wait status once it has ended, with all it wrote collected.
    int status() {
        if (reaped_) return status_;
        int st = 0;
        // Only a child that was waited for is gone: one still running after
        // the wait is killed by the destructor.
        reaped_ = waitFor([&] { return waitpid(pid_, &st, WNOHANG) == pid_; });
        status_ = st;
        // What it wrote last may still be in the pipe and the terminal.
        for (bool more = true; more;) {
            more = false;
            char buf[4096];
            pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
            if (poll(fds, 2, 100) <= 0) break;
            if ((fds[0].revents & POLLIN)) {
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) output.append(buf, static_cast<std::size_t>(n)), more = true;
            }
            if ((fds[1].revents & POLLIN)) {
                ssize_t n = read(report_, buf, sizeof buf);
                if (n > 0) reports.append(buf, static_cast<std::size_t>(n)), more = true;
            }
        }
        return st;
    }

    termios initialModes{};
    std::string output;   // everything the child wrote to the terminal
    std::string reports;  // lines from report()

private:
    pid_t pid_ = -1;
    int master_ = -1, report_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

inline constexpr const char* kNoPty = "no pseudo-terminals here";

}  // namespace qx::test
