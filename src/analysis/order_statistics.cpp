#include "analysis/order_statistics.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

    // The places q, h and r (1-based) are selected; a pair's other value
    // is then the largest below its place, or the smallest above it,
    // within the stretch up to the next selected place.
    std::array<std::size_t, 3> anchors{};
    std::size_t count = 0;
    if (quartiles) anchors[count++] = q - 1;
    anchors[count++] = h - 1;
    if (quartiles) anchors[count++] = r - 1;
    selectPlaces(values.begin(), values.end(), 0, anchors.data(), count);
    const auto at = [&](std::size_t i) { return values.begin() + static_cast<std::ptrdiff_t>(i); };
    auto x = [&](std::size_t place) { return values[place - 1]; };
    // The value at place − 1, with `before` the selected place below (0 for none).
    auto below = [&](std::size_t place, std::size_t before) {
        return before + 1 == place ? x(before) : *std::max_element(at(before), at(place - 1));
    };
    // The value at place + 1, with `after` the selected place above (n + 1 for none).
    auto above = [&](std::size_t place, std::size_t after) {
        return place + 1 == after ? x(after) : *std::min_element(at(place), at(after - 1));
    };

    out.hasMedian = true;
    out.median = odd ? x(h) : (below(h, quartiles ? q : 0) + x(h)) / 2;
    if (quartiles) {
        out.hasQuartiles = true;
        out.quartile1 = oddHalf ? x(q) : (below(q, 0) + x(q)) / 2;
        out.quartile3 = oddHalf ? x(r) : (x(r) + above(r, n + 1)) / 2;
    }
    return out;
}

}  // namespace qx::analysis
