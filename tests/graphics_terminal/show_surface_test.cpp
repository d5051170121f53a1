// What the graphics screen sends for each protocol and terminal, and its PNG
// snapshot in a scripted run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "graphics/png_output.h"
#include "graphics_terminal/graphics_mode.h"
#include "graphics_terminal/show_surface.h"
#include "graphics_terminal/terminal_picture.h"
#include "platform/key_script.h"
#include "platform/services.h"

namespace qx::graphics {
namespace {

using platform::PictureProtocol;
using platform::TerminalArea;

TEST(EncodeForTerminal, FitsAndCentresThePictureInEachProtocol) {
    Surface s;  // 640x480
    s.put(10, 10, 14);
    struct Case {
        PictureProtocol protocol;
        TerminalArea area;
        std::string start;
    } cases[] = {
        // 10x20-pixel cells: 66x25 cells hold 640x480 at its aspect.
        {PictureProtocol::Kitty, {80, 25, 800, 500}, "\x1b[1;8H\x1b_Ga=T,f=100,q=2,C=1,c=66,r=25,m="},
        // Not told: 8x16 cells.
        {PictureProtocol::Kitty, {100, 30, 0, 0}, "\x1b[1;11H\x1b_Ga=T,f=100,q=2,C=1,c=80,r=30,m="},
        // Sixel keeps off the last row: 24 rows of 20 pixels hold 480.
        {PictureProtocol::Sixel, {80, 25, 800, 500}, "\x1b[1;9H\x1bPq\"1;1;640;480#"},
        {PictureProtocol::Sixel, {80, 25, 0, 0}, "\x1b[1;9H\x1bPq\"1;1;512;384#"},
        {PictureProtocol::HalfBlocks, {80, 25, 800, 500}, encodeHalfBlocks(s, 80, 25)},
    };
    for (const Case& c : cases) {
        const std::string out = encodeForTerminal(s, c.protocol, c.area);
        EXPECT_EQ(out.substr(0, c.start.size()), c.start) << c.area.cols << "x" << c.area.rows;
    }
}

// A scripted run in graphics mode: the key ends the wait, the snapshot taken
// while the picture was up is the screen's surface as PNG, and leaving
// puts the snapshots back to text.
TEST(GraphicsMode, ScriptedSnapshotIsTheSurfaceAsPng) {
    char dir[] = "/tmp/qx-show-surface-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    platform::resetServices();
    resetGraphicsMode();
    std::vector<platform::ScriptItem> items;
    platform::ScriptError err;
    ASSERT_TRUE(platform::parseKeyScript("<Snap graph> <Enter>", items, err));
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    platform::services().input = std::make_unique<platform::ScriptInput>(
        std::move(items), std::make_unique<platform::SnapshotWriter>(f, false, false, dir));
    enterGraphicsMode();
    Surface& s = screenGraphics().surface();
    s.fill(1);
    s.put(3, 4, 14);
    showGraphicsScreen();
    platform::InputEvent e;
    ASSERT_TRUE(waitOnGraphicsMode(e, -1));
    EXPECT_EQ(e.kind, platform::InputEvent::Kind::Key);
    EXPECT_EQ(e.key.code, 13);
    leaveGraphics();
    EXPECT_FALSE(graphicsModeOn());
    const std::string path = std::string(dir) + "/graph.png";
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), encodePng(s));
    std::remove(path.c_str());
    ::rmdir(dir);
    std::fclose(f);
    resetGraphicsMode();
    platform::resetServices();
}

}  // namespace
}  // namespace qx::graphics
