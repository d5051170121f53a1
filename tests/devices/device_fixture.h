// Headless output-device tests: the widget-test set-up (headless screen,
// default colours, virtual clock) with an input queue that records the
// screen each time a dialog waits, a temporary directory as the current
// one, LPT1-3 mapped to files there, and a fresh output channel.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "devices/output_channel.h"
#include "platform/event_queue.h"
#include "platform/fault_injection.h"
#include "platform/printer_port.h"
#include "platform/serial_port.h"
#include "platform/services.h"
#include "support/quick_waits.h"
#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::devices::testing {

namespace fs = std::filesystem;

// The 25 rows of the screen as text, one line each.
inline std::string screenText() {
    std::string s;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) s += static_cast<char>(ui::screen().charAt(c, r));
        s += '\n';
    }
    return s;
}

// Events come from a queue; before each one is handed out the screen is
// recorded and an action registered for that event (by its index) runs.
class RecordingQueue final : public platform::InputSource {
public:
    bool next(platform::InputEvent& event, int timeoutCs) override {
        std::size_t i = screens.size();
        screens.push_back(screenText());
        attrs.push_back(ui::screen().bytes);
        if (auto it = before.find(i); it != before.end()) it->second();
        if (!queue.pending() && !later.empty()) {
            queue.push(later.front());
            later.pop_front();
        }
        return queue.next(event, timeoutCs);
    }
    bool pending() override { return queue.pending(); }

    platform::EventQueue queue;
    // Keys pressed only once the queue has run dry: not typed ahead of
    // whatever is waiting for them.
    std::deque<platform::InputEvent> later;
    std::vector<std::string> screens;
    std::vector<platform::TextScreen::Bytes> attrs;
    std::map<std::size_t, std::function<void()>> before;
};

// The headless start of every screen test: fresh services with a recording
// key queue, no shell hooks, the default colours, the USA date order. Running out of queued keys
// fails the test with `outOfKeys`; `ends` counts it, so a widget that keeps
// asking cannot loop for ever.
inline RecordingQueue* startHeadless(const char* outOfKeys, int& ends) {
    platform::resetServices();
    auto q = std::make_unique<RecordingQueue>();
    RecordingQueue* rec = q.get();
    platform::services().input = std::move(q);
    platform::services().endRun = [outOfKeys, &ends](int) {
        ADD_FAILURE() << outOfKeys;
        if (++ends > 50) std::abort();
    };
    ui::resetInput();
    ui::resetShellHooks();
    ui::colors() = ui::colourDefaults();
    ui::monochromeScreen() = false;
    ui::resetDateOrder();
    return rec;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec = startHeadless("the dialog asked for more input than was queued", ends);
        waits = &qx::test::useQuickWaits();
        platform::resetFaults();
        resetOutputChannel();
        viewedFileName().clear();

        // Table tests set up again for each case: the folder of the set-up
        // before goes first, so that none is left behind in the temp dir.
        leaveDirectory();
        // A short name: messages that show a path are cut to the box.
        char unique[16];
        std::snprintf(unique, sizeof unique, "qx_dev_%08x", static_cast<unsigned>(std::random_device{}()));
        dir = fs::temp_directory_path() / unique;
        fs::create_directories(dir);
        oldCwd = fs::current_path();
        fs::current_path(dir);
        base = dir.string() + "/";
        std::map<std::string, std::string> extras{{"LPT1", base + "lpt1.prn"}, {"LPT2", base + "lpt2.prn"},
                                                  {"LPT3", base + "lpt3.prn"}};
        platform::configurePorts(extras, base);
    }
    void TearDown() override {
        resetOutputChannel();
        platform::resetPrinterPorts();
        platform::resetSerialPorts();
        platform::resetFaults();
        leaveDirectory();
    }
    void leaveDirectory() {
        if (dir.empty()) return;
        fs::current_path(oldCwd);
        fs::remove_all(dir);
        dir.clear();
    }

    void key(std::uint8_t code) { press(code, false); }
    void ext(std::uint8_t scan) { press(scan, true); }
    void text(const char* t) {
        for (const char* p = t; *p; ++p) key(static_cast<std::uint8_t>(*p));
    }
    // From now on the keys are pressed one at a time as the program asks for
    // them, never typed ahead: a box that throws typed-ahead keys away sees
    // them all the same.
    void pressKeysWhenAsked() { keysWhenAsked = true; }
    // Runs `action` just before the next queued key is handed out.
    void atNextKey(std::function<void()> action) { rec->before[rec->screens.size() + unreadKeys()] = std::move(action); }
    std::size_t unreadKeys() const { return rec->queue.size() + rec->later.size(); }

    int bells() const { return static_cast<platform::NullDisplay&>(*platform::services().display).bells; }
    // True when some recorded screen shows the text.
    bool shown(const std::string& t) const {
        for (const std::string& s : rec->screens)
            if (s.find(t) != std::string::npos) return true;
        return false;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void put(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

    void press(std::uint8_t code, bool extended) {
        if (!keysWhenAsked) return rec->queue.pushKey(code, extended);
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Key;
        e.key = platform::KeyEvent{code, 0, extended};
        rec->later.push_back(e);
    }

    RecordingQueue* rec = nullptr;
    // Waits on the far end (a printer, a modem, another station) pass in
    // real time, shortened.
    qx::test::QuickWaitClock* waits = nullptr;
    int ends = 0;
    bool keysWhenAsked = false;
    fs::path dir, oldCwd;
    std::string base;
};

}  // namespace qx::devices::testing
