// What the pieces of the output channel share and nobody else needs.
#pragma once
#include <string>

namespace qx::devices::detail {

// Writes text and CR LF to the open output file. False after a failed or
// short write, with the DOS code left in platform::lastIoResult().
bool writeFileLine(const std::string& text);
// A line to the output file as reports send it: counted in lineCounter and
// freeBytes; a failed write is reported and too little room left gives
// "Disk full"; both close the channel.
void fileLine(const std::string& text);
// Closes the printer destination alone (No to "Try again?").
void dropPrinter();
// The inside of the PostScript string shown for a text line: the text with trailing
// blanks removed, "(", ")" and "\" escaped, cut to 245 characters without
// splitting an escape.
std::string postScriptShowText(const std::string& text);

}  // namespace qx::devices::detail
