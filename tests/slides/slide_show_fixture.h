// Slide shows under test: slide files written from numbered text screens,
// and an input that records what the screen showed at every wait.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "graphics_terminal/graphics_mode.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "platform/services.h"
#include "plotcode/graph_builder.h"
#include "slides/save_slide.h"
#include "slides/slide_state.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::slides::testing {

// Each wait for input is noted (the first 20 characters of row 1, the screen, the time
// allowed, whether a graph was up); then the next step answers: a key, or
// the time running out.
class ShowInput final : public platform::InputSource {
public:
    struct Seen {
        std::string row1;
        std::string screen;  // all 25 rows, one after the other
        int timeoutCs;
        bool graphics;
    };
    static constexpr int TimeOut = -1;
    static constexpr int Click = -2;  // a left press at column 40, row 12

    bool next(platform::InputEvent& e, int timeoutCs) override {
        std::string row;
        for (int c = 1; c <= 20; ++c) row += static_cast<char>(ui::screen().charAt(c, 1));
        std::string all;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) all += static_cast<char>(ui::screen().charAt(c, r));
        seen.push_back({row, all, timeoutCs, graphics::graphicsModeOn()});
        e = platform::InputEvent{};
        if (steps.empty()) {
            e.kind = platform::InputEvent::Kind::End;
            return true;
        }
        const int step = steps.front();
        steps.pop_front();
        if (step == TimeOut) {
            static_cast<platform::VirtualClock&>(*platform::services().clock).advance(timeoutCs > 0 ? timeoutCs : 0);
            return false;
        }
        if (step == Click) {
            e.kind = platform::InputEvent::Kind::Mouse;
            e.mouse.col = 40;
            e.mouse.row = 12;
            return true;
        }
        e.kind = platform::InputEvent::Kind::Key;
        e.key = platform::KeyEvent{static_cast<std::uint8_t>(step & 0xff), 0, (step & 0x100) != 0};
        return true;
    }
    bool pending() override { return !steps.empty(); }

    std::deque<int> steps;  // a key code (+0x100 for an extended key) or TimeOut
    std::vector<Seen> seen;
};

inline int ext(int scan) { return scan | 0x100; }

class SlideShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::services().endRun = [](int) {};
        auto in = std::make_unique<ShowInput>();
        input_ = in.get();
        platform::services().input = std::move(in);
        ui::resetInput();
        ui::resetShellHooks();
        ui::colors() = ui::colourDefaults();
        resetSlideState();
        graphics::resetGraphicsMode();
        plotcode::resetGraphState();
        platform::setMemoryBudget(0);
        dir_ = std::filesystem::temp_directory_path() /
               ("qx_slides_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        graphics::resetGraphicsMode();
        plotcode::resetGraphState();
        platform::setMemoryBudget(0);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string dir() const { return dir_.string() + "/"; }
    ShowInput& in() { return *input_; }
    void keys(std::initializer_list<int> k) { in().steps.insert(in().steps.end(), k); }
    void text(const std::string& t) {
        for (char c : t) in().steps.push_back(static_cast<unsigned char>(c));
    }

    // A screen saying "Slide N" on row 1 (and a little pattern below).
    static ScreenImage numberedScreen(int n) {
        ScreenImage s{};
        for (std::size_t i = 0; i < s.size(); i += 2) {
            s[i] = ' ';
            s[i + 1] = 0x17;
        }
        const std::string label = "Slide " + std::to_string(n);
        for (std::size_t i = 0; i < label.size(); ++i) s[2 * i] = static_cast<std::uint8_t>(label[i]);
        for (int c = 0; c < n % 80; ++c) s[2 * (160 + c)] = '*';
        return s;
    }
    static std::vector<std::uint8_t> numberedRecord(int n, int delay) {
        std::vector<std::uint8_t> r = screenSlideRecord(numberedScreen(n));
        r[6] = static_cast<std::uint8_t>(delay & 0xff);
        r[7] = static_cast<std::uint8_t>(delay >> 8);
        return r;
    }
    static void writeFile(const std::string& name, const std::vector<std::vector<std::uint8_t>>& records) {
        std::vector<std::uint8_t> all;
        for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
        platform::File f;
        ASSERT_TRUE(f.open(name, platform::File::Mode::Create));
        ASSERT_EQ(f.write(all.data(), static_cast<std::int64_t>(all.size())), static_cast<std::int64_t>(all.size()));
        ASSERT_TRUE(f.close());
    }
    // A file of slides 1..count, each with `delay`.
    std::string numberedFile(const std::string& name, int count, int delay = 300) {
        std::vector<std::vector<std::uint8_t>> records;
        for (int n = 1; n <= count; ++n) records.push_back(numberedRecord(n, delay));
        writeFile(path(name), records);
        return path(name);
    }
    static std::string slideRow(int n) {
        std::string s = "Slide " + std::to_string(n);
        return s + std::string(20 - s.size(), ' ');
    }
    // The slides the waits showed (waits on other screens left out), with
    // the time each was given.
    std::vector<std::pair<std::string, int>> slideWaits() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& s : input_->seen)
            if (s.row1.rfind("Slide ", 0) == 0) out.emplace_back(s.row1.substr(0, s.row1.find_last_not_of(' ') + 1), s.timeoutCs);
        return out;
    }

private:
    ShowInput* input_ = nullptr;
    std::filesystem::path dir_;
};

}  // namespace qx::slides::testing
