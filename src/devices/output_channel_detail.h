// What the pieces of the output channel share and nobody else needs.
#pragma once
#include <string>

namespace qx::devices::detail {

// Writes the bytes, or text and CR LF, to the open output file. False
// after a failed or short write, with the DOS code left in
// platform::lastIoResult().
bool writeFileBytes(const std::string& bytes);
bool writeFileLine(const std::string& text);
// Bytes holding `lines` lines to the output file as reports send them:
// counted in lineCounter and freeBytes; a failed write is reported and too
// little room left gives "Disk full"; both close the channel.
void fileBytes(const std::string& bytes, int lines);
// One line and CR LF the same way.
void fileLine(const std::string& text);
// Closes the printer destination alone (No to "Try again?").
void dropPrinter();
// The inside of the PostScript string shown for a text line: the text with trailing
// blanks removed, "(", ")" and "\" escaped, cut to 245 characters without
// splitting an escape.
std::string postScriptShowText(const std::string& text);

}  // namespace qx::devices::detail
