// The platform services of one run: the text screen, where it is shown, where
// input comes from, and the clock. One instance, reachable through
// services(); resetServices() puts back the headless defaults that unit tests
// start from.
#pragma once
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_source.h"
#include "platform/text_screen.h"

namespace qx::platform {

struct Services {
    TextScreen screen;
    std::unique_ptr<Display> display;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<Clock> clock;
    // What waits for another process (a lock another station holds, a file
    // it has open) or a device (a serial printer or modem catching up, a
    // modem's guard time) sleeps on: real time in every run, scripted ones
    // too, so that the other side gets the time it needs. Tests may put a
    // real clock with shorter pauses here.
    std::unique_ptr<Clock> waitClock;
    // Runs when the input ends for good (a key script used up) or a signal
    // asks the program to stop: shuts the program down and exits with `status`.
    std::function<void(int status)> endRun;
    bool scripted = false;
};

Services& services();
// Headless defaults: a NullDisplay, an empty event queue, a virtual clock at
// 2000-01-01 12:00:00, the real clock for waits on other processes.
void resetServices();

// Lets cs hundredths of a second pass in real time while another process
// or a device holds what this one needs (see waitClock).
void waitForOtherProcess(int cs);

}  // namespace qx::platform
