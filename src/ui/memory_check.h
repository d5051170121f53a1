// Asking before a large job whether the memory it needs is free.
#pragma once
#include <cstdint>

namespace qx::ui {

// True when more than `bytes` are free; otherwise "Not Enough Memory" and
// false.
bool ensureMemory(std::int64_t bytes);

}  // namespace qx::ui
