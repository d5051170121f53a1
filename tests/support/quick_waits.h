// Waits on other stations in tests: still real time (another process or
// thread really gets to run meanwhile), but each hundredth of a second
// lasts `microseconds`, so that retries that run out do so quickly. The
// clock counts the hundredths waited.
#pragma once
#include <chrono>
#include <memory>
#include <thread>

#include "platform/clock.h"
#include "platform/services.h"

namespace qx::test {

class QuickWaitClock final : public platform::Clock {
public:
    explicit QuickWaitClock(int microseconds) : unit_(microseconds) {}
    std::int64_t monotonicCs() override { return real_.monotonicCs(); }
    platform::LocalTime localTime() override { return real_.localTime(); }
    void sleepCs(int cs) override {
        if (cs <= 0) return;
        waitedCs_ += cs;
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(cs) * unit_));
    }
    std::int64_t waitedCs() const { return waitedCs_; }

private:
    platform::RealClock real_;
    int unit_;
    std::int64_t waitedCs_ = 0;
};

// A hundredth of a second of waiting lasts `microseconds` (100 by default:
// the 420 pauses of a lock held for good take under a second).
inline QuickWaitClock& useQuickWaits(int microseconds = 100) {
    auto clock = std::make_unique<QuickWaitClock>(microseconds);
    QuickWaitClock& c = *clock;
    platform::services().waitClock = std::move(clock);
    return c;
}

}  // namespace qx::test
