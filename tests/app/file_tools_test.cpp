// The file tools on real files: viewing and printing a text file, renaming,
// the directory list, browsing a survey file and choosing the data directory.
#include "app/file_tools.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "devices/device_fixture.h"
#include "devices/report_viewer.h"
#include "platform/files.h"
#include "ui/file_prompts.h"

namespace qx::app {
namespace {

using devices::testing::DeviceTest;
namespace Scan = ui::Scan;
namespace Ascii = ui::Ascii;

// Rows are counted from 1, and each takes 81 characters of the recorded screen: 80 columns and one
// separator. Row 2 therefore starts at offset 81 and row 25 at offset 1944; a row beyond the end
// makes substr throw.
std::string rowOf(const std::string& screen, int row) { return screen.substr(static_cast<std::size_t>(row - 1) * 81, 80); }

std::string textLines(int n, const std::string& eol) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "text line " + std::to_string(i) + eol;
    return s;
}

class FileToolsTest : public DeviceTest {
protected:
    // These resets clear state that outlives a single test. dataDir is set after resetAppState so
    // that the reset cannot undo it.
    void SetUp() override {
        DeviceTest::SetUp();
        resetAppState();
        ui::resetFilePrompts();
        devices::resetReportViewer();
        platform::clearDriveMap();
        appState().dataDir = base;
    }
    // Drive letters mapped by a test must not carry over into the next one.
    void TearDown() override {
        platform::clearDriveMap();
        DeviceTest::TearDown();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
    // directory_iterator gives no fixed order, so the names are sorted to compare equal with a
    // written list. The sort goes by bytes, with capitals before small letters.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FileToolsTest, ViewedFileIsPrintedWholeIntoTheChosenFile) {
    put(dir / "doc.txt", textLines(30, "\r\n"));
    // Keys are queued before the call, because viewTextFile returns only when the viewer is done
    // and takes its answers from the queue.
    key('r');
    key(Ascii::Enter);  // "Save to file"
    key(Ascii::Enter);  // test.TXT as offered
    viewTextFile("doc.txt");
    ASSERT_GE(rec->screens.size(), 1u);
    EXPECT_EQ(rowOf(rec->screens[0], 2).substr(0, 12), "text line 1 ");
    EXPECT_EQ(rowOf(rec->screens[0], 23).substr(0, 13), "text line 22 ");
    EXPECT_EQ(rowOf(rec->screens[0], 24).substr(0, 13), "View doc.txt ");
    // The screen had room for 22 lines, but the copy must hold all 30 with their CRLF ends
    // unchanged.
    EXPECT_EQ(slurp(dir / "test.TXT"), textLines(30, "\r\n"));
    EXPECT_FALSE(devices::channelOpen());
    EXPECT_EQ(devices::viewedFileName(), "");
    // The viewer forgets its file on leaving, while the prompt keeps the name to offer it next
    // time.
    EXPECT_EQ(ui::filePrompts().lastTextFile, "doc.txt");
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(FileToolsTest, TheViewedFileIsNotOfferedAsItsOwnCopy) {
    const std::string original = textLines(30, "\n");
    put(dir / "doc.txt", original);
    key('r');
    key(Ascii::Enter);
    // Esc empties the offered name, so that the typed one replaces it.
    key(Ascii::Esc);
    // This spelling differs from "doc.txt" in case and by a directory part but means the same
    // file, so a plain comparison of the two strings would not notice it.
    text("./DOC.TXT");
    key(Ascii::Enter);
    key(Ascii::Enter);  // "File in use"
    key(Ascii::Esc);    // back in the viewer: leave it
    viewTextFile("doc.txt");
    EXPECT_TRUE(shown("File in use"));
    // Opening the file for output would already have emptied it, so the contents are compared as
    // well as the message.
    EXPECT_EQ(slurp(dir / "doc.txt"), original);
    EXPECT_FALSE(devices::channelOpen());
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(FileToolsTest, ShortFileWaitsAtItsEnd) {
    put(dir / "short.txt", "one\ntwo\nthree");  // the last line has no end
    key(Ascii::Esc);
    viewTextFile("short.txt");
    ASSERT_EQ(rec->screens.size(), 1u);
    EXPECT_EQ(rowOf(rec->screens[0], 4).substr(0, 6), "three ");
    // The three lines take rows 2 to 4. The unterminated last line must still appear, and row 5
    // must stay blank.
    EXPECT_EQ(rowOf(rec->screens[0], 5), std::string(80, ' '));
    EXPECT_EQ(rowOf(rec->screens[0], 25).substr(0, 72), std::string(72, ' '));
}

TEST_F(FileToolsTest, MissingFileIsReported) {
    // This key dismisses the error message.
    key(Ascii::Enter);
    viewTextFile("nope.txt");
    EXPECT_TRUE(shown("File not found"));
    EXPECT_TRUE(shown("nope.txt"));
    EXPECT_GE(bells(), 1);
    EXPECT_EQ(devices::viewedFileName(), "");
}

TEST_F(FileToolsTest, ViewToolOffersTheLastName) {
    put(dir / "doc.txt", "alpha\n");
    // This is the same field that viewing a file fills in.
    ui::filePrompts().lastTextFile = "doc.txt";
    key(Ascii::Enter);  // the name as offered
    key(Ascii::Esc);    // leaves the viewer
    viewTextFileTool();
    // One screen is the name prompt, the other the viewer.
    ASSERT_EQ(rec->screens.size(), 2u);
    EXPECT_EQ(rowOf(rec->screens[0], 10).substr(9, 8), "doc.txt ");
    EXPECT_EQ(rowOf(rec->screens[1], 2).substr(0, 6), "alpha ");
}

TEST_F(FileToolsTest, RenameReportsEveryRefusal) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        const char* newName;  // typed into "Change to"; nullptr: Esc twice
        std::vector<std::string> after;
        const char* message;  // nullptr: none
    } cases[] = {
        {"a new name", {"a.txt"}, "b.txt", {"b.txt"}, nullptr},
        {"the name of another file", {"a.txt", "b.txt", "c.txt"}, "B.TXT", {"a.txt", "b.txt", "c.txt"},
         "Access denied"},
        {"another case of its own name", {"a.txt"}, "A.TXT", {"A.TXT"}, nullptr},
        {"the same name", {"a.txt"}, "a.txt", {"a.txt"}, nullptr},
        {"a directory part is dropped", {"a.txt"}, "sub/c.txt", {"c.txt"}, nullptr},
        {"cancelled", {"a.txt"}, nullptr, {"a.txt"}, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty directory. names() returns a copy, so deleting files does
        // not disturb the loop.
        for (const std::string& n : names()) std::filesystem::remove_all(dir / n);
        // Every file of a case holds the name of the first one, so after a.txt becomes b.txt,
        // b.txt must still read "content of a.txt".
        for (const std::string& n : c.before) put(dir / n, "content of " + c.before[0]);
        rec->screens.clear();
        key(Ascii::Enter);  // the first file of the list (sorted from three on)
        // The first Esc empties the name offered under "Change to"; a second one, on the empty
        // field, cancels the rename.
        key(Ascii::Esc);
        if (c.newName) {
            text(c.newName);
            key(Ascii::Enter);
        } else {
            key(Ascii::Esc);
        }
        // A refusal waits for one more key. Queued for a case without a message, that key would be
        // left over and fail the unreadKeys check.
        if (c.message) key(Ascii::Enter);
        renameFile();
        // The full list shows both sides of ignoring case: B.TXT is refused because b.txt exists,
        // yet a.txt may become A.TXT because the name found is its own.
        EXPECT_EQ(names(), c.after) << c.what;
        EXPECT_EQ(slurp(dir / c.after[0]), "content of " + c.before[0]) << c.what;
        if (c.message) {
            EXPECT_TRUE(shown(c.message)) << c.what;
            EXPECT_TRUE(shown(c.newName)) << c.what;
        }
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(FileToolsTest, RenameOffersThePickedName) {
    put(dir / "only.dat", "x");
    key(Ascii::Enter);
    key(Ascii::Esc);
    key(Ascii::Esc);
    renameFile();
    // The three screens answer the three keys: the file list, then "Change to" with the picked
    // name, then the prompt after the first Esc.
    ASSERT_EQ(rec->screens.size(), 3u);
    EXPECT_EQ(rowOf(rec->screens[1], 9).substr(9, 9), "Change to");
    EXPECT_EQ(rowOf(rec->screens[1], 10).substr(9, 9), "only.dat ");
}

TEST_F(FileToolsTest, DirectoryListShowsTheFreeBytesAndTheFiles) {
    platform::mapDrive('C', base);
    put(dir / "one.sur", "x");
    put(dir / "two.txt", "y");
    key(Ascii::Enter);  // C:, the current drive
    key(Ascii::Enter);  // its current directory
    key(Ascii::Esc);    // leaves the list
    listDirectoryTool();
    ASSERT_EQ(rec->screens.size(), 3u);
    const std::string& list = rec->screens[2];
    // The number of free bytes depends on the disk, so only the form of the row is checked. In "
    // 1234 bytes free  " the search from position 2 stops at 6, and anything above 2 means at
    // least one digit.
    std::string row25 = rowOf(list, 25);
    ASSERT_EQ(row25.substr(0, 2), "  ");
    std::size_t digits = row25.find_first_not_of("0123456789", 2);
    EXPECT_GT(digits, 2u);
    EXPECT_EQ(row25.substr(digits, 13), " bytes free  ");
    EXPECT_NE(list.find(" one.sur"), std::string::npos);
    EXPECT_NE(list.find(" two.txt"), std::string::npos);
}

TEST_F(FileToolsTest, DirectoryThatIsNotThereIsReported) {
    platform::mapDrive('C', base);
    struct Case {
        const char* what;
        // A lambda without captures converts to this pointer type; the one for selectDataDirectory
        // also drops its return value.
        void (*run)();
    } cases[] = {{"directory list", listDirectoryTool}, {"select drive", [] { selectDataDirectory(); }}};
    for (const Case& c : cases) {
        key(Ascii::Enter);
        key(Ascii::Esc);
        text("C:\\NOPE");
        key(Ascii::Enter);
        key(Ascii::Enter);  // the message
        c.run();
        EXPECT_TRUE(shown("Path not found")) << c.what;
        // A refused path must leave the data directory as it was.
        EXPECT_EQ(appState().dataDir, base) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(FileToolsTest, SelectDriveChangesTheDataDirectory) {
    platform::mapDrive('C', base);
    std::filesystem::create_directories(dir / "Surveys");
    key(Ascii::Enter);
    key(Ascii::Esc);
    // The path names a file that does not exist, in capitals. Only its directory counts, and the
    // result takes the spelling on disk, "Surveys", with a slash at the end.
    text("C:\\SURVEYS\\TOUR.SUR");
    key(Ascii::Enter);
    EXPECT_TRUE(selectDataDirectory());
    EXPECT_EQ(appState().dataDir, base + "Surveys/");
}

TEST_F(FileToolsTest, BrowseSurveyShowsAPickedOrTypedFile) {
    std::filesystem::create_directories(dir / "sub");
    // In byte order the capital T comes before b and c, which makes this the first entry of the
    // sorted list.
    put(dir / "Tour.SUR", "FIRST LINE OF TOUR\n");
    put(dir / "b.sur", "first line of b\n");
    put(dir / "c.sur", "first line of c\n");  // three names and more are sorted
    put(dir / "sub" / "x.sur", "line of x\n");
    struct Case {
        const char* what;
        std::string dataDir;
        std::vector<std::string> typed;  // empty: the first entry is picked
        const char* firstLine;
    } cases[] = {
        {"picked from the list", base, {}, "FIRST LINE OF TOUR"},
        {"typed when the directory has none", base + "sub/empty/", {base + "sub/x.sur"}, "line of x"},
    };
    // The second case needs a directory that exists but holds no survey, so the file has to be
    // typed with its path.
    std::filesystem::create_directories(dir / "sub" / "empty");
    for (const Case& c : cases) {
        rec->screens.clear();
        appState().dataDir = c.dataDir;
        if (c.typed.empty()) {
            key(Ascii::Enter);
        } else {
            key(Ascii::Esc);
            text(c.typed[0].c_str());
            key(Ascii::Enter);
        }
        key(Ascii::Esc);  // leaves the viewer
        browseSurvey();
        // The question comes before the viewer, so the viewer's screen is the last one recorded.
        ASSERT_GE(rec->screens.size(), 2u) << c.what;
        EXPECT_EQ(rowOf(rec->screens.back(), 2).substr(0, std::string(c.firstLine).size()), c.firstLine) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace qx::app
