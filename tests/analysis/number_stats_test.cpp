// The figures of a number field: the median and quartile rules on a table
// of small lists, the edge cases, the digits kept on large values, and a
// random sample beside numpy and scipy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/number_stats.h"
#include "analysis/order_statistics.h"
#include "analysis/running_sums.h"
#include "support/external_readers.h"

namespace qx::analysis {
namespace {

RunningSums sumsOf(const std::vector<double>& v) {
    RunningSums s;
    for (double x : v) s.add(x);
    return s;
}

struct OrderCase {
    std::vector<double> values;  // given in any order
    bool hasMedian;
    double median;
    bool hasQuartiles;
    double quartile1;
    double quartile3;
};

const OrderCase OrderCases[] = {
    {{}, false, 0, false, 0, 0},
    {{7}, false, 0, false, 0, 0},
    {{7, 3}, false, 0, false, 0, 0},
    {{9, 1, 5}, true, 5, false, 0, 0},
    {{4, 1, 3, 2}, true, 2.5, false, 0, 0},                              // (x2 + x3) / 2
    {{50, 10, 40, 20, 30}, true, 30, true, 20, 40},                     // x2, x4
    {{60, 10, 50, 20, 40, 30}, true, 35, true, 20, 50},                 // x2, x5
    {{70, 10, 60, 20, 50, 30, 40}, true, 40, true, 25, 55},             // (x2 + x3) / 2, (x5 + x6) / 2
    {{80, 10, 70, 20, 60, 30, 50, 40}, true, 45, true, 25, 65},         // (x2 + x3) / 2, (x6 + x7) / 2
    {{9, 1, 5, 3, 7, 2, 8, 4, 6}, true, 5, true, 3, 7},                 // halves of five: x3, x7
    {{4, 4, 4, 4, 4, 4, 4}, true, 4, true, 4, 4},
    {{1, 2, 2, 2, 3, 3, 9, 9}, true, 2.5, true, 2, 6},
    {{-5, -1, -3, -2, -4}, true, -3, true, -4, -2},
};

TEST(OrderStatistics, MedianAndQuartilesByTheHalves) {
    for (const OrderCase& c : OrderCases) {
        std::vector<double> v = c.values;
        SCOPED_TRACE(::testing::PrintToString(c.values));
        const OrderStatistics o = orderStatistics(v);
        EXPECT_EQ(o.hasMedian, c.hasMedian);
        EXPECT_EQ(o.hasQuartiles, c.hasQuartiles);
        if (c.hasMedian) {
            EXPECT_DOUBLE_EQ(o.median, c.median);
        }
        if (c.hasQuartiles) {
            EXPECT_DOUBLE_EQ(o.quartile1, c.quartile1);
            EXPECT_DOUBLE_EQ(o.quartile3, c.quartile3);
        }
    }
}

// Long lists are selected in through buckets of their leading bits: the
// figures are those of the sorted list, whatever the signs and however
// bunched the values.
TEST(OrderStatistics, LongListsAsTheSortedListGivesThem) {
    std::mt19937 rng(7);
    std::normal_distribution<double> spread(0, 1000);
    std::uniform_int_distribution<int> ages(18, 90);
    std::vector<std::vector<double>> lists;
    for (std::size_t n : {100000u, 100001u, 65537u}) {
        std::vector<double> v;
        for (std::size_t i = 0; i < n; ++i) v.push_back(spread(rng));
        lists.push_back(v);
        for (double& x : v) x = ages(rng);
        lists.push_back(v);
    }
    lists.push_back(std::vector<double>(70000, -2.5));
    std::vector<double> two(70001, 1.0);
    for (std::size_t i = 0; i < two.size(); i += 2) two[i] = -0.0;
    lists.push_back(two);
    for (std::vector<double>& v : lists) {
        const std::size_t n = v.size();
        SCOPED_TRACE(n);
        std::vector<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        auto x = [&](std::size_t place) { return sorted[place - 1]; };
        const std::size_t h = n / 2 + 1, m = n % 2 ? h : n / 2, q = m / 2 + 1, r = n - q + 1;
        const OrderStatistics o = orderStatistics(v);
        ASSERT_TRUE(o.hasQuartiles);
        EXPECT_EQ(o.median, n % 2 ? x(h) : (x(h - 1) + x(h)) / 2);
        EXPECT_EQ(o.quartile1, m % 2 ? x(q) : (x(q - 1) + x(q)) / 2);
        EXPECT_EQ(o.quartile3, m % 2 ? x(r) : (x(r) + x(r + 1)) / 2);
    }
}

TEST(NumberStats, EdgeCases) {
    NumberStats s;
    std::vector<double> none;
    EXPECT_EQ(describeNumbers(sumsOf(none), &none, {true, true}, s), StatsResult::NoValues);

    // One value: its average, no spread, no median.
    std::vector<double> one{42};
    ASSERT_EQ(describeNumbers(sumsOf(one), &one, {true, true}, s), StatsResult::Done);
    EXPECT_EQ(s.all.n, 1u);
    EXPECT_EQ(s.all.mean, 42);
    EXPECT_EQ(s.all.stdError, 0);
    EXPECT_EQ(s.all.stdDev, 0);
    EXPECT_EQ(s.all.min, 42);
    EXPECT_EQ(s.all.max, 42);
    EXPECT_FALSE(s.hasMedian);
    EXPECT_FALSE(s.hasMoments);
    EXPECT_FALSE(s.hasTrimmed);

    // All equal: no spread, so no moments and no outliers, but a median.
    std::vector<double> equal(9, 3.25);
    ASSERT_EQ(describeNumbers(sumsOf(equal), &equal, {true, true}, s), StatsResult::Done);
    EXPECT_EQ(s.all.stdError, 0);
    EXPECT_FALSE(s.hasMoments);
    EXPECT_FALSE(s.hasTrimmed);
    EXPECT_TRUE(s.hasQuartiles);
    EXPECT_EQ(s.median, 3.25);

    // Without the values, only what the sums give.
    std::vector<double> some{1, 2, 3, 4, 10};
    ASSERT_EQ(describeNumbers(sumsOf(some), nullptr, {true, true}, s), StatsResult::Done);
    EXPECT_DOUBLE_EQ(s.all.mean, 4);
    EXPECT_DOUBLE_EQ(s.all.stdError, std::sqrt(50.0 / 4));
    EXPECT_DOUBLE_EQ(s.all.stdDev, std::sqrt(50.0 / 5));
    EXPECT_FALSE(s.hasMedian);
    EXPECT_FALSE(s.hasMoments);
    EXPECT_FALSE(s.hasTrimmed);
    // A store that lost values on the way counts as none.
    std::vector<double> part{1, 2, 3};
    ASSERT_EQ(describeNumbers(sumsOf(some), &part, {true, true}, s), StatsResult::Done);
    EXPECT_FALSE(s.hasMedian);

    // The options ask for the moments and the trimmed figures each on their own.
    std::vector<double> tail{1, 2, 3, 4, 5, 6, 7, 8, 9, 100};
    ASSERT_EQ(describeNumbers(sumsOf(tail), &tail, {false, true}, s), StatsResult::Done);
    EXPECT_FALSE(s.hasMoments);
    ASSERT_TRUE(s.hasTrimmed);
    EXPECT_EQ(s.trimmed.n, 9u);  // 100 lies beyond 14.5 + 2 × 28.6
    EXPECT_EQ(s.trimmed.max, 9);
    EXPECT_EQ(s.trimmed.min, 1);
    EXPECT_DOUBLE_EQ(s.trimmed.sum, 45);
    EXPECT_DOUBLE_EQ(s.trimmed.mean, 5);
    EXPECT_DOUBLE_EQ(s.trimmed.stdDev, std::sqrt(60.0 / 9));
    ASSERT_EQ(describeNumbers(sumsOf(tail), &tail, {true, false}, s), StatsResult::Done);
    EXPECT_TRUE(s.hasMoments);
    EXPECT_FALSE(s.hasTrimmed);
}

// Values of a billion and a bit: Σx² − (Σx)² / n would keep none of the
// spread's digits. 1e9 + 1 ... 1e9 + n have SS = n (n² − 1) / 12.
TEST(NumberStats, LargeValuesKeepTheirSpread) {
    const int n = 100000;
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(1e9 + i);
    const double ss = static_cast<double>(n) * (static_cast<double>(n) * n - 1) / 12;
    for (std::vector<double>* values : {static_cast<std::vector<double>*>(nullptr), &v}) {
        NumberStats s;
        ASSERT_EQ(describeNumbers(sumsOf(v), values, {}, s), StatsResult::Done);
        EXPECT_DOUBLE_EQ(s.all.mean, 1e9 + (n + 1) / 2.0);
        EXPECT_NEAR(s.all.stdError, std::sqrt(ss / (n - 1)), 1e-9 * std::sqrt(ss / (n - 1)));
        EXPECT_NEAR(s.all.stdDev, std::sqrt(ss / n), 1e-9 * std::sqrt(ss / n));
    }
}

// The Python that has numpy and scipy; empty when none has.
std::string pythonWithScipy() {
    for (const char* py : {"python3", "/usr/bin/python3"}) {
        int status = 0;
        test::runCommand(std::string(py) + " -c 'import numpy, scipy.stats' 2>/dev/null", &status);
        if (status == 0) return py;
    }
    return {};
}

// Beside numpy and scipy: moments with their bias (scipy's skew and
// kurtosis with bias=True, kurtosis as excess), the two deviations with
// ddof 1 and 0, the median, and the quartiles as the medians of the lower
// and upper halves (each holding the median when n is odd).
constexpr char ScipyScript[] = R"(
import sys, numpy as np, scipy.stats as st
x = np.loadtxt(sys.argv[1])
n = len(x)
m = n // 2 + 1 if n % 2 else n // 2
s = np.sort(x)
mean, sd = x.mean(), x.std()
inside = x[(x >= mean - 2 * sd) & (x <= mean + 2 * sd)]
d = st.describe(x, bias=True)
for v in (n, x.sum(), d.mean, x.std(ddof=1), x.std(ddof=0), d.minmax[0], d.minmax[1], d.skewness, d.kurtosis,
          st.skew(x, bias=True), st.kurtosis(x, fisher=True, bias=True), np.median(x),
          np.median(s[:m]), np.median(s[n - m:]),
          len(inside), inside.sum(), inside.mean(), inside.std(ddof=1), inside.std(ddof=0), inside.min(), inside.max()):
    print(repr(float(v)))
)";

TEST(NumberStats, AgreesWithScipy) {
    const std::string py = pythonWithScipy();
    if (py.empty()) GTEST_SKIP() << "no python3 with numpy and scipy";
    const auto dir = std::filesystem::temp_directory_path();
    const std::string values = (dir / ("qx_stats_" + std::to_string(std::random_device{}()) + ".txt")).string();
    const std::string script = values + ".py";
    std::ofstream(script) << ScipyScript;

    for (int n : {5, 6, 101, 20000, 100001}) {
        SCOPED_TRACE(n);
        // Incomes: skewed, two decimals, large beside their spread.
        std::mt19937 rng(static_cast<unsigned>(n));
        std::lognormal_distribution<double> income(10.3, 0.6);
        std::vector<double> v;
        {
            std::ofstream out(values);
            for (int i = 0; i < n; ++i) {
                v.push_back(std::round(income(rng) * 100) / 100);
                char text[40];
                std::snprintf(text, sizeof text, "%.17g\n", v.back());
                out << text;
            }
        }
        int status = 0;
        std::istringstream lines(test::runCommand(py + " " + script + " " + values, &status));
        ASSERT_EQ(status, 0);
        std::vector<double> ref;
        for (double x; lines >> x;) ref.push_back(x);
        ASSERT_EQ(ref.size(), 21u);

        NumberStats s;
        ASSERT_EQ(describeNumbers(sumsOf(v), &v, {true, true}, s), StatsResult::Done);
        auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::fabs(want))); };
        EXPECT_EQ(s.all.n, static_cast<std::uint32_t>(ref[0]));
        near(s.all.sum, ref[1]);
        near(s.all.mean, ref[2]);
        near(s.all.stdError, ref[3]);
        near(s.all.stdDev, ref[4]);
        EXPECT_EQ(s.all.min, ref[5]);
        EXPECT_EQ(s.all.max, ref[6]);
        ASSERT_TRUE(s.hasMoments);
        near(s.skewness, ref[7]);
        near(s.kurtosis, ref[8]);
        near(s.skewness, ref[9]);
        near(s.kurtosis, ref[10]);
        ASSERT_TRUE(s.hasQuartiles);
        near(s.median, ref[11]);
        near(s.quartile1, ref[12]);
        near(s.quartile3, ref[13]);
        ASSERT_TRUE(s.hasTrimmed);
        EXPECT_EQ(s.trimmed.n, static_cast<std::uint32_t>(ref[14]));
        near(s.trimmed.sum, ref[15]);
        near(s.trimmed.mean, ref[16]);
        near(s.trimmed.stdError, ref[17]);
        near(s.trimmed.stdDev, ref[18]);
        EXPECT_EQ(s.trimmed.min, ref[19]);
        EXPECT_EQ(s.trimmed.max, ref[20]);
    }
    std::filesystem::remove(values);
    std::filesystem::remove(script);
}

}  // namespace
}  // namespace qx::analysis
