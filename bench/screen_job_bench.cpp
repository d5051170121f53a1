// The analysis job made on the Analysis screen by the real binary, from the
// start of the process to its exit after the last table: the frequencies
// of REGION, the statistics of INCOME, REGION x SEX with its chi-square
// and INCOME by REGION with its analysis of variance, on the shared
// million-case anchor data. The program plays a key script and takes
// snapshots, which must show the reference chi-square and F lines.
//
// BM_ScreenJob reports the best process time beside a plain sequential
// read of the same .dat measured in the same run ("x_plain_read"), and,
// where /usr/bin/python3 has pandas and scipy, beside bench/peer_job.py
// doing the same job on cases.csv ("x_pandas": how many times longer
// pandas takes; "x_pandas_process" the same for its whole process, the
// interpreter and imports included). BM_ScreenJobSteps plays the script cut after each step
// and reports what each step adds to the process time.
//
// QX_ANCHOR_DIR names the directory make_anchor.py wrote (anchor.sur,
// anchor.dat, cases.csv); the survey and database are copied into a
// scratch directory, which is also the program's home.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_database.h"
#include "best_time.h"
#include "db/database_handle.h"
#include "db/open_database.h"
#include "spawn_program.h"

namespace {

using namespace qx;
namespace fs = std::filesystem;

constexpr char ChiSquareLine[] = "Chi-square =  300.17   Degrees of freedom =  8";
constexpr char AnovaLine[] = "F-value( 8, 999991) =  799.4446";

// The job as a user types it, step by step. A table is made before the
// viewer opens, so the keys behind "t" wait for it (<Wait> passes on the
// program's virtual clock and costs nothing); otherwise they would be
// typed ahead and an Esc could stop the table being shown.
struct Step {
    const char* name;
    const char* keys;
};

const Step JobSteps[] = {
    // The survey and the database named on the command line opened, the
    // Data menu drawn.
    {"startup", ""},
    // Data > Analysis: the cases loaded, the field list (SEX REGION AGE INCOME).
    {"load", "\"a\" <Wait 1>\n"},
    {"frequencies", "<Down> \"t\" <Wait 1> <Esc> <Wait 1>\n"},
    {"statistics", "<Down> <Down> \"t\" <Wait 1> <Esc> <Wait 1>\n"},
    // REGION the crosstab field; options page 2 ("More..."): items 10
    // "Chisquare test" and 11 "Analysis of Variance" switched on.
    {"options",
     "<Up> <Up> \"c\" \"g\" <Enter> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Enter> <Down> <Enter>"
     " <Esc> <Wait 1>\n"},
    {"chi_square", "<Up> \"t\" <Wait 1> <PgDn> <Wait 1> <Snap chi-square> <Esc> <Wait 1>\n"},
    {"anova", "<Down> <Down> <Down> \"t\" <Wait 1> <PgDn> <Wait 1> <Snap final>\n"},
    // Out of the viewer, the screen (F1 menu "eXit") and the program.
    {"exit", "<Esc> <Wait 1> <Esc> \"x\" <Wait 1> <Left> \"x\" \"y\"\n"},
};
constexpr std::size_t StepCount = std::size(JobSteps);

// The keys of the first `steps` steps.
std::string scriptOf(std::size_t steps) {
    std::string keys;
    for (std::size_t i = 0; i < steps; ++i) keys += JobSteps[i].keys;
    return keys;
}

// The scratch copy of the anchor survey and database; removed at the end.
struct WorkDir {
    std::string path, anchor, error;
    WorkDir() {
        const char* dir = std::getenv("QX_ANCHOR_DIR");
        if (!dir || !*dir) {
            error = "QX_ANCHOR_DIR is not set (the directory make_anchor.py wrote)";
            return;
        }
        anchor = dir;
        std::string tmpl = (fs::temp_directory_path() / "qx-screen-job-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            error = "cannot make a scratch directory";
            return;
        }
        std::error_code ec;
        for (const char* name : {"anchor.sur", "anchor.dat"})
            if (!fs::copy_file(fs::path(anchor) / name, fs::path(tmpl) / name, ec)) {
                error = std::string("cannot copy ") + anchor + "/" + name;
                fs::remove_all(tmpl, ec);
                return;
            }
        path = tmpl;
    }
    ~WorkDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    bool ok() const { return error.empty(); }
    std::string file(const std::string& name) const { return (fs::path(path) / name).string(); }
};

WorkDir& workDir() {
    static WorkDir dir;
    return dir;
}

// Plays the first `steps` steps; the snapshots go to `snaps`.
bench::SpawnResult playSteps(std::size_t steps, const std::string& snaps) {
    const WorkDir& w = workDir();
    const std::string script = w.file("keys-" + std::to_string(steps) + ".txt");
    std::ofstream(script) << scriptOf(steps);
    bench::SpawnOptions opts;
    opts.directory = w.path;
    opts.setEnv = {"HOME=" + w.path, "TERM=dumb"};
    opts.quiet = true;
    return bench::spawnProgram({QX_BINARY, "--script", script, "--snap", snaps, "anchor", "anchor"}, opts);
}

// A whole script ends the program through its menus (status 0); a cut one
// ends when its keys run out (status 3).
bool endedAsExpected(const bench::SpawnResult& r, std::size_t steps) { return r.exited(steps == StepCount ? 0 : 3); }

// The snapshots of a run by label, each the text of its screen.
std::map<std::string, std::string> readSnaps(const std::string& path) {
    std::map<std::string, std::string> snaps;
    std::ifstream in(path);
    std::string line, label;
    while (std::getline(in, line)) {
        if (line.rfind("--- snap ", 0) == 0) label = line.substr(9);
        else if (!label.empty()) snaps[label] += line + "\n";
    }
    return snaps;
}

std::string missingReference(const std::string& snapsPath) {
    std::map<std::string, std::string> snaps = readSnaps(snapsPath);
    if (snaps["chi-square"].find(ChiSquareLine) == std::string::npos)
        return std::string("the chi-square snapshot lacks \"") + ChiSquareLine + "\"";
    if (snaps["final"].find(AnovaLine) == std::string::npos) return std::string("the final snapshot lacks \"") + AnovaLine + "\"";
    return {};
}

double plainReadSeconds() {
    const std::string data = workDir().file("anchor.dat");
    db::DatabaseHandle handle;
    if (!db::openDatabase(handle, data, db::OpenMode::Secondary)) return 0;
    const db::RecordLayout layout = handle.layout();
    db::closeDatabase(handle);
    return bench::bestSeconds([&] { return bench::readSequentially(data, layout); }, 3);
}

// peer_job.py's best job time on cases.csv, in seconds; 0 when python3
// lacks pandas or scipy, or the CSV is not there.
double pandasSeconds(std::string& note) {
    const std::string csv = (fs::path(workDir().anchor) / "cases.csv").string();
    if (!fs::exists(csv)) {
        note = "no cases.csv";
        return 0;
    }
    const std::string command = "/usr/bin/python3 '" + std::string(QX_PEER_JOB) + "' '" + csv + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        double ms = 0;
        if (std::sscanf(line.c_str(), "job %lf ms", &ms) == 1) return ms / 1000;
    }
    note = out.substr(0, out.find('\n'));
    return 0;
}

