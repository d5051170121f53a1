// Opening a database and loading its cases, against a plain sequential
// read of the same file in 64 KB pieces that looks at every record,
// measured in the same run. Two files: 1,000,000 cases of 100 bytes,
// loaded and then read once case by case; and 1,000,000 cases of 19 bytes
// shaped as the analysis benchmark's data (SEX C 2, REGION C 2, AGE N 3,
// INCOME N 10 and the end mark, seeded values), only opened and loaded.
// Each reports its time as a multiple of the baseline ("x_baseline").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_database.h"
#include "best_time.h"
#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "platform/file.h"
#include "platform/large_memory.h"
#include "platform/services.h"

namespace {

using namespace qx;
using bench::bestSeconds;

constexpr std::uint32_t CaseCount = 1000000;

struct BenchFile {
    std::string path;
    db::RecordLayout layout;
};

using FillRecord = std::function<void(std::vector<std::uint8_t>&, const std::vector<db::FieldDef>&, std::uint32_t)>;

BenchFile makeFile(const char* name, const std::vector<db::FieldDef>& declared, const FillRecord& fill) {
    BenchFile b;
    b.path = (std::filesystem::temp_directory_path() / name).string();
    auto fillCase = [&fill](std::uint32_t n, std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& fields) {
        fill(r, fields, n);
    };
    if (!bench::writeBenchDatabase(b.path, declared, CaseCount, fillCase, &b.layout)) b.path.clear();
    return b;
}

// ID N 8, NAME C 40, TOWN C 30, AGE N 3, VISITED D 8, CODE C 9: with the
// flag and the end mark, 100 bytes. Every tenth case is deleted.
const BenchFile& benchFile() {
    static BenchFile f = makeFile(
        "qx_bench_cases_1m.dat",
        {bench::benchField("ID", 'N', 8), bench::benchField("NAME", 'C', 40), bench::benchField("TOWN", 'C', 30), bench::benchField("AGE", 'N', 3),
         bench::benchField("VISITED", 'D', 8), bench::benchField("CODE", 'C', 9)},
        [](std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& fields, std::uint32_t n) {
            r[0] = n % 10 == 0 ? db::DeletedFlag : db::LiveFlag;
            db::putFieldText(r, fields[0], std::to_string(n));
            db::putFieldText(r, fields[1], std::string("Visitor number ").append(std::to_string(n)));
            db::putFieldText(r, fields[2], n % 2 ? "Harbour" : "Old town");
            db::putFieldText(r, fields[3], std::to_string(18 + n % 60));
            db::putFieldText(r, fields[4], "20240506");
            db::putFieldText(r, fields[5], std::string("A").append(std::to_string(n % 97)));
        });
    return f;
}

// SEX C 2, REGION C 2, AGE N 3, INCOME N 10: 19 bytes, an odd length, no
// case deleted. The values come from a fixed seed; the load looks only at
// the flags, so their spread matters less than the record length.
const BenchFile& anchorFile() {
    static BenchFile f = makeFile(
        "qx_bench_anchor_1m.dat",
        {bench::benchField("SEX", 'C', 2), bench::benchField("REGION", 'C', 2), bench::benchField("AGE", 'N', 3), bench::benchField("INCOME", 'N', 10)},
        [seed = std::uint64_t{20240101}](std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& fields,
                                         std::uint32_t) mutable {
            auto next = [&seed](std::uint64_t range) {
                seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                return (seed >> 33) % range;
            };
            char income[16];
            std::snprintf(income, sizeof income, "%.2f", 1500.0 + static_cast<double>(next(5000000)) / 10.0);
            db::putFieldText(r, fields[0], std::to_string(1 + next(2)));
            db::putFieldText(r, fields[1], std::to_string(1 + next(9)));
            db::putFieldText(r, fields[2], std::to_string(18 + next(73)));
            db::putFieldText(r, fields[3], income);
        });
    return f;
}

std::uint64_t readSequentially(const BenchFile& f) { return bench::readSequentially(f.path, f.layout); }

// Open, load, read every case once; the deleted cases seen.
std::uint64_t loadAndReadAll(const BenchFile& f) {
    db::DatabaseHandle handle;
    if (!db::openDatabase(handle, f.path, db::OpenMode::Secondary) || !db::loadCases(handle)) return 0;
    std::uint64_t deleted = 0;
    for (std::uint32_t n = 1; n <= handle.caseCount; ++n) {
        db::readCase(handle, n);
        deleted += handle.recordBuffer[0] == db::DeletedFlag;
    }
    db::closeDatabase(handle);
    return deleted;
}

// Open and load only; the active cases the load counted.
std::uint64_t openAndLoad(const BenchFile& f) {
    db::DatabaseHandle handle;
    if (!db::openDatabase(handle, f.path, db::OpenMode::Secondary) || !db::loadCases(handle)) return 0;
    const std::uint64_t active = handle.activeCases.activeCount;
    db::closeDatabase(handle);
    return active;
}

void BM_BaselineSequentialRead(benchmark::State& state) {
    const BenchFile& f = benchFile();
    if (f.path.empty()) {
        state.SkipWithError("could not write the database file");
        return;
    }
    std::uint64_t deleted = 0;
    for (auto _ : state) {
        deleted = readSequentially(f);
        benchmark::DoNotOptimize(deleted);
    }
    state.counters["deleted"] = static_cast<double>(deleted);
    state.SetItemsProcessed(state.iterations() * CaseCount);
}
BENCHMARK(BM_BaselineSequentialRead)->Unit(benchmark::kMillisecond);

// Times `work` on a file per iteration and reports the best run as a
// multiple of the best of three baseline reads of the same file made just
// before. `prepare` runs untimed before each iteration: keepMemory loads
// again as after reopening (extended memory keeps the pages of the blocks
// it last gave back), freshMemory as first in a run (every page is new and
// the kernel clears it first). "cases" is what the last run of `work`
// returned: the deleted cases it read, or the active cases it loaded.
void BM_CaseLoad(benchmark::State& state, const BenchFile& (*file)(), std::uint64_t (*work)(const BenchFile&),
                 void (*prepare)()) {
    const BenchFile& f = file();
    if (f.path.empty()) {
        state.SkipWithError("could not write the database file");
        return;
    }
    platform::resetServices();
    const double baseline = bestSeconds([&] { return readSequentially(f); }, 3);
    double best = 1e30;
    std::uint64_t cases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        cases = work(f);
        benchmark::DoNotOptimize(cases);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cases"] = static_cast<double>(cases);
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}

void keepMemory() {}
void freshMemory() { platform::resetLargeMemory(); }

// The 100-byte cases opened, loaded and read once case by case; opened and
// loaded only, as the 19-byte cases are.
BENCHMARK_CAPTURE(BM_CaseLoad, OpenLoadAndReadEveryCase, benchFile, loadAndReadAll, keepMemory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaseLoad, FirstLoadInFreshMemory, benchFile, loadAndReadAll, freshMemory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaseLoad, OpenAndLoadFirst, benchFile, openAndLoad, freshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaseLoad, OpenAndLoadAgain, benchFile, openAndLoad, keepMemory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaseLoad, AnchorFirstOpenAndLoad, anchorFile, openAndLoad, freshMemory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaseLoad, AnchorOpenAndLoadAgain, anchorFile, openAndLoad, keepMemory)
    ->Unit(benchmark::kMillisecond);

}  // namespace
