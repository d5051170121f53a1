// The distribution functions against SciPy over a grid of arguments, and
// their edges and table values against fixed figures.
#include "stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stats/scipy_peer.h"

namespace qx::stats {
namespace {

using qx::test::pyCall;

// Compares the distribution functions with two kinds of reference. For the first, gridChecks pairs
// each result computed here with a Python expression, all the expressions go to SciPy in one
// program, and its answers are matched to the pairs by position. The second needs no Python: a
// table of calls is held against figures written in the test, including arguments outside a
// function's domain.
struct Check {
    std::string peer;  // the Python expression that computes the same figure
    double ours;
    // Zero does not ask for an exact match here, as it does in Fixed: it selects the default bound
    // in the comparison loop.
    double tolerance = 0;  // 0: as close as the library functions come
};

std::vector<Check> gridChecks() {
    std::vector<Check> c;
    // pyCall writes each argument with 17 significant digits, so Python reads back the same double
    // that our function gets, even for 0.1, which has no exact binary form.
    for (double x : {1e-8, 0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 10.0, 100.7, 1e5})
        c.push_back({pyCall("lnGamma", {x}), lnGamma(x)});
    for (double a : {0.5, 1.0, 2.5, 4.0, 10.0, 100.0})
        for (double x : {0.01, 0.5, a, a + 1, 2 * a + 3, 150.0})  // a + 1: where the method changes
            c.push_back({pyCall("gammaP", {a, x}), gammaP(a, x)});
    const double shapes[][2] = {{0.5, 0.5}, {2, 3}, {0.5, 9.5}, {10, 2}, {500, 4}, {4, 500}};
    for (const auto& s : shapes) {
        // The middle point moves with the shape to stay near the bulk of the distribution: 3/7 for
        // {2, 3}, but 501/506 for {500, 4}.
        for (double x : {0.001, 0.3, (s[0] + 1) / (s[0] + s[1] + 2), 0.9, 0.999})
            c.push_back({pyCall("betaI", {s[0], s[1], x}), betaI(s[0], s[1], x)});
        // The probability comes first here, while SciPy's betaincinv takes it last; the Python
        // helper of the same name reorders the arguments.
        for (double p : {1e-6, 0.05, 0.5, 0.5000001, 0.95, 0.999999})
            c.push_back({pyCall("betaInverse", {p, s[0], s[1]}), betaInverse(p, s[0], s[1])});
    }
    // The probability is the two-sided one, 1 - 2 * sf(|z|), so 1.96 and -1.96 must both give
    // about 0.95, and 0 gives 0.
    for (double z : {0.0, 0.5, 1.96, -1.96, 3.0, 6.0, 8.0})
        c.push_back({pyCall("normalProbability", {z}), normalProbability(z)});
    // p is the central area: 0.95 leaves 0.025 in each tail, hence about 1.96. The default bound
    // would be near 2e-9 there, too tight for this approximation.
    for (double p : {0.001, 0.5, 0.9, 0.95, 0.99, 0.999999})
        // A rational approximation, good to 1.5E-8.
        c.push_back({pyCall("normalQuantile", {p}), normalQuantile(p), 2e-8});
    for (double df : {1.0, 2.0, 19.0, 125.0, 1000.0}) {
        for (double t : {0.0, 0.5, 2.09, -2.09, 10.0})
            c.push_back({pyCall("tProbability", {t, df}), tProbability(t, df)});
        for (double p : {0.01, 0.5, 0.9, 0.95, 0.99})
            c.push_back({pyCall("tQuantile", {p, df}), tQuantile(p, df)});
    }
    // Some degrees of freedom exceed 1000 on purpose. The Python helper caps both at 1000 before
    // asking SciPy, so {2000, 30} is compared as {1000, 30}.
    const double dfs[][2] = {{2, 27}, {8, 999991}, {2000, 30}, {1, 1}, {5, 10}, {1000, 1000}};
    for (const auto& d : dfs)
        for (double f : {0.1, 0.5, 1.0, 3.1234, 799.4446})
            c.push_back({pyCall("fDistribution", {f, d[0], d[1]}), fDistribution(f, d[0], d[1])});
    // The binomial and Poisson tables' tails through betaI and gammaP.
    c.push_back({"stats.binom.sf(24, 100, 0.2)", betaI(25, 76, 0.2)});
    // sf(4) is the chance of more than 4, that is of 5 or more, which for mean 4 equals gammaP(5,
    // 4). Likewise 25 or more of 100 is betaI(25, 100 - 25 + 1, 0.2).
    c.push_back({"stats.poisson.sf(4, 4)", gammaP(5, 4)});
    return c;
}

TEST(Distributions, MatchScipyOverTheGrid) {
    // A machine without SciPy skips the test. Past this point an empty answer means that the
    // program failed, and that counts as a failure.
    if (qx::test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    const std::vector<Check> checks = gridChecks();
    std::vector<std::string> peers;
    for (const Check& c : checks) peers.push_back(c.peer);
    const std::vector<double> want = qx::test::scipyValues(peers);
    // Must stop the test, not just record a failure: the loop below indexes want by the positions
    // of checks, and scipyValues returns an empty list when anything went wrong.
    ASSERT_EQ(want.size(), checks.size()) << "scipy did not answer every case";
    // The default bound grows with the figure: about 1e-3 for lnGamma(1e5), near 1.05 million. Its
    // fixed part of 1e-10 leaves room where SciPy gives 0, as for lnGamma(1).
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_NEAR(checks[i].ours, want[i],
                    checks[i].tolerance > 0 ? checks[i].tolerance : 1e-10 + 1e-9 * std::fabs(want[i]))
            << checks[i].peer;
}

struct Fixed {
    const char* what;
    // With a tolerance of 0, EXPECT_NEAR passes only when got equals want.
    double got, want, tolerance;  // want NaN: the value is not defined
};

TEST(Distributions, EdgesAndTableValues) {
    const double NaN = std::nan("");
    // The calls run while the table is built. Rows that round check a figure as a printed table
    // shows it: normalProbability(1.96) is about 0.950004, times 10000 rounds to 9500, and divided
    // by 100 gives 95.00.
    const Fixed cases[] = {
        {"lnGamma(1)", lnGamma(1), 0, 1e-15},
        {"lnGamma(0.5)", lnGamma(0.5), std::log(std::sqrt(std::acos(-1.0))), 1e-15},
        {"lnGamma(0)", lnGamma(0), NaN, 0},
        {"lnGamma(-1.5)", lnGamma(-1.5), NaN, 0},
        {"gammaP(0, 1)", gammaP(0, 1), 0, 0},
        {"gammaP(-1, 1)", gammaP(-1, 1), 0, 0},
        {"gammaP(2, -1)", gammaP(2, -1), 0, 0},
        {"gammaP(2, 0)", gammaP(2, 0), 0, 0},
        // |g| >= 70: exactly 0 below a + 1, exactly 1 above.
        {"gammaP(1, 1e-40)", gammaP(1, 1e-40), 0, 0},
        {"gammaP(1000, 500)", gammaP(1000, 500), 0, 0},
        {"gammaP(0.5, 1e6)", gammaP(0.5, 1e6), 1, 0},
        {"gammaP(4, 150)", gammaP(4, 150), 1, 0},
        {"gammaP(2, inf)", gammaP(2, INFINITY), 1, 0},
        {"betaI(2, 3, 0)", betaI(2, 3, 0), 0, 0},
        {"betaI(2, 3, -0.5)", betaI(2, 3, -0.5), 0, 0},
        {"betaI(2, 3, 1)", betaI(2, 3, 1), 1, 0},
        {"betaI(2, 3, 1.5)", betaI(2, 3, 1.5), 1, 0},
        {"betaI(0, 3, 0.5)", betaI(0, 3, 0.5), NaN, 0},
        {"betaI(2, -1, 0.5)", betaI(2, -1, 0.5), NaN, 0},
        {"betaInverse(0, 2, 3)", betaInverse(0, 2, 3), 0, 0},
        {"betaInverse(1, 2, 3)", betaInverse(1, 2, 3), 1, 0},
        {"betaI(2, 3, betaInverse(0.7, 2, 3))", betaI(2, 3, betaInverse(0.7, 2, 3)), 0.7, 1e-12},
        // The normal table at 95: critical 1.96, and 1.96 back to 95.00.
        {"normalQuantile(0.95)", normalQuantile(0.95), 1.959963984540054, 2e-8},
        {"100 normalProbability(1.96)", std::round(10000 * normalProbability(1.96)) / 100, 95.00, 1e-12},
        {"normalQuantile(1)", normalQuantile(1), 6, 0},
        {"normalQuantile(1 - 1e-9)", normalQuantile(1 - 1e-9), 6, 0},
        {"normalQuantile(0)", normalQuantile(0), 0, 0},
        {"normalQuantile(-0.2)", normalQuantile(-0.2), 0, 0},
        {"tQuantile(0.95, 19)", tQuantile(0.95, 19), 2.093024054408263, 1e-12},
        {"tQuantile(1, 19)", tQuantile(1, 19), 0, 0},
        {"tQuantile(0, 19)", tQuantile(0, 19), 0, 0},
        {"tProbability(inf, 19)", tProbability(INFINITY, 19), 1, 0},
        // Degrees of freedom above 1000 count as 1000.
        {"fDistribution(1.2, 2000, 30)", fDistribution(1.2, 2000, 30), fDistribution(1.2, 1000, 30), 0},
        {"fDistribution(1.2, 30, 5000)", fDistribution(1.2, 30, 5000), fDistribution(1.2, 30, 1000), 0},
        // Two-tailed: a ratio of 0 is as far out as it goes.
        {"fDistribution(0, 2, 27)", fDistribution(0, 2, 27), 1, 0},
        // The binomial table (n 100, p 20 %, k 25) and the Poisson table (4, 5).
        {"100 betaI(25, 76, 0.2)", std::round(100 * betaI(25, 76, 0.2)), 13, 0},
        {"100 gammaP(5, 4)", std::round(100 * gammaP(5, 4)), 37, 0},
    };
    for (const Fixed& c : cases) {
        // NaN needs its own branch, since a comparison with it is false and EXPECT_NEAR would fail
        // even when both sides are NaN.
        if (std::isnan(c.want))
            EXPECT_TRUE(std::isnan(c.got)) << c.what << " = " << c.got;
        else
            EXPECT_NEAR(c.got, c.want, c.tolerance) << c.what;
    }
}

}  // namespace
}  // namespace qx::stats
