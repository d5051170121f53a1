// A report of the 1,000,000 anchor cases printed into a text file, sorted
// descending on two keys (REGION, then INCOME), beside the same report
// unsorted: the same lines in case order. The run is the real one
// (runReportScript with the output menu's "Save to file" keyed in), so
// both times include reading the script, ordering the cases, formatting
// every line (SEX by its label, INCOME with two decimals) and writing the
// file; the ratio shows what the sort adds.
//
// QX_ANCHOR_DIR names the directory the shared generator wrote
// (anchor.sur, anchor.dat; bench/README.md); without it the benchmarks
// report an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "best_time.h"
#include "db/case_store.h"
#include "db/open_database.h"
#include "platform/event_queue.h"
#include "platform/services.h"
#include "reports/report_run.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/shell_hooks.h"

namespace {

using namespace qx;

namespace fs = std::filesystem;

constexpr char SortedScript[] = ".SORT BY REGION INCOME DESCENDING\n{SEX:7 REGION AGE:5 INCOME:12:2}\n";
constexpr char UnsortedScript[] = "{SEX:7 REGION AGE:5 INCOME:12:2}\n";

struct Setup {
    bool ok = false;
    std::string error;
    fs::path dir;  // the scratch directory: the scripts and the output file
};

// The anchor survey compiled and its database loaded once, in a scratch
// directory that also takes the output file.
const Setup& setup() {
    static const Setup s = [] {
        Setup r;
        const char* anchor = std::getenv("QX_ANCHOR_DIR");
        if (!anchor) {
            r.error = "QX_ANCHOR_DIR is not set (the directory make_anchor.py wrote)";
            return r;
        }
        platform::resetServices();
        platform::services().endRun = [](int) {};
        ui::resetInput();
        ui::resetShellHooks();
        ui::colors() = ui::colourDefaults();
        const std::string base = anchor;
        if (!survey::compileSurvey(base + "/anchor.sur") || !db::openMainDatabase(base + "/anchor.dat") ||
            !db::loadCases()) {
            r.error = "could not open the anchor data in " + base;
            return r;
        }
        r.dir = fs::temp_directory_path() / "qx_bench_reports";
        fs::create_directories(r.dir);
        fs::current_path(r.dir);
        std::ofstream(r.dir / "sorted.rep") << SortedScript;
        std::ofstream(r.dir / "unsorted.rep") << UnsortedScript;
        r.ok = true;
        return r;
    }();
    return s;
}

// One print run of the script into test.TXT; the lines it holds.
std::uintmax_t printReport(const char* script) {
    const fs::path out = setup().dir / "test.TXT";
    fs::remove(out);
    auto& queue = static_cast<platform::EventQueue&>(*platform::services().input);
    queue.pushKey('s');  // Save to file, under the name offered
    queue.pushKey(13);
    reports::runReportScript((setup().dir / script).string(), reports::PrintRun);
    std::ifstream in(out, std::ios::binary);
    return static_cast<std::uintmax_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

void timeReport(benchmark::State& state, const char* script) {
    if (!setup().ok) {
        state.SkipWithError(setup().error.c_str());
        return;
    }
    const double unsorted = bench::bestSeconds([] { return printReport("unsorted.rep"); }, 3);
    double best = 1e30;
    std::uintmax_t lines = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = printReport(script);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["best_ms"] = best * 1000;
    state.counters["unsorted_ms"] = unsorted * 1000;
    state.counters["x_unsorted"] = best / unsorted;
}

void BM_ReportSortedOnTwoKeys(benchmark::State& state) { timeReport(state, "sorted.rep"); }
BENCHMARK(BM_ReportSortedOnTwoKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline's own row: the unsorted report against itself.
void BM_ReportUnsorted(benchmark::State& state) { timeReport(state, "unsorted.rep"); }
BENCHMARK(BM_ReportUnsorted)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
