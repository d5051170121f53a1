// The one output channel of every report: the screen, a text file, a printer
// on LPT1-3 or a serial port on COM1-2, with each printer type's framing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/text_reader.h"

namespace qx::devices {

enum PrinterType { NoPrinter = 0, DotMatrix = 1, PostScript = 2, LaserJet2 = 3, LaserJet34 = 4, PenPlotter = 5 };
enum DeviceKind { PlainFile = 0, DotMatrixKind = 1, ScreenDumpKind = 2, PlotterKind = 3, LaserJetKind = 4, EpsFileKind = 6,
                  PostScriptKind = 7 };
enum Port { Lpt1 = 1, Lpt2 = 2, Lpt3 = 3, Com1 = 4, Com2 = 5 };

struct OutputChannel {
    bool fileOpen = false;
    bool printerOpen = false;
    bool serialOpen = false;
    platform::File file;
    std::string fileName;      // the open file's name as given
    std::string linkAllowed;   // full path of a link the user agreed to write through; empty for none
    int port = Lpt1;
    int printerType = NoPrinter;
    int deviceKind = DotMatrixKind;
    int orientation = 1;       // 1 portrait, 2 landscape
    int charSize = 1;          // 1 normal, 2 small
    double topMargin = 0, leftMargin = 0, bottomMargin = 0;  // inches
    int topMarginLines = 0;
    int leftMarginChars = 0;
    int lastLine = 60;
    int lineCounter = 1;
    int psStartY = 0, psY = 0, psX = 0;
    bool ejectAtEnd = true;
    std::int64_t freeBytes = 0;
    int lptIndex = 0, comIndex = 0;
    int baudRate[2] = {9600, 9600};  // COM1, COM2
    // The graph print menu's: "Did you use Graphics.COM?" was answered, and
    // the orientation of a graph left on the screen for a screen dump.
    bool screenDumpAsked = false;
    bool graphLandscape = false;
};

OutputChannel& outputChannel();
// Closes whatever is open and puts back the start-of-run values.
void resetOutputChannel();
bool channelOpen();  // a file, printer or serial port is open

// mode 0: the full menu; above 0: that menu choice without the menu; below 0:
// file choices only. True when a channel is open. fileName and
// fileConfirmed are the caller's and may change.
bool chooseOutput(int mode, const std::string& requiredExt, std::string& fileName, bool& fileConfirmed);
// The one way reports emit a line: col > 0 also writes it on the screen (at
// (col, row) when row > 0); col < 0 sends it raw to the printer or serial port.
void sendLine(int col, int row, const std::string& text);
void sendRaw(const std::string& text, bool newline);
// Text for the output file exactly as it is, no line end added (a file
// copied byte for byte), counted like lines. Printers and serial ports
// take lines (sendLine) and get nothing from it.
void sendFileText(const std::string& text);
void startOutput();
void endPage();
void closeOutput();

// The message of an I/O result code ("File not found", "Disk full" ...).
const char* ioErrorMessage(int code);
// Beeps (for any code but 0) and shows the message with the file name.
void reportIoError(int code, const std::string& fileName);
// Takes the pending I/O result; reports it and returns true when it is an error.
bool checkIo(const std::string& fileName);
// The last I/O error checkIo took.
int lastIoError();

bool askOutputFileName(std::string& name, int buttons, const std::string& requiredExt);
// "File present" for an existing file or a symbolic link (shown as
// "name -> target", even when the target is missing); a missing name is
// created empty. Only a link the user agreed to is written through. With
// emptyNow false nothing is created or emptied, for writers that replace
// the file only once their output is whole (a later Esc then loses nothing).
bool confirmReplace(const std::string& name, int buttons, bool emptyNow = true);
// Opens an existing file for reading, retrying sharing violations with the
// " Net" counter; other errors are reported; false for a missing file.
bool openSharedRead(const std::string& name, platform::File& file);
// True on failure: the file exists and its drive lacks bytesNeeded free
// bytes (last I/O error 251) or it cannot be written.
bool checkWritable(const std::string& name, std::int64_t bytesNeeded);
// openSharedRead for a text file read through a 4000-byte buffer: sharing
// violations are retried with the " Net" counter (20 times, without asking
// again), every other error is reported. On success the reader owns the file.
bool openSharedText(const std::string& name, platform::TextReader& reader);

// The file the text viewer is showing, or the editor is printing (empty
// otherwise); it is refused as an output file under any name that leads to
// it. The viewer and the editor's print set and clear it.
std::string& viewedFileName();
// True, after telling the user ("File in use"), when `name` is the viewed
// file: output into the file a report is read from would feed on itself.
bool refuseViewedFile(const std::string& name);
// Whether the open printer's status reads "selected, no error".
bool printerReady();

// The serial output shared by the channel and the modem. comIndex counts
// from 0 (COM1). Sends one blank as the test character; when the port does
// not take it the port is closed, "COM port not ready" (bell) is shown and
// the result is false.
bool serialPortAnswers(int comIndex);
// Sends text one byte at a time; a byte the port does not take is retried
// after 5 seconds. After six failures for one byte the port is closed,
// "COM port not ready" (bell) is shown, the rest is dropped and the result
// is false.
bool sendSerialText(int comIndex, const std::string& text);

}  // namespace qx::devices
