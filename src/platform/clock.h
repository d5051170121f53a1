// Time as the program sees it. The real clock reads the system; the virtual
// clock of scripted runs only moves when the program waits, so runs are
// repeatable and never sleep.
#pragma once
#include <cstdint>

namespace qx::platform {

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int weekday = 6;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    // Hundredths of a second since an arbitrary start; never goes back.
    virtual std::int64_t monotonicCs() = 0;
    virtual LocalTime localTime() = 0;
    // Lets cs hundredths pass.
    virtual void sleepCs(int cs) = 0;
};

class RealClock final : public Clock {
public:
    std::int64_t monotonicCs() override;
    LocalTime localTime() override;
    void sleepCs(int cs) override;
};

class VirtualClock final : public Clock {
public:
    // Starts at the given local time.
    explicit VirtualClock(const LocalTime& start);
    std::int64_t monotonicCs() override { return elapsedCs_; }
    LocalTime localTime() override;
    void sleepCs(int cs) override { if (cs > 0) elapsedCs_ += cs; }
    void advance(int cs) { sleepCs(cs); }

private:
    LocalTime start_;
    std::int64_t startEpochSeconds_ = 0;
    std::int64_t elapsedCs_ = 0;
};

// Parses "YYYY-MM-DD HH:MM:SS" (the seconds optional); false when malformed.
bool parseLocalTime(const char* text, LocalTime& out);

}  // namespace qx::platform
