/*
 * Moves text between files and the edit buffer, and sends it to an output channel. Loading gathers
 * the lines in a separate list first and puts them into the buffer in one go, asking the user
 * about lines that are too long. A file that was read only in part is noted in the buffer, so that
 * a later save over it can be questioned. Saving builds the whole text in memory, checks the place
 * it will land, and only then replaces the file. Saving and printing both stop at the last
 * non-blank line and drop trailing blanks.
 */
#include "editor/editor_files.h"

#include <utility>
#include <vector>

#include "devices/output_channel.h"
#include "editor/line_wrap.h"
#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::editor {

namespace {

enum LongLine { StopReading, Wrap, Cut };

// Shows the first 80 characters of the line on row 2, above the question. Any answer but Yes or
// No, leaving the box included, stops the reading.
LongLine askAboutLongLine(const std::string& line) {
    ui::writeAt(1, 2, 80, ui::color(ui::Role::Border), std::string_view(line).substr(0, 80));
    int answer = ui::choiceBox("@Cancel", "@Yes", "@No", 3, 2, "Line too long", "Wrap line to next line?");
    return answer == 2 ? Wrap : answer == 3 ? Cut : StopReading;
}

// Reads the lines a file gives the editor into `out`, at most `room` of them.
// False when some of the file's text was left out: reading stopped, or a
// long line was cut.
bool readLines(platform::TextReader& reader, std::size_t room, std::vector<std::string>& out) {
    std::string line;
    int lineNo = 0;
    bool whole = true;
    while (reader.readLine(line)) {
        ++lineNo;
        std::vector<std::string> pieces;
        if (line.size() > static_cast<std::size_t>(MaxLineLength)) {
            LongLine how = askAboutLongLine(line);
            // The lines already gathered stay in `out`, and loadInto still puts them into the
            // text.
            if (how == StopReading) return false;
            if (how == Cut) {
                pieces.push_back(line.substr(0, MaxLineLength));
                whole = false;
            } else if (!wrapLongLine(line, pieces)) {
                ui::messageBox("Line too long", "Reading stopped at line " + std::to_string(lineNo));
                return false;
            }
        } else {
            pieces.push_back(std::move(line));
        }
        for (std::string& piece : pieces) {
            // Tested for each piece, so a wrapped line may get in only in part. A file that fills
            // the room exactly brings no message.
            if (out.size() >= room) {
                ui::messageBox("Memory full", "Please use Editor.EXE program");
                return false;
            }
            out.push_back(std::move(piece));
        }
    }
    return whole;
}

}  // namespace

// The first line feed within the first 4096 bytes decides for the whole file; a mixture of line
// ends is not noticed. A file that cannot be opened or has no line feed in that stretch gives
// `otherwise`.
bool usesCrLf(const std::string& name, bool otherwise) {
    platform::File f;
    if (!f.open(name, platform::File::Mode::Read)) return otherwise;
    char buf[4096];
    std::int64_t n = f.read(buf, sizeof buf);
    f.close();
    for (std::int64_t i = 0; i < n; ++i)
        if (buf[i] == '\n') return i > 0 && buf[i - 1] == '\r';
    return otherwise;
}

LoadResult loadInto(EditBuffer& b, const std::string& name) {
    LoadResult result;
    platform::TextReader reader;
    if (!devices::openSharedText(name, reader)) return result;
    result.opened = true;
    // Kept because the view returns here after the insertion. With maxLines 100 and 40 lines
    // present the room is 61: 60 new lines and the current one, which is replaced.
    int start = b.current;
    // The first line read takes the place of the current one.
    std::size_t room = static_cast<std::size_t>(std::max(0, b.maxLines - b.lineCount() + 1));
    std::vector<std::string> incoming;
    bool whole = readLines(reader, room, incoming);
    int error = reader.error();
    reader.close();
    if (error != 0) devices::reportIoError(error, name);
    // What was read before an error stays in the text, so the name is noted for the menu to ask
    // before that file is overwritten.
    if (!whole || error != 0) b.readInPart.push_back(name);

    // A file without lines leaves the current line and the modified mark as they were.
    if (!incoming.empty()) {
        b.line(start) = std::move(incoming.front());
        incoming.erase(incoming.begin());
        insertLines(b, start + 1, incoming);
        result.lines = static_cast<int>(incoming.size()) + 1;
        b.modified = true;
    }
    b.current = start;
    b.cursorRow = FirstRow;
    b.cursorCol = 1;
    b.shift = 0;
    return result;
}

bool saveTo(const EditBuffer& b, const std::string& name) {
    const char* eol = b.crlf ? "\r\n" : "\n";
    std::string text;
    int last = lastNonBlankLine(b);
    for (int n = 1; n <= last; ++n) {
        text += withoutTrailingBlanks(b.line(n));
        text += eol;
    }

    // The checks look at the path where the text will really land, while errors are reported under
    // the name the caller gave.
    std::string target = platform::replaceTarget(name);
    if (platform::directoryExists(target)) {
        devices::reportIoError(5, name);
        return false;
    }
    std::int64_t free = platform::freeSpace(target);
    // A negative answer skips this check. The new text is counted in full, as the old file still
    // takes its space while the new one is written.
    if (free >= 0 && free < static_cast<std::int64_t>(text.size())) {
        devices::reportIoError(251, name);
        return false;
    }
    // The old file stays whole until the new one is complete.
    if (int code = platform::replaceWithText(name, text); code != 0) {
        devices::reportIoError(code, name);
        return false;
    }
    return true;
}

void printText(EditorState& st) {
    bool confirmed = false;  // the file name is asked at every print
    const EditBuffer& b = st.buffer;
    // The printout may not go over the file being edited (once it is on
    // disk), under any name.
    const std::string edited = platform::fileExists(b.fileName) ? b.fileName : std::string();
    // This value is shared with the output code, so it is swapped only for this print and put back
    // below, whether or not an output was chosen.
    const std::string shown = std::exchange(devices::viewedFileName(), edited);
    if (devices::chooseOutput(0, ".TXT", st.printName, confirmed)) {
        int last = lastNonBlankLine(b);
        // The channel is asked again before each line, so printing ends as soon as it is closed.
        for (int n = 1; n <= last && devices::channelOpen(); ++n)
            devices::sendLine(0, 0, withoutTrailingBlanks(b.line(n)));
        devices::closeOutput();
    }
    devices::viewedFileName() = shown;
}

}  // namespace qx::editor
