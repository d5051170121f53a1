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
    std::size_t q = 0, r = 0;
    bool oddHalf = false;
    // 1-based places, in ascending order.
    std::array<std::size_t, 6> places{};
    std::size_t count = 0;
    auto want = [&](std::size_t place) {
        if (count == 0 || places[count - 1] < place) places[count++] = place;
    };
    const bool quartiles = n >= 5;
    if (quartiles) {
        const std::size_t m = odd ? h : n / 2;
        q = m / 2 + 1;
        r = n - q + 1;
        oddHalf = m % 2 == 1;
        if (!oddHalf) want(q - 1);
        want(q);
    }
    if (!odd) want(h - 1);
    want(h);
    if (quartiles) {
        want(r);
        if (!oddHalf) want(r + 1);
    }
    std::array<std::size_t, 6> zeroBased{};
    for (std::size_t i = 0; i < count; ++i) zeroBased[i] = places[i] - 1;
    selectPlaces(values.begin(), values.end(), 0, zeroBased.data(), count);
    auto x = [&](std::size_t place) { return values[place - 1]; };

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
