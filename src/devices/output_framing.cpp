// Page geometry, device prologues, lines, page breaks and raw bytes on the
// output channel.
#include <algorithm>
#include <cstring>

#include "devices/output_channel.h"
#include "devices/output_channel_detail.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::devices {

namespace {

constexpr int PointsPerInch = 72, CharsPerInch = 10, LinesPerInch = 6;

// Sent through sendRaw, which leaves lineCounter alone: startOutput and endPage have already put
// topMarginLines into it, so counting here would charge the top margin twice.
void blankLines(int n) {
    for (int i = 0; i < n; ++i) sendRaw("", true);
}

// The screen copy of a report line, as a console line: written at the
// cursor, which then goes to the start of the next row (scrolling at the bottom).
void screenLine(int col, int row, const std::string& text) {
    ui::TextScreen& s = ui::screen();
    if (row > 0) ui::gotoXY(col, row);
    int r = s.cursorRow;
    // Cut at the right edge: from column 1 there is room for 80 characters, from column 75 for 6,
    // and from column 81 on for none. The min keeps the length from going negative, which substr
    // would take as a huge count.
    ui::writeText(s.cursorCol, r, ui::textColour(), std::string_view(text).substr(0, 81 - std::min(s.cursorCol, 81)));
    if (r >= platform::ScreenRows) {
        // A row takes 160 bytes, so everything below the top row moves up over it. Source and
        // destination overlap, which memcpy would not allow.
        std::memmove(s.bytes.data(), s.bytes.data() + 160, platform::ScreenBytes - 160);
        ui::fillRow(platform::ScreenRows, ui::textColour());
        ui::gotoXY(1, platform::ScreenRows);
    } else {
        ui::gotoXY(1, r + 1);
    }
}

void sendToPrinter(const std::string& s) {
    OutputChannel& ch = outputChannel();
    std::size_t i = 0;
    // printerOpen is tested again before each byte because answering No clears it through
    // dropPrinter; the rest of the text is then dropped.
    while (ch.printerOpen && i < s.size()) {
        std::uint8_t st = platform::printerStatus(ch.lptIndex);
        bool fault = (st & (platform::PrinterStatus::OutOfPaper | platform::PrinterStatus::IoError)) != 0;
        if (fault || !(st & platform::PrinterStatus::Selected)) {
            if (ui::choiceBox("@Yes", "@No", "", 2, 1, "Printer not ready", "Try again?") != 1) detail::dropPrinter();
            continue;  // Yes: the same character again
        }
        platform::printerSendByte(ch.lptIndex, static_cast<std::uint8_t>(s[i]));
        ++i;
    }
}

void sendToSerial(const std::string& s) {
    OutputChannel& ch = outputChannel();
    // On failure sendSerialText has already closed the port and told the user, so only the flag is
    // left to clear.
    if (!sendSerialText(ch.comIndex, s)) ch.serialOpen = false;
}

}  // namespace

