// The one-way analysis of variance and the group spreads: generated groups
// against SciPy's f_oneway, the million-case income and age by region, and
// the cases that give no table.
#include "stats/anova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "stats/distributions.h"
#include "stats/million_case_anchors.h"
#include "stats/scipy_peer.h"

namespace qx::stats {
namespace {

// Groups of values and their sums, with the sums of all of them.
struct Groups {
    // One entry for each group in the order given; a group without cases keeps its place.
    std::vector<GroupSums> groups;
    GroupSums total;
};

// Each value is added to its group and to the total in the same pass, so the total holds exactly
// the cases of the groups, as analyseVariance requires.
Groups sumsOf(const std::vector<std::vector<double>>& values) {
    Groups g;
    for (const auto& vs : values) {
        GroupSums s;
        for (double v : vs) {
            s.add(v);
            g.total.add(v);
        }
        g.groups.push_back(s);
    }
    return g;
}

TEST(GroupSums, AverageAndStandardError) {
    const Groups g = sumsOf({{2, 4, 4, 4, 5, 5, 7, 9}, {3}, {}});
    EXPECT_DOUBLE_EQ(groupAverage(g.groups[0]), 5);
    // The mean is 40 / 8 = 5 and the squared deviations sum to 32. The expected figure is √(32 /
    // 7), about 2.138: the sample standard deviation, with no further division by √8.
    EXPECT_NEAR(groupStandardError(g.groups[0]), std::sqrt(32.0 / 7), 1e-15);
    EXPECT_DOUBLE_EQ(groupAverage(g.groups[1]), 3);
    EXPECT_EQ(groupStandardError(g.groups[1]), 0);  // one case
    EXPECT_EQ(groupAverage(g.groups[2]), 0);        // no case
    EXPECT_EQ(groupStandardError(g.groups[2]), 0);
}

TEST(GroupSums, AlikeValuesHaveNoSpread) {
    // These values have no exact binary form: the sums of many of them
    // leave a small positive remainder, which must not read as variation.
    const struct {
        double value;
        int count;
    } cases[] = {{0.1, 3}, {0.1, 100000}, {0.3, 1000}, {0.7, 3}, {0.01, 1000}, {12345.67, 100000}, {99999.99, 1000}};
    // The values are added one at a time so that rounding builds up as it would over real cases.
    // The result must be exactly 0, not merely near it, because callers tell "no variation" from a
    // very small one by it.
    for (const auto& c : cases) {
        GroupSums s;
        for (int i = 0; i < c.count; ++i) s.add(c.value);
        EXPECT_EQ(deviationSquares(s), 0) << c.count << " x " << c.value;
        EXPECT_EQ(groupStandardError(s), 0) << c.count << " x " << c.value;
    }
}

TEST(Anova, GeneratedGroupsMatchScipy) {
    if (qx::test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    std::mt19937 rng(7);
    std::vector<Groups> sets;
    std::vector<std::string> peers;
    for (int k = 0; k < 8; ++k) {
        // Two to seven groups of 2 to 41 values each. With at least two values in a group, the
        // residual df is at least the number of groups, so no set falls under the limit of 2 and
        // each must give a table.
        const int count = 2 + static_cast<int>(rng() % 6);
        std::vector<std::vector<double>> values(count);
        std::string py = "[";
        for (int g = 0; g < count; ++g) {
            const int m = 2 + static_cast<int>(rng() % 40);
            const double shift = (rng() % 100) / 25.0;
            py += "[";
            for (int i = 0; i < m; ++i) {
                const double v = shift + static_cast<double>(rng() % 100000) / 1000.0;
                values[g].push_back(v);
                py += qx::test::pyNumber(v) + ",";
            }
            py += "],";
        }
        py += "]";
        sets.push_back(sumsOf(values));
        const std::string dfb = std::to_string(count - 1);
        // Python works this out itself: the number of values less the number of groups.
        const std::string dfw = "(sum(len(x) for x in " + py + ") - " + std::to_string(count) + ")";
        // Two expressions go in for each set, F first and then the confidence level, so set k
        // finds its answers at 2k and 2k + 1.
        peers.push_back("stats.f_oneway(*" + py + ").statistic");
        peers.push_back("100 * fDistribution(stats.f_oneway(*" + py + ").statistic, " + dfb + ", " + dfw + ")");
    }
    const std::vector<double> want = qx::test::scipyValues(peers);
    // The indexing below relies on one answer for each expression.
    ASSERT_EQ(want.size(), peers.size());
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const AnovaResult a = analyseVariance(sets[k].groups, sets[k].total);
        ASSERT_EQ(a.result, StatsResult::Done);
        EXPECT_EQ(a.betweenDf, static_cast<std::int64_t>(sets[k].groups.size()) - 1);
        EXPECT_EQ(a.totalDf, static_cast<std::int64_t>(sets[k].total.n) - 1);
        // The squares between the groups and those within them must add up to the total, whatever
        // SciPy says. The tolerance is relative, as the sums grow with the number of cases.
        EXPECT_NEAR(a.betweenSquares + a.residualSquares, a.totalSquares, 1e-9 * a.totalSquares);
        EXPECT_NEAR(a.f, want[2 * k], 1e-9 * want[2 * k]) << peers[2 * k];
        EXPECT_NEAR(a.confidenceLevel, want[2 * k + 1], 1e-8) << peers[2 * k];
    }
}

// Income and age by region in the million cases of the benchmark data
// (seed 20240101): n, sum and sum of squares per region, computed once
// with numpy over the values in cents (exact Python integers), written
// here divided back to units.
TEST(Anova, MillionCaseIncomeAndAgeByRegion) {
    // Nine regions and a million cases give the df in the printed line: 9 − 1 = 8 and 1000000 − 9
    // = 999991.
    struct Anchor {
        const char* what;
        GroupSums groups[9];
        GroupSums total;
        const char* line;  // F-value( ...) =  ... as the table prints it
        double f;
    };
    const Anchor anchors[] = {
        {"INCOME",
         {anchors::IncomeByRegion[0], anchors::IncomeByRegion[1], anchors::IncomeByRegion[2],
          anchors::IncomeByRegion[3], anchors::IncomeByRegion[4], anchors::IncomeByRegion[5],
          anchors::IncomeByRegion[6], anchors::IncomeByRegion[7], anchors::IncomeByRegion[8]},
         anchors::Income,
         "F-value( 8, 999991) =  799.4446",
         799.4446469108694},
        {"AGE",
         {{140337, 7575992, 471655898},
          {120129, 6485934, 403591058},
          {110034, 5935325, 368738537},
          {100041, 5409999, 337074899},
          {99866, 5400259, 336289931},
          {109579, 5906574, 367189530},
          {120201, 6490989, 404007399},
          {89893, 4858734, 302619052},
          {109920, 5954537, 371504525}},
         {1000000, 54018343, 3362670829},
         "F-value( 8, 999991) =  1.6207",
         1.6206604835319418},
    };
    for (const Anchor& an : anchors) {
        const AnovaResult a = analyseVariance(an.groups, an.total);
        ASSERT_EQ(a.result, StatsResult::Done) << an.what;
        EXPECT_NEAR(a.f, an.f, 1e-7 * an.f) << an.what;
        char line[80];
        // The df are 64-bit integers whose underlying type differs between platforms, so they are
        // cast to match %lld.
        std::snprintf(line, sizeof line, "F-value( %lld, %lld) =  %.4f", static_cast<long long>(a.betweenDf),
                      static_cast<long long>(a.residualDf), a.f);
        EXPECT_STREQ(line, an.line) << an.what;
        EXPECT_EQ(a.totalDf, 999999);
    }
}

TEST(Anova, TablesThatGiveNoAnalysis) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> values;
        StatsResult want;
    };
    // The residual df is cases less groups: 2 − 2 = 0 in the first table and 3 − 2 = 1 in the
    // second, and both are refused. One group alone leaves 0 df between. In the table of 1s and 2s
    // the groups do differ (between squares 1.5), but the residual squares are 0 and F would have
    // no divisor. An empty table counts as lacking df, not as bad input.
    const Case cases[] = {
        {"two groups of one case", {{3}, {5}}, StatsResult::NoDegreesOfFreedom},
        {"residual df 1", {{3, 4}, {5}}, StatsResult::NoDegreesOfFreedom},
        {"one group", {{3, 4, 8, 1}}, StatsResult::NoDegreesOfFreedom},
        {"all values alike", {std::vector<double>(1000, 0.3), std::vector<double>(1000, 0.3)}, StatsResult::NoVariation},
        {"groups differ, no spread inside", {{1, 1, 1}, {2, 2, 2}}, StatsResult::NoVariation},
        {"no groups", {}, StatsResult::NoDegreesOfFreedom},
    };
    for (const Case& c : cases) {
        const Groups g = sumsOf(c.values);
        EXPECT_EQ(analyseVariance(g.groups, g.total).result, c.want) << c.what;
    }
}

