// Exporting 1,000,000 cases as an ASCII file and importing that file into
// an empty database, each against a plain copy of the same bytes made in
// the same run: the source read in 64 KB pieces and the output's bytes
// written in 64 KB pieces. Each reports its best time as a multiple of the
// baseline's best ("x_baseline").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_database.h"
#include "best_time.h"
#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "exchange/ascii_import.h"
#include "exchange/case_export.h"
#include "exchange/import_target.h"
#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/services.h"
#include "platform/text_reader.h"

namespace {

using namespace qx;

// Shared by the database written, the count the import demands of its input file and the
// items-per-second figure, so changing it here keeps them in step.
constexpr std::uint32_t CaseCount = 1000000;

std::string tempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The order is a contract: the row writer fills these fields by index 0 to 4, and exportAll marks
// index 4, NOTES, as a comment.
std::vector<db::FieldDef> benchFields() {
    return {bench::benchField("ID", 'N', 8), bench::benchField("NAME", 'C', 20), bench::benchField("TOWN", 'C', 10),
            bench::benchField("AGE", 'N', 3), bench::benchField("NOTES", 'C', 20)};
}

// The source database: every field filled, NOTES a comment with a comma.
const std::string& sourceDatabase() {
    // Runs once per process, on the first call, and both benchmarks then share the file. A failed
    // write is remembered as an empty path, which callers test for, and is not tried again.
    static std::string path = [] {
        std::string p = tempPath("qx_bench_exchange_1m.dat");
        bool ok = bench::writeBenchDatabase(
            p, benchFields(), CaseCount, [](std::uint32_t n, std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& f) {
                // Every value follows from n alone, so each run writes the same data. For n = 7
                // the row is Harbour, age 18 + 7 = 25 and "fine, thanks"; for n = 6 it is Old
                // town, age 24 and an empty NOTES.
                db::putFieldText(r, f[0], std::to_string(n));
                db::putFieldText(r, f[1], "Visitor " + std::to_string(n));
                db::putFieldText(r, f[2], n % 2 ? "Harbour" : "Old town");
                db::putFieldText(r, f[3], std::to_string(18 + n % 60));
                db::putFieldText(r, f[4], n % 3 ? "fine, thanks" : "");
            });
        return ok ? p : std::string();
    }();
    return path;
}

// One fixed path ties the steps together: exportAll writes here, and importAll and the import's
// baseline read from here.
const std::string& exportedFile() {
    static std::string path = tempPath("qx_bench_exchange_1m.asc");
    return path;
}

// The export of every case with the name row; the cases written.
std::uint32_t exportAll() {
    db::DatabaseHandle handle;
    if (!db::openDatabase(handle, sourceDatabase(), db::OpenMode::Secondary) || !db::loadCases(handle)) return 0;
    // The handle is new on every call, so the type has to be set again each time. Unquoted, the
    // comma in "fine, thanks" would read as a field separator in the comma layout.
    handle.fields[4].questionType = 31;  // a comment, written in quotes
    exchange::ExportOptions options;
    options.nameRow = true;
    exchange::ExportOutcome out = exchange::writeExport(handle, exportedFile(), options);
    db::closeDatabase(handle);
    // An export that ended with an error counts as 0 cases, even if some were written.
    return out.code == 0 ? out.written : 0;
}

// An empty database of the source's fields.
bool makeEmptyDestination(const std::string& path) {
    std::vector<std::uint8_t> header;
    if (db::buildHeader(db::withEndMarkField(benchFields()), {2024, 5, 6}, header) != db::LayoutProblem::None) return false;
    platform::File f;
    if (!f.open(path, platform::File::Mode::Create)) return false;
    // The result is kept rather than returned at once, so that the file is closed after a short
    // write too.
    bool ok = f.write(header.data(), static_cast<std::int64_t>(header.size())) == static_cast<std::int64_t>(header.size());
    // close() stands first because && would skip it when ok is false.
    return f.close() && ok;
}

// Expects a destination that makeEmptyDestination has just written and a file that exportAll has
// left. Returns 0 on any failure, otherwise the number of cases written.
std::uint32_t importAll(const std::string& destination) {
    exchange::ImportTarget target;
    platform::TextReader reader;
    if (!target.open(destination) || target.checkTail() != 0 || !reader.open(exportedFile())) return 0;
    exchange::ImportOutcome out = exchange::importAsciiLines(
        target, exchange::AsciiLayout::Comma, [&](std::string& line) { return reader.readLine(line); }, {});
    target.close();
    return out.code == 0 ? out.written : 0;
}

// The plain copy the figures are measured against: `from` read and `size`
// bytes written, 64 KB at a time.
std::int64_t plainCopy(const std::string& from, std::int64_t size, const std::string& to) {
    // Reading and writing are separate loops because the two sizes differ: the whole source is
    // read, then exactly `size` bytes are written from whatever the buffer last held. Only the
    // amount of data matters, not its content.
    platform::File in, out;
    if (!in.open(from, platform::File::Mode::Read) || !out.open(to, platform::File::Mode::Create)) return 0;
    std::vector<char> buffer(64 * 1024, ' ');
    std::int64_t total = 0;
    for (std::int64_t got; (got = in.read(buffer.data(), static_cast<std::int64_t>(buffer.size()))) > 0;) total += got;
    // The last piece is cut to what is left: a size of 150,000 goes out as 65,536, 65,536 and
    // 18,928 bytes.
    for (std::int64_t put = 0; put < size;) {
        std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), size - put);
        if (out.write(buffer.data(), n) != n) return 0;
        put += n;
    }
    in.close();
    out.close();
    return total;
}

