// The demonstration file (quorix.dem): an index of 250 little-endian 32-bit
// offsets, entry k (from 1) giving where demonstration k's block lies; at
// that offset a word not used, the block's size in a 16-bit word, then the
// block itself: slide records back to back. Readers of the bytes here, the
// file read in readDemoBlock; the demo tool writes the same layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::slides {

inline constexpr int kDemoEntries = 250;
inline constexpr std::size_t kDemoIndexSize = 4 * kDemoEntries;
inline constexpr std::size_t kDemoBlockHeader = 4;
inline constexpr std::size_t kLargestDemoBlock = 0xFFFF;

// Index entry k (1..250) of the 1000 index bytes.
std::uint32_t demoOffset(const std::uint8_t* index, int k);

// Demonstration k's block from the file. The block is cut to the free
// memory when less is free than it announces, and to what the file holds.
// False, with nothing kept, when the file cannot be opened (openSharedRead
// reports why) or is shorter than its index or the block's header.
bool readDemoBlock(const std::string& fileName, int k, std::vector<std::uint8_t>& block);

// The size of the record at `position` of the block, or 0 when no sound
// record starts there (a wrong marker, a size below the smallest record or
// above the slide buffer, a record running past the block): what ends a
// demonstration.
std::size_t demoRecordAt(const std::vector<std::uint8_t>& block, std::size_t position);

// The whole file for demonstrations 1..n (n at most 250, each block at
// most 65535 bytes; the caller checks): index, then each block with its
// header. The entries past n are 0.
std::vector<std::uint8_t> buildDemoFile(const std::vector<std::vector<std::uint8_t>>& blocks);

}  // namespace qx::slides
