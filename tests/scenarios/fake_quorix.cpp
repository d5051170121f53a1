// A stand-in for the program in the scenario runner's own tests. It takes the
// command line of a scripted run, plays the script through the real
// ScriptInput and shows what arrived, so the runner can be tested before (and
// independently of) the program itself.
//
// Screen: row 1 the command-line words, row 2 the first line of hello.txt,
// rows 3.. what was typed, row 24 the last event, row 25 the clock.
// Esc (without Shift) exits 0, the end of the script exits 3 and a word
// "--hang" makes it never read input at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/services.h"

using namespace qx::platform;

namespace {

void text(int col, int row, const std::string& s, std::uint8_t attr) {
    for (unsigned char c : s) services().screen.put(col++, row, c, attr);
}

void clearRow(int row, std::uint8_t attr) {
    for (int col = 1; col <= ScreenCols; ++col) services().screen.put(col, row, ' ', attr);
}

void drawClock() {
    LocalTime t = services().clock->localTime();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    text(73, 25, buf, 0x1f);
}

void saveTyped(const std::string& typed) { std::ofstream("typed.txt") << typed; }

}  // namespace

int main(int argc, char** argv) {
    std::string script, words;
    ScriptOptions opts;
    bool hang = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc)
            script = argv[++i];
        else if (a == "--snap" && i + 1 < argc)
            opts.snapPath = argv[++i];
        else if (a == "--png-dir" && i + 1 < argc)
            opts.pngDir = argv[++i];
        else if (a == "--snap-attrs")
            opts.attrs = true;
        else {
            hang = hang || a == "--hang";
            words += " " + a;
        }
    }
    if (script.empty()) {
        std::fputs("fake_quorix: needs --script FILE\n", stderr);
        return 2;
    }
    ScriptError err;
    std::unique_ptr<ScriptInput> input = loadKeyScript(script, opts, err);
    if (!input) {
        std::fprintf(stderr, "quorix: %s\n", scriptErrorText(script, err).c_str());
        return 2;
    }
    LocalTime start;
    const char* startText = std::getenv("QUORIX_START_TIME");
    if (!startText || !parseLocalTime(startText, start)) {
        std::fputs("fake_quorix: QUORIX_START_TIME is not set to YYYY-MM-DD HH:MM:SS\n", stderr);
        return 2;
    }
    Services& sv = services();
    sv.clock = std::make_unique<VirtualClock>(start);
    sv.input = std::move(input);
    sv.scripted = true;
    while (hang) RealClock().sleepCs(100);

    for (int row = 1; row <= ScreenRows; ++row) clearRow(row, 0x07);
    clearRow(1, 0x70);
    text(1, 1, " fake quorix:" + words, 0x70);
    std::string hello;
    std::ifstream in("hello.txt");
    if (!std::getline(in, hello)) hello = "no hello.txt";
    text(1, 2, hello, 0x07);
    drawClock();

    std::string typed;
    int col = 1, row = 3;
    for (;;) {
        InputEvent e;
        if (!sv.input->next(e, 100)) {
            drawClock();
            continue;
        }
        char what[64];
        if (e.kind == InputEvent::Kind::End) {
            saveTyped(typed);
            std::puts("script ended");
            return 3;
        }
        if (e.kind == InputEvent::Kind::Mouse) {
            sv.screen.put(e.mouse.col, e.mouse.row, '*', 0x4e);
            std::snprintf(what, sizeof what, "click %d %d b%d", e.mouse.col, e.mouse.row, e.mouse.button);
        } else {
            const KeyEvent& k = e.key;
            if (!k.extended && k.code == Ascii::Esc && k.shift == 0) {
                saveTyped(typed);
                std::puts("normal exit");
                return 0;
            }
            if (!k.extended && k.code == Ascii::Enter) {
                typed += '\n';
                col = 1;
                ++row;
            } else if (!k.extended && k.code >= 32 && k.code != Ascii::CtrlBackspace) {
                typed += static_cast<char>(k.code);
                sv.screen.put(col++, row, k.code, 0x07);
            }
            std::snprintf(what, sizeof what, "key %d ext=%d shift=%02x", k.code, k.extended ? 1 : 0, k.shift);
        }
        clearRow(24, 0x07);
        text(1, 24, what, 0x07);
    }
}
