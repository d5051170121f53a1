// Tallies and statistics over 1,000,000 loaded cases of 19 bytes (SEX,
// REGION, AGE, INCOME): the frequencies of one coded field, the figures
// of one number field (its values kept, median, moments and the figures
// without outliers included), all four fields in one pass, and AGE and
// INCOME compared pair by pair (anchor data only). Each
// reports its best time as a multiple of two baselines measured in the
// same run: a read of every case and its status one at a time
// ("x_baseline", as the selection benchmark), and the bare pass over the
// records in runs that the tally itself makes ("x_runs").
//
// The whole analysis job, from opening the file to its last figure, is
// timed against a plain sequential read of the file; bench/peer_job.py
// does the same job with pandas and scipy on the CSV of the anchor data.
//
// QX_ANCHOR_DIR, when set, names a directory holding anchor.sur and
// anchor.dat (the shared benchmark data) to use instead of the generated
// cases; the figures are then given as counters beside the times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/crosstab_tally.h"
#include "analysis/field_tally.h"
#include "analysis/number_stats.h"
#include "analysis/pair_tally.h"
#include "analysis/tally_cases.h"
#include "bench_database.h"
#include "best_time.h"
#include "db/case_store.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "platform/services.h"
#include "survey/open_survey.h"

namespace {

using namespace qx;
using bench::bestSeconds;
using bench::readEveryCase;

constexpr std::uint32_t CaseCount = 1000000;

constexpr char SurveyText[] =
    "SEX Sex of respondent\n1 = Male\n2 = Female\n"
    "REGION Region of residence\n1 = North\n2 = South\n3 = East\n4 = West\n5 = Centre\n6 = Coast\n7 = Hills\n"
    "8 = Islands\n9 = Capital\n"
    "AGE (N 3) Age in years\n"
    "INCOME (N 10) Yearly income\n";

// SEX C 2, REGION C 2, AGE N 3, INCOME N 10 (two decimals, skewed): with
// the flag and the end mark, 19 bytes.
bool writeDatabase(const std::string& path) {
    using bench::benchField;
    std::mt19937_64 rng(20240101);
    std::uniform_int_distribution<int> sex(1, 2), region(1, 9), age(18, 90);
    std::normal_distribution<double> logIncome(10.1, 0.6);
    return bench::writeBenchDatabase(
        path, {benchField("SEX", 'C', 2), benchField("REGION", 'C', 2), benchField("AGE", 'N', 3), benchField("INCOME", 'N', 10)},
        CaseCount, [&](std::uint32_t, std::vector<std::uint8_t>& r, const std::vector<db::FieldDef>& f) {
            const int a = age(rng);
            char income[32];
            std::snprintf(income, sizeof income, "%.2f", std::exp(logIncome(rng) + 0.004 * (a - 18)));
            db::putFieldText(r, f[0], std::to_string(sex(rng)));
            db::putFieldText(r, f[1], std::to_string(region(rng)));
            db::putFieldText(r, f[2], std::to_string(a));
            db::putFieldText(r, f[3], income);
        });
}

struct BenchFiles {
    std::string survey, data;
    bool anchor = false;
};

// The survey and the database: the shared anchor data when named, else
// the cases written here once for the run.
const BenchFiles& benchFiles() {
    static const BenchFiles files = [] {
        BenchFiles f;
        const auto dir = std::filesystem::temp_directory_path();
        if (const char* anchor = std::getenv("QX_ANCHOR_DIR")) {
            f.survey = std::string(anchor) + "/anchor.sur";
            f.data = std::string(anchor) + "/anchor.dat";
            f.anchor = true;
            return f;
        }
        f.survey = (dir / "qx_bench_analysis.sur").string();
        f.data = (dir / "qx_bench_analysis_1m.dat").string();
        std::ofstream(f.survey) << SurveyText;
        if (!writeDatabase(f.data)) f.data.clear();
        return f;
    }();
    return files;
}

// The survey compiled and the database opened and loaded once for the run.
bool loaded() {
    static const bool ok = [] {
        platform::resetServices();
        const BenchFiles& f = benchFiles();
        return !f.data.empty() && survey::compileSurvey(f.survey) && db::openMainDatabase(f.data) && db::loadCases();
    }();
    return ok;
}

int fieldNo(const char* name) {
    const auto& fields = db::workspace().main.fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

// The tally's own pass with nothing counted: statuses and records in runs.
std::uint64_t readRuns() {
    db::DatabaseHandle& h = db::workspace().main;
    const auto length = static_cast<std::size_t>(h.recordLength);
    const auto runLength = static_cast<std::uint32_t>(65536 / length);
    std::vector<std::uint8_t> records(runLength * length + 1), statuses(runLength);
    std::uint64_t seen = 0;
    for (std::uint32_t first = 1; first <= h.caseCount; first += runLength) {
        const std::uint32_t count = std::min(runLength, h.caseCount - first + 1);
        db::readCaseStatuses(h, first, std::min(count, h.statusCapacity - first + 1), statuses.data());
        db::readCaseRun(h, first, count, records.data());
        for (std::uint32_t i = 0; i < count; ++i) seen += statuses[i] == 0 && records[i * length + 1] == '1';
    }
    return seen;
}

template <class Work>
void timeAgainstBaselines(benchmark::State& state, Work work) {
    if (!loaded()) {
        state.SkipWithError("could not load the database");
        return;
    }
    const double baseline = bestSeconds(readEveryCase, 3);
    const double runs = bestSeconds(readRuns, 3);
    double best = 1e30;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!work()) state.SkipWithError("the tally failed");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["x_baseline"] = best / baseline;
    state.counters["x_runs"] = best / runs;
    state.SetItemsProcessed(state.iterations() * db::workspace().main.caseCount);
}

void BM_BaselineReadEveryCase(benchmark::State& state) {
    if (!loaded()) {
        state.SkipWithError("could not load the database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(readEveryCase());
}
BENCHMARK(BM_BaselineReadEveryCase)->Unit(benchmark::kMillisecond);

void BM_TallyCodedField(benchmark::State& state) {
    std::vector<analysis::FieldTally> tallies(1);
    timeAgainstBaselines(state, [&] {
        return analysis::makeFieldTally(db::workspace().main, fieldNo("REGION"), tallies[0]) &&
               analysis::tallyCases(db::workspace().main, tallies, {}) == analysis::TallyResult::Done;
    });
    std::string counts;
    for (int c = 1; c < tallies[0].notFilledCategory(); ++c) counts += std::to_string(tallies[0].count(c)) + " ";
    state.SetLabel(counts);
}
BENCHMARK(BM_TallyCodedField)->Unit(benchmark::kMillisecond);

void BM_NumberFieldStatistics(benchmark::State& state) {
    std::vector<analysis::FieldTally> tallies(1);
    analysis::NumberStats stats;
    timeAgainstBaselines(state, [&] {
        if (!analysis::makeFieldTally(db::workspace().main, fieldNo("INCOME"), tallies[0])) return false;
        tallies[0].keepValues = true;
        if (analysis::tallyCases(db::workspace().main, tallies, {}) != analysis::TallyResult::Done) return false;
        return analysis::describeNumbers(tallies[0].sums, &tallies[0].values.values(), {true, true}, stats) ==
               analysis::StatsResult::Done;
    });
    char figures[200];
    std::snprintf(figures, sizeof figures, "mean %.12g sd %.12g min %.12g max %.12g median %.12g", stats.all.mean,
                  stats.all.stdError, stats.all.min, stats.all.max, stats.median);
    state.SetLabel(figures);
}
BENCHMARK(BM_NumberFieldStatistics)->Unit(benchmark::kMillisecond);

void BM_FourFieldsInOnePass(benchmark::State& state) {
    std::vector<analysis::FieldTally> tallies(4);
    timeAgainstBaselines(state, [&] {
        int i = 0;
        for (const char* name : {"SEX", "REGION", "AGE", "INCOME"})
            if (!analysis::makeFieldTally(db::workspace().main, fieldNo(name), tallies[i++])) return false;
        return analysis::tallyCases(db::workspace().main, tallies, {}) == analysis::TallyResult::Done;
    });
    analysis::NumberStats age;
    analysis::describeNumbers(tallies[2].sums, nullptr, {}, age);
    char figures[100];
    std::snprintf(figures, sizeof figures, "AGE mean %.12g sd %.12g", age.all.mean, age.all.stdError);
    state.SetLabel(figures);
}
BENCHMARK(BM_FourFieldsInOnePass)->Unit(benchmark::kMillisecond);

// C on AGE, T on INCOME on the anchor data: the two number fields counted
// pair by pair, every pair kept for Spearman's coefficient, then the
// correlations and the regression of INCOME on AGE. Only on the shared
// data, whose figures the label gives; they must be SciPy's.
void BM_AgeIncomePairs(benchmark::State& state) {
    if (!std::getenv("QX_ANCHOR_DIR")) {
        state.SkipWithError("QX_ANCHOR_DIR names no anchor data");
        return;
    }
    std::vector<analysis::CrosstabTally> pairs(1);
    timeAgainstBaselines(state, [&] {
        db::DatabaseHandle& h = db::workspace().main;
        if (!analysis::makeCrosstabTally(h, fieldNo("AGE"), fieldNo("INCOME"), pairs[0])) return false;
        pairs[0].pairs.keepPairs = true;
        return analysis::tallyCrosstabs(h, pairs, {}) == analysis::TallyResult::Done;
    });
    const analysis::PairwiseFigures f = analysis::describePairs(pairs[0].pairs);
    const stats::RegressionResult& g = f.regression;
    char figures[300];
    std::snprintf(figures, sizeof figures, "n %u r %.12g rho %.12g b %.12g a %.12g R2 %.12g SE(b) %.12g SE(a) %.12g",
                  f.x.n, g.r, f.rankCorrelation.value_or(0), g.slope, g.intercept, g.rSquared, g.slopeError,
                  g.interceptError);
    state.SetLabel(figures);
    // SciPy's pearsonr, spearmanr and linregress on the anchor's CSV.
    const double reference[][2] = {{g.r, 0.12614122636426017}, {f.rankCorrelation.value_or(0), 0.1363524545711429},
                                   {g.slope, 135.15592809084234},  {g.intercept, 26439.436352825534},
                                   {g.rSquared, 0.01591160898868232}, {g.slopeError, 1.0629076645629156},
                                   {g.interceptError, 61.63646415133275}};
    for (const auto& [ours, theirs] : reference)
        if (f.x.n != 1000000 || std::fabs(ours - theirs) > 1e-10 * std::fabs(theirs))
            state.SkipWithError((std::string("not the reference figures: ") + figures).c_str());
}
BENCHMARK(BM_AgeIncomePairs)->Unit(benchmark::kMillisecond);

// The whole job as the Analysis screen runs it, from opening and loading
// the database to the last figure: the frequencies of REGION, the
// statistics of INCOME (values kept), REGION x SEX with its chi-square and
// INCOME by REGION with its analysis of variance; against the plain
// sequential read of the same file, measured in the same run
// ("x_sequential"). On the anchor data the summary lines must read as the
// reference figures give them.
struct JobFigures {
    analysis::NumberStats income;
    stats::ChiSquareResult chi;
    stats::AnovaResult anova;
    std::uint32_t regionN = 0;
};

bool runJob(JobFigures& out) {
    db::DatabaseHandle& h = db::workspace().main;
    if (!db::openMainDatabase(benchFiles().data) || !db::loadCases()) return false;
    std::vector<analysis::FieldTally> tallies(2);
    if (!analysis::makeFieldTally(h, fieldNo("REGION"), tallies[0]) || !analysis::makeFieldTally(h, fieldNo("INCOME"), tallies[1]))
        return false;
    tallies[1].keepValues = true;
    if (analysis::tallyCases(h, tallies, {}) != analysis::TallyResult::Done) return false;
    out.regionN = tallies[0].n;
    if (analysis::describeNumbers(tallies[1].sums, &tallies[1].values.values(), {true, true}, out.income) != analysis::StatsResult::Done)
        return false;
    std::vector<analysis::CrosstabTally> crosstabs(2);
    if (!analysis::makeCrosstabTally(h, fieldNo("REGION"), fieldNo("SEX"), crosstabs[0]) ||
        !analysis::makeCrosstabTally(h, fieldNo("REGION"), fieldNo("INCOME"), crosstabs[1]) ||
        analysis::tallyCrosstabs(h, crosstabs, {}) != analysis::TallyResult::Done)
        return false;
    analysis::CrosstabTally &bySex = crosstabs[0], &income = crosstabs[1];
    analysis::showAsTables(bySex, {});
    analysis::showAsTables(income, {});
    out.chi = stats::chiSquare(bySex.counts);
    out.anova = analysis::analyseCrosstabVariance(income);
    return out.chi.result == stats::StatsResult::Done && out.anova.result == stats::StatsResult::Done;
}

void BM_AnalysisJob(benchmark::State& state) {
    if (!loaded()) {
        state.SkipWithError("could not load the database");
        return;
    }
    const std::string data = benchFiles().data;
    const db::RecordLayout layout = db::workspace().main.layout();
    const double sequential = bestSeconds([&] { return bench::readSequentially(data, layout); }, 3);
    JobFigures figures;
    double best = 1e30;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!runJob(figures)) state.SkipWithError("the job failed");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    char chi[80], f[80];
    std::snprintf(chi, sizeof chi, "Chi-square =  %.2f   Degrees of freedom =  %d", figures.chi.chiSquare, figures.chi.degreesOfFreedom);
    std::snprintf(f, sizeof f, "F-value( %lld, %lld) =  %.4f", static_cast<long long>(figures.anova.betweenDf),
                  static_cast<long long>(figures.anova.residualDf), figures.anova.f);
    if (benchFiles().anchor &&
        (std::string(chi) != "Chi-square =  300.17   Degrees of freedom =  8" || std::string(f) != "F-value( 8, 999991) =  799.4446" ||
         std::fabs(figures.chi.chiSquare - 300.1669054) > 5e-8 || std::fabs(figures.anova.f - 799.4446469) > 5e-8))
        state.SkipWithError((std::string("not the reference figures: ") + chi + "; " + f).c_str());
    state.counters["x_sequential"] = best / sequential;
    state.counters["sequential_ms"] = sequential * 1000;
    state.SetItemsProcessed(state.iterations() * db::workspace().main.caseCount);
    char label[200];
    std::snprintf(label, sizeof label, "%s; %s; chi2 %.10g F %.10g", chi, f, figures.chi.chiSquare, figures.anova.f);
    state.SetLabel(label);
}
BENCHMARK(BM_AnalysisJob)->Unit(benchmark::kMillisecond);

}  // namespace
