// The file-name prompts: pick lists of matching files in a real directory,
// the typing prompt and its extension check, the drive menu and the
// directory prompt, and full paths.
#include "ui/file_prompts.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "ui/pick_list.h"
#include "widget_fixture.h"

namespace qx::ui {
namespace {

namespace fs = std::filesystem;
using testing::WidgetTest;

// Gives each test an empty directory of its own as the current directory, and keeps screens while
// a widget is open. A test queues its keys first, with 12 (Ctrl-L) wherever it wants a picture,
// then calls the prompt and reads seen afterwards. The widgets take the keys in queued order, so
// one too few or too many shifts all that follow.
class FilePromptTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        resetFilePrompts();
        platform::clearDriveMap();
        dir = fs::path("/tmp") / ("qxfp_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        oldCwd = fs::current_path();
        fs::current_path(dir);
        base = dir.string() + "/";
        // Each time a widget reads Ctrl-L the screen is kept.
        shellHooks().saveScreenSlide = [this] {
            seen.push_back(screenText());
            cursorAt.emplace_back(screen().cursorCol, screen().cursorRow);
        };
    }
    void TearDown() override {
        platform::clearDriveMap();
        // The directory is left before it is deleted, or the process would stand in one that no
        // longer exists.
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }
    void files(const std::vector<std::string>& names) {
        // The stream is a temporary that closes at the semicolon, so each file is written before
        // the next one starts.
        for (const std::string& n : names) std::ofstream(dir / n) << n;
    }
    static std::string screenText() {
        std::string s;
        for (int r = 1; r <= 25; ++r) s += row(r) + "\n";
        return s;
    }
    static std::string rowIn(const std::string& screen, int r) {
        // A row is 80 characters and a newline, so row r starts at (r - 1) * 81: row 9 at 648.
        return screen.substr(static_cast<std::size_t>(r - 1) * 81, 80);
    }
    // The names of the pick-list cells on a kept screen, in order.
    static std::vector<std::string> cells(const std::string& screen) {
        std::vector<std::string> out;
        for (int k = 0; k < 60; ++k) {
            // The list fills downwards, 12 names to a column, with columns 14 apart. For k = 13
            // this gives offset 19 on row 9, the second name of the second column. Offsets count
            // from 0, rows from 1.
            int col = (k / 12) * 14 + 5, r = (k % 12) + 8;
            std::string cell = rowIn(screen, r).substr(static_cast<std::size_t>(col), 13);
            while (!cell.empty() && cell.back() == ' ') cell.pop_back();
            if (!cell.empty()) out.push_back(cell);
        }
        return out;
    }

