// Every calculator's critical value, statistic, interval and decision
// against SciPy at several confidence levels, and the cases worth knowing
// by heart against fixed figures.
#include "calculators/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calculators/calculator_state.h"
#include "stats/scipy_peer.h"

namespace qx::calculators {
namespace {

using qx::test::pyNumber;

// Each calculator restated in SciPy's terms; a call gives
// [critical, statistic, low, high, reject] (NaN where a figure is not one
// of that calculator's).
constexpr char Peers[] = R"(
import numpy as np
nan = float('nan')
def z(c): return stats.norm.isf((1 - c / 100) / 2)
def tc(c, df): return stats.t.isf((1 - c / 100) / 2, df) if df <= 125 else z(c)
# n values with exactly this mean and standard deviation (divisor ddof).
def sample(n, mean, sd, ddof, seed):
    x = np.random.default_rng(seed).standard_normal(int(n))
    x = (x - x.mean()) / x.std(ddof=ddof)
    return mean + sd * x
def sample_size(c, a, p): return [z(c), nan, p - a, p + a, nan, math.floor(z(c) ** 2 * p * (100 - p) / a ** 2)]
def single_coded(c, p0, n, p):
    k, ph = z(c), p / 100
    test = abs(p - p0) / math.sqrt((100 - p0) * p0 / n)
    centre = (ph + k * k / (2 * n)) / (1 + k * k / n)
    half = k * math.sqrt(ph * (1 - ph) / n + k * k / (4 * n * n)) / (1 + k * k / n)
    r = min(ph, 1 - ph)
    return [k, test, 100 * (centre - half), 100 * (centre + half), test >= k, round(9 * (1 - r) / r)]
def single_numbers(c, h, n, mean, err):
    x = sample(n, mean, err, 1, 1)
    t = stats.ttest_1samp(x, h).statistic
    lo, hi = stats.t.interval(c / 100, n - 1, loc=x.mean(), scale=stats.sem(x)) if n - 1 <= 125 else \
        stats.norm.interval(c / 100, loc=x.mean(), scale=stats.sem(x))
    k = tc(c, n - 1)
    return [k, t, lo, hi, abs(t) >= k]
def difference_coded(c, h, na, nb, pa, pb):
    k, pa, pb, h = z(c), pa / 100, pb / 100, h / 100
    vu = pa * (1 - pa) / na + pb * (1 - pb) / nb
    pool = (na * pa + nb * pb) / (na + nb)
    v = pool * (1 - pool) * (1 / na + 1 / nb) if h == 0 else vu
    test = (pa - pb - h) / math.sqrt(v)
    d = 100 * (pa - pb)
    return [k, test, d - k * math.sqrt(vu) * 100, d + k * math.sqrt(vu) * 100, abs(test) > k]
def difference_numbers(c, h, na, nb, ma, mb, sa, sb, equal):
    if equal:
        xa, xb = sample(na, ma - h, sa, 0, 2), sample(nb, mb, sb, 0, 3)
        res = stats.ttest_ind(xa, xb, equal_var=True)
        df = na + nb - 2
    else:
        res = stats.ttest_ind_from_stats(ma - h, sa, na, mb, sb, nb, equal_var=False)
        va, vb = sa * sa / na, sb * sb / nb
        df = (va + vb) ** 2 / (va * va / (na - 1) + vb * vb / (nb - 1))
    k = tc(c, df)
    se = abs((ma - mb - h) / res.statistic)
    return [k, res.statistic, ma - mb - k * se, ma - mb + k * se, abs(res.statistic) >= k]
def correlation(c, rho, n, r):
    k = tc(c, n - 2)
    if rho == 0:
        # Data with exactly this correlation: Pearson's p-value gives the t back.
        a = sample(n, 0, 1, 0, 4)
        b = sample(n, 0, 1, 0, 5)
        b = b - np.dot(a, b) / np.dot(a, a) * a
        b = b / b.std()
        y = r * a + math.sqrt(1 - r * r) * b
        p = stats.pearsonr(a, y).pvalue
        t = math.copysign(stats.t.isf(p / 2, n - 2), r)
    else:
        m, r2 = n - 1, rho * rho
        bias = rho / (2 * m) * (1 + (5 + r2) / (4 * m) + (11 + 2 * r2 + 3 * r2 * r2) / (8 * m * m))
        var = (1 + (4 - r2) / (2 * m) + (22 - 6 * r2 - 3 * r2 * r2) / (6 * m * m)) / m
        t = (np.arctanh(r) - np.arctanh(rho) - bias) / math.sqrt(var)
    return [k, t, nan, nan, abs(t) > k]
def correlation_groups(c, na, nb, ra, rb):
    k = z(c)
    t = (np.arctanh(ra) - np.arctanh(rb)) / math.sqrt(1 / (na - 3) + 1 / (nb - 3))
    return [k, t, nan, nan, abs(t) >= k]
def variance_groups(c, na, nb, sa, sb):
    va, vb = sa * sa, sb * sb
    f, d1, d2 = (va / vb, na - 1, nb - 1) if va > vb else (vb / va, nb - 1, na - 1)
    p = 1 - 2 * stats.f.sf(f, d1, d2)
    return [100 - 100 * p, f, nan, nan, 100 * p > c]
)";

// Pairs changes to a calculator's default state with the same problem written as a Python call.
// The two are kept in step by hand.
struct Case {
    std::string what;
    int kind;
    std::function<void(CalculatorState&)> inputs;
    // It must contain {c} once, where the confidence level goes.
    std::string peer;  // the Python call, without the confidence level
};

// Numbers in a call that the inputs do not set are the calculator's defaults, so a change to
// defaultState has to be repeated here. "difference numbers equal" sets only the hypothesis; its
// 20, 25, 52, 50, 8 and 9 are defaults. In the single-number calls 8 * sqrt(20 / 19), about 8.208,
// is a deviation of 8 with divisor 20 restated with divisor 19, and it is used unchanged for 300
// values too.
std::vector<Case> cases() {
    return {
        {"sample size", SampleSize, [](CalculatorState& s) { s.accuracy = 3; s.response[0] = 30; }, "sample_size({c}, 3, 30)"},
        {"single coded", SingleCoded, [](CalculatorState& s) { s.sampleSize[0] = 120; s.response[0] = 53; },
         "single_coded({c}, 45, 120, 53)"},
        {"single coded below minimum", SingleCoded, [](CalculatorState& s) { s.response[0] = 95; },
         "single_coded({c}, 45, 20, 95)"},
        {"single numbers", SingleNumbers, [](CalculatorState& s) { s.hypothesis = 49; }, "single_numbers({c}, 49, 20, 52, 8 * math.sqrt(20 / 19))"},
        {"single numbers, normal beyond 125", SingleNumbers, [](CalculatorState& s) { s.hypothesis = 51; s.sampleSize[0] = 300; },
         "single_numbers({c}, 51, 300, 52, 8 * math.sqrt(20 / 19))"},
        {"difference coded pooled", DifferenceCoded, [](CalculatorState& s) { s.sampleSize = {200, 150}; s.response = {50, 40}; },
         "difference_coded({c}, 0, 200, 150, 50, 40)"},
        {"difference coded against 5", DifferenceCoded, [](CalculatorState& s) { s.hypothesis = 5; s.sampleSize = {200, 150}; s.response = {50, 40}; },
         "difference_coded({c}, 5, 200, 150, 50, 40)"},
        {"difference numbers equal", DifferenceNumbers, [](CalculatorState& s) { s.hypothesis = 1; },
         "difference_numbers({c}, 1, 20, 25, 52, 50, 8, 9, True)"},
        {"difference numbers unequal", DifferenceNumbers, [](CalculatorState& s) { s.equalVariances = false; s.deviation = {4, 12}; },
         "difference_numbers({c}, 0, 20, 25, 52, 50, 4, 12, False)"},
        {"correlation against 0", Correlation, [](CalculatorState& s) { s.sampleSize[0] = 30; s.correlation[0] = 0.35; },
         "correlation({c}, 0, 30, 0.35)"},
        {"correlation against 0.3", Correlation, [](CalculatorState& s) { s.hypothesis = 0.3; s.correlation[0] = 0.45; },
         "correlation({c}, 0.3, 200, 0.45)"},
        {"correlation two groups", CorrelationTwoGroups, [](CalculatorState& s) { s.sampleSize = {80, 90}; },
         "correlation_groups({c}, 80, 90, 0.4, 0.5)"},
        {"variance two groups", VarianceTwoGroups, [](CalculatorState& s) { s.deviation = {8, 13}; },
         "variance_groups({c}, 20, 25, 8, 13)"},
    };
}

std::string withLevel(std::string call, double c) {
    // A call without {c} makes find return npos, and replace then throws instead of sending an
    // incomplete call.
    call.replace(call.find("{c}"), 3, pyNumber(c));
    return call;
}

// Runs 13 cases at 5 levels, collects our figures in one list and six Python expressions per run
// in another, and asks SciPy for all 390 values in a single call. Only then are the two lists
// compared, by position.
TEST(Calculations, MatchScipyAtSeveralConfidenceLevels) {
    if (qx::test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    struct Run {
        std::string what;
        double critical, test, low, high;
        // The second flag tells whether low and high are to be compared for this run.
        bool reject, interval;
        double extra;  // the sample size or the minimum required
    };
    std::vector<Run> runs;
    std::vector<std::string> peers;
    for (double level : {80.0, 90.0, 95.0, 99.0, 99.75}) {
        for (const Case& c : cases()) {
            CalculatorState s = defaultState(c.kind);
            // This comes before the case's own inputs so that they can override it: "correlation
            // against 0" sets 30, while "correlation against 0.3" keeps the 200 that its call
            // names.
            if (c.kind == Correlation) s.sampleSize[0] = 200;
            s.confidence = level;
            c.inputs(s);
            // The figures are written back into s; the outcome holds the decision and which texts
            // to show.
            const Outcome o = calculate(c.kind, s);
            // A calculator that refuses its input leaves this at 0, and then there would be no
            // figures to compare.
            ASSERT_GT(o.firstTemplate, 0) << c.what;
            const bool variance = c.kind == VarianceTwoGroups;
            // The variance calculator has no critical value to compare. Its peer gives 100 - 100 *
            // p instead, the two-sided significance in percent, which is held in significance2.
            runs.push_back({c.what + " at " + pyNumber(level), variance ? s.significance2 : s.critical, s.testValue,
                            s.low, s.high, o.reject, o.intervalTemplate > 0 || c.kind == SampleSize,
                            c.kind == SampleSize ? s.sampleSize[0] : s.minRequired[0]});
            const std::string call = withLevel(c.peer, level);
            // The order of the indexes is the order in which the values are read back below:
            // critical, statistic, low, high, decision.
            for (int k = 0; k < 5; ++k) peers.push_back(call + "[" + std::to_string(k) + "]");
            // Only these two peers return a sixth element. Indexing the others with [5] would be
            // an error in Python, so a plain nan keeps every run at six values.
            peers.push_back(c.kind == SampleSize || c.kind == SingleCoded ? call + "[5]" : "nan");
        }
    }
    const std::vector<double> want = qx::test::scipyValues(peers, Peers);
    // A missing value would shift all those after it, so the comparison does not start unless the
    // counts agree.
    ASSERT_EQ(want.size(), peers.size()) << "scipy did not answer every case";
    auto near = [](double got, double w, const std::string& what) {
        // The normal quantile is a rational approximation good to about 1E-8.
        EXPECT_NEAR(got, w, 1e-7 + 1e-7 * std::fabs(w)) << what;
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        // Run i owns the six values from i * 6 on, so the third run starts at want[12].
        const double* w = &want[i * 6];
        near(r.critical, w[0], r.what + ": critical");
        // NaN marks a figure that the calculator does not have. EXPECT_NEAR would fail on it, so
        // it is skipped.
        if (!std::isnan(w[1])) near(r.test, w[1], r.what + ": statistic");
        if (r.interval) {
            near(r.low, w[2], r.what + ": low");
            near(r.high, w[3], r.what + ": high");
        }
        if (!std::isnan(w[4])) {
            // Python's True and False arrive as numbers, hence the comparison with 0.
            EXPECT_EQ(r.reject, w[4] != 0) << r.what << ": decision";
        }
        if (!std::isnan(w[5])) {
            // Both sides are whole numbers, rounded down for the sample size and to the nearest
            // for the minimum, so they must match exactly.
            EXPECT_EQ(r.extra, w[5]) << r.what << ": sample size";
        }
    }
}

// A statistic exactly on the critical value rejects in the single-group,
// number-difference and two-correlation tests, not in the coded-difference
// and correlation tests; either sign counts alike.
TEST(Calculations, StrictAndNonStrictRejection) {
    const struct {
        int kind;
        bool onTheCriticalRejects;
    } rules[] = {{SingleCoded, true},      {SingleNumbers, true}, {DifferenceCoded, false}, {DifferenceNumbers, true},
                 {Correlation, false},     {CorrelationTwoGroups, true}};
    for (const auto& r : rules) {
        // Passing the same double as statistic and critical value makes them exactly equal, which
        // computed figures would seldom be.
        const double k = 1.6449;
        EXPECT_EQ(rejects(r.kind, k, k), r.onTheCriticalRejects) << r.kind;
        EXPECT_EQ(rejects(r.kind, -k, k), r.onTheCriticalRejects) << r.kind;
        // These two lie just outside and just inside 1.6449, where the strict and the non-strict
        // rule agree.
        EXPECT_TRUE(rejects(r.kind, -1.65, k)) << r.kind;
        EXPECT_FALSE(rejects(r.kind, 1.64, k)) << r.kind;
    }
}

// The inputs change the default state before the calculation, and check sees the state and the
// outcome after it.
struct Known {
    const char* what;
    int kind;
    std::function<void(CalculatorState&)> inputs;
    std::function<void(const CalculatorState&, const Outcome&)> check;
};

TEST(Calculations, KnownCases) {
    const Known known[] = {
        {"sample size at the defaults", SampleSize, [](CalculatorState&) {},
         [](const CalculatorState& s, const Outcome&) {
             // With 50 % and an accuracy of 5 the size is the squared critical value times 50 * 50
             // / 25, that is times 100. At 90 % this is 1.6449 squared, or 270.55, rounded down;
             // at 95 % it is 384.15, which gives the 384 of the next case.
             EXPECT_EQ(s.sampleSize[0], 270);
             EXPECT_EQ(s.low, 45);
             EXPECT_EQ(s.high, 55);
         }},
        {"sample size at 95", SampleSize, [](CalculatorState& s) { s.confidence = 95; },
         [](const CalculatorState& s, const Outcome&) { EXPECT_EQ(s.sampleSize[0], 384); }},
        {"sample size with accuracy 0 keeps the size", SampleSize, [](CalculatorState& s) { s.accuracy = 0; },
         [](const CalculatorState& s, const Outcome&) { EXPECT_EQ(s.sampleSize[0], 20); }},
        {"single coded on the hypothesis", SingleCoded, [](CalculatorState& s) { s.response[0] = 45; },
         [](const CalculatorState& s, const Outcome& o) {
             EXPECT_EQ(s.testValue, 0);
             EXPECT_FALSE(o.reject);
         }},
        {"single coded at 95 %", SingleCoded, [](CalculatorState& s) { s.response[0] = 95; },
         [](const CalculatorState& s, const Outcome& o) {
             // The smaller share is 5 %, and 9 * 95 / 5 = 171. The default sample of 20 falls
             // short of that, which sets the flag without preventing the test.
             EXPECT_EQ(s.minRequired[0], 171);
             EXPECT_TRUE(o.belowMinimum);
         }},
        {"equal responses, no difference expected", DifferenceCoded, [](CalculatorState& s) { s.response = {45, 45}; },
         [](const CalculatorState& s, const Outcome& o) {
             EXPECT_EQ(s.testValue, 0);
             EXPECT_FALSE(o.reject);
         }},
        {"a perfect correlation", Correlation, [](CalculatorState& s) { s.correlation[0] = 1; },
         [](const CalculatorState& s, const Outcome&) {
             // A correlation of 1 would make 1 - r * r zero and the statistic a division by 0, so
             // it is lowered to 0.99 and the changed input stays in the state.
             EXPECT_EQ(s.correlation[0], 0.99);
             // 18 is the default sample of 20 less 2. With 1 - 0.9801 = 0.0199 the statistic comes
             // to about 29.77.
             EXPECT_NEAR(s.testValue, 0.99 * std::sqrt(18 / (1 - 0.99 * 0.99)), 1e-9);
         }},
        {"a hypothesis of 1 is tested as 0", Correlation, [](CalculatorState& s) { s.hypothesis = 1; },
         [](const CalculatorState& s, const Outcome&) { EXPECT_EQ(s.hypothesis, 0); }},
        {"too few cases to compare correlations", CorrelationTwoGroups, [](CalculatorState& s) { s.sampleSize[1] = 9; },
         [](const CalculatorState& s, const Outcome& o) {
             // The refusal gives a message and no template, and the statistic is 0.
             EXPECT_EQ(o.message, "Minimum samples required = 10");
             EXPECT_EQ(o.firstTemplate, 0);
             EXPECT_EQ(s.testValue, 0);
         }},
        {"the larger variance on top", VarianceTwoGroups, [](CalculatorState& s) { s.deviation = {9, 3}; },
         [](const CalculatorState& s, const Outcome&) {
             // 81 / 9 = 9. The first group has the larger variance here, so its 20 - 1 degrees of
             // freedom come first and the 25 - 1 of the second group follow.
             EXPECT_EQ(s.testValue, 9.0);
             EXPECT_EQ(s.freedom[0], 19);
             EXPECT_EQ(s.freedom[1], 24);
         }},
        {"no variance, no test", DifferenceNumbers, [](CalculatorState& s) { s.deviation[1] = 0; s.testValue = 7; },
         [](const CalculatorState& s, const Outcome& o) {
             EXPECT_EQ(o.firstTemplate, 0);
             // The 7 was put in beforehand to show that a calculation which cannot be done leaves
             // the earlier statistic alone.
             EXPECT_EQ(s.testValue, 7);
         }},
        {"normal table at 95", NormalTable, [](CalculatorState& s) { s.confidence = 95; },
         [](const CalculatorState& s, const Outcome&) {
             // The tolerance allows for 1.96 being a rounded figure; the exact one is about
             // 1.95996.
             EXPECT_NEAR(s.critical, 1.96, 5e-3);
             EXPECT_EQ(s.significance2, 5);
             // The 5 % outside the level is split over two tails, so one tail has 2.5 %.
             EXPECT_EQ(s.significance1, 2.5);
         }},
        {"T-table at 95 with 19 degrees", TTable, [](CalculatorState& s) { s.confidence = 95; },
         [](const CalculatorState& s, const Outcome&) { EXPECT_NEAR(s.critical, 2.093024054408263, 1e-9); }},
        {"binomial 100 / 20 % / 25", BinomialTable, [](CalculatorState&) {},
         [](const CalculatorState& s, const Outcome& o) {
             // The chance of 25 or more out of 100 at 20 % is about 13 %. The 13 expected for
             // firstTemplate below is the number of a text and equals this percentage only by
             // chance.
             EXPECT_EQ(std::round(s.significance1), 13);
             EXPECT_NEAR(s.confidence, 100 - s.significance1, 1e-12);
             EXPECT_EQ(o.firstTemplate, 13);
         }},
        {"binomial beyond n", BinomialTable, [](CalculatorState& s) { s.critical = 101; },
         [](const CalculatorState& s, const Outcome&) { EXPECT_EQ(s.significance1, 0); }},
        {"Poisson 4 / 5", PoissonTable, [](CalculatorState&) {},
         [](const CalculatorState& s, const Outcome& o) {
             // With an average of 4, the chance of 5 or more is about 37 %.
             EXPECT_EQ(std::round(s.significance1), 37);
             EXPECT_EQ(o.firstTemplate, 14);
         }},
    };
    for (const Known& k : known) {
        // The checks inside the lambdas carry no message of their own, so this puts the name of
        // the case into any failure.
        SCOPED_TRACE(k.what);
        CalculatorState s = defaultState(k.kind);
        k.inputs(s);
        const Outcome o = calculate(k.kind, s);
        k.check(s, o);
    }
}

// Compares 36 binomial, 9 Poisson and 12 T-table figures with SciPy. Each loop adds to both lists
// in the same step, so equal positions belong together.
TEST(Calculations, TablesMatchScipy) {
    if (qx::test::pythonWithModule("scipy").empty()) GTEST_SKIP() << "no Python with scipy";
    std::vector<double> ours;
    std::vector<std::string> peers;
    for (double n : {20.0, 100.0, 250.0})
        for (double p : {5.0, 20.0, 50.0, 90.0})
            for (double k : {1.0, 3.0, 17.0}) {
                CalculatorState s = defaultState(BinomialTable);
                s.sampleSize[0] = n, s.hypothesis = p, s.critical = k;
                calculate(BinomialTable, s);
                ours.push_back(s.significance1);
                // sf(x) is the chance of more than x, while the table gives k or more, hence k -
                // 1: for k = 17 the call is sf(16). The factor 100 turns it into the percentage
                // held in significance1.
                peers.push_back("100 * stats.binom.sf(" + pyNumber(k - 1) + ", " + pyNumber(n) + ", " + pyNumber(p / 100) + ")");
            }
    for (double lambda : {0.5, 4.0, 30.0})
        for (double k : {1.0, 5.0, 40.0}) {
            CalculatorState s = defaultState(PoissonTable);
            s.average[0] = lambda, s.critical = k;
            calculate(PoissonTable, s);
            ours.push_back(s.significance1);
            // As with the binomial table, k - 1 makes the count k itself part of the tail.
            peers.push_back("100 * stats.poisson.sf(" + pyNumber(k - 1) + ", " + pyNumber(lambda) + ")");
        }
    for (double level : {80.0, 95.0, 99.5})
        for (double df : {3.0, 19.0, 125.0, 126.0}) {
            CalculatorState s = defaultState(TTable);
            s.confidence = level, s.freedom[0] = df;
            calculate(TTable, s);
            ours.push_back(s.critical);
            // The T-table changes to the normal distribution above 125 degrees of freedom, and 125
            // and 126 test both sides of that step. The argument is the area of one tail: 0.025 at
            // 95 %.
            peers.push_back(df <= 125 ? "stats.t.isf(" + pyNumber((1 - level / 100) / 2) + ", " + pyNumber(df) + ")"
                                      : "stats.norm.isf(" + pyNumber((1 - level / 100) / 2) + ")");
        }
    const std::vector<double> want = qx::test::scipyValues(peers);
    ASSERT_EQ(want.size(), peers.size());
    // The expression sent to Python serves as the message, so a failure can be worked out again by
    // hand.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ours[i], want[i], 1e-6 + 1e-6 * std::fabs(want[i])) << peers[i];
}

}  // namespace
}  // namespace qx::calculators
