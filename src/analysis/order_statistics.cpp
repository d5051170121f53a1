#include "analysis/order_statistics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qx::analysis {

namespace {

// Puts the values at the wanted places (0-based, ascending) where a full
// sort would put them: each selection splits the range for the others.
void selectPlaces(std::vector<double>::iterator first, std::vector<double>::iterator last, std::size_t offset,
                  const std::size_t* wanted, std::size_t count) {
    if (count == 0 || first == last) return;
    const std::size_t middle = count / 2;
    const auto at = first + static_cast<std::ptrdiff_t>(wanted[middle] - offset);
    std::nth_element(first, at, last);
    selectPlaces(first, at, offset, wanted, middle);
    selectPlaces(at + 1, last, wanted[middle] + 1, wanted + middle + 1, count - middle - 1);
}

// Doubles as unsigned numbers in the same order.
std::uint64_t orderKey(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return (b >> 63) ? ~b : b | (std::uint64_t{1} << 63);
}

constexpr int BucketBits = 16;
constexpr std::size_t FewValues = std::size_t{1} << BucketBits;
constexpr std::uint8_t NoSlot = 0xFF;

// The values at the wanted places (0-based, ascending, at most six) into
// `found`. Many values are first counted into buckets by their leading
// bits, so that only the buckets holding a wanted place are gathered and
// selected in; when those hold much of the list (the values bunched
// together), or the list is short, the list itself is selected in.
void valuesAtPlaces(std::vector<double>& values, const std::size_t* wanted, std::size_t count, double* found) {
    const std::size_t n = values.size();
    if (n >= FewValues) {
        std::vector<std::uint32_t> counts(std::size_t{1} << BucketBits, 0);
        for (double x : values) ++counts[orderKey(x) >> (64 - BucketBits)];
        std::array<std::size_t, 6> bucket{}, rank{};
        std::size_t below = 0, next = 0;
        for (std::size_t b = 0; b < counts.size() && next < count; below += counts[b], ++b)
            for (; next < count && wanted[next] < below + counts[b]; ++next) {
                bucket[next] = b;
                rank[next] = wanted[next] - below;
            }
        std::vector<std::uint8_t> slotOf(counts.size(), NoSlot);
        std::array<std::vector<double>, 6> gathered;
        std::size_t slots = 0, gatheredCount = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (slotOf[bucket[i]] == NoSlot) {
                slotOf[bucket[i]] = static_cast<std::uint8_t>(slots++);
                gatheredCount += counts[bucket[i]];
            }
        if (gatheredCount <= n / 4) {
            for (std::size_t i = 0; i < count; ++i) gathered[slotOf[bucket[i]]].reserve(counts[bucket[i]]);
            for (double x : values)
                if (const std::uint8_t s = slotOf[orderKey(x) >> (64 - BucketBits)]; s != NoSlot) gathered[s].push_back(x);
            for (std::size_t i = 0; i < count;) {
                // The wanted places of one bucket, by their rank in it.
                std::vector<double>& g = gathered[slotOf[bucket[i]]];
                std::array<std::size_t, 6> ranks{};
                std::size_t k = 0;
                for (std::size_t j = i; j < count && bucket[j] == bucket[i]; ++j) ranks[k++] = rank[j];
                selectPlaces(g.begin(), g.end(), 0, ranks.data(), k);
                for (std::size_t j = 0; j < k; ++j) found[i + j] = g[ranks[j]];
                i += k;
            }
            return;
        }
    }
    selectPlaces(values.begin(), values.end(), 0, wanted, count);
    for (std::size_t i = 0; i < count; ++i) found[i] = values[wanted[i]];
}

}  // namespace

OrderStatistics orderStatistics(std::vector<double>& values) {
    OrderStatistics out;
    const std::size_t n = values.size();
    if (n < 3) return out;
    const std::size_t h = n / 2 + 1;
    const bool odd = n % 2 == 1;
    const bool quartiles = n >= 5;
    const std::size_t m = odd ? h : n / 2;
    const std::size_t q = m / 2 + 1;
    const std::size_t r = n - q + 1;
    const bool oddHalf = m % 2 == 1;

    // The 1-based places the figures need, ascending, each once.
    std::array<std::size_t, 6> places{};
    std::size_t count = 0;
    auto want = [&](std::size_t place) {
        if (count == 0 || places[count - 1] < place - 1) places[count++] = place - 1;
    };
    if (quartiles) {
        if (!oddHalf) want(q - 1);
        want(q);
    }
    if (!odd) want(h - 1);
    want(h);
    if (quartiles) {
        want(r);
        if (!oddHalf) want(r + 1);
    }
    std::array<double, 6> found{};
    valuesAtPlaces(values, places.data(), count, found.data());
    auto x = [&](std::size_t place) {
        for (std::size_t i = 0; i < count; ++i)
            if (places[i] == place - 1) return found[i];
        return 0.0;
    };

    out.hasMedian = true;
    out.median = odd ? x(h) : (x(h - 1) + x(h)) / 2;
    if (quartiles) {
        out.hasQuartiles = true;
        out.quartile1 = oddHalf ? x(q) : (x(q - 1) + x(q)) / 2;
        out.quartile3 = oddHalf ? x(r) : (x(r) + x(r + 1)) / 2;
    }
    return out;
}

}  // namespace qx::analysis
