// Table run tests: a survey of a region, a sex, an income and a comment,
// cases written from rows, the analysis options and workspace fresh for
// each test, the output of a run read back from the file it was printed to.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_workspace.h"
#include "calculators/calculator_state.h"
#include "select/select_fixture.h"
#include "tables/tally_cache.h"

namespace qx::tables::test {

using select::test::CaseRow;

inline constexpr char RegionSurvey[] =
    "REGION Region of the visitor\n"
    "1 = North\n"
    "2 = South\n"
    "SEX Sex of the visitor\n"
    "M = Male\n"
    "F = Female\n"
    "INCOME (N 6) Yearly income\n"
    "NOTE (C 10) Any comment\n";

// `count` cases of one region and sex, income from `income` up by 10.
inline void addCases(std::vector<CaseRow>& rows, int count, const char* region, const char* sex, int income) {
    for (int i = 0; i < count; ++i) {
        CaseRow r;
        r.answers["REGION"] = region;
        r.answers["SEX"] = sex;
        r.answers["INCOME"] = std::to_string(income + 10 * i);
        rows.push_back(r);
    }
}

// Region 1: 10 men and 20 women, region 2: 30 men and 40 women; incomes
// rise by 10 within each group from 100, 200, 300 and 400.
inline std::vector<CaseRow> regionCases() {
    std::vector<CaseRow> rows;
    addCases(rows, 10, "1", "M", 100);
    addCases(rows, 20, "1", "F", 200);
    addCases(rows, 30, "2", "M", 300);
    addCases(rows, 40, "2", "F", 400);
    return rows;
}

class TablesTest : public select::test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        analysis::resetAnalysisOptions();
        analysis::resetAnalysisWorkspace();
        resetTallyCache();
        calculators::resetKeptCorrelation();
    }
    void TearDown() override {
        calculators::resetKeptCorrelation();
        resetTallyCache();
        analysis::resetAnalysisWorkspace();
        analysis::resetAnalysisOptions();
        SelectTest::TearDown();
    }
    // The open database's fields on the Analysis screen, nothing marked.
    void beginScreen() { analysis::beginAnalysis(analysis::analysisWorkspace(), mainDb()); }
    void mark(const std::string& name) {
        analysis::AnalysisWorkspace& ws = analysis::analysisWorkspace();
        ASSERT_TRUE(analysis::markEntry(ws, analysis::entryOfField(ws, fieldNo(name)))) << name;
    }
    // The lines of a text file without their CR LF.
    static std::vector<std::string> fileLines(const std::string& name) {
        std::vector<std::string> lines;
        const std::string text = slurp(name);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

// The region survey and its cases, open on the Analysis screen.
class RegionTablesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        compile(RegionSurvey);
        openCases(regionCases());
        beginScreen();
    }
};

}  // namespace qx::tables::test
