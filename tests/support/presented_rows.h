// A display that keeps rows 11 and 12 of every screen presented, for tests
// of running counts that are shown while work goes on.
#pragma once
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/text_screen.h"

namespace qx::test {

class PresentedRows final : public platform::Display {
public:
    void present(const platform::TextScreen& screen) override {
        std::string rows;
        for (int r = 11; r <= 12; ++r)
            for (int c = 1; c <= 80; ++c) rows += static_cast<char>(screen.charAt(c, r));
        frames.push_back(rows);
    }
    void beep() override {}
    void suspend() override {}
    void resume() override {}
    std::vector<std::string> frames;
};

}  // namespace qx::test
