/*
 * Turns terminal bytes, resizes and stop signals into input events. readInput() sleeps in poll()
 * on standard input and the wake pipe and feeds the KeyDecoder. next() loops around it, looking in
 * a fixed order for an earlier end, a stop signal, a hang-up, a resize, queued events and decoded
 * keys. pending() polls without waiting and parks decoded events in ready_, which next() empties
 * before it asks the decoder again.
 */
#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/curses_display.h"
#include "platform/services.h"
#include "platform/terminal_session.h"

namespace qx::platform {

namespace {

// How long an ESC waits for the rest of a sequence before it counts as the
// Esc key. Terminal sequences arrive in one write, so this only has to cover
// a slow link.
constexpr std::int64_t kEscapeMs = 50;

std::int64_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

CursesDisplay* cursesDisplay() { return dynamic_cast<CursesDisplay*>(services().display.get()); }

InputEvent endEvent() {
    InputEvent e;
    e.kind = InputEvent::Kind::End;
    return e;
}

}  // namespace

TerminalInput::TerminalInput(TermKeys keys) : decoder_(keys), resizeSeen_(terminal::resizeCount()) {}

// lastByteMs_ is the time of the latest bytes, so each further piece of a sequence starts the 50
// ms again.
bool TerminalInput::escapeExpired() const {
    return decoder_.hasPartial() && nowMs() - lastByteMs_ >= kEscapeMs;
}

void TerminalInput::readInput(int waitMs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal::wakeFd(), POLLIN, 0}};
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    if (poll(fds, count, waitMs) <= 0) return;  // time up, or a signal: the caller looks again
    if (count == 2 && (fds[1].revents & POLLIN)) terminal::drainWake();
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buf[512];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
        lastByteMs_ = nowMs();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file or a lasting read error; after EINTR or EAGAIN the caller simply tries
        // again.
        hungUp_ = true;
    }
}

void TerminalInput::feed(std::string_view bytes) {
    if (bytes.empty()) return;
    decoder_.feed(bytes);
    lastByteMs_ = nowMs();
}

bool TerminalInput::resizeWaiting() const {
    if (terminal::resizeCount() != resizeSeen_) return true;
    const CursesDisplay* d = cursesDisplay();
    return d && !d->fits();
}

bool TerminalInput::waitUntilItFits() {
    // Taken before syncSize(), so a resize that arrives in between still differs from resizeSeen_
    // and is noticed later.
    resizeSeen_ = terminal::resizeCount();
    CursesDisplay* d = cursesDisplay();
    if (!d) return true;
    d->syncSize();
    if (d->fits()) return true;
    while (!d->fits()) {
        if (terminal::stopRequested() || hungUp_ || !terminalIsOpen()) return false;
        readInput(-1);
        // Reading goes on so that a hang-up is noticed, but keys typed now are thrown away.
        decoder_.clear();
        resizeSeen_ = terminal::resizeCount();
        d->syncSize();
    }
    ready_.clear();
    decoder_.clear();
    return true;
}

void TerminalInput::stop(int signo, InputEvent& event) {
    event = endEvent();
    if (stopped_) return;
    // Set before endRun is called, so that a next() made during the shutdown gets End instead of
    // starting it again.
    stopped_ = true;
    // The shell's convention for an end by signal: SIGTERM, 15, gives status 143.
    if (services().endRun) services().endRun(128 + signo);
}

bool TerminalInput::next(InputEvent& event, int timeoutCs) {
    const std::int64_t deadline = timeoutCs < 0 ? -1 : nowMs() + static_cast<std::int64_t>(timeoutCs) * 10;
    for (;;) {
        if (stopped_ || !terminalIsOpen()) {
            event = endEvent();
            return true;
        }
        if (int signo = terminal::takeStopSignal()) {
            stop(signo, event);
            return true;
        }
        if (hungUp_) {
            stop(SIGHUP, event);
            return true;
        }
        if (resizeWaiting()) {
            if (!waitUntilItFits()) continue;  // a stop or hang-up came instead
            event = InputEvent{};
            event.kind = InputEvent::Kind::Resize;
            return true;
        }
        if (!ready_.empty()) {
            event = ready_.front();
            ready_.pop_front();
            return true;
        }
        if (decoder_.pop(event, escapeExpired())) return true;

        const std::int64_t now = nowMs();
        if (deadline >= 0 && now >= deadline) return false;
        std::int64_t waitMs = -1;
        // The wait ends at the ESC limit or the caller's deadline, whichever comes first: an ESC
        // 20 ms old with 100 ms left to the deadline waits 30 ms.
        if (decoder_.hasPartial()) waitMs = lastByteMs_ + kEscapeMs > now ? lastByteMs_ + kEscapeMs - now : 0;
        if (deadline >= 0 && (waitMs < 0 || deadline - now < waitMs)) waitMs = deadline - now;
        // Keeps the value within int for poll(); after an hour the loop just waits again.
        if (waitMs > 3'600'000) waitMs = 3'600'000;
        readInput(static_cast<int>(waitMs));
    }
}

bool TerminalInput::pending() {
    if (stopped_ || !terminalIsOpen()) return false;
    if (!ready_.empty() || hungUp_ || terminal::stopRequested() || resizeWaiting()) return true;
    readInput(0);
    InputEvent e;
    while (decoder_.pop(e, escapeExpired())) ready_.push_back(e);
    return !ready_.empty() || hungUp_ || terminal::stopRequested();
}

}  // namespace qx::platform
