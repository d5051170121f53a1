// The report line: one global line of at most 255 characters that table and
// listing code builds piece by piece before sending it to the output channel.
// Owned here for the whole run; lineClear starts a new line.
#pragma once
#include <string>

namespace qx::ui {

inline constexpr std::size_t ReportLineMax = 255;

void lineClear();
// Appends s padded to width: right-aligned when rightAlign (never cut), else
// left-aligned and cut to width. A width <= 0 appends s as it is.
void lineAddText(const std::string& s, int width, bool rightAlign);
// Appends label, a blank when the line then does not end in one, and n
// right-aligned in width (followed by a blank when width <= 0).
void lineAddInt(const std::string& label, long long n, int width);
// Appends label and x with `decimals` decimals (zeros kept, so columns line
// up), shaped to width as realText does. More than 8 decimals means "as many
// as needed": 6, trailing zeros stripped. kind 1 puts "+" before a
// non-negative value; kind 2 strips trailing zeros.
void lineAddReal(const std::string& label, double x, int width, int decimals, int kind);
const std::string& reportLine();

}  // namespace qx::ui
