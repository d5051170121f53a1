// The counted values of one number field (or the value pairs of two),
// kept in case order for the figures that need them all (median,
// quartiles, skewness, kurtosis, the averages without outliers, the rank
// correlation). The store grows only while the memory the program may
// still use holds the larger store and a reserve; past that it is dropped
// for the rest of the run and says so, and the figures that need it are
// left out.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx::analysis {

// Bytes that must stay free beside the store.
inline constexpr std::int64_t ValueStoreReserveBytes = 100;

// Whether `bytes` more fit in the memory the program may still use, the
// reserve left free.
bool storeRoomFor(std::int64_t bytes);

template <class T>
class BoundedStore {
public:
    // Starts empty and keeping; room for `expected` entries is taken at
    // once when memory allows (a guess: the store still grows past it).
    void start(std::uint32_t expected) {
        entries_.clear();
        dropped_ = false;
        if (expected > 0 && roomFor(expected)) entries_.reserve(expected);
    }
    void add(const T& x) {
        if (entries_.size() == entries_.capacity() && !grow()) return;
        entries_.push_back(x);
    }
    // Gives the memory back and keeps nothing more.
    void drop() {
        dropped_ = true;
        std::vector<T>().swap(entries_);
    }
    bool kept() const { return !dropped_; }
    std::vector<T>& values() { return entries_; }
    const std::vector<T>& values() const { return entries_; }

private:
    static constexpr std::size_t FirstRoom = 1024;
    static bool roomFor(std::size_t count) { return storeRoomFor(static_cast<std::int64_t>(count * sizeof(T))); }
    bool grow() {
        if (dropped_) return false;
        const std::size_t room = std::max(FirstRoom, entries_.capacity() * 2);
        if (room > entries_.max_size() || !roomFor(room)) {
            drop();
            return false;
        }
        entries_.reserve(room);
        return true;
    }
    std::vector<T> entries_;
    bool dropped_ = false;
};

using ValueStore = BoundedStore<double>;

}  // namespace qx::analysis
