// The slide file (".VCR"): slide records back to back, nothing else. Records
// are only ever appended, under the region lock that keeps two stations'
// appends apart; a show reads them in batches.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qx::slides {

// Header bytes read first: the marker and the record size.
inline constexpr int kRecordLead = 4;
// The smallest record: the header, and the two bytes past the payload.
inline constexpr int kSmallestRecord = 16;
inline constexpr int kBatchRecords = 200;

// Appends `size` bytes (one whole record) at the end of the existing file,
// the end taken under the lock. A failed or short write takes its bytes back
// off the file. The outcome in platform::lastIoResult (0 on success).
bool appendSlideRecord(const std::string& fileName, const std::uint8_t* record, std::size_t size);

enum class BatchEnd {
    Full,         // 200 records, or the file's end
    OutOfMemory,  // the next record did not fit; it starts the next batch
    Damaged,      // a wrong marker, an impossible size or a short read
};

// Each record of a batch in its own block, exactly its record-size bytes.
using SlideBatch = std::vector<std::vector<std::uint8_t>>;

// Reads records from `position` on while the file has more, they are intact,
// fewer than 200 are loaded and the free memory (less what the batch holds)
// takes the next one. `position` ends just past the last record loaded.
BatchEnd loadBatch(platform::File& file, std::int64_t& position, std::int64_t fileSize, SlideBatch& batch);

}  // namespace qx::slides
