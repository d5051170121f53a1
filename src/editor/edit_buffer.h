// The text the editor holds: lines of at most 120 characters, the marked
// block and the line clipboard, and the cursor's place on the screen. The
// operations here change the text only; moving the cursor is edit_cursor.h.
#pragma once
#include <string>
#include <vector>

namespace qx::editor {

inline constexpr int MaxLineLength = 120;
inline constexpr int ClipboardLines = 20;
inline constexpr int FirstRow = 3;       // the first text row
inline constexpr int LastCursorRow = 22; // the cursor row stays in 3..22
inline constexpr int LastTextRow = 23;
inline constexpr int ShiftStep = 40;     // the sideways shift of long lines

struct EditBuffer {
    std::vector<std::string> lines{std::string()};  // line n is lines[n - 1]; never empty
    int capacity = 0;   // lines allocated
    int maxLines = 0;   // lines that may be used: capacity - 10
    int current = 1;    // the line under the cursor
    int cursorCol = 1;  // screen column, 1..80
    int cursorRow = FirstRow;
    int shift = 0;      // 0 or 40 characters shifted out on the left
    int blockStart = 0, blockEnd = 0;  // 0: no block
    std::vector<std::string> clipboard;
    bool insertMode = true;
    bool modified = false;
    std::string fileName;
    std::string requiredExt;  // upper case; "*.*" = any
    bool crlf = true;         // line ends written on saving: as the loaded file had them
    // Files of which only part came into the text (reading stopped, a line
    // cut, a read error): saving over one of them asks first.
    std::vector<std::string> readInPart;

    int lineCount() const { return static_cast<int>(lines.size()); }
    std::string& line(int n) { return lines[static_cast<std::size_t>(n - 1)]; }
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }
    int textCol() const { return shift + cursorCol; }
    bool inBlock(int n) const { return blockStart > 0 && n >= blockStart && n <= blockEnd; }
    bool roomFor(int n) const { return lineCount() + n <= maxLines; }
};

enum class Edit { Done, Unchanged, TooLong, NoRoom };

// Types `c` at text column `col` of line n, padding the line with blanks up
// to there first; inserting or replacing. TooLong past column 120, or when
// the line would grow beyond 120 characters.
Edit typeChar(EditBuffer& b, int n, int col, char c, bool insert);
// Inserts `text` at column `col` of line n (padded as for typing).
Edit insertText(EditBuffer& b, int n, int col, const std::string& text);
// Deletes the character at column `col` of line n (none past its end).
Edit deleteChar(EditBuffer& b, int n, int col);
// Upper case to lower and back for the letter at `col`.
Edit toggleCase(EditBuffer& b, int n, int col);
// Moves what stands from column `col` on to a new line below line n.
Edit splitLine(EditBuffer& b, int n, int col);
// Appends line n to line n - 1 and removes it; refused (TooLong) when the
// two together exceed 119 characters.
Edit joinWithAbove(EditBuffer& b, int n);

// Inserts lines before line `at` (lineCount + 1 appends); NoRoom beyond maxLines.
Edit insertLines(EditBuffer& b, int at, const std::vector<std::string>& text);
// Removes `count` lines from line `from`; one empty line is left of an empty text.
void removeLines(EditBuffer& b, int from, int count);
// Replaces the whole text by one empty line.
void clearText(EditBuffer& b);

// F6: starts the block at line n, or extends it to line n (at most 20 lines).
void markLine(EditBuffer& b, int n);
void unmark(EditBuffer& b);
// F2: the marked lines into the clipboard, mark removed. False without a block.
bool copyBlock(EditBuffer& b);
// F4: as copyBlock, and the lines are removed. The first removed line, or 0.
int cutBlock(EditBuffer& b);
// F3: the clipboard lines above line n.
Edit pasteClipboard(EditBuffer& b, int n);

// The last line with something besides blanks; 0 when there is none.
int lastNonBlankLine(const EditBuffer& b);
bool isBlankLine(const std::string& s);
std::string withoutTrailingBlanks(const std::string& s);

}  // namespace qx::editor
