/*
 * Reads and builds demo files: an index of 32-bit offsets, then blocks that each have a short
 * header with their size and hold slide records. readDemoBlock() fetches one block, and
 * demoRecordAt() then checks the record at a position in it.
 */
#include "slides/demo_file.h"

#include "db/bytes.h"
#include "devices/output_channel.h"
#include "platform/file.h"
#include "platform/memory_info.h"
#include "plotcode/graph_records.h"
#include "slides/slide_file.h"

namespace qx::slides {

namespace {

// Reads exactly `count` bytes at `position`; false on a short read.
bool readExactly(platform::File& file, std::int64_t position, std::uint8_t* buffer, std::int64_t count) {
    return file.seek(position) && file.read(buffer, count) == count;
}

}  // namespace

// Entries count from 1 and take 4 bytes each, so entry 3 is read at byte 8.
std::uint32_t demoOffset(const std::uint8_t* index, int k) {
    return db::le32(std::span(index, kDemoIndexSize), 4 * static_cast<std::size_t>(k - 1));
}

// True means the index and block header could be read; the block itself may still come back
// shortened or empty.
bool readDemoBlock(const std::string& fileName, int k, std::vector<std::uint8_t>& block) {
    block.clear();
    if (k < 1 || k > kDemoEntries) return false;
    platform::File file;
    if (!devices::openSharedRead(fileName, file)) return false;
    std::uint8_t index[kDemoIndexSize];
    std::uint8_t header[kDemoBlockHeader];
    if (!readExactly(file, 0, index, kDemoIndexSize)) {
        file.close();
        return false;
    }
    const std::int64_t offset = demoOffset(index, k);
    if (!readExactly(file, offset, header, kDemoBlockHeader)) {
        file.close();
        return false;
    }
    std::int64_t size = db::le16(header, 2);
    const std::int64_t free = platform::freeMemory();
    // With less memory free than the block needs, only the part that fits is read.
    if (free < size) size = free > 0 ? free : 0;
    block.resize(static_cast<std::size_t>(size));
    // A file shorter than the block announces keeps what it holds.
    const std::int64_t got = size > 0 ? file.read(block.data(), size) : 0;
    block.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    file.close();
    return true;
}

// Returns the size of the record, which is also the step to the next one, or 0 when no valid
// record starts there.
std::size_t demoRecordAt(const std::vector<std::uint8_t>& block, std::size_t position) {
    // Makes sure marker and size can be read, and that the subtraction below cannot wrap.
    if (position + kRecordLead > block.size()) return 0;
    const std::size_t size = db::le16(block, position + 2);
    if (db::le16(block, position) != plotcode::kSlideMarker || size < kSmallestRecord || size > plotcode::kSlideBufferSize ||
        size > block.size() - position)
        return 0;
    return size;
}

std::vector<std::uint8_t> buildDemoFile(const std::vector<std::vector<std::uint8_t>>& blocks) {
    std::vector<std::uint8_t> out(kDemoIndexSize, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t at = out.size();
        // The offset is that of the block header, not of the data, as readDemoBlock() expects.
        db::putLe32(out, 4 * i, static_cast<std::uint32_t>(at));
        out.resize(at + kDemoBlockHeader, 0);  // the unused word, then the size
        db::putLe16(out, at + 2, static_cast<std::uint32_t>(blocks[i].size()));
        out.insert(out.end(), blocks[i].begin(), blocks[i].end());
    }
    return out;
}

}  // namespace qx::slides
