// Reading quorix.hlp: the table of 250 topic offsets, then per topic an
// unused byte, the hidden flag, a 16-bit block size and the block of
// length-prefixed CP437 lines (the title first). Every read is checked, so a
// damaged file gives "no topic", never a read outside what was read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace qx::help {

inline constexpr int MaxTopic = 250;
inline constexpr int IndexedTopics = 200;  // the index lists 1..200
inline constexpr int TableBytes = 4 * MaxTopic;
inline constexpr int IndexTitleLength = 12;

struct TopicTable {
    std::array<std::int32_t, MaxTopic> offset{};
    // The offset of topic 1..250; 0 for a number outside the table.
    std::int32_t offsetOf(int topic) const;
};

// Reads the table from the start of the file; false on a short read.
bool readTopicTable(platform::File& file, TopicTable& table);

// The lines of a visible topic, title first. False when the topic is not in
// the table, its header or block is cut short, it is hidden, or its block is
// larger than the memory free for it.
bool readTopicLines(platform::File& file, const TopicTable& table, int topic, std::vector<std::string>& lines);

// The lines of a topic block; a line whose length runs past the end of the
// block is left out with everything after it.
std::vector<std::string> splitTopicBlock(std::string_view block);

// The graph editor reads at most this much of a template block.
inline constexpr int MaxTemplateBytes = 4096;
// The lines of the graph template at table entry 1..250: at its offset a
// word it does not use, a 16-bit length (4096 at most counts) and the block.
// An entry without an offset, or a block cut short, gives no lines.
std::vector<std::string> readTemplateLines(platform::File& file, const TopicTable& table, int entry);

struct IndexEntry {
    int topic = 0;
    std::string title;  // cut to 12 characters
};
// The visible topics 1..200 in number order. A topic whose header cannot be
// read ends the list there, as the file is damaged beyond it.
std::vector<IndexEntry> readIndexEntries(platform::File& file, const TopicTable& table);

}  // namespace qx::help
