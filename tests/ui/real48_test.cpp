/*
 * Checks conversion between double and a six-byte real, in both directions and for rounding in one
 * step. The first byte holds the exponent plus 129, the top bit of the last byte the sign, and the
 * remaining 39 bits the fraction, lowest byte first. For example 10 is 1.25 * 2^3, giving 0x84 and
 * 0x20.
 */
#include "ui/real48.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qx::ui {
namespace {

TEST(Real48, KnownEncodings) {
    struct Case {
        double x;
        Real48 bytes;
        double back;  // what the bytes read as
    };
    // Exponent byte 0xFF means 2^126 and 0x01 means 2^-128; byte 0 is kept for zero. Values too
    // large clamp to the largest, while values too small and NaN become zero.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    const double smallest = std::ldexp(1.0, -128);
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}, 0},
        {-0.0, {0, 0, 0, 0, 0, 0}, 0},
        {1, {0x81, 0, 0, 0, 0, 0}, 1},
        {-1, {0x81, 0, 0, 0, 0, 0x80}, -1},
        {0.5, {0x80, 0, 0, 0, 0, 0}, 0.5},
        {10, {0x84, 0, 0, 0, 0, 0x20}, 10},
        {-1.5, {0x81, 0, 0, 0, 0, 0xC0}, -1.5},
        {1 + std::ldexp(1.0, -39), {0x81, 1, 0, 0, 0, 0}, 1 + std::ldexp(1.0, -39)},
        {1 + std::ldexp(1.0, -41), {0x81, 0, 0, 0, 0, 0}, 1},                      // rounds down
        {1 + std::ldexp(3.0, -41), {0x81, 1, 0, 0, 0, 0}, 1 + std::ldexp(1.0, -39)},  // rounds up
        {2 - std::ldexp(1.0, -41), {0x82, 0, 0, 0, 0, 0}, 2},                      // carries into the exponent
        {largest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, largest},
        {1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, largest},
        {-std::numeric_limits<double>::infinity(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -largest},
        {smallest, {0x01, 0, 0, 0, 0, 0}, smallest},
        {smallest / 4, {0, 0, 0, 0, 0, 0}, 0},
        {-1e-300, {0, 0, 0, 0, 0, 0}, 0},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Real48 b = toReal48(c.x);
        EXPECT_EQ(b, c.bytes);
        EXPECT_EQ(fromReal48(b.data()), c.back);
        EXPECT_EQ(roundToReal48(c.x), c.back);
    }
    EXPECT_EQ(maxReal48(), largest);
}

TEST(Real48, RoundTripsWithinHalfAUnit) {
    // 1.7e38 lies just under the upper limit of about 1.7014e38, and 3e-39 just above the smallest
    // value, about 2.94e-39.
    const double values[] = {0.1, -0.1, 1.0 / 3, 12.5, 3.14159265358979, 123456789.123, -9.87654321e-20,
                             6.02e23, 1.7e38, 3e-39, 1e-38, 99999.99999};
    for (double x : values) {
        SCOPED_TRACE(x);
        double back = roundToReal48(x);
        // Half a unit in the last of 39 fraction bits is 2^-40 of the value's leading power of
        // two, which is at most |x|.
        EXPECT_LE(std::fabs(back - x), std::fabs(x) * std::ldexp(1.0, -40));
        // Reading and writing again gives the same bytes.
        Real48 b = toReal48(x);
        EXPECT_EQ(toReal48(fromReal48(b.data())), b);
    }
}

}  // namespace
}  // namespace qx::ui
