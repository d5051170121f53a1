// Applying select-if conditions to 1,000,000 loaded cases of 64 bytes: one
// condition and a list of five, against a baseline measured in the same
// run, one pass that reads every case and its status as any application
// must. Each reports its best time as a multiple of the baseline
// ("x_baseline").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_database.h"
#include "best_time.h"
#include "db/case_store.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "platform/services.h"
#include "select/condition_list.h"
#include "select/apply_conditions.h"
#include "select/operators.h"
#include "select/selection_state.h"
#include "survey/open_survey.h"

namespace {

using namespace qx;
using bench::bestSeconds;
using bench::readEveryCase;

constexpr std::uint32_t CaseCount = 1000000;

constexpr char SurveyText[] =
    "SEX Sex\nM = Male\nF = Female\n"
    "AGE (N 3) Age\n"
    "ACTIV+ Activities\nA = Angling\nB = Boating\nC = Cycling\nD = Diving\n"
    "TOWN (C 40) Town\n"
    "VISIT (D) Visited\n";

// SEX C 1, AGE N 3, ACTIV C 4, TOWN C 40, VISIT D 8: with the flag and
// the end mark, 58 bytes. Every tenth case is deleted.
bool writeDatabase(const std::string& path) {
    using bench::benchField;
    const char* activities[] = {"A", "BC", "ABCD", "", "CA", "D"};
    const char* towns[] = {"Harbour side", "Old town", "Near the harbour", "Beach road"};
    return bench::writeBenchDatabase(
        path,
        {benchField("SEX", 'C', 1), benchField("AGE", 'N', 3), benchField("ACTIV", 'C', 4), benchField("TOWN", 'C', 40),
         benchField("VISIT", 'D', 8)},
        CaseCount, [&](std::uint32_t n, std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& f) {
            r[0] = n % 10 == 0 ? db::DeletedFlag : db::LiveFlag;
            db::putFieldText(r, f[0], n % 3 ? "F" : "M");
            db::putFieldText(r, f[1], std::to_string(n % 90));
            db::putFieldText(r, f[2], activities[n % 6]);
            db::putFieldText(r, f[3], towns[n % 4]);
            db::putFieldText(r, f[4], n % 2 ? "20000315" : "19990704");
        });
}

// The survey compiled and the database opened and loaded once for the run.
bool loaded() {
    static const bool ok = [] {
        platform::resetServices();
        const auto dir = std::filesystem::temp_directory_path();
        const std::string survey = (dir / "qx_bench_select.sur").string();
        const std::string data = (dir / "qx_bench_select_1m.dat").string();
        std::ofstream(survey) << SurveyText;
        if (!survey::compileSurvey(survey) || !writeDatabase(data)) return false;
        return db::openMainDatabase(data) && db::loadCases();
    }();
    return ok;
}

// Conditions are built before they are timed: the fields must be there
// even when a filter runs a benchmark on its own.
int fieldNo(const char* name) {
    if (!loaded()) return 0;
    const auto& fields = db::workspace().main.fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

void BM_BaselineReadEveryCase(benchmark::State& state) {
    if (!loaded()) {
        state.SkipWithError("could not load the database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(readEveryCase());
    state.SetItemsProcessed(state.iterations() * CaseCount);
}
BENCHMARK(BM_BaselineReadEveryCase)->Unit(benchmark::kMillisecond);

void timeConditions(benchmark::State& state, const std::vector<select::SelectCondition>& conditions) {
    if (!loaded()) {
        state.SkipWithError("could not load the database");
        return;
    }
    select::resetSelection();
    select::selection().list.assign(conditions);
    const double baseline = bestSeconds(readEveryCase, 3);
    double best = 1e30;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const select::SelectResult r = select::applyConditions(true);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (r != select::SelectResult::Done) state.SkipWithError("the conditions were not applied");
    }
    state.counters["active"] = static_cast<double>(db::workspace().main.activeCases.activeCount);
    state.counters["x_baseline"] = best / baseline;
    state.SetItemsProcessed(state.iterations() * CaseCount);
}

void BM_OneCondition(benchmark::State& state) {
    timeConditions(state, {{fieldNo("SEX"), select::Combination::If, select::OpIs, 1, "\x01"}});
}
BENCHMARK(BM_OneCondition)->Unit(benchmark::kMillisecond);

// A choice, a number range, an all-that-apply test, comment words and a
// relative date.
void BM_FiveConditions(benchmark::State& state) {
    using select::Combination;
    timeConditions(state, {
                              {fieldNo("SEX"), Combination::If, select::OpIs, 1, "\x01"},
                              {fieldNo("AGE"), Combination::OrIf, select::OpInRange, 21, "20 60"},
                              {fieldNo("ACTIV"), Combination::AndIf, select::OpAnyOf, 11, "\x01\x03"},
                              {fieldNo("TOWN"), Combination::AndIf, select::OpContains, 31, "HARBOUR"},
                              {fieldNo("VISIT"), Combination::OrIf, select::OpThisYear, 41, ""},
                          });
}
BENCHMARK(BM_FiveConditions)->Unit(benchmark::kMillisecond);

}  // namespace
