// Loading and saving: long lines as the user answers, the line limit, big
// files, what a save writes, and saves that fail without costing the old file.
#include "editor_fixture.h"

#include <sys/stat.h>

#include "editor/editor_files.h"
#include "platform/fault_injection.h"

namespace qx::editor {
namespace {

using testing::EditorTest;
using testing::K;
using testing::Key;
using testing::X;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

// Builds a line of repeating letters, so that a piece cut from it at the wrong place shows up in a
// comparison, and then puts blanks at the given columns, where a line may be wrapped. The columns
// count from 1 and must lie within the length, because they index the string unchecked.
std::string lettered(int length, std::initializer_list<int> blanks) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
    for (int col : blanks) s[static_cast<std::size_t>(col - 1)] = ' ';
    return s;
}

// Sorted because a directory iterator promises no order. The save tests compare the whole list, so
// a temporary file left beside the saved one makes them fail.
std::vector<std::string> dirNames(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

using EditorFilesTest = EditorTest;

TEST_F(EditorFilesTest, LongLinesAsTheUserAnswers) {
    // The blanks at columns 70 and 130 are where Yes breaks the line: 70 characters, then '&' with
    // the next 60, then '&' with the last 20. Each blank stays at the end of its piece.
    const std::string l150 = lettered(150, {70, 130});
    struct Case {
        const char* what;
        Key answer;
        std::vector<std::string> lines;
    } cases[] = {
        {"Yes (pre-selected) wraps into three lines", K(Ascii::Enter),
         {"first", l150.substr(0, 70), '&' + l150.substr(70, 60), '&' + l150.substr(130), "last"}},
        {"No keeps the first 120 characters", K('n'), {"first", l150.substr(0, 120), "last"}},
        {"Cancel stops reading", K('c'), {"first"}},
        {"Esc stops reading too", K(Ascii::Esc), {"first"}},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once, and will call TearDown once more after the
        // loop. Calling both for each row gives every answer a fresh directory, screen record and
        // key queue, so both have to stand being repeated.
        SetUp();
        put(dir / "long.txt", "first\r\n" + l150 + "\r\nlast\r\n");
        EditBuffer& b = session({});
        keys({c.answer});
        LoadResult r = loadInto(b, "long.txt");
        // The file counts as opened even when the user stops the reading; the lines read before
        // that stay in the buffer.
        EXPECT_TRUE(r.opened) << c.what;
        EXPECT_EQ(b.lines, c.lines) << c.what;
        // Stops the test here when nothing was recorded, since the next checks read the first
        // screen.
        ASSERT_GE(rec->screens.size(), 1u) << c.what;
        EXPECT_EQ(rowAt(2, 0), l150.substr(0, 80)) << c.what;  // the line asked about
        EXPECT_NE(rec->screens[0].find("Wrap line to next line?"), std::string::npos) << c.what;
        // One key was queued, so together with the lines above this shows that a single answer
        // covers both breaks of the long line.
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorFilesTest, ALineThatCannotBeWrappedEndsTheReadingWithAMessage) {
    put(dir / "solid.txt", "first\n" + std::string(130, 'z') + "\nlast\n");
    EditBuffer& b = session({});
    // The first Enter takes the pre-selected Yes, the second closes the message that no place to
    // wrap was found.
    keys({K(Ascii::Enter), K(Ascii::Enter)});
    loadInto(b, "solid.txt");
    EXPECT_EQ(b.lines, std::vector<std::string>{"first"});
    EXPECT_TRUE(shown("Reading stopped at line 2"));
}

TEST_F(EditorFilesTest, ReadingStopsWhenTheTextIsFull) {
    std::string text;
    for (int i = 1; i <= 8; ++i) text += "row " + std::to_string(i) + "\n";
    put(dir / "eight.txt", text);
    EditBuffer& b = session({});
    // Lowered after the session has begun, so that eight short lines are enough to overrun the
    // text. Rows 6 to 8 are dropped.
    b.maxLines = 5;
    keys({K(Ascii::Enter)});
    loadInto(b, "eight.txt");
    EXPECT_EQ(b.lineCount(), 5);
    EXPECT_EQ(b.line(5), "row 5");
    EXPECT_TRUE(shown("Memory full"));
    EXPECT_TRUE(shown("Please use Editor.EXE program"));
}

TEST_F(EditorFilesTest, AFileThatJustFitsLoadsWithoutAWord) {
    // The line end after the fifth line must not count as the start of a sixth. No key is queued,
    // because no message is expected.
    put(dir / "five.txt", "1\n2\n3\n4\n5\n");
    EditBuffer& b = session({});
    b.maxLines = 5;
    loadInto(b, "five.txt");
    EXPECT_EQ(b.lineCount(), 5);
    EXPECT_FALSE(shown("Memory full"));
}

TEST_F(EditorFilesTest, TwentyThousandLinesLoadEditAndSave) {
    struct Case {
        const char* what;
        const char* eol;
    } cases[] = {{"CR LF line ends stay", "\r\n"}, {"LF line ends stay", "\n"}};
    for (const Case& c : cases) {
        SetUp();
        std::string text, expected;
        for (int i = 1; i <= 20000; ++i) {
            std::string line = "line " + std::to_string(i) + " of the big file";
            text += line + c.eol;
            expected += (i == 20000 ? line + "!" : line) + c.eol;
        }
        put(dir / "big.txt", text);
        keys({X(Scan::CtrlEnd), X(Scan::End), K('!'), X(Scan::F1), K('s'), K(Ascii::Enter), K('x')});
        EXPECT_EQ(editFile(2, "big.txt", "*.*", 0), "big.txt") << c.what;
        EXPECT_FALSE(shown("Memory full")) << c.what;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of 20000 lines.
        EXPECT_TRUE(slurp(dir / "big.txt") == expected) << c.what;
        EXPECT_EQ(dirNames(dir), std::vector<std::string>{"big.txt"}) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorFilesTest, SavingWritesUpToTheLastLineWithTextWithoutTrailingBlanks) {
    // The third line is the last one with text, so the four after it are not written, while the
    // empty line between the two texts stays. Line ends are CR LF unless the buffer says
    // otherwise.
    EditBuffer& b = session({"a  ", "", "  b", "", "   ", "", ""});
    EXPECT_TRUE(saveTo(b, "out.txt"));
    EXPECT_EQ(slurp(dir / "out.txt"), "a\r\n\r\n  b\r\n");
    // The session hands out the editor state's own buffer again, so b no longer holds the first
    // text from here on.
    EditBuffer& empty = session({"", "  "});
    EXPECT_TRUE(saveTo(empty, "none.txt"));
    EXPECT_EQ(slurp(dir / "none.txt"), "");
}

TEST_F(EditorFilesTest, ACtrlZInsideTheTextIsLoadedAndSavedUnchanged) {
    struct Case {
        const char* what;
        // In the rows below, the literal is split after \x1a because a hex escape swallows every
        // hex digit that follows, and the "a" of "after" is one. Only a Ctrl-Z that ends the file
        // on a line of its own is dropped on saving.
        std::string before, after;
    } cases[] = {
        {"a Ctrl-Z starting a line", "line one\r\nline two\r\n\x1a" "after eof\r\nlast\r\n",
         "line one\r\nline two\r\n\x1a" "after eof\r\nlast\r\n"},
        {"a Ctrl-Z inside a line", "a\x1a b\r\n", "a\x1a b\r\n"},
        {"the end-of-file mark is the last byte alone", "text\r\n\x1a", "text\r\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        put(dir / "z.txt", c.before);
        // Load, save, leave.
        keys({X(Scan::F1), K('s'), K(Ascii::Enter), K('x')});
        editFile(2, "z.txt", "*.*", 0);
        EXPECT_EQ(slurp(dir / "z.txt"), c.after) << c.what;
        TearDown();
    }
}

TEST_F(EditorFilesTest, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* message;
    } cases[] = {
        {"a write that comes up short", [] { platform::faultPlan().shortWriteAfterBytes = 10; }, "Disk write error"},
        {"a disk without room", [] { platform::faultPlan().freeSpaceOverride = 5; }, "Disk full"},
    };
    // These are 24 bytes, so a write cut off after 10 would leave a visibly damaged file if it
    // went straight into the old one.
    const std::string original = "the old text\r\nline two\r\n";
    for (const Case& c : cases) {
        SetUp();
        put(dir / "keep.txt", original);
        // Type, save (fails), close the message, leave: the text is still modified.
        keys({K('X'), X(Scan::F1), K('s'), K(Ascii::Enter), K(Ascii::Enter), K('x'), K('n')});
        // Set after SetUp, which starts each row with a clean fault plan, and before the editor
        // runs.
        c.fault();
        editFile(2, "keep.txt", "*.*", 0);
        EXPECT_EQ(slurp(dir / "keep.txt"), original) << c.what;
        EXPECT_TRUE(shown(c.message)) << c.what;
        EXPECT_TRUE(shown("keep.txt")) << c.what;
        EXPECT_TRUE(shown("File modified")) << c.what;
        EXPECT_GE(bells(), 1) << c.what;
        // A partly written file must not stay behind either.
        EXPECT_EQ(dirNames(dir), std::vector<std::string>{"keep.txt"}) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorFilesTest, SavingKeepsALinkAndThePermissions) {
    put(dir / "real.txt", "old\n");
    ::chmod((dir / "real.txt").c_str(), 0640);
    // The target is relative, so it is resolved against the directory of the link.
    std::filesystem::create_symlink("real.txt", dir / "link.txt");
    EditBuffer& b = session({"new"});
    b.crlf = false;
    EXPECT_TRUE(saveTo(b, "link.txt"));
    // Putting a new file in the place of the link's own name would turn the link into a plain file
    // and leave real.txt with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(slurp(dir / "real.txt"), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "real.txt").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dirNames(dir), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST_F(EditorFilesTest, ADirectoryIsNoPlaceToSave) {
    std::filesystem::create_directory(dir / "sub");
    EditBuffer& b = session({"text"});
    keys({K(Ascii::Enter)});
    EXPECT_FALSE(saveTo(b, "sub"));
    EXPECT_TRUE(shown("Access denied"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
}

TEST_F(EditorFilesTest, AMissingFileStartsEmptyWithAMessage) {
    // Enter closes the message. Leaving asks no question, since nothing was typed, and creates no
    // file.
    keys({K(Ascii::Enter), X(Scan::F1), K('x')});
    EXPECT_EQ(editFile(2, "gone.txt", "*.*", 0), "gone.txt");
    EXPECT_TRUE(shown("File not found"));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone.txt"));
}

TEST_F(EditorFilesTest, ANewFileIsCreatedOnSaving) {
    keys({K('h'), K('i'), X(Scan::F1), K('s'), K(Ascii::Enter), K('x')});
    editFile(1, "fresh.txt", "*.*", 0);
    EXPECT_EQ(slurp(dir / "fresh.txt"), "hi\r\n");
    EXPECT_FALSE(shown("File not found"));
}

}  // namespace
}  // namespace qx::editor
