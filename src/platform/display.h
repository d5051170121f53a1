// A Display presents the TextScreen somewhere: a terminal, or nowhere at all
// (scripted runs read the screen back directly).
#pragma once
#include "platform/text_screen.h"

namespace qx::platform {

class Display {
public:
    virtual ~Display() = default;
    // Shows the screen; only cells changed since the last call need be sent.
    virtual void present(const TextScreen& screen) = 0;
    virtual void beep() = 0;
    // Gives the terminal back (before a shell-out, at the end of the run).
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// The display of scripted runs: presents nothing, counts bells.
class NullDisplay final : public Display {
public:
    void present(const TextScreen&) override {}
    void beep() override { ++bells; }
    void suspend() override {}
    void resume() override {}
    int bells = 0;
};

}  // namespace qx::platform
