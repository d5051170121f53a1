// Choosing, opening and closing the output channel.
#include "devices/output_channel.h"

#include <limits>

#include "devices/output_channel_detail.h"
#include "devices/printer_setup.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "platform/serial_port.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/file_prompts.h"
#include "ui/menus.h"
#include "ui/path_split.h"
#include "ui/text_utils.h"

namespace qx::devices {

namespace {

enum Choice { SaveToFile = 1, SaveAs = 2, Print = 3, PrinterSetup = 4, PrinterPage = 5 };

// The choice made in the menu (or given as mode); 0 to stop.
int menuChoice(int mode) {
    if (mode > 0) return mode;
    if (mode == 0) {
        ui::buildMenu({"@Save to file", "save @As to file", "p@Rint", "printer set@Up", "printer pa@Ge", "@Quit"});
        int r = ui::pullDownMenu(20, 6, 1, ui::ChooseOne, true);
        return r >= SaveToFile && r <= PrinterPage ? r : 0;
    }
    ui::buildMenu({"@Save to file", "save @As to file", "@Quit"});
    int r = ui::pullDownMenu(20, 6, 1, ui::ChooseOne, true);
    return r == SaveToFile || r == SaveAs ? r : 0;
}

std::int64_t freeSpaceFor(const std::string& fileName) {
    std::int64_t free = platform::freeSpace(platform::resolvePath(fileName));
    // Unknown free space (-1) does not stop the output.
    return free < 0 ? std::numeric_limits<std::int64_t>::max() / 4 : free;
}

bool openFile(const std::string& requiredExt, std::string& fileName, bool& fileConfirmed, bool saveAs) {
    OutputChannel& ch = outputChannel();
    if (saveAs) fileConfirmed = false;
    if (!fileConfirmed) {
        if (!askOutputFileName(fileName, 3, requiredExt)) return false;
        fileConfirmed = true;
    }
    // Measured at every open: another caller's output may have used the room
    // the last count saw.
    ch.freeBytes = freeSpaceFor(fileName);
    if (ch.freeBytes <= 512) {
        ui::messageBox("\aDisk full");
        return false;
    }
    if (refuseViewedFile(fileName)) return false;
    // The dialog created the file or kept it; the output goes at its end.
    // A link is followed only when the user agreed to it in the dialog.
    using Links = platform::File::Links;
    const Links links = !ch.linkAllowed.empty() && ui::fullPath(fileName) == ch.linkAllowed ? Links::Follow : Links::Refuse;
    if (ch.file.open(fileName, platform::File::Mode::ReadWrite, links)) {
        std::int64_t end = ch.file.size();
        if (end >= 0) ch.file.seek(end);
    }
    if (checkIo(fileName)) {
        ch.file.close();
        return false;
    }
    ch.fileName = fileName;
    ch.fileOpen = true;
    return true;
}

bool openPrinter() {
    OutputChannel& ch = outputChannel();
    if (ch.port <= Lpt3) {
        ch.lptIndex = ch.port - 1;
        // A printer that writes into a file may not write into the one on view.
        const std::string target = platform::printerTargetFile(ch.lptIndex);
        if (!target.empty() && refuseViewedFile(target)) return false;
        while (!printerReady()) {
            std::uint8_t blink = static_cast<std::uint8_t>(ui::color(ui::Role::Border) ^ 0x80);
            ui::showLines({"Printer not ready"}, blink);
            if (!ui::yesNo("Try again?", "", 1)) {
                platform::printerClose(ch.lptIndex);
                return false;
            }
        }
        ch.printerOpen = true;
        return true;
    }
    ch.comIndex = ch.port - Com1;
    if (!serialPortAnswers(ch.comIndex)) return false;
    ch.serialOpen = true;
    return true;
}

// Drops the port that failed and tells the user.
void serialNotReady(int comIndex) {
    platform::serialClose(comIndex);
    ui::messageBox("\aCOM port not ready");
}

}  // namespace

OutputChannel& outputChannel() {
    static OutputChannel ch;
    return ch;
}

void resetOutputChannel() {
    OutputChannel& ch = outputChannel();
    if (ch.printerOpen) platform::printerClose(ch.lptIndex);
    if (ch.serialOpen) platform::serialClose(ch.comIndex);
    ch.file.close();
    ch = OutputChannel{};
}

bool channelOpen() {
    const OutputChannel& ch = outputChannel();
    return ch.fileOpen || ch.printerOpen || ch.serialOpen;
}

bool printerReady() {
    return (platform::printerStatus(outputChannel().lptIndex) & 0x7F) == platform::PrinterStatus::Selected;
}

bool serialPortAnswers(int comIndex) {
    if (!(platform::serialSendByte(comIndex, ' ') & platform::SerialStatus::TimedOut)) return true;
    serialNotReady(comIndex);
    return false;
}

bool sendSerialText(int comIndex, const std::string& text) {
    constexpr int RetryWaitCs = 500, Tries = 6;
    // The pauses are real time, scripted runs too: the printer or modem at
    // the far end has to catch up, whatever clock the run keeps.
    for (char c : text) {
        int failures = 0;
        while (platform::serialSendByte(comIndex, static_cast<std::uint8_t>(c)) & platform::SerialStatus::TimedOut) {
            if (++failures == Tries) {
                serialNotReady(comIndex);
                return false;
            }
            platform::waitForOtherProcess(RetryWaitCs);
        }
    }
    return true;
}

bool chooseOutput(int mode, const std::string& requiredExt, std::string& fileName, bool& fileConfirmed) {
    closeOutput();
    OutputChannel& ch = outputChannel();
    for (;;) {
        if (ui::splitPath(fileName).extension != ui::upperCase(requiredExt)) {
            fileName = "test" + requiredExt;
            fileConfirmed = false;
        }
        int choice = menuChoice(mode);
        if (choice == 0 || choice > PrinterPage) return false;
        if (choice == Print && ch.printerType == NoPrinter) choice = PrinterSetup;
        if (choice == PrinterSetup || choice == PrinterPage) {
            if (choice == PrinterSetup) choosePrinterType();
            else pageSetup();
            // Without the menu there is nothing to go back to, unless a
            // printer was wanted and now has a type.
            if (mode > 0 && !(mode == Print && ch.printerType != NoPrinter)) return false;
            continue;
        }
        if (choice == Print) {
            static constexpr int kinds[] = {DotMatrixKind, PostScriptKind, LaserJetKind, LaserJetKind, PlotterKind};
            ch.deviceKind = kinds[(ch.printerType - 1) % 5];
            if (!openPrinter()) return false;
        } else {
            ch.deviceKind = PlainFile;
            if (!openFile(requiredExt, fileName, fileConfirmed, choice == SaveAs)) return false;
        }
        startOutput();
        return true;
    }
}

void closeOutput() {
    OutputChannel& ch = outputChannel();
    bool anyOpen = channelOpen();
    if (!ch.ejectAtEnd && (ch.printerOpen || ch.serialOpen) && ch.printerType > DotMatrix) ch.ejectAtEnd = true;
    if (anyOpen) {
        // A PostScript job always ends its save with the restore; the page
        // is printed only when it has lines on it (so no blank sheet follows
        // a page break or a top margin).
        std::string tail;
        if (ch.deviceKind == EpsFileKind && ch.lineCounter > 1) tail = " stroke \r\n restore ";
        if (ch.deviceKind == PostScriptKind)
            tail = ch.lineCounter > ch.topMarginLines + 1 ? " stroke \r\n restore  showpage" : " restore ";
        if (!tail.empty()) {
            if (!ch.fileOpen) sendRaw(tail, true);
            else if (!detail::writeFileLine(tail)) checkIo(ch.fileName);
        }
        if (!(!ch.ejectAtEnd && ch.printerType == DotMatrix)) {
            if (ch.printerType == DotMatrix && ch.charSize == 2) sendRaw("\x12", true);
            if (ch.lineCounter > 1 || !ch.ejectAtEnd) {
                if (ch.printerType == DotMatrix) sendRaw("\f", true);
                if (ch.printerType == LaserJet2 || ch.printerType == LaserJet34) sendRaw("\x1b" "E", false);
            }
        }
    }
    if (ch.fileOpen) {
        ch.file.close();
        ch.fileOpen = false;
        checkIo(ch.fileName);
    }
    if (ch.printerOpen) {
        // What is still queued must reach the printer, or the user gives up on it.
        while ((platform::printerFlush(ch.lptIndex) & 0x28) != 0 &&
               ui::choiceBox("@Yes", "@No", "", 2, 1, "Printer not ready", "Try again?") == 1) {
        }
        platform::printerClose(ch.lptIndex);
    }
    if (ch.serialOpen) platform::serialClose(ch.comIndex);
    ch.printerOpen = ch.serialOpen = false;
    ch.ejectAtEnd = true;
}

}  // namespace qx::devices
