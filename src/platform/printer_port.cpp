#include "platform/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/disk_path.h"
#include "platform/files.h"
#include "platform/serial_port.h"

extern char** environ;

namespace qx::platform {

namespace {

constexpr std::size_t FlushAt = 4096;

struct Port {
    std::string target;     // a path, or "|command"
    bool followLinks = true;  // false for the files the program names itself
    int fd = -1;
    pid_t child = -1;       // the print command, once spawned
    std::string pending;    // bytes not yet written
    bool failed = false;
    int failErrno = 0;

    bool isCommand() const { return !target.empty() && target.front() == '|'; }
};

std::array<Port, PrinterPorts>& ports() {
    static std::array<Port, PrinterPorts> p;
    return p;
}

Port* portAt(int lpt) { return lpt >= 0 && lpt < PrinterPorts ? &ports()[static_cast<std::size_t>(lpt)] : nullptr; }

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t pos = 0;
    while (pos <= dirs.size()) {
        std::size_t colon = dirs.find(':', pos);
        std::string dir = dirs.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
        if (dir.empty()) dir = '.';
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        pos = colon + 1;
    }
    return false;
}

void fail(Port& p, int err) {
    p.failed = true;
    p.failErrno = err;
}

// Starts the print command with its standard input on a pipe; its own
// output goes to /dev/null so it cannot scribble over the screen.
bool spawnCommand(Port& p) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        fail(p, errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string command = p.target.substr(1);
    char sh[] = "sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, command.data(), nullptr};
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        ::close(fds[1]);
        fail(p, rc);
        return false;
    }
    p.child = pid;
    p.fd = fds[1];
    return true;
}

bool openTarget(Port& p) {
    if (p.fd >= 0) return true;
    if (p.target.empty()) {
        fail(p, ENODEV);
        return false;
    }
    if (p.isCommand()) return spawnCommand(p);
    // Opened without waiting: a FIFO that nobody reads is not ready (ENXIO)
    // instead of holding the program in open(). The writes wait as usual.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (p.followLinks ? 0 : O_NOFOLLOW);
    p.fd = ::open(diskPath(p.target).c_str(), flags, 0666);
    if (p.fd < 0) {
        fail(p, errno);
        return false;
    }
    ::fcntl(p.fd, F_SETFL, ::fcntl(p.fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

// write() with SIGPIPE held back: a print command that has ended makes the
// write fail with EPIPE instead of killing the program.
ssize_t writeNoSigpipe(int fd, const char* data, std::size_t n) {
    sigset_t pipeSet, oldSet, pendingSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
    sigpending(&pendingSet);
    bool wasPending = sigismember(&pendingSet, SIGPIPE) == 1;
    ssize_t r = ::write(fd, data, n);
    int err = errno;
    if (r < 0 && err == EPIPE && !wasPending) {
        timespec zero{};
        ::sigtimedwait(&pipeSet, nullptr, &zero);
    }
    ::pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    errno = err;
    return r;
}

bool flush(Port& p) {
    if (p.pending.empty()) return true;
    if (!openTarget(p)) return false;
    std::size_t done = 0;
    while (done < p.pending.size()) {
        ssize_t n = writeNoSigpipe(p.fd, p.pending.data() + done, p.pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            p.pending.erase(0, done);  // what was written stays written
            fail(p, n < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    p.pending.clear();
    return true;
}

std::uint8_t statusOf(const Port& p) {
    if (!p.failed) return PrinterStatus::Selected | PrinterStatus::NotBusy;
    std::uint8_t s = PrinterStatus::IoError;
    if (p.failErrno == ENOSPC || p.failErrno == EDQUOT) s |= PrinterStatus::OutOfPaper;
    return s;
}

// Ends the target: the descriptor is closed and a print command waited for.
bool closeTarget(Port& p) {
    bool ok = true;
    if (p.fd >= 0 && ::close(p.fd) != 0 && !p.isCommand()) ok = false;
    p.fd = -1;
    if (p.child > 0) {
        int status = 0;
        pid_t r;
        while ((r = ::waitpid(p.child, &status, 0)) < 0 && errno == EINTR) {
        }
        ok = ok && r == p.child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        p.child = -1;
    }
    return ok;
}

}  // namespace

void setPrinterTarget(int lpt, const std::string& target, bool followLinks) {
    Port* p = portAt(lpt);
    if (!p) return;
    printerClose(lpt);
    p->target = target;
    p->followLinks = followLinks;
    p->failed = false;
}

std::string printerTarget(int lpt) {
    Port* p = portAt(lpt);
    return p ? p->target : std::string();
}

std::string printerTargetFile(int lpt) {
    Port* p = portAt(lpt);
    return p && !p->isCommand() ? p->target : std::string();
}

void configurePorts(const std::map<std::string, std::string>& extras, const std::string& dataDir) {
    std::string dir = dataDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    for (int i = 0; i < PrinterPorts; ++i) {
        std::string key = "LPT" + std::to_string(i + 1);
        std::string target;
        bool named = false;  // a target of quorix.ini may be a link; a default file may not
        auto it = extras.find(key);
        if (it != extras.end() && !it->second.empty()) {
            target = it->second;
            named = true;
            if (target.front() != '|') {
                target = resolvePath(target);
                if (target.front() != '/') target = dir + target;
            }
        } else if (i == 0 && onPath("lp")) {
            target = "|lp";
        } else {
            target = dir + key + ".PRN";
        }
        setPrinterTarget(i, target, named);
    }
    configureSerialPorts(extras);
}

void resetPrinterPorts() {
    for (int i = 0; i < PrinterPorts; ++i) setPrinterTarget(i, "");
}

std::uint8_t printerStatus(int lpt) {
    Port* p = portAt(lpt);
    if (!p) return PrinterStatus::IoError;
    if (p->failed && !p->isCommand() && !p->target.empty()) {
        // Try again: reopen the file or device and write what is pending.
        if (p->fd >= 0) ::close(p->fd);
        p->fd = -1;
        p->failed = false;
        if (openTarget(*p)) flush(*p);
    }
    // A command starts with the first byte; a file or device is opened now.
    if (!p->failed && !p->isCommand()) openTarget(*p);
    return statusOf(*p);
}

std::uint8_t printerSendByte(int lpt, std::uint8_t byte) {
    Port* p = portAt(lpt);
    if (!p) return PrinterStatus::IoError;
    if (p->failed) return statusOf(*p);
    if (!openTarget(*p)) return statusOf(*p);
    p->pending += static_cast<char>(byte);
    if (byte == '\n' || byte == '\f' || p->pending.size() >= FlushAt) flush(*p);
    return statusOf(*p);
}

std::uint8_t printerFlush(int lpt) {
    Port* p = portAt(lpt);
    if (!p) return PrinterStatus::IoError;
    std::uint8_t s = printerStatus(lpt);
    if (!p->failed) flush(*p);
    return p->failed ? statusOf(*p) : s;
}

bool printerClose(int lpt) {
    Port* p = portAt(lpt);
    if (!p) return false;
    bool ok = !p->failed && flush(*p);
    p->pending.clear();
    if (!closeTarget(*p)) ok = false;
    p->failed = false;
    return ok;
}

}  // namespace qx::platform