// The error_code overload reports a missing file without throwing; it then counts as 0 bytes, and
// plainCopy writes nothing.
std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

void report(benchmark::State& state, double best, double baseline, std::uint32_t cases) {
    state.counters["cases"] = static_cast<double>(cases);
    // A best of 0.6 s against a baseline of 0.2 s gives 3.
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}

void BM_ExportAscii(benchmark::State& state) {
    if (sourceDatabase().empty()) {
        state.SkipWithError("could not write the database file");
        return;
    }
    platform::resetServices();
    // This untimed export has to come before the baseline, since fileSize below needs the finished
    // file.
    std::uint32_t cases = exportAll();  // the size the baseline writes
    const std::string scratch = tempPath("qx_bench_exchange_copy.asc");
    const std::int64_t size = fileSize(exportedFile());
    const double baseline = bench::bestSeconds([&] { return plainCopy(sourceDatabase(), size, scratch); }, 3);
    // Larger than any real time, so the first iteration always replaces it.
    double best = 1e30;
    for (auto _ : state) {
        // The span covers all of exportAll: opening the database, loading the cases and writing
        // the file.
        auto start = std::chrono::steady_clock::now();
        cases = exportAll();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the scratch copy goes. The source database must stay, because its path is remembered
    // for the whole process and never rebuilt.
    platform::removeFile(scratch);
    report(state, best, baseline, cases);
}
BENCHMARK(BM_ExportAscii)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportAscii(benchmark::State& state) {
    // Makes its own input, so it also works when the export benchmark is filtered out. Requiring
    // the full count keeps a partial file from being timed.
    if (sourceDatabase().empty() || exportAll() != CaseCount) {
        state.SkipWithError("could not write the source files");
        return;
    }
    platform::resetServices();
    const std::string destination = tempPath("qx_bench_exchange_dest.dat");
    const std::string scratch = tempPath("qx_bench_exchange_copy.dat");
    // The source database's size stands in for the import's output, which has the same fields and
    // cases.
    const double baseline =
        bench::bestSeconds([&] { return plainCopy(exportedFile(), fileSize(sourceDatabase()), scratch); }, 3);
    double best = 1e30;
    std::uint32_t cases = 0;
    for (auto _ : state) {
        // Each iteration needs a new header-only file, or the second import would start from the
        // first one's cases. Creating it stays outside both the paused timer and the clock started
        // below.
        state.PauseTiming();
        makeEmptyDestination(destination);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        cases = importAll(destination);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    platform::removeFile(scratch);
    platform::removeFile(destination);
    report(state, best, baseline, cases);
}
BENCHMARK(BM_ImportAscii)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
