// The text operations on their own: typing with padding and the 120
// character limit, splitting and joining, the block and the clipboard.
#include "editor/edit_buffer.h"

#include <gtest/gtest.h>

namespace qx::editor {
namespace {

// Fills the fields of a fresh buffer directly, with no session, screen or file behind it, so the
// tests below can drive the edit functions on known lines and read the lines, marks, clipboard and
// result codes back. Line and column numbers passed to those functions count from 1. The capacity
// stays ten above maxLines, so it is 20000 for the default 19990. The modified flag keeps its
// default, which the checks below expect to be false.
EditBuffer bufferOf(std::vector<std::string> lines, int maxLines = 19990) {
    EditBuffer b;
    b.lines = std::move(lines);
    b.capacity = maxLines + 10;
    b.maxLines = maxLines;
    return b;
}

TEST(EditBufferTest, TypingPadsInsertsReplacesAndKeepsTheLimit) {
    const std::string full(120, 'x');
    struct Case {
        const char* what;
        std::string line;
        int col;
        bool insert;
        Edit result;
        std::string after;
    } cases[] = {
        {"insert in the middle", "abcd", 3, true, Edit::Done, "abXcd"},
        {"overtype in the middle", "abcd", 3, false, Edit::Done, "abXd"},
        {"column 100 of a 10-character line pads 89 blanks", "0123456789", 100, true, Edit::Done,
         "0123456789" + std::string(89, ' ') + "X"},
        {"overtype past the end pads too", "ab", 5, false, Edit::Done, "ab  X"},
        {"a full line takes no more", full, 10, true, Edit::TooLong, full},
        {"a full line takes no more at its end", full, 121, false, Edit::TooLong, full},
        {"overtype inside a full line keeps its length", full, 120, false, Edit::Done, std::string(119, 'x') + "X"},
        {"column 120 is the last one", std::string(119, 'y'), 120, true, Edit::Done, std::string(119, 'y') + "X"},
        {"beyond column 120", "", 121, true, Edit::TooLong, ""},
    };
    for (const Case& c : cases) {
        // A new buffer for each row starts with modified false, so a refused key cannot hide
        // behind a change made by an earlier row.
        EditBuffer b = bufferOf({c.line});
        EXPECT_EQ(typeChar(b, 1, c.col, 'X', c.insert), c.result) << c.what;
        // Padding fills the gap up to the column before the typed one: with 10 characters and
        // column 100, columns 11 to 99 become 89 blanks and X lands in column 100.
        EXPECT_EQ(b.line(1), c.after) << c.what;
        // A refused key must not make the text count as changed.
        EXPECT_EQ(b.modified, c.result == Edit::Done) << c.what;
    }
}

TEST(EditBufferTest, SplittingAndJoining) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        bool split;  // else join line 2 to line 1
        // Matters to the split rows only; the join rows carry 0 as a filler.
        int col;
        Edit result;
        std::vector<std::string> after;
    } cases[] = {
        {"split in the middle", {"hello world"}, true, 7, Edit::Done, {"hello ", "world"}},
        {"split past the end gives an empty line", {"abc"}, true, 9, Edit::Done, {"abc", ""}},
        {"split at column 1 moves the whole line down", {"abc", "z"}, true, 1, Edit::Done, {"", "abc", "z"}},
        {"join", {"left ", "right", "z"}, false, 0, Edit::Done, {"left right", "z"}},
        {"join of 60 and 59 characters fits",
         {std::string(60, 'a'), std::string(59, 'b')}, false, 0, Edit::Done,
         {std::string(60, 'a') + std::string(59, 'b')}},
        {"join of 60 and 60 characters is refused",
         {std::string(60, 'a'), std::string(60, 'b')}, false, 0, Edit::TooLong,
         {std::string(60, 'a'), std::string(60, 'b')}},
    };
    for (const Case& c : cases) {
        EditBuffer b = bufferOf(c.before);
        Edit r = c.split ? splitLine(b, 1, c.col) : joinWithAbove(b, 2);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(b.lines, c.after) << c.what;
    }
}

