// Crosstabs of a generated database: cells, totals and the values by
// group from one pass over the active cases, beside a count made here from
// the rows the database was written from; chi-square and the analysis of
// variance beside SciPy's on the same cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/crosstab_tally.h"
#include "analysis/generated_cases_fixture.h"
#include "db/case_store.h"
#include "support/external_readers.h"

namespace qx::analysis {
namespace {

constexpr char Survey[] =
    "REGION Region\n1 = North\n2 = East\n3 = South\n4 = West\n"
    "SEX Sex of the respondent\nM = Male\nF = Female\n"
    "ACTIV+ What did you do?\nA = Angling\nB = Boating\nC = Cycling\n"
    "INCOME (N 6) Yearly income\n"
    "SCORE (W) Overall score\n1 = Low\n2 = Medium\n3 = High\n";

constexpr std::uint32_t CaseCount = 4000;

class CrosstabTallyTest : public GeneratedCasesTest {
protected:
    // Answers that depend on each other a little, with blanks and
    // miscodes; every seventh case deleted, every fifth unselected.
    void makeCases() {
        compile(Survey);
        std::mt19937 rng(20261224);
        auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
        for (std::uint32_t n = 1; n <= CaseCount; ++n) {
            select::test::CaseRow row;
            row.deleted = n % 7 == 0;
            const int region = upTo(5);  // 5: miscode, 0: blank
            if (region > 0) row.answers["REGION"] = std::to_string(region);
            const int sex = upTo(9);
            static const std::string Sexes[] = {"M", "F", "X", ""};
            row.answers["SEX"] = Sexes[sex < 4 + region / 2 ? 0 : sex < 9 ? 1 : 2 + upTo(1)];
            std::string activ;
            for (char c : std::string("ABCX"))
                if (upTo(2) == 0) activ += c;
            row.answers["ACTIV"] = activ.substr(0, 3);
            if (upTo(9) > 0) row.answers["INCOME"] = std::to_string(20000 + 1500 * region + upTo(9000));
            const int score = upTo(4);
            row.answers["SCORE"] = score == 0 ? "" : score == 4 ? "9" : std::to_string(score);
            rows.push_back(row);
        }
        openGeneratedCases();
    }
    CrosstabTally crosstabOf(const char* rowField, const char* columnField) {
        CrosstabTally t;
        EXPECT_TRUE(makeCrosstabTally(mainDb(), fieldNo(rowField), fieldNo(columnField), t));
        return t;
    }

};

// Categories from 1 as the one-way tallies number them: the codes, then
// "Not filled", then "Miscode"; 0 when the case does not count.
int regionCategory(const std::string& a, const TallyOptions& o) {
    if (a.empty()) return o.countNotFilled ? 5 : 0;
    if (a == "5") return o.countMiscoded ? 6 : 0;
    return std::stoi(a);
}
int sexCategory(const std::string& a, const TallyOptions& o) {
    if (a == "M") return 1;
    if (a == "F") return 2;
    if (a.empty()) return o.countNotFilled ? 3 : 0;
    return o.countMiscoded ? 4 : 0;
}
std::vector<int> activCategories(const std::string& a) {
    std::vector<int> out;
    for (char c : std::string("ABC"))
        if (a.find(c) != std::string::npos) out.push_back(c - 'A' + 1);
    return out;
}

TEST_F(CrosstabTallyTest, CellsTotalsAndGroupsMatchACountOfTheRows) {
    makeCases();
    for (const TallyOptions options : {TallyOptions{}, TallyOptions{true, true, false}}) {
        SCOPED_TRACE(options.countNotFilled);
        // REGION by SEX, both sides coded; and SEX by INCOME, a number
        // field down the columns; and ACTIV by SEX, each ticked code a row.
        // All four in one pass.
        std::vector<CrosstabTally> crosstabs{crosstabOf("REGION", "SEX"), crosstabOf("REGION", "INCOME"), crosstabOf("ACTIV", "SEX"),
                                             crosstabOf("INCOME", "REGION")};
        ASSERT_EQ(tallyCrosstabs(mainDb(), crosstabs, options), TallyResult::Done);
        const CrosstabTally &regionSex = crosstabs[0], &income = crosstabs[1], &activ = crosstabs[2], &swapped = crosstabs[3];

        std::map<std::pair<int, int>, std::uint64_t> cells, activCells;
        std::vector<std::uint64_t> regionTotals(6), sexTotals(4), activTotals(5), activSexTotals(4);
        std::uint64_t n = 0, activN = 0;
        std::vector<stats::GroupSums> incomeByRegion(6);
        stats::GroupSums incomeAll;
        for (std::uint32_t c = 1; c <= CaseCount; ++c) {
            if (!active(c)) continue;
            const int r = regionCategory(answer(c, "REGION"), options), s = sexCategory(answer(c, "SEX"), options);
            if (r > 0 && s > 0) {
                ++cells[{r, s}];
                ++regionTotals[r - 1];
                ++sexTotals[s - 1];
                ++n;
            }
            if (const std::string y = answer(c, "INCOME"); r > 0 && !y.empty()) {
                incomeByRegion[r - 1].add(std::stod(y));
                incomeAll.add(std::stod(y));
            }
            const std::vector<int> ticked = activCategories(answer(c, "ACTIV"));
            if (!ticked.empty() && s > 0) {
                for (int a : ticked) {
                    ++activCells[{a, s}];
                    ++activTotals[a - 1];
                }
                ++activSexTotals[s - 1];
                ++activN;
            }
        }
        ASSERT_EQ(regionSex.counts.rows, 6);
        ASSERT_EQ(regionSex.counts.columns, 4);
        for (int r = 1; r <= 6; ++r)
            for (int s = 1; s <= 4; ++s) EXPECT_EQ(regionSex.counts.cell(r - 1, s - 1), (cells[{r, s}])) << r << " " << s;
        EXPECT_EQ(regionSex.counts.rowTotals, regionTotals);
        EXPECT_EQ(regionSex.counts.columnTotals, sexTotals);
        EXPECT_EQ(regionSex.counts.n, n);

        // An all that apply row counts a case once per ticked code; the
        // cells add up to more than the cases, the column totals do not.
        ASSERT_EQ(activ.counts.rows, 5);
        for (int a = 1; a <= 5; ++a)
            for (int s = 1; s <= 4; ++s) EXPECT_EQ(activ.counts.cell(a - 1, s - 1), (activCells[{a, s}])) << a << " " << s;
        EXPECT_EQ(activ.counts.rowTotals, activTotals);
        EXPECT_EQ(activ.counts.columnTotals, activSexTotals);
        EXPECT_EQ(activ.counts.n, activN);

        // The incomes by region, and all of them: the same both ways round.
        for (const CrosstabTally* t : {&income, &swapped}) {
            const bool down = t == &income;
            const auto& groups = down ? t->columnValuesByRow : t->rowValuesByColumn;
            const stats::GroupSums& all = down ? t->columnValues : t->rowValues;
            ASSERT_EQ(groups.size(), 6u);
            for (std::size_t r = 0; r < 6; ++r) {
                EXPECT_EQ(groups[r].n, incomeByRegion[r].n) << r;
                EXPECT_EQ(groups[r].sum, incomeByRegion[r].sum) << r;
                EXPECT_EQ(groups[r].sumSq, incomeByRegion[r].sumSq) << r;
            }
            EXPECT_EQ(all.n, incomeAll.n);
            EXPECT_EQ(all.sum, incomeAll.sum);
            EXPECT_EQ(t->counts.n, incomeAll.n);
            EXPECT_TRUE((down ? t->rowValuesByColumn : t->columnValuesByRow).empty());
        }
    }
}

TEST_F(CrosstabTallyTest, WhatCannotBeCrossed) {
    std::vector<CrosstabTally> t(1);
    EXPECT_FALSE(makeCrosstabTally(mainDb(), 1, 2, t[0]));  // no database
    EXPECT_EQ(tallyCrosstabs(mainDb(), t, {}), TallyResult::NoCases);
    makeCases();
    EXPECT_FALSE(makeCrosstabTally(mainDb(), fieldNo("REGION"), 99, t[0]));
    ASSERT_TRUE(makeCrosstabTally(mainDb(), fieldNo("REGION"), fieldNo("SEX"), t[0]));
    t[0].column.position = mainDb().recordLength;
    t[0].column.width = 2;
    EXPECT_EQ(tallyCrosstabs(mainDb(), t, {}), TallyResult::FieldOutside);
    EXPECT_EQ(analyseCrosstabVariance(t[0]).result, stats::StatsResult::BadInput);  // SEX holds no numbers
}

// SciPy's Pearson chi-square (no continuity correction) over the table
// as shown, and its one-way analysis of variance of the incomes by region.
constexpr char ScipyScript[] = R"(
import sys, numpy as np, scipy.stats as st
lines = open(sys.argv[1]).read().split('\n')
table = np.array([[int(v) for v in l.split()] for l in lines[0].split(';')])
chi2, p, dof, expected = st.chi2_contingency(table, correction=False)
groups = [np.array([float(v) for v in l.split()]) for l in lines[1].split(';')]
f, fp = st.f_oneway(*groups)
for v in (chi2, dof, (expected < 5).sum(), f, 1 - fp):
    print(repr(float(v)))
)";

TEST_F(CrosstabTallyTest, ChiSquareAndVarianceAgreeWithScipy) {
    const std::string py = test::pythonWithModule("scipy");
    if (py.empty()) GTEST_SKIP() << "no Python with scipy";
    makeCases();
    std::vector<CrosstabTally> crosstabs{crosstabOf("REGION", "SEX"), crosstabOf("REGION", "INCOME"), crosstabOf("SEX", "REGION")};
    const TallyOptions options{true, true, false};
    ASSERT_EQ(tallyCrosstabs(mainDb(), crosstabs, options), TallyResult::Done);
    CrosstabTally &regionSex = crosstabs[0], &income = crosstabs[1];
    for (CrosstabTally& t : crosstabs) showAsTables(t, {});

    // The shown table, and the incomes of each shown region, case by case.
    std::ostringstream data;
    const char* rowSep = "";
    for (int r = 0; r < regionSex.counts.rows; ++r) {
        if (!regionSex.counts.showsRow(r)) continue;
        data << rowSep;
        rowSep = ";";
        for (int e = 0; e < regionSex.counts.columns; ++e)
            if (regionSex.counts.showsColumn(e)) data << regionSex.counts.cell(r, e) << ' ';
    }
    data << '\n';
    std::vector<std::string> groups(6);
    for (std::uint32_t c = 1; c <= CaseCount; ++c) {
        const int r = regionCategory(answer(c, "REGION"), options);
        if (active(c) && r > 0 && !answer(c, "INCOME").empty()) groups[r - 1] += answer(c, "INCOME") + " ";
    }
    rowSep = "";
    for (int r = 0; r < 6; ++r)
        if (income.counts.showsRow(r)) {
            data << rowSep << groups[static_cast<std::size_t>(r)];
            rowSep = ";";
        }
    const std::string base = testing::TempDir() + "qx_crosstab_" + std::to_string(std::random_device{}());
    {
        FILE* f = std::fopen((base + ".txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(data.str().c_str(), f);
        std::fclose(f);
        f = std::fopen((base + ".py").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(ScipyScript, f);
        std::fclose(f);
    }
    int status = 0;
    std::istringstream out(test::runCommand(py + " " + base + ".py " + base + ".txt", &status));
    std::remove((base + ".txt").c_str());
    std::remove((base + ".py").c_str());
    ASSERT_EQ(status, 0);
    std::vector<double> ref;
    for (double v; out >> v;) ref.push_back(v);
    ASSERT_EQ(ref.size(), 5u);

    // Blank and miscoded answers make rows of their own here.
    EXPECT_EQ(regionSex.counts.rows, 6);
    const stats::ChiSquareResult chi = stats::chiSquare(regionSex.counts);
    ASSERT_EQ(chi.result, stats::StatsResult::Done);
    // Sides swapped, the same test.
    const stats::ChiSquareResult swapped = stats::chiSquare(crosstabs[2].counts);
    EXPECT_NEAR(swapped.chiSquare, chi.chiSquare, 1e-12 * chi.chiSquare);
    EXPECT_EQ(swapped.degreesOfFreedom, chi.degreesOfFreedom);
    EXPECT_NEAR(chi.chiSquare, ref[0], 1e-9 * ref[0]);
    EXPECT_EQ(chi.degreesOfFreedom, static_cast<int>(ref[1]));
    EXPECT_EQ(chi.smallExpectedCells, static_cast<int>(ref[2]));
    const stats::AnovaResult anova = analyseCrosstabVariance(income);
    ASSERT_EQ(anova.result, stats::StatsResult::Done);
    EXPECT_NEAR(anova.f, ref[3], 1e-9 * ref[3]);
    EXPECT_NEAR(anova.confidenceLevel / 100, ref[4], 1e-9);
}

}  // namespace
}  // namespace qx::analysis
