// The picture encodings on tiny surfaces, byte for byte, and the fitting
// and resampling behind them.
#include <gtest/gtest.h>

#include <string>

#include "graphics/png_output.h"
#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {
namespace {

// Red, green / blue, white: the default palette's 4, 2 / 1, 15.
Surface fourColours() {
    Surface s(2, 2);
    s.put(0, 0, 4);
    s.put(1, 0, 2);
    s.put(0, 1, 1);
    s.put(1, 1, 15);
    return s;
}

// Colours are decimal R;G;B, as the 38;2 and 48;2 sequences take them; kHalf is U+2580, the upper
// half block, in UTF-8.
const std::string kRed = "170;0;0", kGreen = "0;170;0", kBlue = "0;0;170", kWhite = "255;255;255";
const std::string kHalf = "\xE2\x96\x80";
std::string fg(const std::string& c) { return "\x1b[38;2;" + c + "m"; }
std::string bg(const std::string& c) { return "\x1b[48;2;" + c + "m"; }

// The limiting side is filled and the other cut down, not rounded: 50 * 640 / 480 = 66.67 gives
// 66.
TEST(FitInside, KeepsTheAspectWithinTheLimits) {
    struct Case {
        int w, h, maxW, maxH;
        PictureSize want;
    } cases[] = {
        {640, 480, 80, 50, {66, 50}},    // 80x25 cells of half-blocks: the height limits
        {640, 480, 80, 48, {64, 48}},
        {640, 480, 40, 100, {40, 30}},   // a tall narrow window: the width limits
        {640, 480, 1280, 960, {1280, 960}},
        {2, 2, 10, 6, {6, 6}},
        {640, 480, 1, 1, {1, 1}},
        {640, 480, 0, 5, {1, 1}},        // no room at all: one pixel, never none
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitInside(c.w, c.h, c.maxW, c.maxH), c.want) << c.w << "x" << c.h << " in " << c.maxW << "x" << c.maxH;
}

TEST(Resample, AveragesWhatEachPixelCoversAndRepeatsWhenEnlarging) {
    Surface s(2, 1);
    s.put(0, 0, 4);  // red
    s.put(1, 0, 1);  // blue
    // The one pixel covers both halves, so 170 averages with 0 to 85 in red and in blue.
    EXPECT_EQ(resample(s, 1, 1), (std::vector<Rgb>{{85, 0, 85}}));
    EXPECT_EQ(resample(s, 4, 1), (std::vector<Rgb>{{170, 0, 0}, {170, 0, 0}, {0, 0, 170}, {0, 0, 170}}));
    // A one-pixel line on a black 4x4 still shows when halved.
    Surface line(4, 4);
    for (int x = 0; x < 4; ++x) line.put(x, 1, 15);
    // Each upper pixel covers rows 0 and 1, half black and half white, and 127.5 comes out as 128.
    EXPECT_EQ(resample(line, 2, 2), (std::vector<Rgb>{{128, 128, 128}, {128, 128, 128}, {0, 0, 0}, {0, 0, 0}}));
}

TEST(HalfBlocks, UpperPixelIsTheForegroundLowerTheBackground) {
    EXPECT_EQ(encodeHalfBlocks(fourColours(), 2, 1),
              "\x1b[1;1H" + fg(kRed) + bg(kBlue) + kHalf + fg(kGreen) + bg(kWhite) + kHalf + "\x1b[0m");
}

TEST(HalfBlocks, ScaledUpAndCentredColoursSentOnlyWhereTheyChange) {
    // 2x2 in 10x3 cells: 6x6 pixels, three rows of six cells from column 3.
    const std::string out = encodeHalfBlocks(fourColours(), 10, 3);
    // Each source row fills three pixel rows, so cell row 1 lies wholly in the upper one, cell row
    // 2 straddles both and cell row 3 lies in the lower. Each row ends with a reset, so the next
    // must send both colours again.
    const std::string top = fg(kRed) + bg(kRed) + kHalf + kHalf + kHalf + fg(kGreen) + bg(kGreen) + kHalf + kHalf + kHalf;
    const std::string middle = fg(kRed) + bg(kBlue) + kHalf + kHalf + kHalf + fg(kGreen) + bg(kWhite) + kHalf + kHalf + kHalf;
    const std::string bottom = fg(kBlue) + bg(kBlue) + kHalf + kHalf + kHalf + fg(kWhite) + bg(kWhite) + kHalf + kHalf + kHalf;
    EXPECT_EQ(out, "\x1b[1;3H" + top + "\x1b[0m\x1b[2;3H" + middle + "\x1b[0m\x1b[3;3H" + bottom + "\x1b[0m");
}

TEST(HalfBlocks, AnOddLastPixelRowShowsOverTheTerminalBackground) {
    Surface s(2, 1);
    s.put(0, 0, 4);
    s.put(1, 0, 15);
    // The missing lower pixel is sent as 49, the default background, once for both cells.
    EXPECT_EQ(encodeHalfBlocks(s, 2, 1), "\x1b[1;1H" + fg(kRed) + "\x1b[49m" + kHalf + fg(kWhite) + kHalf + "\x1b[0m");
    EXPECT_EQ(encodeHalfBlocks(s, 0, 5), "");
}

// Channels are percentages: 170 of 255 is 67. The register numbers equal red * 16 + green * 4 +
// blue with each channel divided by 85, so red is 2 * 16 = 32. A data character is 63 plus one bit
// per row, top row lowest: ? is empty, @ the first row, A the second. Empty columns after a
// colour's last pixel are not sent.
TEST(Sixel, RegistersTheColoursUsedAndPaintsEachOnce) {
    EXPECT_EQ(encodeSixel(fourColours()),
              "\x1bPq\"1;1;2;2"
              "#2;2;0;0;67#8;2;0;67;0#32;2;67;0;0#63;2;100;100;100"
              "#2A$#8?@$#32@$#63?A-"
              "\x1b\\");
}

TEST(Sixel, RepeatsFromFourOnAndBandsOfSixRows) {
    Surface s(8, 7);
    s.fill(1);
    for (int x = 0; x < 3; ++x) s.put(x, 6, 14);  // yellow, in the second band
    EXPECT_EQ(encodeSixel(s),
              "\x1bPq\"1;1;8;7#2;2;0;0;67#61;2;100;100;33"
              "#2!8~-"
              "#2??" "?!5@$#61@@@-"
              "\x1b\\");
    // Shrunk to 4x3: the raster and one band.
    EXPECT_EQ(encodeSixel(s, {4, 3}).substr(0, 11), "\x1bPq\"1;1;4;3");
}

TEST(Kitty, OnePngInBase64ChunksOfAtMost4096) {
    const Surface tiny = fourColours();
    EXPECT_EQ(encodeKitty(tiny, 3, 2), "\x1b_Ga=T,f=100,q=2,C=1,c=3,r=2,m=0;" + base64(encodePng(tiny)) + "\x1b\\");

    // Noise hardly compresses, so the payload fills at least three chunks: a first, a middle and a
    // last.
    Surface noisy(200, 200);
    unsigned v = 1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) noisy.put(x, y, static_cast<int>((v = v * 1103515245 + 12345) >> 16) & 15);
    const std::string out = encodeKitty(noisy, 80, 25);
    const std::string payload = base64(encodePng(noisy));
    ASSERT_GT(payload.size(), 2 * 4096u);
    std::string joined;
    std::size_t at = 0;
    int chunks = 0;
    while (at < out.size()) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
        const std::size_t semi = out.find(';', at), end = out.find("\x1b\\", at);
        const std::string keys = out.substr(at + 3, semi - at - 3), data = out.substr(semi + 1, end - semi - 1);
        EXPECT_LE(data.size(), 4096u);
        const bool last = end + 2 == out.size();
        // Only the first chunk carries the picture keys; m=1 says that more follows.
        EXPECT_EQ(keys, std::string(chunks == 0 ? "a=T,f=100,q=2,C=1,c=80,r=25," : "") + (last ? "m=0" : "m=1"));
        joined += data;
        at = end + 2;
        ++chunks;
    }
    // The chunks are cuts of one base64 text, not encoded one by one.
    EXPECT_EQ(joined, payload);
}

TEST(Base64, StandardAlphabetWithPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [in, want] : cases) EXPECT_EQ(base64(in), want) << in;
}

}  // namespace
}  // namespace qx::graphics
