// Distribution functions on Boost.Math. Boost reports a domain error by
// throwing unless told otherwise; the policy here makes every error a
// quiet NaN or infinity instead, so nothing below throws.
#include "stats/distributions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

namespace qx::stats {

namespace {

namespace bp = boost::math::policies;
using QuietPolicy = bp::policy<bp::domain_error<bp::ignore_error>, bp::pole_error<bp::ignore_error>,
                               bp::overflow_error<bp::ignore_error>, bp::underflow_error<bp::ignore_error>,
                               bp::denorm_error<bp::ignore_error>, bp::evaluation_error<bp::ignore_error>,
                               bp::rounding_error<bp::ignore_error>, bp::indeterminate_result_error<bp::ignore_error>>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Below e^-70 the density factor of the incomplete gamma and beta counts
// as nothing: the function is exactly 0 or 1 on that side.
constexpr double NegligibleLog = 70.0;

}  // namespace

double lnGamma(double x) {
    if (std::isnan(x) || x <= 0) return NaN;
    return boost::math::lgamma(x, QuietPolicy());
}

double gammaP(double a, double x) {
    if (std::isnan(a) || std::isnan(x)) return NaN;
    if (x <= 0 || a <= 0) return 0.0;
    if (std::isinf(x)) return std::isinf(a) ? NaN : 1.0;
    const double g = -x + a * std::log(x) - lnGamma(a);
    if (std::fabs(g) >= NegligibleLog) return x < a + 1 ? 0.0 : 1.0;
    return boost::math::gamma_p(a, x, QuietPolicy());
}

double betaI(double a, double b, double x) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(x)) return NaN;
    if (a <= 0 || b <= 0) return NaN;
    if (x <= 0) return 0.0;
    if (x >= 1) return 1.0;
    const double h = lnGamma(a + b) - lnGamma(a) - lnGamma(b) + a * std::log(x) + b * std::log1p(-x);
    if (std::fabs(h) >= NegligibleLog) return x < (a + 1) / (a + b + 2) ? 0.0 : 1.0;
    return boost::math::ibeta(a, b, x, QuietPolicy());
}

double betaInverse(double p, double a, double b) {
    if (std::isnan(p) || std::isnan(a) || std::isnan(b)) return NaN;
    if (a <= 0 || b <= 0) return NaN;
    if (p <= 0) return 0.0;
    if (p >= 1) return 1.0;
    // The upper half is solved from the other end, where it is a lower tail.
    if (p > 0.5) return 1.0 - boost::math::ibeta_inv(b, a, 1.0 - p, QuietPolicy());
    return boost::math::ibeta_inv(a, b, p, QuietPolicy());
}

double normalProbability(double z) { return gammaP(0.5, z * z / 2); }

double normalQuantile(double p) {
    const double q = 0.5 - p / 2;  // the upper tail
    if (q < 1E-8) return 6.0;
    if (q >= 0.5) return 0.0;
    // The rational approximation of Odeh and Evans (error below 1.5E-8),
    // kept so that every critical value printed matches the tables.
    constexpr double P[] = {-0.322232431088, -1.0, -0.342242088547, -0.0204231210245, -0.453642210148E-4};
    constexpr double Q[] = {0.0993484626060, 0.588581570495, 0.531103462366, 0.103537752850, 0.38560700634E-2};
    const double y = std::sqrt(std::log(1.0 / (q * q)));
    const double num = (((P[4] * y + P[3]) * y + P[2]) * y + P[1]) * y + P[0];
    const double den = (((Q[4] * y + Q[3]) * y + Q[2]) * y + Q[1]) * y + Q[0];
    return y + num / den;
}

double tProbability(double t, double df) { return 1.0 - betaI(df / 2, 0.5, df / (df + t * t)); }

double tQuantile(double p, double df) {
    const double x = betaInverse(1.0 - p, df / 2, 0.5);
    if (x <= 0 || x >= 1) return 0.0;
    return std::sqrt((1.0 - x) * df / x);
}

double fDistribution(double f, double d1, double d2) {
    d1 = std::min(d1, 1000.0);
    d2 = std::min(d2, 1000.0);
    double q = 2 * betaI(d2 / 2, d1 / 2, d2 / (d2 + d1 * f));
    if (q > 1) q = 2 - q;
    return 1.0 - q;
}

}  // namespace qx::stats
