// The generator's only source of chance: SplitMix64 with integer draws, so
// a seed gives the same bytes with every compiler and standard library
// (the standard distributions differ between libraries).
#pragma once
#include <cstdint>
#include <span>

namespace qx::example {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1 (0 when n is 0), from the high bits by multiplication.
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }

    // low .. high, both included; low when the range is empty.
    long long between(long long low, long long high) {
        if (high <= low) return low;
        std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        std::uint64_t r = span > 0xFFFFFFFFull ? next() % span : below(static_cast<std::uint32_t>(span));
        return low + static_cast<long long>(r);
    }

    // Like between, but small values come more often (the smaller of two draws).
    long long betweenSkewedLow(long long low, long long high) {
        long long a = between(low, high), b = between(low, high);
        return a < b ? a : b;
    }

    bool percent(int p) { return static_cast<int>(below(100)) < p; }

    // An index drawn in proportion to the weights; -1 when they add up to 0.
    int weighted(std::span<const int> weights) {
        long long total = 0;
        for (int w : weights) total += w > 0 ? w : 0;
        if (total <= 0) return -1;
        long long pick = between(0, total - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] <= 0) continue;
            if (pick < weights[i]) return static_cast<int>(i);
            pick -= weights[i];
        }
        return -1;
    }

private:
    std::uint64_t state_;
};

}  // namespace qx::example
