// Figures from SciPy for the statistics tests: a Python program is run
// with the expressions, one per line, and their values come back in order.
// The Python helpers restate the two-sided probabilities and quantiles in
// SciPy's terms, so a test compares like with like.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/external_readers.h"

namespace qx::test {

inline constexpr char ScipyPrelude[] = R"(import math
from scipy import special, stats
def lnGamma(x): return special.gammaln(x)
def gammaP(a, x): return special.gammainc(a, x)
def betaI(a, b, x): return special.betainc(a, b, x)
def betaInverse(p, a, b): return special.betaincinv(a, b, p)
def normalProbability(z): return 1 - 2 * stats.norm.sf(abs(z))
def normalQuantile(p): return stats.norm.isf((1 - p) / 2)
def tProbability(t, df): return 1 - 2 * stats.t.sf(abs(t), df)
def tQuantile(p, df): return stats.t.isf((1 - p) / 2, df)
def fDistribution(f, d1, d2):
    d1, d2 = min(d1, 1000), min(d2, 1000)
    return 1 - 2 * min(stats.f.sf(f, d1, d2), stats.f.cdf(f, d1, d2))
)";

// A number as Python reads it back exactly.
inline std::string pyNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// "name(a, b, ...)" with the arguments written exactly.
inline std::string pyCall(const char* name, std::initializer_list<double> args) {
    std::string s = std::string(name) + "(";
    bool first = true;
    for (double a : args) {
        if (!first) s += ", ";
        s += pyNumber(a);
        first = false;
    }
    return s + ")";
}

// The values of the expressions, each evaluated after `setup`; empty when
// no Python with SciPy is installed or the program failed.
inline std::vector<double> scipyValues(const std::vector<std::string>& expressions, const std::string& setup = {}) {
    const std::string py = pythonWithModule("scipy");
    if (py.empty()) return {};
    std::string program = std::string(ScipyPrelude) + setup + "\n";
    for (const std::string& e : expressions) program += "print(repr(float(" + e + ")))\n";
    int status = 0;
    const std::string out = runCommand(py + " - <<'QX_END_OF_PROGRAM'\n" + program + "QX_END_OF_PROGRAM\n", &status);
    if (status != 0) return {};
    std::vector<double> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) values.push_back(std::strtod(line.c_str(), nullptr));
    return values.size() == expressions.size() ? values : std::vector<double>{};
}

}  // namespace qx::test
