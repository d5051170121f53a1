/*
 * Edits a text held as a vector of lines, with lines and columns counted from 1. The character
 * operations check column and length before touching the line, so a refused edit changes nothing;
 * the line number they get must exist. Splitting, joining, cutting and pasting go through
 * insertLines and removeLines, which keep the marked block in step with the text and set modified.
 */
#include "editor/edit_buffer.h"

#include <algorithm>

namespace qx::editor {

namespace {

std::size_t index(int col) { return static_cast<std::size_t>(col - 1); }

void padTo(std::string& s, int col) {
    if (static_cast<int>(s.size()) < col - 1) s.resize(index(col), ' ');
}

// Keeps the block on the same lines when lines are inserted before line `at`.
void blockAfterInsert(EditBuffer& b, int at, int count) {
    // Lines put in at blockStart push the whole block down, while lines put in further inside
    // widen it: 5..8 with two lines inserted at 6 becomes 5..10.
    if (b.blockStart == 0) return;
    if (b.blockStart >= at) b.blockStart += count;
    if (b.blockEnd >= at) b.blockEnd += count;
}

void blockAfterRemove(EditBuffer& b, int from, int count) {
    if (b.blockStart == 0) return;
    int last = from + count - 1;
    // With 5..10 marked, removing 3..6 leaves 3..6 (the old 7..10), and removing 8..12 leaves
    // 5..7. Removing 5..10 gives 5..4, an empty range, which clears the mark.
    int start = b.blockStart > last ? b.blockStart - count : std::min(b.blockStart, from);
    int end = b.blockEnd > last ? b.blockEnd - count : (b.blockEnd >= from ? from - 1 : b.blockEnd);
    if (end < start) start = end = 0;
    b.blockStart = start;
    b.blockEnd = end;
}

}  // namespace

// An empty line is blank too; a tab counts as text.
bool isBlankLine(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string withoutTrailingBlanks(const std::string& s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

Edit typeChar(EditBuffer& b, int n, int col, char c, bool insert) {
    std::string& s = b.line(n);
    int len = static_cast<int>(s.size());
    if (col < 1) return Edit::Unchanged;
    if (col > MaxLineLength) return Edit::TooLong;
    // Replacing a character keeps the length, so only growth is refused.
    bool grows = insert || col > len;
    if (grows && len >= MaxLineLength) return Edit::TooLong;
    padTo(s, col);
    if (insert) s.insert(index(col), 1, c);
    else if (col <= static_cast<int>(s.size())) s[index(col)] = c;
    else s.push_back(c);
    b.modified = true;
    return Edit::Done;
}

Edit insertText(EditBuffer& b, int n, int col, const std::string& text) {
    std::string& s = b.line(n);
    // The padding counts towards the limit: 90 characters at column 31 of a 10-character line make
    // 30 + 90 = 120 and just fit.
    int padded = std::max(static_cast<int>(s.size()), col - 1);
    if (col < 1 || padded + static_cast<int>(text.size()) > MaxLineLength) return Edit::TooLong;
    padTo(s, col);
    s.insert(index(col), text);
    b.modified = true;
    return Edit::Done;
}

Edit deleteChar(EditBuffer& b, int n, int col) {
    std::string& s = b.line(n);
    if (col < 1 || col > static_cast<int>(s.size())) return Edit::Unchanged;
    s.erase(index(col), 1);
    b.modified = true;
    return Edit::Done;
}

Edit toggleCase(EditBuffer& b, int n, int col) {
    std::string& s = b.line(n);
    if (col < 1 || col > static_cast<int>(s.size())) return Edit::Unchanged;
    char& c = s[index(col)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    else return Edit::Unchanged;
    b.modified = true;
    return Edit::Done;
}

Edit splitLine(EditBuffer& b, int n, int col) {
    // Checked before the line is cut, since a refusal from insertLines afterwards would lose the
    // text in rest.
    if (!b.roomFor(1)) return Edit::NoRoom;
    std::string& s = b.line(n);
    std::string rest;
    if (col >= 1 && col <= static_cast<int>(s.size())) {
        rest = s.substr(index(col));
        s.erase(index(col));
    }
    return insertLines(b, n + 1, {rest});
}

Edit joinWithAbove(EditBuffer& b, int n) {
    if (n < 2 || n > b.lineCount()) return Edit::Unchanged;
    std::string& above = b.line(n - 1);
    const std::string& below = b.line(n);
    if (above.size() + below.size() > MaxLineLength - 1) return Edit::TooLong;
    // below refers to a line inside the vector, so it has to be appended before removeLines erases
    // it.
    above += below;
    removeLines(b, n, 1);
    b.modified = true;
    return Edit::Done;
}

Edit insertLines(EditBuffer& b, int at, const std::vector<std::string>& text) {
    if (text.empty()) return Edit::Unchanged;
    if (!b.roomFor(static_cast<int>(text.size()))) return Edit::NoRoom;
    at = std::clamp(at, 1, b.lineCount() + 1);
    b.lines.insert(b.lines.begin() + (at - 1), text.begin(), text.end());
    blockAfterInsert(b, at, static_cast<int>(text.size()));
    b.modified = true;
    return Edit::Done;
}

void removeLines(EditBuffer& b, int from, int count) {
    from = std::max(from, 1);
    count = std::min(count, b.lineCount() - from + 1);
    if (count <= 0) return;
    b.lines.erase(b.lines.begin() + (from - 1), b.lines.begin() + (from - 1 + count));
    blockAfterRemove(b, from, count);
    if (b.lines.empty()) b.lines.emplace_back();
    b.modified = true;
}

// The clipboard, the file name and the modified flag stay as they were.
void clearText(EditBuffer& b) {
    b.lines.assign(1, std::string());
    b.readInPart.clear();
    b.blockStart = b.blockEnd = 0;
    b.current = 1;
    b.cursorRow = FirstRow;
    b.cursorCol = 1;
    b.shift = 0;
}

void markLine(EditBuffer& b, int n) {
    if (b.blockStart == 0) {
        b.blockStart = b.blockEnd = n;
    } else if (n < b.blockStart) {
        b.blockStart = std::max(n, b.blockEnd - (ClipboardLines - 1));
    } else {
        b.blockEnd = std::min(n, b.blockStart + (ClipboardLines - 1));
    }
}

void unmark(EditBuffer& b) { b.blockStart = b.blockEnd = 0; }

bool copyBlock(EditBuffer& b) {
    if (b.blockStart == 0 || b.blockStart > b.lineCount()) {
        unmark(b);
        return false;
    }
    // Insertions can widen a block beyond what markLine allows, so the 20-line limit is applied
    // again here.
    int end = std::min({b.blockEnd, b.blockStart + ClipboardLines - 1, b.lineCount()});
    b.clipboard.assign(b.lines.begin() + (b.blockStart - 1), b.lines.begin() + end);
    unmark(b);
    return true;
}

int cutBlock(EditBuffer& b) {
    // Read first because copyBlock clears the mark. The clipboard's size then tells how many lines
    // to remove, so marked lines that were not copied stay in the text.
    int start = b.blockStart;
    if (!copyBlock(b)) return 0;
    removeLines(b, start, static_cast<int>(b.clipboard.size()));
    return start;
}

Edit pasteClipboard(EditBuffer& b, int n) {
    if (b.clipboard.empty()) return Edit::Unchanged;
    // The lines go in all together or not at all, and the clipboard is kept for another paste.
    return insertLines(b, n, b.clipboard);
}

int lastNonBlankLine(const EditBuffer& b) {
    for (int n = b.lineCount(); n >= 1; --n)
        if (!isBlankLine(b.line(n))) return n;
    return 0;
}

}  // namespace qx::editor
