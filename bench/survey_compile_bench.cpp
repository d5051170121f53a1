// Compiling a survey of 5,000 questions from its file, against reading the
// same file whole and splitting it into lines in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "survey/batch_check.h"
#include "survey/line_source.h"

namespace {

// Questions of every kind in turn, most with codes and skips, as a large
// real questionnaire has them.
std::string generatedSurvey(int questions) {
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
            case 5: s += name + " (D) Date of the visit\n"; break;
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

}  // namespace
