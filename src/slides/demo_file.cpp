#include "slides/demo_file.h"

#include "devices/output_channel.h"
#include "platform/file.h"
#include "platform/memory_info.h"
#include "plotcode/graph_records.h"
#include "slides/slide_file.h"

namespace qx::slides {

namespace {

std::uint16_t wordAt(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putWord(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Reads exactly `count` bytes at `position`; false on a short read.
bool readExactly(platform::File& file, std::int64_t position, std::uint8_t* buffer, std::int64_t count) {
    return file.seek(position) && file.read(buffer, count) == count;
}

}  // namespace

std::uint32_t demoOffset(const std::uint8_t* index, int k) {
    const std::uint8_t* p = index + 4 * static_cast<std::size_t>(k - 1);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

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
    std::int64_t size = wordAt(header + 2);
    const std::int64_t free = platform::freeMemory();
    if (free < size) size = free > 0 ? free : 0;
    block.resize(static_cast<std::size_t>(size));
    // A file shorter than the block announces keeps what it holds.
    const std::int64_t got = size > 0 ? file.read(block.data(), size) : 0;
    block.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    file.close();
    return true;
}

std::size_t demoRecordAt(const std::vector<std::uint8_t>& block, std::size_t position) {
    if (position + kRecordLead > block.size()) return 0;
    const std::uint8_t* p = block.data() + position;
    const std::size_t size = wordAt(p + 2);
    if (wordAt(p) != plotcode::kSlideMarker || size < kSmallestRecord || size > plotcode::kSlideBufferSize ||
        size > block.size() - position)
        return 0;
    return size;
}

std::vector<std::uint8_t> buildDemoFile(const std::vector<std::vector<std::uint8_t>>& blocks) {
    std::vector<std::uint8_t> out(kDemoIndexSize, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t at = out.size();
        for (int b = 0; b < 4; ++b) out[4 * i + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(at >> (8 * b));
        putWord(out, 0);
        putWord(out, blocks[i].size());
        out.insert(out.end(), blocks[i].begin(), blocks[i].end());
    }
    return out;
}

}  // namespace qx::slides
