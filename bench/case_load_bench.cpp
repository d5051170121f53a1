// Opening a database of 1,000,000 cases of 100 bytes, loading every case
// and reading each once, against a plain sequential read of the same file
// in 64 KB pieces that looks at every record, measured in the same run.
// The load reports its time as a multiple of the baseline ("x_baseline").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

db::FieldDef field(const char* name, char type, int width) {
    db::FieldDef f;
    f.name = name;
    f.dbType = type;
    f.width = width;
    return f;
}

struct BenchFile {
    std::string path;
    db::RecordLayout layout;
};

// ID N 8, NAME C 40, TOWN C 30, AGE N 3, VISITED D 8, CODE C 9: with the
// flag and the end mark, 100 bytes. Every tenth case is deleted. A file
// of the right size from an earlier run is used again.
bool writeFile(const std::string& path, db::RecordLayout& layout) {
    std::vector<db::FieldDef> fields = db::withEndMarkField({field("ID", 'N', 8), field("NAME", 'C', 40),
                                                             field("TOWN", 'C', 30), field("AGE", 'N', 3),
                                                             field("VISITED", 'D', 8), field("CODE", 'C', 9)});
    std::vector<std::uint8_t> header;
    if (db::buildHeader(fields, {2024, 5, 6}, header) != db::LayoutProblem::None) return false;
    db::HeaderInfo info;
    if (db::readHeader(header, info) != db::HeaderVerdict::Valid) return false;
    layout = db::layoutOf(info);
    const std::int64_t expectedSize =
        static_cast<std::int64_t>(header.size()) + static_cast<std::int64_t>(CaseCount) * layout.recordLength;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && static_cast<std::int64_t>(std::filesystem::file_size(path, ec)) == expectedSize)
        return true;

    platform::File file;
    if (!file.open(path, platform::File::Mode::Create)) return false;
    bool ok = file.write(header.data(), static_cast<std::int64_t>(header.size())) == static_cast<std::int64_t>(header.size());
    std::vector<std::uint8_t> chunk;
    for (std::uint32_t n = 1; ok && n <= CaseCount; ++n) {
        std::vector<std::uint8_t> r = db::blankRecord(layout);
        r[0] = n % 10 == 0 ? db::DeletedFlag : db::LiveFlag;
        db::putFieldText(r, info.fields[0], std::to_string(n));
        db::putFieldText(r, info.fields[1], "Visitor number " + std::to_string(n));
        db::putFieldText(r, info.fields[2], n % 2 ? "Harbour" : "Old town");
        db::putFieldText(r, info.fields[3], std::to_string(18 + n % 60));
        db::putFieldText(r, info.fields[4], "20240506");
        db::putFieldText(r, info.fields[5], "A" + std::to_string(n % 97));
        chunk.insert(chunk.end(), r.begin(), r.end());
        if (chunk.size() >= (1u << 20) || n == CaseCount) {
            ok = file.write(chunk.data(), static_cast<std::int64_t>(chunk.size())) == static_cast<std::int64_t>(chunk.size());
            chunk.clear();
        }
    }
    return file.close() && ok;
}

const BenchFile& benchFile() {
    static BenchFile f = [] {
        BenchFile b;
        b.path = (std::filesystem::temp_directory_path() / "qx_bench_cases_1m.dat").string();
        if (!writeFile(b.path, b.layout)) b.path.clear();
        return b;
    }();
    return f;
}

// The baseline: every record's deletion flag, read in 64 KB pieces.
std::uint64_t readSequentially(const BenchFile& f) {
    platform::File file;
    if (!file.open(f.path, platform::File::Mode::Read)) return 0;
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::uint64_t deleted = 0;
    std::int64_t position = 0;
    std::int64_t nextRecord = f.layout.headerLength;
    for (;;) {
        const std::int64_t got = file.read(buffer.data(), static_cast<std::int64_t>(buffer.size()));
        if (got <= 0) break;
        for (; nextRecord < position + got; nextRecord += f.layout.recordLength)
            deleted += buffer[static_cast<std::size_t>(nextRecord - position)] == db::DeletedFlag;
        position += got;
    }
    return deleted;
}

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

// Times `work` per iteration and reports the best run as a multiple of
// the best of three baseline reads made just before. `prepare` runs
// untimed before each iteration.
template <class Prepare>
void timeAgainstBaseline(benchmark::State& state, Prepare prepare) {
    const BenchFile& f = benchFile();
    if (f.path.empty()) {
        state.SkipWithError("could not write the database file");
        return;
    }
    platform::resetServices();
    const double baseline = bestSeconds([&] { return readSequentially(f); }, 3);
    double best = 1e30;
    std::uint64_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        deleted = loadAndReadAll(f);
        benchmark::DoNotOptimize(deleted);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["deleted"] = static_cast<double>(deleted);
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}

// Loading again, as after reopening: extended memory keeps the pages of
// the block it last gave back.
void BM_OpenLoadAndReadEveryCase(benchmark::State& state) {
    timeAgainstBaseline(state, [] {});
}
BENCHMARK(BM_OpenLoadAndReadEveryCase)->Unit(benchmark::kMillisecond);

// The first load of a run: every page of extended memory is new and the
// kernel clears it first.
void BM_FirstLoadInFreshMemory(benchmark::State& state) {
    timeAgainstBaseline(state, [] { platform::resetLargeMemory(); });
}
BENCHMARK(BM_FirstLoadInFreshMemory)->Unit(benchmark::kMillisecond);

}  // namespace