// The whole process of peer_job.py --once (interpreter, imports, the job
// one time), the best of a few runs, in seconds.
double pandasProcessSeconds() {
    const std::string csv = (fs::path(workDir().anchor) / "cases.csv").string();
    bench::SpawnOptions opts;
    opts.quiet = true;
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const bench::SpawnResult r = bench::spawnProgram({"/usr/bin/python3", QX_PEER_JOB, "--once", csv}, opts);
        if (!r.exited(0)) return 0;
        best = std::min(best, r.seconds);
    }
    return best;
}

void BM_ScreenJob(benchmark::State& state) {
    if (!workDir().ok()) {
        state.SkipWithError(workDir().error.c_str());
        return;
    }
    const std::string snaps = workDir().file("job-snaps.txt");
    const double plainRead = plainReadSeconds();
    bench::SpawnResult best;
    best.seconds = 1e30;
    double first = 0;
    for (auto _ : state) {
        const bench::SpawnResult r = playSteps(StepCount, snaps);
        if (!endedAsExpected(r, StepCount)) {
            // Keys that went astray usually show as a missing reference line.
            const std::string missing = missingReference(snaps);
            state.SkipWithError(("the program did not end through its menus (wait status " + std::to_string(r.status) + ")" +
                                 (missing.empty() ? "" : "; " + missing))
                                    .c_str());
            return;
        }
        if (first == 0) first = r.seconds;
        if (r.seconds < best.seconds) best = r;
    }
    if (const std::string missing = missingReference(snaps); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    state.counters["process_ms"] = best.seconds * 1000;
    state.counters["first_ms"] = first * 1000;
    state.counters["cpu_ms"] = best.cpuSeconds * 1000;
    state.counters["plain_read_ms"] = plainRead * 1000;
    if (plainRead > 0) state.counters["x_plain_read"] = best.seconds / plainRead;
    std::string note;
    const double pandas = pandasSeconds(note);
    if (pandas > 0) {
        state.counters["pandas_ms"] = pandas * 1000;
        state.counters["x_pandas"] = pandas / best.seconds;
        if (const double process = pandasProcessSeconds(); process > 0) {
            state.counters["pandas_process_ms"] = process * 1000;
            state.counters["x_pandas_process"] = process / best.seconds;
        }
    }
    state.SetLabel(pandas > 0 ? "reference lines shown" : "reference lines shown; pandas: " + note);
}
BENCHMARK(BM_ScreenJob)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each step's share: the best of a few runs of the script cut after it,
// less the same for the script cut before it ("startup" is the first
// whole); "job_ms" is the whole script's best.
void BM_ScreenJobSteps(benchmark::State& state) {
    if (!workDir().ok()) {
        state.SkipWithError(workDir().error.c_str());
        return;
    }
    constexpr int Runs = 7;
    const std::string snaps = workDir().file("step-snaps.txt");
    std::vector<double> best(StepCount + 1, 1e30);
    for (auto _ : state) {
        for (std::size_t steps = 1; steps <= StepCount; ++steps)
            for (int i = 0; i < Runs; ++i) {
                const bench::SpawnResult r = playSteps(steps, snaps);
                if (!endedAsExpected(r, steps)) {
                    state.SkipWithError((std::string("the script cut after ") + JobSteps[steps - 1].name + " ended wrongly").c_str());
                    return;
                }
                best[steps] = std::min(best[steps], r.seconds);
            }
    }
    best[0] = 0;
    for (std::size_t steps = 1; steps <= StepCount; ++steps)
        state.counters[std::to_string(steps) + "_" + JobSteps[steps - 1].name] = (best[steps] - best[steps - 1]) * 1000;
    state.counters["job_ms"] = best[StepCount] * 1000;
}
BENCHMARK(BM_ScreenJobSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
