// Exporting the million cases of the anchor data (QX_ANCHOR_DIR: the
// directory make_anchor.py wrote) to .sav and .dta, against a baseline
// measured in the same run: a plain read of the database in 64 KB pieces
// and a write of as many bytes as the export wrote. Counters: export_ms,
// baseline_ms, out_mb and x_baseline, the export's best time as a
// multiple of the baseline's; and safe_ms and x_safe for a second baseline
// whose write is made safe as the export's is (flushed to the disk and
// renamed over the file it replaces), to show what that step costs; and
// one_writer_ms and x_crew, the export made by one thread and one writer
// against the one the crew shares out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "best_time.h"
#include "export/export_command.h"
#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/services.h"

namespace {

namespace fs = std::filesystem;
using namespace qx;

constexpr int Runs = 3;

std::size_t plainRead(const std::string& path) {
    platform::File f;
    if (!f.open(path, platform::File::Mode::Read)) return 0;
    std::vector<char> piece(65536);
    std::size_t total = 0, sum = 0;
    for (std::int64_t got; (got = f.read(piece.data(), static_cast<std::int64_t>(piece.size()))) > 0;) {
        total += static_cast<std::size_t>(got);
        sum += static_cast<unsigned char>(piece[0]);
    }
    return total + sum;
}

std::size_t plainWrite(const std::string& path, std::uintmax_t bytes) {
    platform::File f;
    if (!f.open(path, platform::File::Mode::Create)) return 0;
    std::vector<char> piece(1 << 20, 'x');
    std::uintmax_t left = bytes;
    while (left > 0) {
        const auto n = static_cast<std::int64_t>(std::min<std::uintmax_t>(left, piece.size()));
        if (f.write(piece.data(), n) != n) return 0;
        left -= static_cast<std::uintmax_t>(n);
    }
    f.close();
    return static_cast<std::size_t>(bytes);
}

// The plain write, then flushed to the disk and renamed over `target`.
std::size_t safeWrite(const std::string& scratch, const std::string& target, std::uintmax_t bytes) {
    const std::size_t written = plainWrite(scratch, bytes);
    return written != 0 && platform::replaceFile(scratch, target) ? written : 0;
}

void exportTo(benchmark::State& state, const char* extension) {
    const char* dir = std::getenv("QX_ANCHOR_DIR");
    if (!dir || !*dir) {
        state.SkipWithError("QX_ANCHOR_DIR is not set (the directory make_anchor.py wrote)");
        return;
    }
    const fs::path anchor(dir);
    // A folder of its own, as a survey's folder is: finding a name in a
    // crowded temporary folder would be timed too.
    const fs::path folder = fs::temp_directory_path() / ("qx_bench_export_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string out = (folder / (std::string("export") + extension)).string();
    const std::string scratch = out + ".plain";
    const std::string safeTarget = out + ".safe";
    platform::resetServices();
    exporter::ExportRequest request;
    request.out = out;
    request.survey = (anchor / "anchor.sur").string();
    request.database = (anchor / "anchor.dat").string();
    for (auto _ : state) {
        std::string err;
        int status = 0;
        const double exportSeconds = bench::bestSeconds(
            [&] {
                err.clear();
                status = exporter::runExport(request, err);
                return status;
            },
            Runs);
        if (status != 0) {
            state.SkipWithError(err.c_str());
            fs::remove_all(folder);
            return;
        }
        const std::uintmax_t bytes = fs::file_size(out);
        exporter::ExportRequest alone = request;
        alone.threads = 1;
        const double oneWriterSeconds = bench::bestSeconds(
            [&] {
                err.clear();
                status = exporter::runExport(alone, err);
                return status;
            },
            Runs);
        if (status != 0) {
            state.SkipWithError(err.c_str());
            fs::remove_all(folder);
            return;
        }
        const double baselineSeconds = bench::bestSeconds(
            [&] { return plainRead(request.database) + plainWrite(scratch, bytes); }, Runs);
        const double safeSeconds = bench::bestSeconds(
            [&] { return plainRead(request.database) + safeWrite(scratch, safeTarget, bytes); }, Runs);
        state.SetIterationTime(exportSeconds);
        state.counters["export_ms"] = exportSeconds * 1000;
        state.counters["baseline_ms"] = baselineSeconds * 1000;
        state.counters["out_mb"] = static_cast<double>(bytes) / 1e6;
        state.counters["x_baseline"] = exportSeconds / baselineSeconds;
        state.counters["safe_ms"] = safeSeconds * 1000;
        state.counters["x_safe"] = exportSeconds / safeSeconds;
        state.counters["one_writer_ms"] = oneWriterSeconds * 1000;
        state.counters["x_crew"] = oneWriterSeconds / exportSeconds;
    }
    fs::remove_all(folder);
}

void BM_ExportSav(benchmark::State& state) { exportTo(state, ".sav"); }
void BM_ExportDta(benchmark::State& state) { exportTo(state, ".dta"); }

BENCHMARK(BM_ExportSav)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDta)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