TEST(EditBufferTest, NoLineIsAddedBeyondMaxLines) {
    // With maxLines 3 the capacity is 13, so the refusals here come from the line limit and not
    // from the capacity.
    EditBuffer b = bufferOf({"a", "b", "c"}, 3);
    EXPECT_EQ(splitLine(b, 1, 1), Edit::NoRoom);
    EXPECT_EQ(insertLines(b, 2, {"x"}), Edit::NoRoom);
    b.clipboard = {"p"};
    EXPECT_EQ(pasteClipboard(b, 1), Edit::NoRoom);
    EXPECT_EQ(b.lines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(b.modified);
}

TEST(EditBufferTest, MarkingStopsAtTwentyLines) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("line " + std::to_string(i));
    struct Case {
        const char* what;
        std::vector<int> marks;  // the current line at each F6
        int start, end;
    } cases[] = {
        {"one F6 marks its line", {5}, 5, 5},
        {"25 presses mark 20 lines", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
         3, 22},
        {"marking upwards", {10, 4}, 4, 10},
        {"upwards stops at 20 lines too", {30, 2}, 11, 30},
    };
    for (const Case& c : cases) {
        EditBuffer b = bufferOf(lines);
        // Each call stretches the block to the given line, but to no more than 20 lines counted
        // from the first mark. Marking 3 to 27 ends at 22, since 3 + 19 = 22; marking 30 and then
        // 2 gives 11 to 30, since 30 - 19 = 11.
        for (int n : c.marks) markLine(b, n);
        EXPECT_EQ(b.blockStart, c.start) << c.what;
        EXPECT_EQ(b.blockEnd, c.end) << c.what;
    }
}

TEST(EditBufferTest, CopyCutAndPaste) {
    EditBuffer b = bufferOf({"a", "b", "c", "d", "e"});
    markLine(b, 2);
    markLine(b, 3);
    EXPECT_TRUE(copyBlock(b));
    EXPECT_EQ(b.clipboard, (std::vector<std::string>{"b", "c"}));
    // Copying also removes the marks; a blockStart of 0 means that nothing is marked.
    EXPECT_EQ(b.blockStart, 0);
    EXPECT_EQ(pasteClipboard(b, 5), Edit::Done);
    EXPECT_EQ(b.lines, (std::vector<std::string>{"a", "b", "c", "d", "b", "c", "e"}));

    markLine(b, 1);
    EXPECT_EQ(cutBlock(b), 1);
    EXPECT_EQ(b.clipboard, (std::vector<std::string>{"a"}));
    EXPECT_EQ(b.lines.front(), "b");
    EXPECT_EQ(cutBlock(b), 0);  // nothing marked any more
}

TEST(EditBufferTest, TheBlockStaysOnItsLinesWhileOthersComeAndGo) {
    struct Case {
        const char* what;
        bool insert;
        int at, count;
        int start, end;  // of the block 4..6 afterwards
    } cases[] = {
        {"lines inserted above", true, 2, 3, 7, 9},
        {"lines inserted below", true, 8, 2, 4, 6},
        {"lines inserted inside", true, 5, 1, 4, 7},
        {"lines removed above", false, 1, 2, 2, 4},
        {"the first marked line removed", false, 4, 1, 4, 5},
        {"the whole block removed", false, 3, 5, 0, 0},
        {"lines removed below", false, 7, 2, 4, 6},
    };
    for (const Case& c : cases) {
        EditBuffer b = bufferOf(std::vector<std::string>(10, "x"));
        b.blockStart = 4;
        b.blockEnd = 6;
        if (c.insert) insertLines(b, c.at, std::vector<std::string>(static_cast<std::size_t>(c.count), "new"));
        else removeLines(b, c.at, c.count);
        EXPECT_EQ(b.blockStart, c.start) << c.what;
        EXPECT_EQ(b.blockEnd, c.end) << c.what;
    }
}

TEST(EditBufferTest, RemovingEveryLineLeavesOneEmptyLine) {
    EditBuffer b = bufferOf({"a", "b"});
    removeLines(b, 1, 5);
    EXPECT_EQ(b.lines, std::vector<std::string>{""});
}

TEST(EditBufferTest, LastNonBlankLineAndTrailingBlanks) {
    EXPECT_EQ(lastNonBlankLine(bufferOf({"a", "  b  ", "", "   ", ""})), 2);
    // Lines holding only blanks count as empty, and 0 says that no line has text.
    EXPECT_EQ(lastNonBlankLine(bufferOf({"", "  "})), 0);
    EXPECT_EQ(withoutTrailingBlanks("  b  "), "  b");
    EXPECT_EQ(withoutTrailingBlanks("   "), "");
}

TEST(EditBufferTest, ChangingCase) {
    EditBuffer b = bufferOf({"aB1"});
    EXPECT_EQ(toggleCase(b, 1, 1), Edit::Done);
    EXPECT_EQ(toggleCase(b, 1, 2), Edit::Done);
    EXPECT_EQ(toggleCase(b, 1, 3), Edit::Unchanged);
    // A column past the end changes nothing and adds no padding, unlike typing there.
    EXPECT_EQ(toggleCase(b, 1, 9), Edit::Unchanged);
    EXPECT_EQ(b.line(1), "Ab1");
}

}  // namespace
}  // namespace qx::editor
