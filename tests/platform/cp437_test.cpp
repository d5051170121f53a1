#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::platform {
namespace {

// The table-driven conversion gives every byte the character it shows as,
// overwrites what the string held and says how long it will be.
TEST(Cp437Text, EveryByteConvertsAsItShows) {
    std::string all, expected;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
        appendUtf8(expected, textCharacter(static_cast<std::uint8_t>(c)));
    }
    std::string out = "left over from the value before, longer than the next one";
    cp437TextToUtf8(all, out);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(cp437TextUtf8Size(all), expected.size());
    EXPECT_EQ(cp437TextToUtf8(all), expected);
    cp437TextToUtf8("\x82t", out);
    EXPECT_EQ(out, "\xC3\xA9t");
    cp437TextToUtf8("", out);
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace qx::platform
