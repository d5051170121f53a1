// Browsing 100,000 cases in view mode with F4, the form drawn for every
// case, against reading every case once with readCase in the same run.
// The browse reports its time as a multiple of the baseline ("x_baseline").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "best_time.h"
#include "db/case_store.h"
#include "db/create_database.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "form/entry_loop.h"
#include "form/form.h"
#include "platform/event_queue.h"
#include "platform/file.h"
#include "platform/large_memory.h"
#include "platform/services.h"
#include "survey/open_survey.h"

namespace {

using namespace qx;
using bench::bestSeconds;

constexpr std::uint32_t CaseCount = 100000;

constexpr char Survey[] =
    ".TITLE Browsing benchmark\n"
    "@CASE (N 6) Case number\n"
    "SEX Sex\nM = Male\nF = Female\n"
    "AGE (N 3) Age\n"
    "TOWN (C 20) Town\n"
    "RATE (W) Rating\n5 = Excellent\n4 = Good\n3 = Fair\n2 = Poor\n1 = Very_poor\n"
    "ACTIV+ Activities\nS = Swimming\nW = Walking\nM = Museums\nB = Boating\n"
    "NOTE (C 60) Remarks\n";

const db::FieldDef& fieldNamed(const char* name) {
    for (const db::FieldDef& f : db::workspace().main.fields)
        if (f.name == name) return f;
    return db::workspace().main.fields.front();
}

// The survey and its database of CaseCount cases in a scratch directory,
// opened and loaded; false when something could not be made.
bool prepareDatabase() {
    platform::resetServices();
    platform::services().endRun = [](int) {};
    db::resetWorkspaceState();
    platform::resetLargeMemory();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qx_bench_entry";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string sur = (dir / "browse.sur").string();
    const std::string dat = (dir / "browse.dat").string();
    std::ofstream(sur) << Survey;
    if (!survey::compileSurvey(sur)) return false;
    if (db::createDatabaseFromSurvey(dat, db::CreateMode::EveryQuestion) != db::Created) return false;
    if (!db::openMainDatabase(dat)) return false;
    const db::RecordLayout layout = db::workspace().main.layout();
    std::vector<std::uint8_t> all;
    all.reserve(static_cast<std::size_t>(CaseCount) * static_cast<std::size_t>(layout.recordLength));
    for (std::uint32_t n = 1; n <= CaseCount; ++n) {
        std::vector<std::uint8_t> r = db::blankRecord(layout);
        db::putFieldText(r, fieldNamed("CASE"), std::to_string(n));
        db::putFieldText(r, fieldNamed("SEX"), n % 2 ? "M" : "F");
        db::putFieldText(r, fieldNamed("AGE"), std::to_string(18 + n % 60));
        db::putFieldText(r, fieldNamed("TOWN"), n % 3 ? "Harbour" : "Old town");
        db::putFieldText(r, fieldNamed("RATE"), std::to_string(1 + n % 5));
        db::putFieldText(r, fieldNamed("ACTIV"), n % 2 ? "SW" : "MB");
        db::putFieldText(r, fieldNamed("NOTE"), "Visitor number " + std::to_string(n));
        all.insert(all.end(), r.begin(), r.end());
    }
    platform::File file;
    if (!file.open(dat, platform::File::Mode::ReadWrite) || !file.seek(file.size())) return false;
    const bool written = file.write(all.data(), static_cast<std::int64_t>(all.size())) == static_cast<std::int64_t>(all.size());
    if (!file.close() || !written) return false;
    return db::openMainDatabase(dat) && db::ensureCasesLoaded();
}

bool databaseReady() {
    static const bool ready = prepareDatabase();
    return ready;
}

// The baseline: every case from the store into the working record.
std::uint64_t readEveryCase() {
    db::DatabaseHandle& h = db::workspace().main;
    std::uint64_t live = 0;
    for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
        db::readCase(h, n);
        live += h.recordBuffer[0] == db::LiveFlag;
    }
    return live;
}

// View mode from case 1 to the last with F4, then Esc; the case reached.
std::uint32_t browseWithF4() {
    auto& queue = static_cast<platform::EventQueue&>(*platform::services().input);
    queue.pushKey(platform::Scan::F5, true);
    queue.pushKey(platform::Ascii::Esc);
    queue.pushText("1");
    queue.pushKey(platform::Ascii::Enter);
    // One F4 more than there are cases after the first: the last one says
    // "This is the last active case".
    for (std::uint32_t n = 1; n <= CaseCount; ++n) queue.pushKey(platform::Scan::F4, true);
    queue.pushKey(platform::Ascii::Enter);
    queue.pushKey(platform::Ascii::Esc);
    form::runEntryLoop(form::ViewMode);
    return db::workspace().main.currentCase;
}

void BM_BaselineReadEveryCase(benchmark::State& state) {
    if (!databaseReady()) {
        state.SkipWithError("could not make the database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(readEveryCase());
    state.SetItemsProcessed(state.iterations() * CaseCount);
}
BENCHMARK(BM_BaselineReadEveryCase)->Unit(benchmark::kMillisecond);

void BM_ViewModeF4ThroughEveryCase(benchmark::State& state) {
    if (!databaseReady()) {
        state.SkipWithError("could not make the database");
        return;
    }
    const double baseline = bestSeconds(readEveryCase, 3);
    double best = 1e30;
    std::uint32_t reached = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        reached = browseWithF4();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["last_case"] = reached;
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}
BENCHMARK(BM_ViewModeF4ThroughEveryCase)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
