// File helpers of the shell that need the screen or the clock: free space,
// the shared-file test and byte-range locks retried on a network.
#pragma once
#include <cstdint>
#include <string>

#include "platform/file.h"

namespace qx::ui {

// Free bytes on the drive of `path` (its drive letter or directory; the
// current directory when it names none).
std::int64_t diskFree(const std::string& path);
// False only for a file on a network drive (where other stations may write).
bool isLocalHandle(const platform::File& file);
// Locks (or unlocks) a byte range. A lock held elsewhere is waited for 20
// hundredths at a time, at most 20 more tries, showing the attempt and
// " Net" at column 72 of row 25. 0 on success, else the DOS error code
// (0 too for a file that is not open).
int lockRegion(platform::File& file, std::int64_t offset, std::int64_t length, bool lock);

}  // namespace qx::ui
