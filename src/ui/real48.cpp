/*
 * Converts between doubles and the six-byte form: toReal48 separates the exponent, rounds the
 * mantissa to 40 bits and packs both, fromReal48 reverses this, and roundToReal48 runs the two in
 * turn.
 */
#include "ui/real48.h"

#include <cmath>

namespace qx::ui {

namespace {
constexpr int kBias = 129;
constexpr std::uint64_t kMantissaUnit = std::uint64_t{1} << 39;  // the implied leading 1

// The top 7 fraction bits share the last byte with the sign: 2.5 packs as 130, 0, 0, 0, 0, 0x20,
// and -2.5 ends in 0xA0 instead.
Real48 pack(bool negative, int biasedExponent, std::uint64_t fraction) {
    Real48 b{};
    b[0] = static_cast<std::uint8_t>(biasedExponent);
    for (int i = 1; i <= 4; ++i) b[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    b[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0));
    return b;
}

Real48 largest(bool negative) { return pack(negative, 255, kMantissaUnit - 1); }
}  // namespace

Real48 toReal48(double x) {
    if (std::isnan(x) || x == 0.0) return Real48{};
    bool negative = std::signbit(x);
    if (std::isinf(x)) return largest(negative);

    int exp2 = 0;
    double m = std::frexp(std::fabs(x), &exp2);  // m in [0.5, 1)
    // 40 significant bits: the leading 1 and 39 stored bits. Doubles carry 53,
    // so nearbyint (round-to-nearest-even under the default mode) does the rounding.
    auto mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(m, 40)));
    int biased = exp2 - 1 + kBias;
    // This must precede the range checks: a value just under 2^127 can round up to it and then has
    // to clamp, and one just under 2^-128 can round up to the smallest real instead of giving 0.
    if (mantissa == 2 * kMantissaUnit) {  // rounding carried into a new bit
        mantissa = kMantissaUnit;
        ++biased;
    }
    if (biased > 255) return largest(negative);
    if (biased < 1) return Real48{};
    return pack(negative, biased, mantissa - kMantissaUnit);
}

double fromReal48(const std::uint8_t* b) {
    if (b[0] == 0) return 0.0;
    std::uint64_t fraction = (std::uint64_t{b[5] & 0x7Fu} << 32) | (std::uint64_t{b[4]} << 24) |
                             (std::uint64_t{b[3]} << 16) | (std::uint64_t{b[2]} << 8) | b[1];
    double value = std::ldexp(static_cast<double>(kMantissaUnit + fraction), b[0] - kBias - 39);
    return (b[5] & 0x80) ? -value : value;
}

double roundToReal48(double x) {
    Real48 b = toReal48(x);
    return fromReal48(b.data());
}

double maxReal48() {
    Real48 b = largest(false);
    return fromReal48(b.data());
}

}  // namespace qx::ui
