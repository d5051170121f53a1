/*
 * Checks the arithmetic and the refusals of two memory pools: extended memory, handed out in
 * kilobyte blocks that are copied to and from or filled in place, and expanded memory, handed out
 * in pages that are mapped to be read or written. A test sets the sizes, then allocates, uses and
 * releases through integer handles, where 0 means the request was refused. Pools, handles and
 * settings outlive a single test, so the fixture resets them after each one. Small fixed sizes let
 * a test state the exact amount left.
 */
#include "platform/large_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/memory_info.h"

namespace qx::platform {
namespace {

class LargeMemory : public ::testing::Test {
protected:
    void TearDown() override {
        resetLargeMemory();
        // One test sets a budget of 4 MiB; without this it would go on shaping the pools of later
        // tests.
        setMemoryBudget(0);
    }
    // Sizes are in kilobytes. An extended size of 0 turns that pool off, while -1 leaves it unset,
    // so that it follows the memory budget.
    static void configure(std::int64_t extendedKb, std::int64_t expandedKb) {
        configureLargeMemory({extendedKb, expandedKb});
    }
};

TEST_F(LargeMemory, ExtendedPoolShrinksWithBlocksAndGrowsBack) {
    configure(100, 0);
    ASSERT_TRUE(xms::present());
    int a = xms::allocate(60);
    ASSERT_NE(a, 0);
    EXPECT_EQ(xms::freeKilobytes(), 40);
    // 40 are left of 100, so 41 is refused, and the refusal must cost nothing: the next request
    // takes all 40.
    EXPECT_EQ(xms::allocate(41), 0);
    int b = xms::allocate(40);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(xms::freeKilobytes(), 0);
    xms::release(a);
    EXPECT_EQ(xms::freeKilobytes(), 60);
    xms::release(a);  // a second release of the same handle changes nothing
    EXPECT_EQ(xms::freeKilobytes(), 60);
}

TEST_F(LargeMemory, NoExtendedMemoryWhenTurnedOff) {
    configure(0, 0);
    EXPECT_FALSE(xms::present());
    EXPECT_EQ(xms::freeKilobytes(), 0);
    EXPECT_EQ(xms::allocate(1), 0);
}

TEST_F(LargeMemory, UnconfiguredPoolFollowsTheBudget) {
    setMemoryBudget(4 * 1024 * 1024);
    EXPECT_TRUE(xms::present());
    std::int64_t before = xms::freeKilobytes();
    // Bounds instead of exact sizes, since how much of the budget the pool offers is not laid down
    // here.
    EXPECT_LE(before, 4 * 1024);
    EXPECT_GT(before, 1024);
    ASSERT_NE(xms::allocate(1024), 0);
    EXPECT_LE(xms::freeKilobytes(), before - 1024);
    EXPECT_EQ(xms::allocate(before), 0);
}

TEST_F(LargeMemory, MovesStayInsideTheBlockAndAreEven) {
    configure(8, 0);
    int h = xms::allocate(2);
    ASSERT_NE(h, 0);
    std::vector<std::uint8_t> data(2048);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(xms::store(h, 0, data.data(), 2048));

    // A move must be even in length and end within the 2048 bytes: 2046 + 2 fits, 2046 + 4 does
    // not. An offset may equal the size when the count is 0, but 2050 is refused even though
    // nothing would move.
    struct Case {
        const char* what;
        std::int64_t offset, count;
        bool moves;
    } cases[] = {
        {"whole block", 0, 2048, true},
        {"last two bytes", 2046, 2, true},
        {"odd length", 0, 3, false},
        {"past the end", 2046, 4, false},
        {"negative offset", -2, 2, false},
        {"offset beyond the block", 2050, 0, false},
        {"nothing at the end", 2048, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 0xEE marks the target, so a refused fetch that wrote there anyway would show in the
        // first byte.
        std::vector<std::uint8_t> out(8, 0xEE);
        std::vector<std::uint8_t> big(2048, 0xEE);
        std::uint8_t* to = c.count > 8 ? big.data() : out.data();
        EXPECT_EQ(xms::fetch(h, c.offset, to, c.count), c.moves);
        if (!c.moves) {
            EXPECT_EQ(to[0], 0xEE);
            EXPECT_FALSE(xms::store(h, c.offset, data.data(), c.count));
        } else if (c.count > 0) {
            EXPECT_EQ(0, std::memcmp(to, data.data() + c.offset, static_cast<std::size_t>(c.count)));
        }
    }
    // The refused stores left the block as it was.
    std::vector<std::uint8_t> back(2048);
    ASSERT_TRUE(xms::fetch(h, 0, back.data(), 2048));
    EXPECT_EQ(back, data);
    EXPECT_FALSE(xms::fetch(h + 1, 0, back.data(), 2));
}

// A file is read straight into a block through bytesToFill; what lands
// there reads back as after a move, and the range must lie inside the block.
TEST_F(LargeMemory, FillingABlockInPlaceStaysInsideIt) {
    configure(8, 0);
    int h = xms::allocate(2);
    ASSERT_NE(h, 0);
    std::uint8_t* whole = xms::bytesToFill(h, 0, 2048);
    ASSERT_NE(whole, nullptr);
    for (int i = 0; i < 2048; ++i) whole[i] = static_cast<std::uint8_t>(i * 5);
    // Filling in place takes an odd length, which the moves refuse. So the check below fetches
    // four bytes from 1000, the first of which must still hold the pattern, 5000 mod 256 = 136.
    std::uint8_t* odd = xms::bytesToFill(h, 1001, 3);
    ASSERT_EQ(odd, whole + 1001);
    std::memcpy(odd, "abc", 3);
    std::uint8_t back[4];
    ASSERT_TRUE(xms::fetch(h, 1000, back, 4));
    EXPECT_EQ(back[0], static_cast<std::uint8_t>(1000 * 5));
    EXPECT_EQ(0, std::memcmp(back + 1, "abc", 3));

    struct Case {
        const char* what;
        int handle;
        std::int64_t offset, count;
        bool inside;
    } cases[] = {
        {"the last byte", h, 2047, 1, true},
        {"nothing at the end", h, 2048, 0, true},
        {"past the end", h, 2047, 2, false},
        {"negative offset", h, -1, 1, false},
        {"negative count", h, 0, -1, false},
        {"no such block", h + 1, 0, 1, false},
        {"no block at all", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xms::bytesToFill(c.handle, c.offset, c.count) != nullptr, c.inside);
    }
    xms::release(h);
    EXPECT_EQ(xms::bytesToFill(h, 0, 1), nullptr);
}

// A database's records and its statuses are released together and asked
// for again at their sizes when it is loaded again: both blocks come back
// as they were (their memory is not handed to the kernel to clear), and a
// much smaller request does not take a large one.
TEST_F(LargeMemory, BlocksReleasedTogetherServeTheNextLoad) {
    configure(-1, 0);
    const std::int64_t recordsKb = 6000, statusesKb = 981;
    int records = xms::allocate(recordsKb);
    int statuses = xms::allocate(statusesKb);
    ASSERT_NE(records, 0);
    ASSERT_NE(statuses, 0);
    // A count of 0 asks for the block's start address without claiming any bytes, enough to
    // recognise the memory again.
    std::uint8_t* recordBytes = xms::bytesToFill(records, 0, 0);
    std::uint8_t* statusBytes = xms::bytesToFill(statuses, 0, 0);
    xms::release(records);
    xms::release(statuses);

    int small = xms::allocate(100);
    ASSERT_NE(small, 0);
    EXPECT_NE(xms::bytesToFill(small, 0, 0), recordBytes);
    EXPECT_NE(xms::bytesToFill(small, 0, 0), statusBytes);
    // The two are asked for in the opposite order from the first load, so getting the same memory
    // back must not depend on that order.
    statuses = xms::allocate(statusesKb);
    records = xms::allocate(recordsKb);
    EXPECT_EQ(xms::bytesToFill(statuses, 0, 0), statusBytes);
    EXPECT_EQ(xms::bytesToFill(records, 0, 0), recordBytes);
    // Each block is only as large as asked for, whatever it was before.
    EXPECT_EQ(xms::bytesToFill(statuses, 0, statusesKb * 1024 + 1), nullptr);
}

TEST_F(LargeMemory, AtMostTwentyFourHandlesOfEachKind) {
    // 1000 KB of each kind, which is 62 whole pages in the expanded pool, is more than 24 small
    // requests use, so the refusals come from the handle limit and not from lack of memory.
    configure(1000, 1000);
    std::vector<int> blocks, allocations;
    for (int i = 0; i < 24; ++i) {
        blocks.push_back(xms::allocate(1));
        allocations.push_back(ems::allocate(1));
        ASSERT_NE(blocks.back(), 0);
        ASSERT_NE(allocations.back(), 0);
    }
    EXPECT_EQ(xms::allocate(1), 0);
    EXPECT_EQ(ems::allocate(1), 0);
    xms::release(blocks[5]);
    ems::release(allocations[7]);
    EXPECT_NE(xms::allocate(1), 0);
    EXPECT_NE(ems::allocate(1), 0);
}

TEST_F(LargeMemory, ExpandedMemoryOnlyWhenConfigured) {
    EXPECT_FALSE(ems::present());
    EXPECT_EQ(ems::freePages(), 0);
    EXPECT_EQ(ems::allocate(1), 0);
    configure(-1, 40);  // whole pages only: two
    EXPECT_TRUE(ems::present());
    EXPECT_EQ(ems::freePages(), 2);
    EXPECT_EQ(ems::allocate(3), 0);
}

TEST_F(LargeMemory, PagesKeepTheirBytesAcrossMappings) {
    // 64 KB are four pages of 16 KB; three are taken below and one stays free.
    configure(0, 64);
    int h = ems::allocate(3);
    ASSERT_NE(h, 0);
    EXPECT_EQ(ems::freePages(), 1);
    for (int page = 0; page < 3; ++page) {
        std::uint8_t* frame = ems::mapPage(h, page);
        ASSERT_NE(frame, nullptr);
        std::memset(frame, 'a' + page, ExpandedPageSize);
    }
    // Read back in reverse order, so other pages have been mapped since pages 1 and 0 were filled;
    // both ends of each page must still hold its letter.
    for (int page = 2; page >= 0; --page) {
        const std::uint8_t* frame = ems::mapPage(h, page);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame[0], 'a' + page);
        EXPECT_EQ(frame[ExpandedPageSize - 1], 'a' + page);
    }
    EXPECT_EQ(ems::mapPage(h, 3), nullptr);
    EXPECT_EQ(ems::mapPage(h, -1), nullptr);
    EXPECT_EQ(ems::mapPage(h + 1, 0), nullptr);
    ems::release(h);
    EXPECT_EQ(ems::mapPage(h, 0), nullptr);
    EXPECT_EQ(ems::freePages(), 4);
}

TEST_F(LargeMemory, ResetFreesEverythingAndForgetsTheSettings) {
    configure(100, 64);
    int x = xms::allocate(50);
    int e = ems::allocate(2);
    ASSERT_NE(x, 0);
    ASSERT_NE(e, 0);
    resetLargeMemory();
    EXPECT_EQ(largeMemoryConfig().extendedKilobytes, -1);
    EXPECT_EQ(largeMemoryConfig().expandedKilobytes, 0);
    EXPECT_EQ(ems::mapPage(e, 0), nullptr);
    std::uint8_t two[2];
    EXPECT_FALSE(xms::fetch(x, 0, two, 2));
    configure(100, 64);
    // Full pools again show that the reset gave the old blocks back and did not just forget their
    // handles.
    EXPECT_EQ(xms::freeKilobytes(), 100);
    EXPECT_EQ(ems::freePages(), 4);
}

}  // namespace
}  // namespace qx::platform
