#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "slides/screen_codec.h"

namespace qx::slides {
namespace {

using Bytes = std::vector<std::uint8_t>;

ScreenImage blankScreen(std::uint8_t attr) {
    ScreenImage s{};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        s[i] = ' ';
        s[i + 1] = attr;
    }
    return s;
}

TEST(ScreenCodec, ABlankScreenIsEightTriplesAPlane) {
    const Bytes coded = encodeScreen(blankScreen(0x1f));
    ASSERT_EQ(coded.size(), 48u);
    for (int plane = 0; plane < 2; ++plane) {
        const std::uint8_t value = plane == 0 ? ' ' : 0x1f;
        for (int run = 0; run < 8; ++run) {
            const std::size_t at = static_cast<std::size_t>(plane * 24 + run * 3);
            EXPECT_EQ(coded[at], 0);
            EXPECT_EQ(coded[at + 1], run < 7 ? 251 : 243);
            EXPECT_EQ(coded[at + 2], value);
        }
    }
}

TEST(ScreenCodec, RunsOfThreeStayAndFourBecomeATriple) {
    struct Case {
        int run;
        Bytes lead;  // how the run of 'A' at the screen's start is written
    };
    const std::vector<Case> cases{
        {1, {'A'}}, {2, {'A', 'A'}}, {3, {'A', 'A', 'A'}}, {4, {0, 4, 'A'}}, {251, {0, 251, 'A'}},
        {252, {0, 251, 'A', 'A'}},
    };
    for (const Case& c : cases) {
        ScreenImage s = blankScreen(7);
        for (int i = 0; i < c.run; ++i) s[static_cast<std::size_t>(2 * i)] = 'A';
        const Bytes coded = encodeScreen(s);
        ASSERT_GE(coded.size(), c.lead.size());
        EXPECT_EQ(Bytes(coded.begin(), coded.begin() + static_cast<std::ptrdiff_t>(c.lead.size())), c.lead)
            << "run of " << c.run;
        ScreenImage back{};
        EXPECT_TRUE(decodeScreen(coded.data(), coded.size(), back));
        EXPECT_EQ(back, s) << "run of " << c.run;
    }
}

TEST(ScreenCodec, ZeroBytesComeBackAsOne) {
    ScreenImage s = blankScreen(7);
    s[0] = 0;                              // the first byte of the character plane
    s[1] = 0;                              // the first byte of the attribute plane
    s[2 * 100 + 1] = 0;                    // a cell of attribute 0
    for (int i = 300; i < 310; ++i) s[static_cast<std::size_t>(2 * i)] = 0;  // a run of NULs
    const Bytes coded = encodeScreen(s);
    ScreenImage back{};
    ASSERT_TRUE(decodeScreen(coded.data(), coded.size(), back));
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 1);
    EXPECT_EQ(back[201], 1);
    EXPECT_EQ(back[600], 1);
    EXPECT_EQ(back[618], 1);
    ScreenImage expected = s;
    for (auto& b : expected) b = b == 0 ? 1 : b;
    EXPECT_EQ(back, expected);
}

TEST(ScreenCodec, ARandomScreenComesBackWhole) {
    std::mt19937 rng(7);
    ScreenImage s{};
    for (auto& b : s) b = static_cast<std::uint8_t>(1 + rng() % (rng() % 2 ? 3 : 255));
    const Bytes coded = encodeScreen(s);
    ScreenImage back{};
    ASSERT_TRUE(decodeScreen(coded.data(), coded.size(), back));
    EXPECT_EQ(back, s);
}

TEST(ScreenCodec, DamagedDataStaysInsideTheScreen) {
    // A guard on either side of the image catches any write past it.
    struct Guarded {
        std::uint8_t before[16];
        ScreenImage image;
        std::uint8_t after[16];
    };
    const std::vector<Bytes> damaged{
        {},                          // nothing
        {0},                         // a run cut off before its count
        {0, 200},                    // and before its value
        {0, 0, 'x'},                 // a run of nothing
        Bytes(30, 0),                // triples of zero length
        Bytes(3 * 40, 0xff),         // too few bytes
    };
    for (const Bytes& d : damaged) {
        Guarded g{};
        EXPECT_FALSE(decodeScreen(d.data(), d.size(), g.image));
        for (auto b : g.before) EXPECT_EQ(b, 0);
        for (auto b : g.after) EXPECT_EQ(b, 0);
    }
    // Runs that together reach far past 4000 bytes: the screen is filled and
    // the rest is ignored.
    Bytes tooLong;
    for (int i = 0; i < 40; ++i) tooLong.insert(tooLong.end(), {0, 255, 'z'});
    Guarded g{};
    EXPECT_FALSE(decodeScreen(tooLong.data(), tooLong.size(), g.image));
    for (auto b : g.image) EXPECT_EQ(b, 'z');
    for (auto b : g.after) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace qx::slides
