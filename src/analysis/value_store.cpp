#include "analysis/value_store.h"

#include <algorithm>

#include "platform/memory_info.h"

namespace qx::analysis {

namespace {
constexpr std::size_t FirstRoom = 1024;
}

bool ValueStore::roomFor(std::size_t count) const {
    const std::int64_t bytes = static_cast<std::int64_t>(count * sizeof(double));
    return platform::freeMemory() - ValueStoreReserveBytes >= bytes;
}

void ValueStore::start(std::uint32_t expected) {
    values_.clear();
    dropped_ = false;
    if (expected > 0 && roomFor(expected)) values_.reserve(expected);
}

bool ValueStore::grow() {
    if (dropped_) return false;
    const std::size_t room = std::max(FirstRoom, values_.capacity() * 2);
    if (room > values_.max_size() || !roomFor(room)) {
        drop();
        return false;
    }
    values_.reserve(room);
    return true;
}

void ValueStore::drop() {
    dropped_ = true;
    std::vector<double>().swap(values_);
}

}  // namespace qx::analysis
