// The lines of quorix.ini that only this build reads: drive letters, the
// memory budget and the large-memory stores, shared mode.
#pragma once
#include <map>
#include <string>

#include "platform/large_memory.h"
#include "ui/settings.h"

namespace qx::app {

// ExtendedMemory and ExpandedMemory, in kilobytes; a value that is not a
// whole number up to 1 TB (1073741824) keeps the default.
platform::LargeMemoryConfig largeMemorySettings(const std::map<std::string, std::string>& extras);

// Applies every such line, then the QUORIX_SHARED environment variable.
void applyExtraSettings(const ui::AppSettings& s);

}  // namespace qx::app
