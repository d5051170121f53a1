// Opening a survey of 100,000 questions and its database up to the first
// form: the compile, the database opened and its fields matched with the
// questions, the form laid out, the first case prepared and drawn. Reported
// as a multiple of the same path on a survey of 10,000 questions
// ("x_10000") and of compiling the 100,000-question file alone
// ("x_compile"), both in the same run. A quadratic step shows as an x_10000
// in the hundreds; with every step linear it is 10 in instructions
// (callgrind), and nearer 25 by the clock, as the smaller survey's memory
// fits the caches and the larger's does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "best_time.h"
#include "db/create_database.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "form/form.h"
#include "platform/services.h"
#include "survey/batch_check.h"
#include "survey/open_survey.h"

namespace {

using namespace qx;

// A database holds at most 2045 fields, so a survey this long is mostly
// text-only ("SKIP") questions, each with its one response going on to the
// next question that holds an answer (the last ones back to the one before
// them): one in fifty holds an answer, of each kind in turn, and every
// tenth has a section line before it.
std::string generatedSurvey(int questions) {
    std::string s = ".TITLE Generated survey\n";
    for (int q = 1; q <= questions; ++q) {
        if (q % 10 == 0) s += "& Section " + std::to_string(q / 10) + "\n";
        if (q % 50 != 1) {
            const int before = q - (q - 1) % 50;
            const int target = before + 50 <= questions ? before + 50 : before;
            s += "SKIP Read this part aloud: " + std::to_string(q) + "\n";
            s += "Q";
            s += std::to_string(target) + " = Go_on\n";
            continue;
        }
        std::string name = "Q";
        name += std::to_string(q);
        switch (q / 50 % 5) {
            case 0: s += name + " How satisfied were you?\n1 = Very\n2 = Somewhat\n3 = Not_at_all\n"; break;
            case 1: s += name + " (N 4) How many nights?\n0 = None\n1 365 = Nights\n"; break;
            case 2: s += name + "+ Which apply?\nA = Beach\nB = Museum\nC = Walks\n"; break;
            case 3: s += name + " (C 40) Any comments?\n"; break;
            default: s += name + " (D) Date of the visit\n"; break;
        }
    }
    return s;
}

struct SurveyFiles {
    std::string survey, database;
};

// The survey and the database made from it, written once for the run;
// null when they could not be made.
const SurveyFiles* filesFor(int questions) {
    static std::map<int, SurveyFiles> made;
    if (auto known = made.find(questions); known != made.end())
        return known->second.database.empty() ? nullptr : &known->second;
    SurveyFiles& f = made[questions];
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qx_bench_match";
    std::filesystem::create_directories(dir);
    const std::string base = std::to_string(questions);
    f.survey = (dir / (base + ".sur")).string();
    f.database = (dir / (base + ".dat")).string();
    std::filesystem::remove(f.database);
    std::ofstream(f.survey, std::ios::binary) << generatedSurvey(questions);
    platform::resetServices();
    platform::services().endRun = [](int) {};
    if (!survey::compileSurvey(f.survey) ||
        db::createDatabaseFromSurvey(f.database, db::CreateMode::EveryQuestion) != db::Created)
        f.database.clear();
    return f.database.empty() ? nullptr : &f;
}

// From nothing open to the first new case's form on the screen, as
// appending cases starts; the fields matched.
int openUpToFirstForm(const SurveyFiles& f) {
    platform::resetServices();
    platform::services().endRun = [](int) {};
    db::resetWorkspaceState();
    survey::resetSurveyState();
    form::resetForm();
    if (!survey::compileSurvey(f.survey) || !db::openMainDatabase(f.database) || !form::buildForm()) return -1;
    form::reorderGroups(form::AppendMode);
    form::setAutomaticItems(db::workspace().main.caseCount + 1);
    form::clearForm();
    form::FormSession session;
    session.mode = form::AppendMode;
    form::drawFormScreen(session);
    return db::workspace().main.matchedFieldCount;
}

void BM_OpenAndMatchSurvey100000(benchmark::State& state) {
    const SurveyFiles* big = filesFor(100000);
    const SurveyFiles* small = filesFor(10000);
    if (big == nullptr || small == nullptr) {
        state.SkipWithError("could not make the survey's database");
        return;
    }
    const double tenThousand = bench::bestSeconds([&] { return openUpToFirstForm(*small); }, 5);
    const double compileOnly =
        bench::bestSeconds([&] { return survey::compileSurveyQuietly(big->survey).model.items.size(); }, 3);
    double best = 1e30;
    int matched = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        matched = openUpToFirstForm(*big);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["matched"] = matched;
    state.counters["best_ms"] = best * 1000;
    state.counters["x_10000"] = best / tenThousand;
    state.counters["x_compile"] = best / compileOnly;
}
BENCHMARK(BM_OpenAndMatchSurvey100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

