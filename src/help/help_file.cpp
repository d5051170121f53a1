#include "help/help_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/memory_info.h"

namespace qx::help {

namespace {

constexpr int HeaderBytes = 4;
constexpr int IndexReadBytes = 20;

std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }

std::int32_t le32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Reads up to `count` bytes at `offset`; the number read, 0 on any failure.
std::int64_t readAt(platform::File& file, std::int64_t offset, void* buffer, std::int64_t count) {
    if (!file.seek(offset)) return 0;
    std::int64_t n = file.read(buffer, count);
    return n < 0 ? 0 : n;
}

}  // namespace

std::int32_t TopicTable::offsetOf(int topic) const {
    if (topic < 1 || topic > MaxTopic) return 0;
    return offset[static_cast<std::size_t>(topic - 1)];
}

bool readTopicTable(platform::File& file, TopicTable& table) {
    unsigned char raw[TableBytes];
    if (readAt(file, 0, raw, TableBytes) != TableBytes) return false;
    for (int k = 0; k < MaxTopic; ++k) table.offset[static_cast<std::size_t>(k)] = le32(raw + 4 * k);
    return true;
}

namespace {

// The block of entry `entry` (its 4-byte header, then its bytes), up to
// `limit` bytes of it; false when the entry has none or it cannot be read
// whole. `accept` looks at the header and the size first.
template <class Accept>
bool readBlock(platform::File& file, const TopicTable& table, int entry, std::size_t limit, Accept accept,
               std::string& block) {
    const std::int32_t offset = table.offsetOf(entry);
    if (offset <= 0) return false;
    unsigned char header[HeaderBytes];
    if (readAt(file, offset, header, HeaderBytes) != HeaderBytes) return false;
    const std::size_t size = std::min<std::size_t>(le16(header + 2), limit);
    if (!accept(header, size)) return false;
    block.assign(size, '\0');
    return file.read(block.data(), static_cast<std::int64_t>(size)) == static_cast<std::int64_t>(size);
}

}  // namespace

bool readTopicLines(platform::File& file, const TopicTable& table, int topic, std::vector<std::string>& lines) {
    // A hidden topic (flag in byte 1) is not shown; one larger than the
    // free memory neither.
    auto shown = [](const unsigned char* header, std::size_t size) {
        return static_cast<std::int64_t>(size) <= platform::freeMemory() && header[1] == 0;
    };
    std::string block;
    if (!readBlock(file, table, topic, SIZE_MAX, shown, block)) return false;
    lines = splitTopicBlock(block);
    return true;
}

std::vector<std::string> splitTopicBlock(std::string_view block) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < block.size()) {
        std::size_t len = static_cast<unsigned char>(block[pos]);
        if (pos + 1 + len > block.size()) break;
        lines.emplace_back(block.substr(pos + 1, len));
        pos += 1 + len;
    }
    return lines;
}

std::vector<std::string> readTemplateLines(platform::File& file, const TopicTable& table, int entry) {
    std::string block;
    if (!readBlock(file, table, entry, MaxTemplateBytes, [](const unsigned char*, std::size_t) { return true; },
                   block))
        return {};
    return splitTopicBlock(block);
}

std::vector<IndexEntry> readIndexEntries(platform::File& file, const TopicTable& table) {
    std::vector<IndexEntry> entries;
    for (int topic = 1; topic <= IndexedTopics; ++topic) {
        std::int32_t offset = table.offsetOf(topic);
        if (offset <= 0) continue;
        unsigned char head[IndexReadBytes];
        std::int64_t got = readAt(file, offset, head, IndexReadBytes);
        // The compiler pads the file so this read is whole; a file from
        // elsewhere may end sooner, which is fine while the title is there.
        if (got < HeaderBytes + 1) break;
        if (head[1] != 0) continue;
        std::int64_t size = le16(head + 2);
        if (size < 1) continue;
        std::int64_t titleLength = std::min<std::int64_t>({head[4], size - 1, got - 5, IndexTitleLength});
        entries.push_back({topic, std::string(reinterpret_cast<const char*>(head + 5),
                                              static_cast<std::size_t>(std::max<std::int64_t>(titleLength, 0)))});
    }
    return entries;
}

}  // namespace qx::help
