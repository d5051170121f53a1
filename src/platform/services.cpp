/*
 * Keeps the one Services object in a function-local static, built on first use, and fills it with
 * headless defaults the first time services() finds no display.
 */
#include "platform/services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/event_queue.h"

namespace qx::platform {

namespace {
Services& instance() {
    static Services s;
    return s;
}
}  // namespace

Services& services() {
    Services& s = instance();
    // A null display marks an object not yet filled. resetServices() goes to instance() directly,
    // since calling services() from there would recurse.
    if (!s.display) resetServices();
    return s;
}

void resetServices() {
    Services& s = instance();
    s.screen = TextScreen{};
    s.display = std::make_unique<NullDisplay>();
    s.input = std::make_unique<EventQueue>();
    LocalTime start;
    start.year = 2000;
    start.month = 1;
    start.day = 1;
    start.hour = 12;
    start.weekday = 6;
    s.clock = std::make_unique<VirtualClock>(start);
    s.waitClock = std::make_unique<RealClock>();
    s.endRun = [](int status) {
        std::fputs("quorix: input ended\n", stderr);
        std::exit(status);
    };
    s.scripted = false;
}

void waitForOtherProcess(int cs) { services().waitClock->sleepCs(cs); }

}  // namespace qx::platform