TEST(Anova, EmptyAndSingleCaseGroups) {
    const Groups plain = sumsOf({{1, 2, 3, 4}, {5, 7, 6}});
    // The empty group must not count as a group. Seven cases in two groups give df 1 and 5;
    // counting it would make them 2 and 4 and change F.
    const Groups more = sumsOf({{1, 2, 3, 4}, {}, {5, 7, 6}});
    const AnovaResult a = analyseVariance(plain.groups, plain.total);
    const AnovaResult b = analyseVariance(more.groups, more.total);
    ASSERT_EQ(b.result, StatsResult::Done);
    EXPECT_EQ(b.residualDf, a.residualDf);
    EXPECT_EQ(b.betweenDf, a.betweenDf);
    EXPECT_DOUBLE_EQ(b.f, a.f);
    // A group of one case adds no residual df but one between.
    const Groups single = sumsOf({{1, 2, 3, 4}, {5, 7, 6}, {9}});
    const AnovaResult s = analyseVariance(single.groups, single.total);
    ASSERT_EQ(s.result, StatsResult::Done);
    // Eight cases less three groups leave 5, the same as seven less two.
    EXPECT_EQ(s.residualDf, 5);
    EXPECT_EQ(s.betweenDf, 2);
    // A lone value equals its group's mean, so the 9 adds nothing to the residual squares of 5 + 2
    // = 7.
    EXPECT_DOUBLE_EQ(s.residualSquares, a.residualSquares);
}

TEST(Anova, TotalsThatDoNotHoldTheGroupsAreRefused) {
    Groups g = sumsOf({{1, 2, 3}, {4, 5, 6}});
    // The groups hold six cases, so a total of four cannot be theirs.
    g.total.n = 4;
    EXPECT_EQ(analyseVariance(g.groups, g.total).result, StatsResult::BadInput);
}

}  // namespace
}  // namespace qx::stats
