// The program's 6-byte real, as stored in compiled graphs, slide files and
// demonstration files. b0 is the binary exponent biased by 129 (0 means the
// value 0); b5 bit 7 is the sign; the 39 mantissa bits are b5 bits 0-6, b4,
// b3, b2, b1 (most significant first) after an implied leading 1.
#pragma once
#include <array>
#include <cstdint>

namespace qx::ui {

using Real48 = std::array<std::uint8_t, 6>;

// Rounds to the nearest 6-byte real (ties to even). Magnitudes beyond the
// largest one (about 1.7e38) and infinities clamp to it with their sign;
// magnitudes below the smallest (2^-128) and NaN give 0.
Real48 toReal48(double x);
// Reads six bytes in the layout above; exact, as every 6-byte real is a double.
double fromReal48(const std::uint8_t* bytes);
// x as the nearest 6-byte real holds it (about 11-12 significant digits).
double roundToReal48(double x);

// The largest magnitude a 6-byte real holds: (2 - 2^-39) * 2^126.
double maxReal48();

}  // namespace qx::ui
