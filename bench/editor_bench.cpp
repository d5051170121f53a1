// Editor key handling on a 20,000-line text through the real key loop, and
// loading and saving such a file, against a baseline of one full-screen
// redraw (2000 cells written) in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "redraw_baseline.h"
#include "editor/editor.h"
#include "editor/editor_files.h"
#include "platform/event_queue.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

using namespace qx;

namespace {

// A multiple of ten, so queueEditing makes 1,000 whole rounds and its joins and splits come out
// equal in number.
constexpr int kKeys = 10'000;
constexpr int kLines = 20'000;

namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

// The services are reset first, because the endRun set on the next line belongs to the services
// that the reset leaves in place.
void freshRun() {
    platform::resetServices();
    platform::services().endRun = [](int) {};
    ui::resetInput();
    ui::resetShellHooks();
    ui::colors() = ui::colourDefaults();
    editor::resetEditorState();
}

// Lines run from 45 characters (n = 1) to 49 (n = 20,000): 44 fixed ones plus the digits.
std::string lineText(int n) { return "line " + std::to_string(n) + " of a text long enough to look like one"; }

// The cast is unchecked, so the input service must be an EventQueue whenever this is called.
platform::EventQueue& queue() { return static_cast<platform::EventQueue&>(*platform::services().input); }

// Joins and splits (the text keeps its 20,000 lines), typing, Backspace,
// cursor moves and PgDn, in rounds of ten keys.
void queueEditing(platform::EventQueue& q) {
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 10) {
            case 0: q.pushKey(Ascii::CtrlBackspace); break;
            case 1: q.pushKey(Ascii::CtrlEnter); break;
            case 2: q.pushKey('x'); break;
            case 3: q.pushKey('y'); break;
            case 4: q.pushKey(Ascii::Backspace); break;
            case 5: q.pushKey(Scan::Right, true); break;
            case 6: q.pushKey(Scan::Down, true); break;
            case 7: q.pushKey(Scan::PgDn, true); break;
            case 8: q.pushKey(Scan::Up, true); break;
            default: q.pushKey(Scan::Left, true); break;
        }
    }
    // These three keys must come last: they end the key loop in BM_EditorKeysOn20000Lines. They
    // are not counted in kKeys.
    q.pushKey(Scan::F1, true);  // e@Xit, and No to "File modified"
    q.pushKey('x');
    q.pushKey('n');
}

void BM_EditorKeysOn20000Lines(benchmark::State& state) {
    for (auto _ : state) {
        // Each run edits the text, so it is rebuilt every time, with the clock stopped while
        // 20,000 lines are made and the keys queued.
        state.PauseTiming();
        freshRun();
        // The one menu entry is bound to F1, the key with which queueEditing starts its way out.
        editor::beginSession("big.txt", "*.*", editor::TextLineLimit,
                             {{"F1-Menu", platform::KeyEvent{Scan::F1, 0, true}}});
        editor::EditBuffer& b = editor::editorState().buffer;
        b.lines.clear();
        for (int n = 1; n <= kLines; ++n) b.lines.push_back(lineText(n));
        b.current = 2;
        b.cursorRow = 4;
        queueEditing(queue());
        state.ResumeTiming();
        // The work is all in the condition: editKeys is called again until it reports that the
        // editor was left.
        while (editor::editKeys() != editor::LeaveEditor) {
        }
        state.PauseTiming();
        // Checked before endSession, while the session that b refers into is still open.
        if (b.lineCount() != kLines) state.SkipWithError("the text lost or gained lines");
        editor::endSession();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_EditorKeysOn20000Lines)->Unit(benchmark::kMillisecond);

// Removes the whole directory when the benchmark returns, on its early exits too.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "qx_editor_bench";
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

void BM_EditorLoad20000Lines(benchmark::State& state) {
    TempDir dir;
    // The inner block closes the stream, so the file is complete on disk before the first load.
    // Binary mode keeps each "\r\n" as written.
    std::string file = (dir.path / "big.txt").string();
    {
        std::ofstream out(file, std::ios::binary);
        for (int n = 1; n <= kLines; ++n) out << lineText(n) << "\r\n";
    }
    freshRun();
    for (auto _ : state) {
        // Opening and ending the session are timed along with the load.
        editor::beginSession(file, "*.*", editor::TextLineLimit, {});
        editor::loadInto(editor::editorState().buffer, file);
        benchmark::DoNotOptimize(editor::editorState().buffer.lines.data());
        editor::endSession();
    }
}
BENCHMARK(BM_EditorLoad20000Lines)->Unit(benchmark::kMillisecond);

void BM_EditorSave20000Lines(benchmark::State& state) {
    TempDir dir;
    std::string file = (dir.path / "big.txt").string();
    freshRun();
    editor::beginSession(file, "*.*", editor::TextLineLimit, {});
    editor::EditBuffer& b = editor::editorState().buffer;
    b.lines.clear();
    for (int n = 1; n <= kLines; ++n) b.lines.push_back(lineText(n));
    for (auto _ : state) {
        if (!editor::saveTo(b, file)) state.SkipWithError("save failed");
    }
    // Ended only after the loop, since every save reads the same buffer through b.
    editor::endSession();
}
BENCHMARK(BM_EditorSave20000Lines)->Unit(benchmark::kMillisecond);

void BM_BaselineFullScreenRedraw(benchmark::State& state) { bench::runFullScreenRedraw(state); }
// No unit is set, so this time is in nanoseconds while the others are in milliseconds; convert
// before comparing.
BENCHMARK(BM_BaselineFullScreenRedraw);

}  // namespace
