// Analysis screen tests: the select-if screen set-up (a compiled survey, a
// database from rows, queued keys, recorded screens) with the analysis
// options at their defaults and the workspace begun on the database.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_workspace.h"
#include "query/query_fixture.h"

namespace qx::analysis_screen::test {

namespace Scan = platform::Scan;
using Names = std::vector<std::string>;

inline constexpr char Survey[] =
    "SEX Sex of the respondent\nM = Male\nF = Female\n"
    "AGE (N 3) Age in years\n"
    "ACTIV+ What did you do?\nA = Angling\nB = Boating\n"
    "NOTE (C 10) Any comment\n"
    "VISIT (D) Date of the visit\n";

class AnalysisScreenTest : public query::test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        analysis::resetAnalysisOptions();
        analysis::resetAnalysisWorkspace();
        compile(Survey);
        openCases({{{{"SEX", "M"}, {"AGE", "30"}}}});
        analysis::beginAnalysis(ws(), mainDb());
    }
    void TearDown() override {
        analysis::resetAnalysisOptions();
        analysis::resetAnalysisWorkspace();
        QueryTest::TearDown();
    }

    static analysis::AnalysisWorkspace& ws() { return analysis::analysisWorkspace(); }
    static analysis::AnalysisOptions& options() { return analysis::analysisOptions(); }

    static void mark(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            int entry = -1;
            for (std::size_t k = 0; k < ws().fieldList.size(); ++k)
                if (ws().fieldList[k].name == n) entry = static_cast<int>(k);
            ASSERT_GE(entry, 0) << "no entry " << n;
            analysis::toggleMark(ws(), entry);
        }
    }
    // The marked fields' names in marking order.
    static Names marked() {
        Names out;
        for (int f : analysis::markingOrder(ws()))
            out.push_back(ws().fieldList[static_cast<std::size_t>(analysis::entryOfField(ws(), f))].name);
        return out;
    }
};

}  // namespace qx::analysis_screen::test
