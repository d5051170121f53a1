// The counted values of one number field, kept in case order for the
// figures that need them all (median, quartiles, skewness, kurtosis and
// the averages without outliers). The store grows only while the memory
// the program may still use holds the larger store and a reserve; past
// that it is dropped for the rest of the run and says so, and the figures
// that need it are left out.
#pragma once
#include <cstdint>
#include <vector>

namespace qx::analysis {

// Bytes that must stay free beside the store.
inline constexpr std::int64_t ValueStoreReserveBytes = 100;

class ValueStore {
public:
    // Starts empty and keeping; room for `expected` values is taken at once
    // when memory allows (a guess: the store still grows past it).
    void start(std::uint32_t expected);
    void add(double x) {
        if (values_.size() == values_.capacity() && !grow()) return;
        values_.push_back(x);
    }
    // Gives the memory back and keeps nothing more.
    void drop();
    bool kept() const { return !dropped_; }
    std::vector<double>& values() { return values_; }
    const std::vector<double>& values() const { return values_; }

private:
    bool grow();
    bool roomFor(std::size_t count) const;
    std::vector<double> values_;
    bool dropped_ = false;
};

}  // namespace qx::analysis