namespace detail {

bool writeFileBytes(const std::string& bytes) {
    OutputChannel& ch = outputChannel();
    std::int64_t n = ch.file.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (n == static_cast<std::int64_t>(bytes.size())) return true;
    // A write that came up short is a failure even when the system said nothing.
    if (platform::lastIoResult() == 0) platform::lastIoResult() = 250;
    return false;
}

bool writeFileLine(const std::string& text) { return writeFileBytes(text + "\r\n"); }

void fileBytes(const std::string& bytes, int lines) {
    OutputChannel& ch = outputChannel();
    if (!writeFileBytes(bytes)) {
        checkIo(ch.fileName);
        closeOutput();
        return;
    }
    ch.lineCounter += lines;
    ch.freeBytes -= static_cast<std::int64_t>(bytes.size());
    // Checked after the write, so the line that crosses the limit is still in the file: with 700
    // bytes left, a 98-character line and its CR LF leave 600, and the channel closes. closeOutput
    // writes its PostScript ending with writeFileLine, not fileLine, so it cannot come back here.
    if (ch.freeBytes < 612) {
        ui::messageBox("\aDisk full");
        closeOutput();
    }
}

void fileLine(const std::string& text) { fileBytes(text + "\r\n", 1); }

void dropPrinter() {
    // Only the port and its flag change. closeOutput would first try to send closing bytes to the
    // printer the user has just given up on.
    OutputChannel& ch = outputChannel();
    platform::printerClose(ch.lptIndex);
    ch.printerOpen = false;
}

std::string postScriptShowText(const std::string& text) {
    std::string t = ui::trimRight(text);
    std::string out;
    out.reserve(t.size() + 8);
    for (char c : t) {
        if (out.size() >= 245) break;
        if (c == '(' || c == ')' || c == '\\') {
            // An escape that would not fit whole is left out with its
            // character: half of one would swallow the closing parenthesis.
            if (out.size() + 2 > 245) break;
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace detail

void startOutput() {
    OutputChannel& ch = outputChannel();
    bool landscape = ch.orientation == 2;
    double pageHeight = landscape ? 8.5 : 11.0;
    // In points from the bottom of the page: portrait with a half-inch top margin gives 10.5 * 72
    // - 36 = 720.
    ch.psStartY = static_cast<int>((pageHeight - ch.topMargin) * PointsPerInch) - 36;
    ch.psY = ch.psStartY;
    ch.psX = static_cast<int>(ch.leftMargin * PointsPerInch) + 26;
    ch.leftMarginChars = std::max(0, static_cast<int>(ch.leftMargin * CharsPerInch));
    // Fractions of a line are cut off: 0.25 inch gives 1.5 and so 1 line. A negative margin counts
    // as none.
    ch.topMarginLines = std::max(0, static_cast<int>(ch.topMargin * LinesPerInch));
    ch.lineCounter = ch.topMarginLines + 1;
    ch.lastLine = (landscape ? 44 : 59) - static_cast<int>(ch.bottomMargin * LinesPerInch);

    switch (ch.deviceKind) {
        case DotMatrixKind:
            if (ch.charSize == 2) sendRaw("\x0f", true);
            blankLines(ch.topMarginLines);
            break;
        case LaserJetKind: {
            // The literal is split because E is a hex digit and would otherwise be read as part of
            // the \x escape.
            std::string reset = "\x1b" "E";
            if (landscape) reset += "\x1b&l1O";
            if (ch.charSize == 2) reset += "\x1b&k2S";
            sendRaw(reset, false);
            blankLines(ch.topMarginLines);
            break;
        }
        case EpsFileKind:
            detail::fileLine("%!PS-Adobe-2.0 EPSF-1.2\r\n%%Creator: Kelvane QUORIX");
            // The first fileLine closes the channel when the write fails or room runs out, so the
            // file may no longer be open here.
            if (ch.fileOpen) detail::fileLine("%%BoundingBox: 0 0 792 612\r\n%%EndComments\r\nsave");
            break;
        case PostScriptKind: {
            std::string head = "%! Postscript BEGIN\r\n save";
            if (landscape) head += "\r\n 612 0 translate 90 rotate";
            head += "\r\n /Courier findfont ";
            head += ch.charSize == 2 ? "9" : "12";
            head += " scalefont setfont";
            if (ch.fileOpen) detail::fileLine(head);
            else sendRaw(head, true);
            break;
        }
        default:
            break;
    }
}

void endPage() {
    OutputChannel& ch = outputChannel();
    // One less than startOutput sets, because sendLine adds 1 after calling this; the new page
    // then starts at topMarginLines + 1 as well.
    ch.lineCounter = ch.topMarginLines;
    if ((ch.printerType == DotMatrix || ch.printerType == NoPrinter) && !ch.ejectAtEnd) return;
    if (ch.printerType == PostScript) {
        std::string line = "stroke showpage";
        // showpage resets the coordinate system, so the landscape rotation from the prologue has
        // to be repeated for the next page.
        if (ch.orientation == 2) line += " 612 0 translate 90 rotate";
        sendRaw(line, true);
        ch.psY = ch.psStartY;
        return;
    }
    sendRaw("\f", false);
    blankLines(ch.topMarginLines);
}

void sendRaw(const std::string& text, bool newline) {
    OutputChannel& ch = outputChannel();
    // With only a file open nothing is sent, so page breaks and margin lines never reach a text
    // file.
    if (!ch.printerOpen && !ch.serialOpen) return;
    std::string s = newline ? text + "\r\n" : text;
    if (ch.printerOpen) sendToPrinter(s);
    if (ch.serialOpen) sendToSerial(s);
}

void sendFileText(const std::string& text) {
    if (!outputChannel().fileOpen) return;
    detail::fileBytes(text, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
}

void sendLine(int col, int row, const std::string& text) {
    OutputChannel& ch = outputChannel();
    if (col > 0) screenLine(col, row, text);
    if (ch.printerOpen || ch.serialOpen) {
        if (col < 0) {
            sendRaw(text, true);
        } else if (ch.printerType == PostScript) {
            if (!ui::isBlank(text)) {
                sendRaw(std::to_string(ch.psX) + " " + std::to_string(ch.psY) + " moveto", true);
                sendRaw('(' + detail::postScriptShowText(text) + ") show", true);
            }
            // A blank line sends nothing but still moves down 12 points, one line at 6 to the
            // inch, keeping psY in step with lineCounter.
            ch.psY -= 12;
            if (ch.psY < 12 || ch.lineCounter >= ch.lastLine) endPage();
        } else if (ch.printerType >= PenPlotter) {
            sendRaw(text, true);
        } else {
            sendRaw(std::string(static_cast<std::size_t>(std::max(0, ch.leftMarginChars)), ' ') + text, true);
            // Tested after the line is sent and before it is counted: in portrait without margins
            // lastLine is 59, so the break follows the 59th line.
            if (ch.lineCounter >= ch.lastLine) endPage();
        }
        // Counts for the printer and serial port only; fileLine does its own counting.
        ch.lineCounter += 1;
    }
    if (ch.fileOpen) detail::fileLine(text);
}

}  // namespace qx::devices
