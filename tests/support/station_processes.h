// Stations as processes of their own, for tests of several stations on one
// database: each process starts with fresh services on a real clock whose
// retry pauses are ten times shorter, and all of them start together.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/services.h"

namespace qx::test {

// Real time for a station process, with the retry pauses of the lock loop
// shortened tenfold so that waiting out another station stays quick.
class StationClock final : public platform::Clock {
public:
    std::int64_t monotonicCs() override { return real_.monotonicCs(); }
    platform::LocalTime localTime() override { return real_.localTime(); }
    void sleepCs(int cs) override { std::this_thread::sleep_for(std::chrono::milliseconds(cs)); }

private:
    platform::RealClock real_;
};

// Forks `count` processes; once all exist, each sets up its services
// (StationClock, a run end that exits with 8 for a question nobody
// answers) and exits with body(station). The process ids, in order; an
// empty list when a fork failed.
inline std::vector<pid_t> startStations(int count, const std::function<int(int station)>& body) {
    int start[2];
    if (::pipe(start) != 0) return {};
    std::vector<pid_t> children;
    for (int station = 0; station < count; ++station) {
        pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) < 0) ::_exit(9);  // waits until every station is forked
            platform::resetServices();
            platform::services().clock = std::make_unique<StationClock>();
            platform::services().waitClock = std::make_unique<StationClock>();
            platform::services().endRun = [](int) { ::_exit(8); };
            ::_exit(body(station));
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // every station starts now
    if (static_cast<int>(children.size()) != count) return {};
    return children;
}

// Waits for each station; its exit status, or -1 when it did not exit.
inline std::vector<int> waitForStations(const std::vector<pid_t>& children) {
    std::vector<int> statuses;
    for (pid_t pid : children) {
        int status = 0;
        bool exited = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
        statuses.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

}  // namespace qx::test