    fs::path dir, oldCwd;
    std::string base;
    std::vector<std::string> seen;
    std::vector<std::pair<int, int>> cursorAt;
};

TEST_F(FilePromptTest, DatabaseListsAlsoOfferDbfFilesInAnyCase) {
    // Capitals sort before small letters by byte value, so B.DBF comes ahead of c.dbf.
    files({"A.DAT", "c.dbf", "B.DBF", "notes.txt", ".hidden.dat", "d.Dat"});
    fs::create_directories(dir / "sub.dat");
    key(12);
    key(Ascii::Enter);
    std::string result;
    EXPECT_TRUE(pickFile(result, base + "*.dat", "", "Filename", PickOrType));
    ASSERT_EQ(seen.size(), 1u);
    // Sorted by byte value; directories and hidden files stay out.
    EXPECT_EQ(cells(seen[0]), (std::vector<std::string>{"A.DAT", "B.DBF", "c.dbf", "d.Dat"}));
    EXPECT_EQ(result, "A.DAT");
    EXPECT_FALSE(filePrompts().typedIn);
}

// Byte order puts TOURISM.SUR first, then Zeta.Sur, then alpha.sur. A default that matches
// nothing, or an empty one, therefore leaves the first name current, and Enter takes TOURISM.SUR.
TEST_F(FilePromptTest, DefaultNameIsPreselectedIgnoringCaseAndBlanks) {
    files({"TOURISM.SUR", "alpha.sur", "Zeta.Sur"});
    struct Case {
        const char* defaultName;
        const char* picked;
    } cases[] = {
        {"tourism.sur", "TOURISM.SUR"}, {"zeta.sur", "Zeta.Sur"}, {" alpha .sur", "alpha.sur"},
        {"missing.sur", "TOURISM.SUR"}, {"", "TOURISM.SUR"},
    };
    for (const Case& c : cases) {
        key(Ascii::Enter);
        std::string result;
        EXPECT_TRUE(pickFile(result, base + "*.sur", c.defaultName, "Filename", PickOrType)) << c.defaultName;
        EXPECT_EQ(result, c.picked) << c.defaultName;
    }
}

TEST_F(FilePromptTest, CancelInTheListReturnsFalse) {
    files({"a.sur"});
    key(Ascii::Esc);
    // A cancel must leave the caller's string untouched, hence a known text beforehand.
    std::string result = "kept";
    EXPECT_FALSE(pickFile(result, base + "*.sur", "", "Filename", PickOrType));
    EXPECT_EQ(result, "kept");
}

TEST_F(FilePromptTest, NoMatchOpensTheTypingPromptPrefilled) {
    files({"notes.txt"});
    key(12);
    key(Ascii::Enter);
    std::string result;
    EXPECT_TRUE(pickFile(result, base + "*.sur", "tourism.sur", "Filename", PickOrType));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(rowIn(seen[0], 9).substr(4, 8), "Filename");
    std::string shown = rowIn(seen[0], 10).substr(4, 60) + rowIn(seen[0], 11).substr(4, 60);
    // The offer is the directory with test.SUR behind it; the tourism.sur passed in does not
    // appear.
    EXPECT_EQ(shown.substr(0, base.size() + 8), base + "test.SUR");
    EXPECT_EQ(result, base + "test.SUR");
    EXPECT_TRUE(filePrompts().typedIn);
}

// No file matches, so the prompt opens at once, with the preset text in place of the usual offer.
// Enter returns it as it stands, drive letter and backslash included.
TEST_F(FilePromptTest, PresetTypingNamePrefillsThePrompt) {
    filePrompts().presetTypingName = "C:\\SOURCE.DAT";
    key(Ascii::Enter);
    std::string result;
    EXPECT_TRUE(pickFile(result, base + "*.dat", "", "Filename", PickOrType));
    EXPECT_EQ(result, "C:\\SOURCE.DAT");
}

// The part after the last dot decides, in any case: y.sur.bak ends in bak and is refused. A name
// without a dot passes only under *.*, and *.dat lets dbf through as well. The directory is empty,
// so pickFile goes straight to typing.
TEST_F(FilePromptTest, TypedNamesAreCheckedAgainstTheExtension) {
    struct Case {
        const char* pattern;
        const char* typed;
        bool accepted;
    } cases[] = {
        {"*.dat", "x.dbf", true},      {"*.dat", "X.DAT", true},  {"*.dat", "x.sur", false},
        {"*.sur", "y.SuR", true},      {"*.sur", "y", false},     {"*.sur", "y.sur.bak", false},
        {"*.*", "any.txt", true},      {"*.*", "noext", true},    {"*.sur", "D:\\SURVEYS\\T.SUR", true},
    };
    for (const Case& c : cases) {
        // Emptied so that the count of one below belongs to this case's message box.
        seen.clear();
        key(Ascii::Esc);  // clears the offered name
        text(c.typed);
        key(Ascii::Enter);
        if (!c.accepted) key(12);  // keeps the message box and closes it
        std::string result = "kept";
        bool ok = pickFile(result, base + c.pattern, "", "Filename", PickOne);
        EXPECT_EQ(ok, c.accepted) << c.typed;
        // A refusal must put the flag back to false: X.DAT sets it, and the x.sur that follows has
        // to clear it.
        EXPECT_EQ(filePrompts().typedIn, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(result, c.typed) << c.typed;  // returned as typed
        } else {
            EXPECT_EQ(result, "kept") << c.typed;
            ASSERT_EQ(seen.size(), 1u) << c.typed;
            EXPECT_NE(seen[0].find("Wrong Extension name"), std::string::npos) << c.typed;
        }
    }
}

TEST_F(FilePromptTest, F2InTheListTypesAName) {
    files({"a.dat"});
    // F2 swaps the list for the typing prompt. Esc then clears the offered name, and new.dbf is
    // accepted without existing on disk.
    ext(Scan::F2);
    key(Ascii::Esc);
    text("new.dbf");
    key(Ascii::Enter);
    std::string result;
    EXPECT_TRUE(pickFile(result, base + "*.dat", "", "Filename", PickOrType));
    EXPECT_EQ(result, "new.dbf");
    EXPECT_TRUE(filePrompts().typedIn);
}

// A:, B: and C: are offered even when unmapped, and an empty item marks a gap in the letters. The
// current item counts from 1 with gaps included, so with D and F mapped F: is number 6. When two
// drives contain the directory the deeper one wins: /qx/e/x/ belongs to E: and not to D: at /qx. A
// directory on no mapped drive counts as C:.
TEST_F(FilePromptTest, DriveMenuOffersMappedLettersWithSeparators) {
    struct Case {
        std::vector<std::pair<char, std::string>> map;
        std::string currentDir;
        std::vector<std::string> items;
        int current;
    } cases[] = {
        {{}, "/home/u/", {"A:", "B:", "C:"}, 3},
        {{{'D', "/qx/d"}}, "/home/u/", {"A:", "B:", "C:", "D:"}, 3},
        {{{'D', "/qx/d"}, {'F', "/qx/f"}}, "/qx/f/work/", {"A:", "B:", "C:", "D:", "", "F:"}, 6},
        {{{'D', "/qx"}, {'E', "/qx/e"}}, "/qx/e/x/", {"A:", "B:", "C:", "D:", "E:"}, 5},
        {{{'C', "/qx/c"}}, "/elsewhere/", {"A:", "B:", "C:"}, 3},
        {{{'A', "/qx/floppy"}}, "/qx/floppy/", {"A:", "B:", "C:"}, 1},
    };
    for (const Case& c : cases) {
        platform::clearDriveMap();
        for (const auto& [letter, path] : c.map) platform::mapDrive(letter, path);
        int current = 0;
        EXPECT_EQ(driveItems(c.currentDir, current), c.items) << c.currentDir;
        EXPECT_EQ(current, c.current) << c.currentDir;
    }
}

// A current directory on the drive is kept, and one elsewhere gives way to the drive's root. An
// unmapped drive falls back to the current directory. The letter may be small.
TEST_F(FilePromptTest, DriveStartsAtTheCurrentDirectoryWhenItLiesThere) {
    platform::mapDrive('D', "/qx/d");
    EXPECT_EQ(driveStartDirectory('D', "/qx/d/sub/"), "/qx/d/sub/");
    EXPECT_EQ(driveStartDirectory('d', "/home/u/"), "/qx/d/");
    EXPECT_EQ(driveStartDirectory('C', "/home/u/"), "/home/u/");
}

// Mapping C: to the test directory makes it the current drive, so a bare Enter takes it. Parts
// that exist get their stored spelling, DATA becoming Data, while NEW stays as typed and need not
// exist. The result ends in a slash, and a relative name such as sub goes below the current
// directory.
TEST_F(FilePromptTest, SelectDirectoryTakesTheTypedPath) {
    fs::create_directories(dir / "Data");
    platform::mapDrive('C', base);
    struct Case {
        const char* typed;
        std::string directory;
    } cases[] = {
        {"C:\\DATA\\TOUR.SUR", base + "Data/"},  // a survey name stands for its directory
        {"C:\\DATA", base + "Data/"},
        {"c:/data/", base + "Data/"},
        {"C:\\NEW\\", base + "NEW/"},
        {"sub", base + "sub/"},
        {"tour.sur", base},
    };
    for (const Case& c : cases) {
        seen.clear();
        cursorAt.clear();
        key(12);            // the drive menu
        key(Ascii::Enter);  // the current drive, C:
        key(12);            // the path prompt
        key(Ascii::Esc);
        text(c.typed);
        key(Ascii::Enter);
        std::string directory;
        EXPECT_TRUE(selectDirectory(directory, "Database directory")) << c.typed;
        EXPECT_EQ(directory, c.directory) << c.typed;
        ASSERT_EQ(seen.size(), 2u);
        // Items "A:", "B:", "C:" show their text before the ":"; C: is current.
        EXPECT_EQ(rowIn(seen[0], 5).substr(3, 5), "  C  ") << c.typed;
        EXPECT_EQ(cursorAt[0], std::make_pair(5, 5)) << c.typed;
        EXPECT_EQ(rowIn(seen[1], 3).substr(3, 18), "Database directory");
        EXPECT_EQ(rowIn(seen[1], 4).substr(3, base.size()), base) << "the current directory is offered";
    }
}

// In the path prompt the first Esc clears the offered path. After that a second Esc cancels, and
// Enter on the empty text counts as a cancel too.
TEST_F(FilePromptTest, SelectDirectoryCancels) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // negative: extended
    } cases[] = {
        {"Esc in the drive menu", {Ascii::Esc}},
        {"Esc twice in the path prompt", {Ascii::Enter, Ascii::Esc, Ascii::Esc}},
        {"an emptied path", {Ascii::Enter, Ascii::Esc, Ascii::Enter}},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) key(static_cast<std::uint8_t>(k));
        std::string directory = "kept";
        EXPECT_FALSE(selectDirectory(directory, "Directory")) << c.what;
        EXPECT_EQ(directory, "kept") << c.what;
    }
}

// Blanks around the name are dropped and an existing file is found in any case, so " foo.txt "
// gives Foo.Txt. A name with no match keeps its typed spelling, and an absolute path is not put
// below the current directory.
TEST_F(FilePromptTest, FullPathsAreAbsoluteAndMatchStoredNames) {
    files({"Foo.Txt"});
    platform::mapDrive('E', base);
    struct Case {
        const char* name;
        std::string full;
    } cases[] = {
        {"new.txt", base + "new.txt"},
        {"FOO.TXT", base + "Foo.Txt"},
        {" foo.txt ", base + "Foo.Txt"},
        {"E:\\FOO.TXT", base + "Foo.Txt"},
        {"/abs/x.txt", "/abs/x.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(fullPath(c.name), c.full) << c.name;
}

}  // namespace
}  // namespace qx::ui
