/*
 * Turns the inputs in a CalculatorState into figures and a decision. calculate picks one helper by
 * kind; the helper writes its figures back into the same state and returns an Outcome that says
 * which sentences are due. The order matters: the critical value has to stand in the state before
 * a helper compares a statistic with it, so calculate sets it first for the tests on the normal,
 * while the t tests and the correlations work out their own. A helper whose conditions fail
 * returns template 0.
 */
#include "calculators/calculations.h"

#include <algorithm>
#include <cmath>

#include "stats/distributions.h"

namespace qx::calculators {

namespace {

using stats::normalQuantile;

constexpr double MaxTFreedom = 125;

// The confidence is a percentage and what it leaves is split evenly over two tails: 95 gives 5
// two-sided and 2.5 one-sided. The normal and t tables are the callers; the other tables and the
// variance test derive these figures from a probability.
void setSignificances(CalculatorState& s) {
    s.significance2 = 100 - s.confidence;
    s.significance1 = s.significance2 / 2;
}

Outcome sampleSize(CalculatorState& s) {
    const double p = s.response[GroupA], a = s.accuracy, z = s.critical;
    // Response and accuracy are both percentages, so their units cancel. With z = 1.96, p = 50 and
    // a = 5 it is 3.8416 * 2500 / 25 = 384.16, cut to 384. An accuracy of 0 would divide by zero,
    // so the previous size stays.
    if (a > 0) s.sampleSize[GroupA] = std::floor(z * z * p * (100 - p) / (a * a));
    s.low = p - a;
    s.high = p + a;
    return {1, false, 0, false, {}};
}

Outcome singleCoded(CalculatorState& s) {
    Outcome o;
    const double p = s.response[GroupA], p0 = s.hypothesis, n = s.sampleSize[GroupA], z = s.critical;
    const double v = (100 - p0) * p0 / n;
    // A hypothesis of 0 or 100 percent has no variance and so no test; the interval below is still
    // worked out. For p = 50, p0 = 45 and n = 100, v is 24.75 and the statistic 5 / 4.975 = 1.005.
    if (v > 0) {
        s.testValue = std::fabs(p - p0) / std::sqrt(v);
        o.reject = rejects(SingleCoded, s.testValue, s.critical);
        o.firstTemplate = 2;
    }
    // Wilson's score interval.
    const double q = p / 100, a = z * z + n, b = z * z + 2 * n * q, d = b * b - 4 * a * n * q * q;
    // The limits are the two roots of a x² - b x + n q² = 0, turned back into percent. With q =
    // 0.5, n = 100 and z = 1.96, a and b are both 103.84 and the root of d is 19.97, which gives
    // 40.38 to 59.62.
    if (d > 0) {
        s.low = (b - std::sqrt(d)) * 100 / (2 * a);
        s.high = (b + std::sqrt(d)) * 100 / (2 * a);
        o.intervalTemplate = 3;
    }
    // The minimum follows from the observed response, not from the hypothesis, and is reported
    // even when no test was possible.
    s.minRequired[GroupA] = minimumSampleFor(q);
    o.belowMinimum = s.minRequired[GroupA] > n;
    return o;
}

// The t test of an estimate with its standard error against the
// hypothesis, and the estimate's interval; df lands in degrees of freedom A.
Outcome tTest(int kind, CalculatorState& s, double estimate, double se, double df, int testTemplate,
              int intervalTemplate) {
    Outcome o;
    s.freedom[GroupA] = df;
    // The critical value is stored before rejects and the interval read it. Nothing here guards
    // the division by se, so the callers let only positive spreads and sizes through.
    s.critical = criticalFor(s.confidence, df);
    s.testValue = (estimate - s.hypothesis) / se;
    o.reject = rejects(kind, s.testValue, s.critical);
    o.firstTemplate = testTemplate;
    s.low = estimate - s.critical * se;
    s.high = estimate + s.critical * se;
    o.intervalTemplate = intervalTemplate;
    return o;
}

Outcome singleNumbers(CalculatorState& s) {
    const double sd = s.error[GroupA], n = s.sampleSize[GroupA];
    if (!(sd > 0 && n > 0)) return {};
    // The error item is divided by the root of n to get the standard error of the average: 10 with
    // n = 25 gives 2, with 24 degrees of freedom. A sample of 1 has df 0, for which criticalFor
    // takes the normal.
    return tTest(SingleNumbers, s, s.average[GroupA], sd / std::sqrt(n), n - 1, 4, 5);
}

Outcome differenceCoded(CalculatorState& s) {
    Outcome o;
    const double pa = s.response[GroupA] / 100, pb = s.response[GroupB] / 100, h = s.hypothesis / 100;
    const double na = s.sampleSize[GroupA], nb = s.sampleSize[GroupB];
    const double vu = pa * (1 - pa) / na + pb * (1 - pb) / nb;
    const double pooled = (na * pa + nb * pb) / (na + nb);
    // No difference to test: the two groups are taken as one population.
    const double v = h == 0 ? pooled * (1 - pooled) * (1 / na + 1 / nb) : vu;
    // The test uses v but the interval uses vu, which does not assume equal groups, so both must
    // be positive. For 50 and 40 percent with 100 in each group and h = 0, the statistic is 0.1 /
    // 0.0704 = 1.42, while the interval at z = 1.96 is 10 ± 13.72.
    if (v > 0 && vu > 0) {
        s.testValue = (pa - pb - h) / std::sqrt(v);
        o.reject = rejects(DifferenceCoded, s.testValue, s.critical);
        o.firstTemplate = 6;
        const double d = s.response[GroupA] - s.response[GroupB], w = s.critical * std::sqrt(vu) * 100;
        s.low = d - w;
        s.high = d + w;
        o.intervalTemplate = 7;
    }
    if (h != 0) {
        s.minRequired[GroupA] = minimumSampleFor(pa);
        s.minRequired[GroupB] = minimumSampleFor(pb);
    } else {
        // Under "no difference" one minimum is worked out for the pooled proportion and shared by
        // the groups: 0.45 gives 11, hence 5.5 each, not rounded again.
        s.minRequired[GroupA] = s.minRequired[GroupB] = minimumSampleFor(pooled) / 2;
    }
    o.belowMinimum = s.minRequired[GroupA] > na || s.minRequired[GroupB] > nb;
    return o;
}

Outcome differenceNumbers(CalculatorState& s) {
    const double na = s.sampleSize[GroupA], nb = s.sampleSize[GroupB];
    const double sa = s.deviation[GroupA], sb = s.deviation[GroupB];
    // Written as a negated condition so that a NaN input also ends here. The return comes before
    // any write, so the state keeps its previous figures.
    if (!(na + nb - 2 > 2 && na > 2 && nb > 2 && sa > 0 && sb > 0)) return {};
    double se = 0, df = 0;
    if (s.equalVariances) {
        df = na + nb - 2;
        // n times the squared deviation is a group's sum of squares, so the two sums over df form
        // the pooled variance. Two groups of 10 with deviation 3 give 0.2 * 180 / 18 = 2, a
        // standard error of 1.414 on 18 degrees of freedom.
        se = std::sqrt((1 / na + 1 / nb) * (na * sa * sa + nb * sb * sb) / df);
    } else {
        const double va = sa * sa / na, vb = sb * sb / nb;
        se = std::sqrt(va + vb);
        // This df is generally not a whole number and goes to criticalFor unrounded.
        df = (va + vb) * (va + vb) / (va * va / (na - 1) + vb * vb / (nb - 1));
    }
    return tTest(DifferenceNumbers, s, s.average[GroupA] - s.average[GroupB], se, df, 8, 9);
}

Outcome correlation(CalculatorState& s) {
    Outcome o;
    const double n = s.sampleSize[GroupA];
    s.freedom[GroupA] = n - 2;
    s.critical = criticalFor(s.confidence, s.freedom[GroupA]);
    // A perfect correlation has no transform: it is tested as 0.99 of its sign.
    if (std::fabs(s.correlation[GroupA]) >= 1) s.correlation[GroupA] = std::copysign(0.99, s.correlation[GroupA]);
    // Both replacements are written to the state, so the screen shows the values really used. They
    // come before the choice of formula, because a hypothesis of ±1 becomes 0 and then takes the t
    // formula.
    if (std::fabs(s.hypothesis) >= 1) s.hypothesis = 0;
    const double r = s.correlation[GroupA], rho = s.hypothesis;
    if (rho == 0) {
        const double ratio = (n - 2) / (1 - r * r);
        // Two pairs or fewer leave nothing to test, though the degrees of freedom and critical
        // value are already updated. With r = 0.5 and n = 27 the ratio is 33.33 and t is 2.887.
        if (!(ratio > 0)) return o;
        s.testValue = r * std::sqrt(ratio);
    } else {
        // The Fisher transform with the bias and variance corrections for rho.
        const double m = n - 1, r2 = rho * rho, r4 = r2 * r2;
        const double bias = rho / (2 * m) * (1 + (5 + r2) / (4 * m) + (11 + 2 * r2 + 3 * r4) / (8 * m * m));
        const double variance = (1 / m) * (1 + (4 - r2) / (2 * m) + (22 - 6 * r2 - 3 * r4) / (6 * m * m));
        s.testValue = variance > 0 ? (fisherZ(r) - fisherZ(rho) - bias) / std::sqrt(variance) : 0;
    }
    o.reject = rejects(Correlation, s.testValue, s.critical);
    o.firstTemplate = 10;
    return o;
}

Outcome correlationTwoGroups(CalculatorState& s) {
    Outcome o;
    const double na = s.sampleSize[GroupA], nb = s.sampleSize[GroupB];
    // Besides stating the requirement, this keeps n - 3 below positive. The message comes back
    // before the state is touched.
    if (na < 10 || nb < 10) {
        o.message = "Minimum samples required = 10";
        return o;
    }
    s.critical = normalCritical(s.confidence);
    s.testValue = (fisherZ(s.correlation[GroupA]) - fisherZ(s.correlation[GroupB])) /
                  std::sqrt(1 / (na - 3) + 1 / (nb - 3));
    o.reject = rejects(CorrelationTwoGroups, s.testValue, s.critical);
    o.firstTemplate = 11;
    return o;
}

Outcome varianceTwoGroups(CalculatorState& s) {
    Outcome o;
    const double na = s.sampleSize[GroupA], nb = s.sampleSize[GroupB];
    const double va = s.deviation[GroupA] * s.deviation[GroupA], vb = s.deviation[GroupB] * s.deviation[GroupB];
    if (!(na > 2 && nb > 2 && s.deviation[GroupA] > 0 && s.deviation[GroupB] > 0)) return o;
    // The larger variance on top: F >= 1.
    const bool aOnTop = va > vb;
    const double f = aOnTop ? va / vb : vb / va;
    const double d1 = aOnTop ? na - 1 : nb - 1, d2 = aOnTop ? nb - 1 : na - 1;
    s.testValue = f;
    // The degrees of freedom follow the variances, not the groups: deviations 2 (n = 10) and 3 (n
    // = 20) give F = 9 / 4 = 2.25 with 19 and 9, so slot A then holds group B's.
    s.freedom[GroupA] = d1;
    s.freedom[GroupB] = d2;
    const double p = stats::fDistribution(f, d1, d2);
    s.significance2 = 100 - 100 * p;
    s.significance1 = s.significance2 / 2;
    // The decision compares the probability of F with the confidence, without a critical value: p
    // = 0.97 rejects at 95 percent.
    o.reject = 100 * p > s.confidence;
    o.firstTemplate = 12;
    return o;
}

Outcome binomialTable(CalculatorState& s) {
    // The critical item is an input here, the count k, and the confidence is a result; calculate
    // therefore leaves critical alone for this table and the Poisson one.
    const double n = s.sampleSize[GroupA], p = s.hypothesis / 100, k = s.critical;
    // The chance of k or more successes in n trials.
    s.significance1 = k > n ? 0 : 100 * stats::betaI(k, n - k + 1, p);
    s.confidence = 100 - s.significance1;
    return {13, false, 0, false, {}};
}

Outcome poissonTable(CalculatorState& s) {
    const double k = s.critical;
    // The chance of k or more events where the average is expected.
    s.significance1 = k > 0 ? 100 * stats::gammaP(k, s.average[GroupA]) : 100;
    s.confidence = 100 - s.significance1;
    return {14, false, 0, false, {}};
}

}  // namespace

bool rejects(int kind, double statistic, double critical) {
    const double t = std::fabs(statistic);
    return kind == DifferenceCoded || kind == Correlation ? t > critical : t >= critical;
}

double normalCritical(double confidence) { return normalQuantile(confidence / 100); }

double criticalFor(double confidence, double df) {
    if (df > 0 && df <= MaxTFreedom) return stats::tQuantile(confidence / 100, df);
    return normalCritical(confidence);
}

// The small terms keep the logarithm finite at r = ±1, where the result is about ±23.4.
// correlationTwoGroups relies on this, as it does not replace such values.
double fisherZ(double r) { return 0.5 * std::log((1 + r + 1E-20) / (1 - r + 1E-20)); }

double minimumSampleFor(double q) {
    const double r = std::min(q, 1 - q);
    // 0.1 and 0.9 both give 81, and 0.5 gives 9. At 0 or 1 there is no finite minimum, and the 0
    // returned never marks a sample as too small.
    return r > 0 ? std::round(9 * (1 - r) / r) : 0;
}

Outcome calculate(int kind, CalculatorState& s) {
    switch (kind) {
        case SampleSize: s.critical = normalCritical(s.confidence); return sampleSize(s);
        case SingleCoded: s.critical = normalCritical(s.confidence); return singleCoded(s);
        case SingleNumbers: return singleNumbers(s);
        case DifferenceCoded: s.critical = normalCritical(s.confidence); return differenceCoded(s);
        case DifferenceNumbers: return differenceNumbers(s);
        case Correlation: return correlation(s);
        case CorrelationTwoGroups: return correlationTwoGroups(s);
        case VarianceTwoGroups: s.critical = normalCritical(s.confidence); return varianceTwoGroups(s);
        case NormalTable:
            s.critical = normalCritical(s.confidence);
            setSignificances(s);
            return {};
        case TTable:
            s.critical = criticalFor(s.confidence, s.freedom[GroupA]);
            setSignificances(s);
            return {};
        case BinomialTable: return binomialTable(s);
        case PoissonTable: return poissonTable(s);
        default: return {};
    }
}

}  // namespace qx::calculators
