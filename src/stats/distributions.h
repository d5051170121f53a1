// The distribution functions of the calculators and the crosstab tests.
// The primitives (log-gamma, the regularised incomplete gamma and beta and
// their inverses) are Boost.Math's; the probabilities and quantiles are
// built on them as the tables use them: two-sided for the normal and t,
// one minus the two-tailed significance for F.
//
// Out of range: gammaP is 0 for x < 0, x = 0 or a <= 0; betaI is 0 for
// x <= 0 and 1 for x >= 1. Where exp of the log-density term g (gamma) or
// h (beta) would be below e^-70 the functions return exactly 0 or 1, as the
// printed tables always have. lnGamma for x <= 0, and betaI and
// betaInverse for a <= 0 or b <= 0, are not defined and return NaN; the
// callers check degrees of freedom before they ask. NaN in gives NaN out.
#pragma once

namespace qx::stats {

// ln Γ(x) for x > 0.
double lnGamma(double x);

// Regularised lower incomplete gamma P(a, x).
double gammaP(double a, double x);

// Regularised incomplete beta I_x(a, b).
double betaI(double a, double b, double x);

// The x in [0, 1] with I_x(a, b) = p; 0 for p <= 0, 1 for p >= 1.
double betaInverse(double p, double a, double b);

// P(|Z| <= z) for the standard normal Z: gammaP(0.5, z² ÷ 2).
double normalProbability(double z);

// The z >= 0 with P(|Z| <= z) = p: 0 for p <= 0; 6 when the upper tail
// (1 − p) ÷ 2 is below 1E-8.
double normalQuantile(double p);

// P(|T| <= t) for T with df degrees of freedom:
// 1 − betaI(df ÷ 2, 0.5, df ÷ (df + t²)).
double tProbability(double t, double df);

// The t >= 0 with P(|T| <= t) = p, from x = betaInverse(1 − p, df ÷ 2, 0.5)
// as √((1 − x) × df ÷ x); 0 when x <= 0 or x >= 1 (p = 1, p = 0).
double tQuantile(double p, double df);

// One minus the two-tailed significance of the ratio f with d1 and d2
// degrees of freedom; degrees of freedom above 1000 count as 1000.
double fDistribution(double f, double d1, double d2);

}  // namespace qx::stats
