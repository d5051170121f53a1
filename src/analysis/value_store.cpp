/*
 * Grants a store more room only while the reserve stays free beside it.
 */
#include "analysis/value_store.h"

#include "platform/memory_info.h"

namespace qx::analysis {

bool storeRoomFor(std::int64_t bytes) { return platform::freeMemory() - ValueStoreReserveBytes >= bytes; }

}  // namespace qx::analysis
