// Compiling a survey of 5,000 questions from its file, against reading the
// same file whole and splitting it into lines in the same run; and checking
// a survey of 100,000 questions as --check-survey does (compile, then the
// database fields), against checking one of 10,000 and reading the file,
// both in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "best_time.h"
#include "platform/files.h"
#include "survey/batch_check.h"
#include "survey/line_source.h"

namespace {

// Questions of every kind in turn, most with codes and skips, as a large
// real questionnaire has them; with fieldTexts, every date question also
// has a "!" line that shows the answer of the question before it.
std::string generatedSurvey(int questions, bool fieldTexts = false) {
    std::string s = ".TITLE Generated survey\n.MARGIN 18\n";
    for (int q = 1; q <= questions; ++q) {
        std::string name = 'Q' + std::to_string(q);
        switch (q % 6) {
            case 0:
                s += name + " How satisfied were you with part " + std::to_string(q) + "?\n";
                s += "1 = Very_satisfied\n2 = Satisfied\n3 = Neutral {Q" + std::to_string(q + 2) + "}\n";
                s += "4 = Dissatisfied\n5 = Very_dissatisfied\n";
                break;
            case 1: s += name + " (N 4) How many nights?\n0 = None\n1 365 = Nights\n"; break;
            case 2: s += name + "+ Which apply?\nA = Beach\nB = Museum\nC = Walks\nD = Food\n"; break;
            case 3: s += "\n& Section " + std::to_string(q) + "\n" + name + " (C 40) '3 Any comments? {Q" +
                         std::to_string(q + 1) + "}\n"; break;
            case 4: s += name + " (W) Rate it\n1 = Poor\n2 = Fair\n3 = Good\nx = Not_rated\n"; break;
            case 5:
                s += name + " (D) Date of the visit\n";
                if (fieldTexts) s += "! You answered {Q" + std::to_string(q - 1) + "}\n";
                break;
        }
    }
    return s;
}

const std::string& surveyFile() {
    static std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "qx_bench_5000.sur").string();
        std::ofstream(p, std::ios::binary) << generatedSurvey(5000);
        return p;
    }();
    return path;
}

void BM_CompileSurvey5000(benchmark::State& state) {
    const std::string& file = surveyFile();
    std::size_t items = 0;
    for (auto _ : state) {
        qx::survey::BatchResult r = qx::survey::compileSurveyQuietly(file);
        items = r.model.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CompileSurvey5000)->Unit(benchmark::kMillisecond);

void BM_BaselineReadAndSplitLines(benchmark::State& state) {
    const std::string& file = surveyFile();
    std::size_t lines = 0;
    for (auto _ : state) {
        std::string text;
        qx::platform::readWholeFile(file, text);
        qx::survey::TextLines split(text);
        std::string line;
        lines = 0;
        while (split.nextLine(line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BaselineReadAndSplitLines)->Unit(benchmark::kMillisecond);

// A survey file of `questions` questions written once for the run.
const std::string& checkedSurveyFile(int questions) {
    static std::string paths[2];
    std::string& path = paths[questions == 100000 ? 1 : 0];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() / ("qx_bench_check_" + std::to_string(questions) + ".sur")).string();
        std::ofstream(path, std::ios::binary) << generatedSurvey(questions, true);
    }
    return path;
}

std::size_t checkOnce(const std::string& file) {
    std::string out, err;
    qx::survey::checkSurvey(file, out, err);
    return out.size();
}

// The best time of --check-survey on 100,000 questions, as a multiple of
// the best on 10,000 ("x_10000", 10 when the check is linear) and of
// reading the 100,000-question file whole ("x_read").
void BM_CheckSurvey100000(benchmark::State& state) {
    const std::string& big = checkedSurveyFile(100000);
    const std::string& small = checkedSurveyFile(10000);
    const double tenThousand = qx::bench::bestSeconds([&] { return checkOnce(small); }, 5);
    const double read = qx::bench::bestSeconds(
        [&] {
            std::string text;
            qx::platform::readWholeFile(big, text);
            return text.size();
        },
        5);
    double best = 1e30;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(checkOnce(big));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["best_ms"] = best * 1000;
    state.counters["x_10000"] = best / tenThousand;
    state.counters["x_read"] = best / read;
}
BENCHMARK(BM_CheckSurvey100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
