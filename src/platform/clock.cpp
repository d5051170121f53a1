/*
 * Gives the program its time from the system or from a simulated counter. Both clocks count in
 * hundredths and build their calendar time through fromTm. The virtual clock keeps a fixed start
 * in whole seconds and one counter that sleeping moves on, so its monotonic and local times
 * advance together.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace qx::platform {

namespace {
LocalTime fromTm(const std::tm& tm, int hundredths) {
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.hundredths = hundredths;
    t.weekday = tm.tm_wday;
    return t;
}
}  // namespace

std::int64_t RealClock::monotonicCs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // One hundredth is 10,000,000 ns: 12 s and 345,000,000 ns give 1234.
    return static_cast<std::int64_t>(ts.tv_sec) * 100 + ts.tv_nsec / 10'000'000;
}

LocalTime RealClock::localTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &tm);
    return fromTm(tm, static_cast<int>(ts.tv_nsec / 10'000'000));
}

void RealClock::sleepCs(int cs) {
    if (cs <= 0) return;
    timespec ts{cs / 100, (cs % 100) * 10'000'000L};
    // When a signal cuts the sleep short, nanosleep leaves the remaining time in ts, so the loop
    // sleeps only the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

VirtualClock::VirtualClock(const LocalTime& start) : start_(start) {
    // Calendar arithmetic through timegm keeps month and year roll-overs right
    // without touching the machine's time zone.
    std::tm tm{};
    tm.tm_year = start.year - 1900;
    tm.tm_mon = start.month - 1;
    tm.tm_mday = start.day;
    tm.tm_hour = start.hour;
    tm.tm_min = start.minute;
    tm.tm_sec = start.second;
    startEpochSeconds_ = static_cast<std::int64_t>(timegm(&tm));
    // The start's hundredths go into the counter, not the epoch seconds: starting at .50 and
    // sleeping 75 gives 125, which reads as one second later and .25.
    elapsedCs_ = start.hundredths;
}

// The weekday is worked out from the date by gmtime_r; the one in the start time is not used.
LocalTime VirtualClock::localTime() {
    time_t secs = static_cast<time_t>(startEpochSeconds_ + elapsedCs_ / 100);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return fromTm(tm, static_cast<int>(elapsedCs_ % 100));
}

bool parseLocalTime(const char* text, LocalTime& out) {
    LocalTime t;
    int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
    // Five fields mean the seconds were left out; on any failure `out` is untouched.
    if (n < 5) return false;
    if (n == 5) t.second = 0;
    if (t.year < 1900 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return false;
    t.hundredths = 0;
    out = t;
    return true;
}

}  // namespace qx::platform
