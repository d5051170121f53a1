/*
 * Checks how settings text is parsed, written out and rewritten. Parsing changes an AppSettings in
 * place: role lines set colours, WorldDate turns USA dates off, and other key lines go into the
 * extras map. Whatever the text does not mention keeps its earlier value, so tests fill the object
 * first and then look for changes. Writing puts the colour lines first, followed by the lines of
 * the old text that are not colours.
 */
#include "ui/settings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace qx::ui {
namespace {

// The value of each role before a file is read: distinct, so a test sees
// which role a line changed.
ColorScheme startColors() {
    ColorScheme c;
    // Values begin at 1, so a role wrongly set to zero shows up too.
    for (int r = 0; r < RoleCount; ++r) c.attr[r] = static_cast<std::uint8_t>(r + 1);
    return c;
}

TEST(Settings, ParsesLines) {
    struct Case {
        const char* text;
        Role role;        // the role the case looks at
        int value;        // its value afterwards
        bool usaDates;
        bool understood;  // every line understood
    };
    // Numbers are reduced to one byte: 300 becomes 300 - 256 = 44 and -1 becomes 255. A colour
    // line without a usable number leaves the role alone and makes the result false, though later
    // lines are still read. Words after a complete number are ignored.
    const Case cases[] = {
        {"", Role::Screen, 1, true, true},
        {"WORLDDATE", Role::Screen, 1, false, true},
        {"worlddate\r\n", Role::Screen, 1, false, true},
        {"  WorldDate  ", Role::Screen, 1, false, true},
        {"Screen = 63", Role::Screen, 63, true, true},
        {"SCREEN=63", Role::Screen, 63, true, true},
        {"screen 63", Role::Screen, 63, true, true},
        {"Screen,63", Role::Screen, 63, true, true},
        {"\tScreen\t=\t63", Role::Screen, 63, true, true},
        {"Screen = 300", Role::Screen, 44, true, true},
        {"Screen = -1", Role::Screen, 255, true, true},
        {"Screen = +5", Role::Screen, 5, true, true},
        {"Border", Role::Border, 2, true, false},
        {"Border =", Role::Border, 2, true, false},
        {"Border = blue", Role::Border, 2, true, false},
        {"Border = 12x", Role::Border, 2, true, false},
        {"Border = 12 blue", Role::Border, 12, true, true},
        {"Notchosen = 7\nError = 9", Role::Error, 9, true, true},
        {"F1 = 31\r\nF1 = 32\r\n", Role::F1, 32, true, true},  // later lines win
        {"Error = 80\x1aScreen = 0", Role::Error, 80, true, true},  // nothing after a DOS end-of-file mark
        {"Not chosen = 9", Role::Notchosen, 7, true, true},   // an extra, not the role
        {"Colours please", Role::Screen, 1, true, false},
        {"; Screen = 9", Role::Screen, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AppSettings s;
        s.colors = startColors();
        EXPECT_EQ(parseSettings(c.text, s), c.understood);
        EXPECT_EQ(s.colors[c.role], c.value);
        EXPECT_EQ(s.usaDates, c.usaDates);
        for (int r = 0; r < RoleCount; ++r) {
            // The other roles must still have their starting values. That is why the case that
            // also sets Notchosen gives it 7, the value it already had.
            if (static_cast<Role>(r) == c.role) continue;
            EXPECT_EQ(s.colors.attr[r], r + 1) << roleName(static_cast<Role>(r));
        }
    }
}

TEST(Settings, KeepsOtherKeysAsExtras) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> extras;
    };
    // Keys are stored in upper case without blanks or underscores, so "Memory_Budget" and "memory
    // budget" are one key and the later value wins. The value is split off at the first '=', so
    // later ones stay in it. Colour lines do not become extras, even when their value is bad.
    const Case cases[] = {
        {"LPT1 = |lp -d Office", {{"LPT1", "|lp -d Office"}}},
        {"Memory_Budget = 640K\nmemory budget=64K", {{"MEMORYBUDGET", "64K"}}},
        {"Drive D = /mnt/Data=Old ", {{"DRIVED", "/mnt/Data=Old"}}},
        {"COM1 =", {{"COM1", ""}}},
        {"Screen = 5\nWorldDate\nBorder = blue\n= 5\n# LPT2 = x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AppSettings s;
        // The result is ignored because some cases contain lines that are not understood.
        parseSettings(c.text, s);
        EXPECT_EQ(s.extras, c.extras);
    }
}

TEST(Settings, WrittenFileReadsBack) {
    // The last scheme has 0, 127, 128 and 255, the values where a signed or shortened number would
    // fail to read back.
    const ColorScheme schemes[] = {colourDefaults(), monochromeDefaults(), startColors(),
                                   ColorScheme{{0, 255, 128, 127, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const ColorScheme& written : schemes) {
        AppSettings s;
        // With the colours zeroed first, any nonzero value found below has to come from the
        // written text.
        s.colors = ColorScheme{};
        EXPECT_TRUE(parseSettings(settingsFileText(written), s));
        EXPECT_EQ(s.colors.attr, written.attr);
        EXPECT_TRUE(s.usaDates);
        EXPECT_TRUE(s.extras.empty());
    }
    EXPECT_EQ(settingsFileText(colourDefaults()),
              "Screen = 63\nBorder = 120\nMenu = 127\nChoice = 15\nHighlight = 126\nChosen = 110\n"
              "Notchosen = 127\nCursor = 15\nF1 = 31\nInput = 120\nNotes = 120\nStatus = 15\nError = 7\n");
}

TEST(Settings, RewriteKeepsTheOtherLines) {
    // The old Screen and border lines must go, whatever their spelling: they would follow the new
    // colour lines, and since later lines win, they would undo them.
    const std::string old = "WorldDate\r\nScreen = 1\r\nLPT1 = /tmp/out.prn\r\n; note\r\nborder=3\r\n";
    std::string text = settingsFileText(colourDefaults(), old);
    EXPECT_EQ(text, settingsFileText(colourDefaults()) + "WorldDate\nLPT1 = /tmp/out.prn\n; note\n");
    AppSettings s;
    parseSettings(text, s);
    EXPECT_EQ(s.colors.attr, colourDefaults().attr);
    EXPECT_FALSE(s.usaDates);
    EXPECT_EQ(s.extras.at("LPT1"), "/tmp/out.prn");

    // What follows a Ctrl-Z inside the file is not read, but a rewrite keeps
    // it as it was; a Ctrl-Z ending the file is only the end.
    const std::string tail = "\x1a" "LPT2 = /tmp/two.prn\r\nnotes after the mark\r\n";
    // Lines before the mark get plain newlines, while the tail keeps its carriage returns byte for
    // byte.
    EXPECT_EQ(settingsFileText(colourDefaults(), "WorldDate\r\n" + tail),
              settingsFileText(colourDefaults()) + "WorldDate\n" + tail);
    EXPECT_EQ(settingsFileText(colourDefaults(), "WorldDate\r\n\x1a"), settingsFileText(colourDefaults()) + "WorldDate\n");
}

TEST(Settings, LoadsFromAFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "qx_settings_test";
    fs::create_directories(dir);
    struct Case {
        const char* name;
        const char* content;  // nullptr: no such file
        int screen;
        bool usaDates;
    };
    const Case cases[] = {
        {"quorix.ini", "Screen = 27\nWorldDate\n", 27, false},
        {"missing.ini", nullptr, 1, true},
        {"empty.ini", "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / c.name;
        // Binary mode keeps the newlines as given. The temporary stream is closed at the end of
        // this statement, so the text is on disk before loadSettings opens the file.
        if (c.content) std::ofstream(file, std::ios::binary) << c.content;
        AppSettings s;
        s.colors = startColors();
        // A missing file behaves like an empty one: the settings stay as they were.
        loadSettings(file.string(), s);
        EXPECT_EQ(s.colors[Role::Screen], c.screen);
        EXPECT_EQ(s.usaDates, c.usaDates);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qx::ui
