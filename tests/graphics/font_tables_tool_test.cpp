// The build's font converter: good records become tables, a bad font file
// stops the build with the file and line named and no table written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means the shell did not exit normally; otherwise it is the command's exit code.
struct ToolRun {
    int status = -1;
    std::string err;
};

// Gives each test an empty directory named after the process id, so parallel runs do not share
// files, and removes it afterwards.
class FontTablesTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qx_font_tables_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    ToolRun runTool(const std::string& args) const {
        // Running from inside the directory lets the arguments use bare file names, and puts
        // err.txt there too.
        const std::string cmd = "cd '" + dir_.string() + "' && '" QX_FONT_TABLES_TOOL "' " + args + " 2>err.txt";
        const int raw = std::system(cmd.c_str());
        ToolRun r;
        // std::system returns a wait status here, not an exit code, so it has to be unpacked
        // first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        qx::platform::readWholeFile(path("err.txt"), r.err);
        return r;
    }
    fs::path dir_;
};

// 95 glyphs from space to "~": a space, then strokes for every other one,
// the last record run on over a second line.
std::string smallFont() {
    // The count in a record includes the pair of side bearings, so 1 means no strokes. Coordinates
    // are letters measured from R: J is -8 and Z is 8.
    std::string text = "  699  1JZ\n";
    // Codes 33 to 125 make 93 glyphs of two points each: RF is (0, -12) and RT is (0, 2).
    for (int c = 33; c < 126; ++c) text += "  714  3MWRFRT\n";
    text += "  714  4MWRF\nRTST\n";
    return text;
}

TEST_F(FontTablesTool, WritesATableForEachFont) {
    write("one.jhf", smallFont());
    const ToolRun r = runTool("-o fonts.cpp tiny=one.jhf");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string table;
    ASSERT_TRUE(qx::platform::readWholeFile(path("fonts.cpp"), table));
    EXPECT_NE(table.find("const StrokedFont tiny{tinyGlyphs, 95, 32, tinyPoints};"), std::string::npos);
    EXPECT_NE(table.find("{-8, 8, 0, 0},"), std::string::npos);  // the space: bearings, no strokes
    // The 93 glyphs before it hold 93 * 2 = 186 points, so this one starts at index 186 with its
    // three points.
    EXPECT_NE(table.find("{-5, 5, 186, 3},"), std::string::npos);  // the run-on record, whole
    EXPECT_NE(table.find(" {0, -12}, {0, 2}, {1, 2},"), std::string::npos);
}

TEST_F(FontTablesTool, ABadFontFileNamesItsLineAndWritesNothing) {
    struct Case {
        std::string text;
        std::string message;
    };
    // In turn: a count that is not a number, a count of 9 with only three pairs present, and a
    // sound record in a font with too few glyphs.
    const Case cases[] = {
        {"  699  1JZ\n  714 xxMWRFRT\n", "bad.jhf: line 2: not a glyph record"},
        {"  699  9JZRFRT\n", "bad.jhf: line 1: glyph record cut short"},
        {"  699  1JZ\n", "bad.jhf: 1 glyphs, expected 95 or more"},
    };
    for (const Case& c : cases) {
        write("bad.jhf", c.text);
        const ToolRun r = runTool("-o fonts.cpp tiny=bad.jhf");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("fonts.cpp")));
        // The scratch file must go as well as the table, so a failed run leaves nothing behind.
        EXPECT_FALSE(fs::exists(path("fonts.cpp.part")));
    }
    // A file that cannot be read has no line to name, so only its name is expected.
    const ToolRun missing = runTool("-o fonts.cpp tiny=absent.jhf");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("cannot read absent.jhf"), std::string::npos);
}

}  // namespace
