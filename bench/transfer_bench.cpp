// Copying a million cases from one database into another (Utilities >
// Append data's copy loop: every record read, checked, rebuilt field by
// field and appended under the append lock), against a plain copy of the
// same records' bytes: the source read and the destination written in
// 64 KB pieces, measured in the same run. The destination starts empty
// each time. Reported as a multiple of the baseline ("x_baseline").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_database.h"
#include "best_time.h"
#include "db/open_database.h"
#include "platform/file.h"
#include "platform/event_queue.h"
#include "platform/files.h"
#include "platform/services.h"
#include "transfer/copy_plan.h"
#include "transfer/record_copy.h"

namespace {

using namespace qx;
using bench::bestSeconds;

constexpr std::uint32_t CaseCount = 1000000;

struct Files {
    std::string source;
    std::string destination;
    std::vector<std::uint8_t> emptyHeader;
    db::RecordLayout layout;
};

// ID N 8, NAME C 40, TOWN C 30, AGE N 3, VISITED D 8, CODE C 9: 100-byte
// records, every tenth one deleted (the copy keeps them: no question is
// asked of a benchmark, so the first answer is "No").
const Files& files() {
    static Files f = [] {
        Files out;
        const std::vector<db::FieldDef> fields{bench::benchField("ID", 'N', 8), bench::benchField("NAME", 'C', 40),
                                               bench::benchField("TOWN", 'C', 30), bench::benchField("AGE", 'N', 3),
                                               bench::benchField("VISITED", 'D', 8), bench::benchField("CODE", 'C', 9)};
        out.source = (std::filesystem::temp_directory_path() / "qx_bench_transfer_1m.dat").string();
        out.destination = (std::filesystem::temp_directory_path() / "qx_bench_transfer_dest.dat").string();
        auto fill = [](std::uint32_t n, std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& fs) {
            r[0] = n % 10 == 0 ? db::DeletedFlag : db::LiveFlag;
            db::putFieldText(r, fs[0], std::to_string(n));
            db::putFieldText(r, fs[1], std::string("Visitor number ").append(std::to_string(n)));
            db::putFieldText(r, fs[2], n % 2 ? "Harbour" : "Old town");
            db::putFieldText(r, fs[3], std::to_string(18 + n % 60));
            db::putFieldText(r, fs[4], "20240506");
            db::putFieldText(r, fs[5], std::string("A").append(std::to_string(n % 97)));
        };
        if (!bench::writeBenchDatabase(out.source, fields, CaseCount, fill, &out.layout)) out.source.clear();
        db::buildHeader(db::withEndMarkField(fields), {2024, 5, 6}, out.emptyHeader);
        return out;
    }();
    return f;
}

bool resetDestination(const Files& f) {
    platform::File file;
    if (!file.open(f.destination, platform::File::Mode::Create)) return false;
    const auto n = static_cast<std::int64_t>(f.emptyHeader.size());
    return file.write(f.emptyHeader.data(), n) == n && file.close();
}

// The baseline: the records' bytes read and written 64 KB at a time.
std::uint64_t plainCopy(const Files& f) {
    platform::File in;
    platform::File out;
    if (!in.open(f.source, platform::File::Mode::Read) || !out.open(f.destination, platform::File::Mode::ReadWrite))
        return 0;
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::uint64_t bytes = 0;
    in.seek(f.layout.headerLength);
    out.seek(static_cast<std::int64_t>(f.emptyHeader.size()));
    for (;;) {
        std::int64_t got = in.read(buffer.data(), static_cast<std::int64_t>(buffer.size()));
        if (got <= 0 || out.write(buffer.data(), got) != got) break;
        bytes += static_cast<std::uint64_t>(got);
    }
    in.close();
    out.close();
    return bytes;
}

std::uint64_t copyCases(const Files& f) {
    db::DatabaseHandle source;
    db::DatabaseHandle destination;
    if (!db::openDatabase(source, f.source, db::OpenMode::Secondary) ||
        !db::openDatabase(destination, f.destination, db::OpenMode::Secondary))
        return 0;
    transfer::CopyJob job;
    job.source = &source;
    job.destination = &destination;
    job.plan = transfer::matchFieldsByName(source.fields, destination.fields);
    return transfer::copyRecords(job);
}

void BM_TransferCopy(benchmark::State& state) {
    const Files& f = files();
    if (f.source.empty()) {
        state.SkipWithError("could not write the database file");
        return;
    }
    platform::resetServices();
    // "Remove deleted cases?" is answered No once: every case is copied.
    static_cast<platform::EventQueue&>(*platform::services().input).pushKey('n');
    const double baseline = bestSeconds(
        [&] {
            resetDestination(f);
            return plainCopy(f);
        },
        3);
    double best = 1e30;
    std::uint64_t cases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetDestination(f);
        static_cast<platform::EventQueue&>(*platform::services().input).pushKey('n');
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        cases = copyCases(f);
        benchmark::DoNotOptimize(cases);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cases"] = static_cast<double>(cases);
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}
BENCHMARK(BM_TransferCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
