// Two number fields counted pair by pair in the one pass of a crosstab:
// which cases count (both answers numbers, a range field's number inside
// its ranges unless miscoded answers count), the sums beside a count made
// here, SciPy's figures on the same pairs, and the pairs' store under a
// memory budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/crosstab_tally.h"
#include "analysis/generated_cases_fixture.h"
#include "platform/memory_info.h"
#include "stats/scipy_peer.h"
#include "survey/survey_model.h"

namespace qx::analysis {
namespace {

constexpr char Survey[] =
    "VISITS (N 3) Visits this year\n0 10 = Few\n11 50 = Many\n"
    "SPEND (N 6) Money spent\n"
    "SCORE (W) Overall score\n1 = Low\n2 = High\n";

// More than the 5000 pairs a store once stopped at.
constexpr std::uint32_t CaseCount = 12000;

class PairTallyTest : public GeneratedCasesTest {
protected:
    // Visits up to 60 (51 to 60 outside the ranges), spending that rises
    // with them; blanks, text and zeros among both.
    void makeCases() {
        compile(Survey);
        std::mt19937 rng(20261224);
        auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
        for (std::uint32_t n = 1; n <= CaseCount; ++n) {
            select::test::CaseRow row;
            row.deleted = n % 7 == 0;
            const int visits = upTo(60);
            const int kind = upTo(19);
            row.answers["VISITS"] = kind == 0 ? "" : kind == 1 ? "ab" : std::to_string(visits);
            if (upTo(19) > 0) row.answers["SPEND"] = std::to_string(kind == 2 ? 0 : 100 + 20 * visits + upTo(400));
            row.answers["SCORE"] = std::to_string(1 + upTo(1));
            rows.push_back(row);
        }
        openGeneratedCases();
    }
    // The pairs (visits, spend) that count, as the rules of the one-way
    // tallies say, in case order.
    std::vector<stats::ValuePair> countedPairs(const TallyOptions& o) const {
        std::vector<stats::ValuePair> pairs;
        for (std::uint32_t c = 1; c <= CaseCount; ++c) {
            const std::string v = answer(c, "VISITS"), s = answer(c, "SPEND");
            if (!active(c) || v.empty() || v == "ab" || s.empty()) continue;
            const double x = std::stod(v), y = std::stod(s);
            if (o.zeroIsNotFilled && (x == 0 || y == 0)) continue;
            if (x > 50 && !o.countMiscoded) continue;
            pairs.push_back({x, y});
        }
        return pairs;
    }
    CrosstabTally visitsBySpend(bool keepPairs) {
        CrosstabTally t;
        EXPECT_TRUE(makeCrosstabTally(mainDb(), fieldNo("VISITS"), fieldNo("SPEND"), t));
        t.pairs.keepPairs = keepPairs;
        return t;
    }
};

TEST(PairTallyKinds, OnlyNumberFieldsAreComparedPairByPair) {
    EXPECT_TRUE(comparesPairs(survey::NumberQuestion, survey::NumberRanges));
    EXPECT_TRUE(comparesPairs(survey::NumberRanges, survey::NumberQuestion));
    EXPECT_FALSE(comparesPairs(survey::WeightedScore, survey::NumberQuestion));
    EXPECT_FALSE(comparesPairs(survey::NumberQuestion, survey::MultipleChoice));
}

TEST_F(PairTallyTest, TheCountedPairsAreThoseWithTwoNumbers) {
    makeCases();
    const TallyOptions cases[] = {{}, {false, true, false}, {true, true, true}};
    for (const TallyOptions& o : cases) {
        SCOPED_TRACE(std::to_string(o.countMiscoded) + std::to_string(o.zeroIsNotFilled));
        std::vector<CrosstabTally> t{visitsBySpend(true), CrosstabTally{}};
        ASSERT_TRUE(makeCrosstabTally(mainDb(), fieldNo("SCORE"), fieldNo("SPEND"), t[1]));
        ASSERT_EQ(tallyCrosstabs(mainDb(), t, o), TallyResult::Done);
        const std::vector<stats::ValuePair> pairs = countedPairs(o);
        ASSERT_GT(pairs.size(), 5000u);
        const PairSums& s = t[0].pairs.sums;
        EXPECT_TRUE(t[0].pairs.compared);
        EXPECT_EQ(s.n(), pairs.size());
        EXPECT_EQ(s.n(), t[0].counts.n);
        double sx = 0, sy = 0, sxy = 0;
        for (const stats::ValuePair& p : pairs) sx += p.x, sy += p.y, sxy += p.x * p.y;
        EXPECT_DOUBLE_EQ(s.x.total(), sx);
        EXPECT_DOUBLE_EQ(s.y.total(), sy);
        EXPECT_DOUBLE_EQ(s.d.total(), sx - sy);
        EXPECT_NEAR(s.productDeviations(), sxy - sx * sy / pairs.size(), 1e-6 * std::fabs(sxy));
        EXPECT_TRUE(t[0].pairs.rankCorrelation);
        EXPECT_TRUE(t[0].pairs.pairs.values().empty());
        // A weighted field beside a number field is crosstabbed only.
        EXPECT_FALSE(t[1].pairs.compared);
        EXPECT_EQ(t[1].pairs.sums.n(), 0u);
    }
}

TEST_F(PairTallyTest, FiguresMatchScipyOnTheCountedPairs) {
    if (test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    makeCases();
    std::vector<CrosstabTally> t{visitsBySpend(true)};
    ASSERT_EQ(tallyCrosstabs(mainDb(), t, {}), TallyResult::Done);
    const PairwiseFigures f = describePairs(t[0].pairs);
    const std::vector<stats::ValuePair> pairs = countedPairs({});
    const std::string path = testing::TempDir() + "qx_pairs_" + std::to_string(std::random_device{}()) + ".txt";
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    for (const stats::ValuePair& p : pairs) std::fprintf(out, "%.17g %.17g\n", p.x, p.y);
    std::fclose(out);
    const std::vector<double> ref = test::scipyValues(
        {"stats.pearsonr(x, y)[0]", "stats.spearmanr(x, y)[0]", "line.slope", "line.intercept", "line.rvalue ** 2",
         "line.stderr", "line.intercept_stderr", "sum(x) / len(x)", "stats.tstd(y)", "stats.sem([a - b for a, b in zip(x, y)])"},
        "x, y = zip(*[map(float, l.split()) for l in open('" + path + "')])\nline = stats.linregress(x, y)\n");
    std::remove(path.c_str());
    ASSERT_EQ(ref.size(), 10u);
    const stats::RegressionResult& g = f.regression;
    ASSERT_EQ(g.result, stats::StatsResult::Done);
    EXPECT_NEAR(g.r, ref[0], 1e-12);
    ASSERT_TRUE(f.rankCorrelation);
    EXPECT_NEAR(*f.rankCorrelation, ref[1], 1e-12);
    EXPECT_NEAR(g.slope, ref[2], 1e-10 * std::fabs(ref[2]));
    EXPECT_NEAR(g.intercept, ref[3], 1e-10 * std::fabs(ref[3]));
    EXPECT_NEAR(g.rSquared, ref[4], 1e-12);
    EXPECT_NEAR(g.slopeError, ref[5], 1e-10 * ref[5]);
    EXPECT_NEAR(g.interceptError, ref[6], 1e-10 * ref[6]);
    EXPECT_NEAR(f.x.mean, ref[7], 1e-12 * ref[7]);
    EXPECT_NEAR(f.y.stdError, ref[8], 1e-10 * ref[8]);  // √(SS ÷ (n − 1))
    EXPECT_NEAR(f.d.stdError / std::sqrt(static_cast<double>(pairs.size())), ref[9], 1e-10 * ref[9]);
}

// Once the budget cannot hold the pairs the store is dropped and the rank
// correlation left out; the sums are kept.
TEST_F(PairTallyTest, PairsBeyondTheMemoryBudgetGiveNoRankCorrelation) {
    makeCases();
    std::vector<CrosstabTally> t{visitsBySpend(true)};
    platform::setMemoryBudget(std::int64_t{1} << 40);
    const std::int64_t used = (std::int64_t{1} << 40) - platform::freeMemory();
    platform::setMemoryBudget(used + 16000);  // about 1000 pairs
    ASSERT_EQ(tallyCrosstabs(mainDb(), t, {}), TallyResult::Done);
    platform::setMemoryBudget(0);
    EXPECT_EQ(t[0].pairs.sums.n(), countedPairs({}).size());
    EXPECT_FALSE(t[0].pairs.rankCorrelation);
    EXPECT_EQ(describePairs(t[0].pairs).regression.result, stats::StatsResult::Done);

    std::vector<CrosstabTally> unkept{visitsBySpend(false)};
    ASSERT_EQ(tallyCrosstabs(mainDb(), unkept, {}), TallyResult::Done);
    EXPECT_FALSE(unkept[0].pairs.rankCorrelation);
    EXPECT_EQ(unkept[0].pairs.sums.n(), t[0].pairs.sums.n());
}

}  // namespace
}  // namespace qx::analysis
