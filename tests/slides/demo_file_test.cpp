/*
 * Builds demonstration files in memory and checks both sides of their format. buildDemoFile puts
 * the blocks behind a fixed index that demoOffset reads, and demoRecordAt gives the size of the
 * record at a position in a block, or 0 where none can be played. The records carry only a marker
 * and a size before filler bytes, since nothing here draws them.
 */
#include <gtest/gtest.h>

#include "plotcode/graph_records.h"
#include "slides/demo_file.h"

namespace qx::slides {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of `size` bytes with the marker (or another first word).
Bytes record(std::size_t size, std::uint16_t marker = plotcode::kSlideMarker) {
    Bytes r(size, 0x55);
    r[0] = static_cast<std::uint8_t>(marker & 0xFF);
    r[1] = static_cast<std::uint8_t>(marker >> 8);
    r[2] = static_cast<std::uint8_t>(size & 0xFF);
    r[3] = static_cast<std::uint8_t>(size >> 8);
    return r;
}

std::uint16_t wordAt(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(DemoFile, TheIndexPointsAtEachBlocksHeader) {
    const Bytes first = record(20);
    Bytes second = record(30);
    const Bytes third = record(16);
    second.insert(second.end(), third.begin(), third.end());
    // The index takes 1000 bytes and each block has a 4-byte header, so block 2 starts at 1000 + 4
    // + 20 = 1024 and its first record at 1028.
    const Bytes file = buildDemoFile({first, second});
    ASSERT_EQ(file.size(), kDemoIndexSize + 4 + 20 + 4 + 46);
    EXPECT_EQ(demoOffset(file.data(), 1), 1000u);
    EXPECT_EQ(demoOffset(file.data(), 2), 1024u);
    for (int k = 3; k <= kDemoEntries; ++k) EXPECT_EQ(demoOffset(file.data(), k), 0u) << k;
    EXPECT_EQ(wordAt(file, 1000), 0);   // the word not used
    EXPECT_EQ(wordAt(file, 1002), 20);  // the block's size
    EXPECT_EQ(wordAt(file, 1026), 46);
    EXPECT_EQ(wordAt(file, 1028), plotcode::kSlideMarker);
}

TEST(DemoFile, OnlyASoundRecordIsPlayed) {
    struct Case {
        const char* what;
        Bytes block;
        std::size_t position;
        std::size_t size;
    };
    Bytes two = record(20);
    const Bytes more = record(18);
    two.insert(two.end(), more.begin(), more.end());
    // The header still says 40 with 30 bytes left, so only the check against the block's end can
    // refuse it.
    Bytes cut = record(40);
    cut.resize(30);
    // The first block is 38 bytes long: position 36 leaves two bytes, too few for marker and size.
    const Case cases[] = {
        {"the first record", two, 0, 20},
        {"the record after it", two, 20, 18},
        {"the end of the block", two, 38, 0},
        {"a header cut short", two, 36, 0},
        {"another marker", record(20, 0x1234), 0, 0},
        {"a size below the smallest record", record(15), 0, 0},
        {"a size beyond the slide buffer", record(plotcode::kSlideBufferSize + 1), 0, 0},
        {"a record running past the block", cut, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(demoRecordAt(c.block, c.position), c.size) << c.what;
}

}  // namespace
}  // namespace qx::slides
