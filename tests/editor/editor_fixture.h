// Editor tests: the device-test set-up (headless screen, recorded screens,
// a temporary current directory, fault plan reset) with a fresh editor.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "devices/device_fixture.h"
#include "editor/editor.h"
#include "help/help_viewer.h"
#include "platform/memory_info.h"
#include "ui/file_prompts.h"

namespace qx::editor::testing {

namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

// One key of a table: an ordinary code, or an extended one.
struct Key {
    std::uint8_t code = 0;
    bool extended = false;
    std::uint8_t shift = 0;
};
inline Key K(std::uint8_t c) { return Key{c, false, 0}; }
inline Key X(std::uint8_t scan) { return Key{scan, true, 0}; }
inline Key leftShiftEsc() { return Key{Ascii::Esc, false, platform::ShiftBits::LeftShift}; }

class EditorTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetEditorState();
        ui::resetFilePrompts();
        platform::setMemoryBudget(0);
        help::setHelpFilePath(base + "no-help-here.hlp");
    }
    void TearDown() override {
        platform::setMemoryBudget(0);
        resetEditorState();
        DeviceTest::TearDown();
    }

    void keys(const std::vector<Key>& list) {
        for (const Key& k : list) rec->queue.pushKey(k.code, k.extended, k.shift);
    }
    void typed(const std::string& s) {
        for (char c : s) rec->queue.pushKey(static_cast<std::uint8_t>(c));
    }
    void click(int col, int row, int button = 1) { rec->queue.pushClick(col, row, button); }

    // A session on `lines` as if they had been loaded from `name`.
    EditBuffer& session(const std::vector<std::string>& lines, const std::string& name = "test.txt",
                        const std::string& ext = "*.*") {
        EXPECT_TRUE(beginSession(name, ext, TextLineLimit, {{"F1-Menu", platform::KeyEvent{Scan::F1, 0, true}}}));
        EditBuffer& b = editorState().buffer;
        if (!lines.empty()) b.lines = lines;
        return b;
    }
    // Plays the queued keys in the loop, then F1 and Esc, which come back
    // from the menu to the front end with the text still there.
    int play() {
        keys({X(Scan::F1), K(Ascii::Esc)});
        return editKeys();
    }

    // Row r of the screen recorded before event i (the last one: -1).
    std::string rowAt(int r, int i = -1) const {
        const std::string& s = i < 0 ? rec->screens.back() : rec->screens.at(static_cast<std::size_t>(i));
        return s.substr(static_cast<std::size_t>(r - 1) * 81, 80);
    }
    std::uint8_t attrAt(int col, int r, int i = -1) const {
        const auto& a = i < 0 ? rec->attrs.back() : rec->attrs.at(static_cast<std::size_t>(i));
        return a[static_cast<std::size_t>(platform::TextScreen::offset(col, r) + 1)];
    }
    // The screen of the last time the loop waited for a key before the
    // final F1 (the one play() adds).
    std::string textRow(int r) const { return rowAt(r, static_cast<int>(rec->screens.size()) - 2); }
    std::vector<std::string> file(const std::string& name) const {
        std::vector<std::string> out;
        std::string s = slurp(dir / name), line;
        for (char c : s) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        if (!line.empty()) out.push_back(line);
        return out;
    }
};

}  // namespace qx::editor::testing
