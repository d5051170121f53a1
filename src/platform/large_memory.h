// The two large-memory stores above the program's own memory. Extended
// memory is one in-process pool of kilobytes, present unless a setting
// turns it off; expanded memory exists only when a setting gives it a size
// and is reached through 16 KB pages mapped into a page frame. Handles are
// small positive numbers; 0 is no handle. At most 24 blocks of each kind
// are held at a time.
#pragma once
#include <cstdint>
#include <string>

namespace qx::platform {

inline constexpr int ExpandedPageSize = 16384;

struct LargeMemoryConfig {
    // Extended memory: -1 for what the machine can give (the memory budget
    // when one is set), 0 for none, else kilobytes.
    std::int64_t extendedKilobytes = -1;
    // Expanded memory: 0 for none, else kilobytes (whole 16 KB pages).
    std::int64_t expandedKilobytes = 0;
};

void configureLargeMemory(const LargeMemoryConfig& config);
const LargeMemoryConfig& largeMemoryConfig();
// Frees every block and page and puts the default configuration back.
void resetLargeMemory();

namespace xms {
bool present();
std::int64_t freeKilobytes();
int allocate(std::int64_t kilobytes);  // 0 when there is not that much free
void release(int handle);
// Moves between a block and the program's memory. Moves are of even
// length, as the driver allowed; false (nothing moved) for an odd count or
// a range that does not lie inside the block.
bool store(int handle, std::int64_t offset, const void* from, std::int64_t count);
bool fetch(int handle, std::int64_t offset, void* to, std::int64_t count);
// Bytes offset..offset+count-1 of a block, for a file to be read straight
// into them (a move through a buffer would copy every byte twice); what is
// written there is in the block, as after store. nullptr for a range that
// does not lie inside the block.
std::uint8_t* bytesToFill(int handle, std::int64_t offset, std::int64_t count);
}  // namespace xms

namespace ems {
bool present();
int freePages();
int allocate(int pages);  // 0 when there are not that many free
void release(int handle);
// Maps logical page `page` of the allocation into the frame and returns
// the frame (16 KB), or nullptr for a page outside the allocation. The
// frame is the page itself, so what is written there stays in the page;
// nothing may be read or written past its 16 KB.
std::uint8_t* mapPage(int handle, int page);
}  // namespace ems

}  // namespace qx::platform
