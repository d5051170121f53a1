// Key events through the main menu's pull-downs, against a baseline of one
// full-screen redraw (2000 cells written) in the same run.
#include <benchmark/benchmark.h>

#include "redraw_baseline.h"
#include "app/app_state.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "platform/event_queue.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

using namespace qx;

namespace {

constexpr int kEvents = 10'000;

void freshRun() {
    platform::resetServices();
    platform::services().endRun = [](int) {};
    ui::resetInput();
    ui::resetShellHooks();
    app::resetAppState();
    app::resetMenuMemory();
}

// Right and Down through the pull-downs, then Exit > eXit > Yes.
void queueTour(platform::EventQueue& q) {
    for (int i = 0; i < kEvents; ++i) {
        if (i % 4 == 3) q.pushKey(platform::Scan::Right, true);
        else q.pushKey(platform::Scan::Down, true);
    }
    q.pushClick(42, 1);  // the Exit title, then eXit and Yes
    q.pushKey('x');
    q.pushKey('y');
}

void BM_MenuKeyEvents(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshRun();
        auto& q = static_cast<platform::EventQueue&>(*platform::services().input);
        queueTour(q);
        app::startUp(app::StartOptions{});
        app::appState().currentMenu = 1;
        state.ResumeTiming();
        app::runMainMenu();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_MenuKeyEvents)->Unit(benchmark::kMillisecond);

void BM_BaselineFullScreenRedraw(benchmark::State& state) { bench::runFullScreenRedraw(state); }
BENCHMARK(BM_BaselineFullScreenRedraw);

}  // namespace
