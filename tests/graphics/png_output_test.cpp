/*
 * Writes a drawing as a PNG, decodes it with libpng and compares each pixel with the surface it
 * came from. The drawing changes a palette entry, so the image has to carry the current colours
 * and not the default ones. A second test makes writes fail and checks that an existing image and
 * the directory are left as they were.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/png_output.h"
#include "platform/files.h"

namespace qx::graphics {
namespace {

namespace fs = std::filesystem;

// The flag ok stays false until the pixels have been read; rgb holds packed rows, top first, three
// bytes to a pixel.
struct Decoded {
    bool ok = false;
    bool paletted = false;
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
};

Decoded decode(const std::string& bytes) {
    Decoded d;
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified reader needs a zeroed structure with its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return d;
    // Has to be read before the next line replaces the file's own format with the one wanted for
    // output.
    d.paletted = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    // The size depends on the format just set: 640 * 480 * 3 = 921,600 bytes for a full screen.
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
    return d;
}

class PngOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qx_png_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Mixes a remapped palette entry, a pattern, curves, text and the very last pixel of the screen,
// so a lost row or column shows.
Graphics drawing() {
    Graphics g;
    g.setPalette(1, 15);
    g.setFillStyle(HatchFill, 1);
    g.bar(20, 20, 200, 120);
    g.setColour(14);
    g.circle(400, 300, 90);
    g.setFillStyle(SolidFill, 12);
    g.pieSlice(400, 300, 30, 160, 80);
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    g.outTextXY(20, 400, "Tourism 2026");
    g.putPixel(639, 479, 6);
    return g;
}

TEST_F(PngOutput, ReadsBackAsTheSurfaceColours) {
    const Graphics g = drawing();
    const std::string path = (dir_ / "graph.png").string();
    ASSERT_TRUE(writePng(g.surface(), path));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile(path, bytes));
    const Decoded d = decode(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(d.paletted);
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 480);
    int mismatches = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The surface stores colour indexes; the expected bytes are the index looked up in the
            // current palette.
            const Rgb want = g.surface().rgb(g.surface().get(x, y));
            const png_byte* got = &d.rgb[(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3];
            if (got[0] != want.r || got[1] != want.g || got[2] != want.b) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    // Entry 1 was given six-bit colour 15, so the hatch reads back light blue.
    const png_byte* hatch = &d.rgb[(20 * 640 + 20) * 3];
    // Row 20 of the screen is row 20 mod 8 = 4 of the hatch tile, which is solid, so (20, 20) has
    // entry 1: AA, AA, FF.
    EXPECT_EQ(hatch[0], 0xAA);
    EXPECT_EQ(hatch[2], 0xFF);
}

TEST_F(PngOutput, AFailedWriteLeavesTheOldFileAndNoScratch) {
    const std::string path = (dir_ / "kept.png").string();
    ASSERT_TRUE(writePng(Graphics().surface(), path));
    std::string before;
    ASSERT_TRUE(platform::readWholeFile(path, before));
    // A directory of that name cannot be replaced by the image.
    const std::string blocked = (dir_ / "sub").string();
    fs::create_directories(blocked);
    EXPECT_FALSE(writePng(drawing().surface(), blocked));
    EXPECT_NE(platform::lastIoResult(), 0);
    // Here the parent directory does not exist, a different failure from a target that is itself a
    // directory.
    EXPECT_FALSE(writePng(drawing().surface(), (dir_ / "missing" / "x.png").string()));
    std::string after;
    ASSERT_TRUE(platform::readWholeFile(path, after));
    EXPECT_EQ(after, before);
    int files = 0;
    // Counts what is in the directory, so a scratch file left by either failed write would raise
    // the total.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 2);  // kept.png and sub
    // Writing again replaces the image whole.
    ASSERT_TRUE(writePng(drawing().surface(), path));
    ASSERT_TRUE(platform::readWholeFile(path, after));
    // Comparing with a fresh encoding shows that nothing of the earlier, different image remains.
    EXPECT_EQ(after, encodePng(drawing().surface()));
}

}  // namespace
}  // namespace qx::graphics
