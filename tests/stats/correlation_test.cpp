// Pearson's and Spearman's coefficients and the regression of y on x: the
// exact small cases, and SciPy's figures on generated pairs with ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "scipy_peer.h"
#include "stats/correlation.h"

namespace qx::stats {
namespace {

// Works in two passes, since the deviations need the finished means: the mean fields first collect
// the sums and are then divided by n. The list must not be empty, or the division gives NaN.
PairDeviations deviationsOf(const std::vector<ValuePair>& pairs) {
    PairDeviations p;
    p.n = pairs.size();
    for (const ValuePair& v : pairs) p.meanX += v.x, p.meanY += v.y;
    p.meanX /= static_cast<double>(p.n);
    p.meanY /= static_cast<double>(p.n);
    for (const ValuePair& v : pairs) {
        p.sxx += (v.x - p.meanX) * (v.x - p.meanX);
        p.syy += (v.y - p.meanY) * (v.y - p.meanY);
        p.sxy += (v.x - p.meanX) * (v.y - p.meanY);
    }
    return p;
}

TEST(CorrelationTest, AnExactLineHasNoErrorsAndNoTValueOfItsCoefficient) {
    // For y = 2x here Sxx = 2, Sxy = 4 and Syy = 8, so the slope is 4 / 2 and r is 4 / √16 = 1.
    const RegressionResult g = regressYOnX(deviationsOf({{1, 2}, {2, 4}, {3, 6}}));
    ASSERT_EQ(g.result, StatsResult::Done);
    EXPECT_DOUBLE_EQ(g.r, 1);
    EXPECT_DOUBLE_EQ(g.intercept, 0);
    EXPECT_DOUBLE_EQ(g.slope, 2);
    EXPECT_DOUBLE_EQ(g.rSquared, 1);
    EXPECT_EQ(g.interceptError, 0);
    EXPECT_EQ(g.slopeError, 0);
    // With errors of 0 the t ratios have no divisor; they are reported as 0.
    EXPECT_EQ(g.interceptT, 0);
    EXPECT_EQ(g.slopeT, 0);
    // The formula divides by 1 − r², which is 0 at r = 1, so no value comes back.
    EXPECT_FALSE(correlationT(g.r, 3));
    EXPECT_DOUBLE_EQ(regressYOnX(deviationsOf({{1, 6}, {2, 4}, {3, 2}})).r, -1);
}

TEST(CorrelationTest, TooFewPairsOrNoSpreadGiveNoLine) {
    // Two pairs leave n − 2 = 0 degrees of freedom. In the next two checks it is first x and then
    // y that does not vary.
    EXPECT_EQ(regressYOnX(deviationsOf({{1, 2}, {2, 4}})).result, StatsResult::NoDegreesOfFreedom);
    EXPECT_EQ(regressYOnX(deviationsOf({{1, 2}, {1, 4}, {1, 5}})).result, StatsResult::NoVariation);
    EXPECT_EQ(regressYOnX(deviationsOf({{1, 2}, {2, 2}, {3, 2}})).result, StatsResult::NoVariation);
    EXPECT_FALSE(correlationT(0.5, 2));
    EXPECT_FALSE(correlationT(-1, 10));
    ASSERT_TRUE(correlationT(0.5, 5));
    // t = r √((n − 2) / (1 − r²)), here 0.5 × √(3 / 0.75) = 1.
    EXPECT_DOUBLE_EQ(*correlationT(0.5, 5), 0.5 * std::sqrt(3 / 0.75));
}

TEST(CorrelationTest, TiedValuesShareTheMeanOfTheirRanks) {
    // The two 5s take ranks 2 and 3: both 2.5.
    std::vector<ValuePair> pairs{{9, 1}, {5, 2}, {1, 3}, {5, 4}};
    // rankCorrelation overwrites the values in the list with their ranks. The lines below read the
    // x ranks from it, and the later check starts from a fresh list.
    ASSERT_TRUE(rankCorrelation(pairs));
    std::vector<double> xRanks;
    for (const ValuePair& p : pairs) xRanks.push_back(p.x);
    std::sort(xRanks.begin(), xRanks.end());
    EXPECT_EQ(xRanks, (std::vector<double>{1, 2.5, 2.5, 4}));
    // Ranks (4, 2.5, 1, 2.5) against (1, 2, 3, 4): Sxy = −3, Sxx = 4.5, Syy = 5.
    std::vector<ValuePair> again{{9, 1}, {5, 2}, {1, 3}, {5, 4}};
    // About −0.632.
    EXPECT_NEAR(*rankCorrelation(again), -3 / std::sqrt(4.5 * 5), 1e-15);

    // The three equal x values share rank 2, so the ranks have no spread and there is no
    // coefficient.
    std::vector<ValuePair> flat{{1, 1}, {1, 2}, {1, 3}};
    EXPECT_FALSE(rankCorrelation(flat));
    std::vector<ValuePair> one{{1, 1}};
    EXPECT_FALSE(rankCorrelation(one));
}

// The member pointer chooses which side of the pairs is written out. Python accepts the comma
// after the last element.
std::string pyList(const std::vector<ValuePair>& pairs, double ValuePair::*side) {
    std::string s = "[";
    for (const ValuePair& p : pairs) s += test::pyNumber(p.*side) + ",";
    return s + "]";
}

// Incomes against ages, and scores of few values (many ties), as SciPy
// finds them: pearsonr, spearmanr and linregress; the t-value of r
// through the p-value of pearsonr.
TEST(CorrelationTest, FiguresMatchScipyOnGeneratedPairs) {
    // The seed fixes the engine's numbers, but the standard leaves the distributions' methods to
    // each library. The expected figures are therefore asked of SciPy for the very pairs drawn,
    // not stored here.
    std::mt19937 rng(20261224);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_int_distribution<int> age(18, 90), score(1, 5);
    struct Case {
        const char* what;
        std::vector<ValuePair> pairs;
    };
    std::vector<Case> cases{{"incomes by age", {}}, {"scores", {}}, {"falling", {}}};
    for (int i = 0; i < 3000; ++i) {
        const int a = age(rng);
        // Incomes spread log-normally around e^10, about 22000, and rounded to cents.
        cases[0].pairs.push_back({double(a), std::round(std::exp(10 + 0.004 * a + 0.6 * noise(rng)) * 100) / 100});
        const int s = score(rng);
        // y is x moved by −2 to 2 and held within 1 to 5: a 5 moved by 2 gives 7 and becomes 5.
        // Few distinct values mean many ties.
        cases[1].pairs.push_back({double(s), double(std::clamp(s + score(rng) - 3, 1, 5))});
        const double x = noise(rng);
        // A falling line with slope near −3, which is why the tolerances below take absolute
        // values.
        cases[2].pairs.push_back({x, 40 - 3 * x + noise(rng)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string setup = "x = " + pyList(c.pairs, &ValuePair::x) + "\ny = " + pyList(c.pairs, &ValuePair::y) +
                                  "\nline = stats.linregress(x, y)\nn = len(x)\n";
        // The order of these expressions fixes the indices 0 to 7 used below.
        const std::vector<double> expected = test::scipyValues(
            {"stats.pearsonr(x, y)[0]", "stats.spearmanr(x, y)[0]", "line.slope", "line.intercept", "line.rvalue ** 2",
             "line.stderr", "line.intercept_stderr", "stats.pearsonr(x, y)[1]"},
            setup);
        if (expected.empty()) GTEST_SKIP() << "no Python with SciPy";
        const RegressionResult g = regressYOnX(deviationsOf(c.pairs));
        ASSERT_EQ(g.result, StatsResult::Done);
        EXPECT_NEAR(g.r, expected[0], 1e-12);
        std::vector<ValuePair> ranked = c.pairs;
        ASSERT_TRUE(rankCorrelation(ranked));
        // The call above has already turned the list into ranks, so it is filled again with the
        // original pairs before the second call.
        EXPECT_NEAR(*rankCorrelation(ranked = c.pairs), expected[1], 1e-12);
        EXPECT_NEAR(g.slope, expected[2], 1e-9 * std::fabs(expected[2]));
        EXPECT_NEAR(g.intercept, expected[3], 1e-9 * std::fabs(expected[3]));
        EXPECT_NEAR(g.rSquared, expected[4], 1e-12);
        EXPECT_NEAR(g.slopeError, expected[5], 1e-9 * expected[5]);
        EXPECT_NEAR(g.interceptError, expected[6], 1e-9 * expected[6]);
        EXPECT_NEAR(g.slopeT, expected[2] / expected[5], 1e-8 * std::fabs(g.slopeT));
        EXPECT_NEAR(g.interceptT, expected[3] / expected[6], 1e-8 * std::fabs(g.interceptT));
        // The t-value of r is the slope's: its two-sided p-value is pearsonr's.
        const std::optional<double> t = correlationT(g.r, c.pairs.size());
        ASSERT_TRUE(t);
        // In a regression on one variable the t of r and the t of the slope are algebraically the
        // same.
        EXPECT_NEAR(*t, g.slopeT, 1e-8 * std::fabs(*t));
        const std::vector<double> p = test::scipyValues(
            {"2 * stats.t.sf(abs(" + test::pyNumber(*t) + "), " + std::to_string(c.pairs.size() - 2) + ")"});
        ASSERT_EQ(p.size(), 1u);
        // The fixed 1e-9 carries the check where p is practically 0 and a relative tolerance would
        // shrink to nothing.
        EXPECT_NEAR(p[0], expected[7], 1e-9 + 1e-6 * expected[7]);
    }
}

}  // namespace
}  // namespace qx::stats
