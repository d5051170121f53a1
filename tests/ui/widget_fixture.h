// A headless screen, a fresh event queue, the default colours and the USA
// date order for each widget test; events are queued before the widget runs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_queue.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui::testing {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::services().endRun = [](int) { FAIL() << "the widget asked for more input than was queued"; };
        resetInput();
        resetShellHooks();
        colors() = colourDefaults();
        monochromeScreen() = false;
        resetDateOrder();
    }
    platform::EventQueue& queue() { return static_cast<platform::EventQueue&>(*platform::services().input); }
    void key(std::uint8_t code) { queue().pushKey(code); }
    void ext(std::uint8_t scan) { queue().pushKey(scan, true); }
    void text(const char* t) { queue().pushText(t); }
    void click(int col, int row, int button = 1) { queue().pushClick(col, row, button); }

    // Characters of one row, columns from..to, as raw CP437 bytes.
    static std::string row(int r, int from = 1, int to = 80) {
        std::string s;
        for (int c = from; c <= to; ++c) s += static_cast<char>(screen().charAt(c, r));
        return s;
    }
    static std::uint8_t attr(int c, int r) { return screen().attrAt(c, r); }
    int bells() const { return static_cast<platform::NullDisplay&>(*platform::services().display).bells; }

    // Ctrl-L in a waiting widget hands the screen to the slide hook: after
    // recordShots() each Ctrl-L keeps a copy, so tests read what was shown.
    void recordShots() {
        shellHooks().saveScreenSlide = [this] { shots.push_back(screen()); };
    }
    std::string shotRow(std::size_t shot, int r, int from, int to) const {
        std::string s;
        for (int c = from; c <= to; ++c) s += static_cast<char>(shots.at(shot).charAt(c, r));
        return s;
    }
    bool shotContains(std::size_t shot, const std::string& text) const {
        for (int r = 1; r <= 25; ++r)
            if (shotRow(shot, r, 1, 80).find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<TextScreen> shots;
};

}  // namespace qx::ui::testing
