// Figures for the memory read-out: how deep the stack has been, and how much
// memory the program may still take.
#pragma once
#include <cstdint>

namespace qx::platform {

// Called once near the top of main: the stack depth is measured from here.
void noteStackBase(const void* base);
// Bytes of stack in use at `here` (the address of a local of the caller).
std::int64_t stackDepth(const void* here);
// Free memory the program may still use, in bytes: the memory budget when a
// setting gives one, else what the machine reports as available.
std::int64_t freeMemory();
void setMemoryBudget(std::int64_t bytes);  // 0 = no budget
std::int64_t memoryBudget();

}  // namespace qx::platform
