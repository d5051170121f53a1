// Numbers typed by the user and numbers written into reports.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::ui {

struct ParsedNumber {
    double value = 0;
    int errorPosition = 0;  // 0 on success, else the 1-based position of the offending character
};

// Reads a typed number: the text is cut to 20 characters; "$", ",", blanks
// and double quotes are dropped and letters upper-cased; a trailing "." is
// dropped and a leading "." gets a "0" in front. What is left must be, as a
// whole, [sign] digits [. digits] [E [sign] digits] ("1.E3" reads as 1.0E3).
// errorPosition counts in the cleaned text (after the dropping, before any
// "0" is put in), so it points at a character the user can find.
// Magnitudes beyond the largest 6-byte real are refused; those below its
// smallest read as 0.
ParsedNumber parseNumber(const std::string& text);

// The number a field's text holds, blanks anywhere ignored; false for a
// blank text and for one that parseNumber refuses. Plain [-]digits[.digits]
// are read without copying the text, to the value parseNumber gives.
bool readFieldNumber(std::string_view text, double& out);

// The text a dBase number field `width` wide with `decimals` decimals
// holds for a typed number: the value parseNumber reads, with exactly
// `decimals` decimals (with none, as many as the value has, up to 15),
// right-aligned in the width. Empty when the text is no number or the
// value does not fit the width.
std::optional<std::string> numberFieldText(const std::string& typed, int width, int decimals);

// Reads the numbers of a list separated by blanks and/or commas into values
// (overwriting them in order, so the caller's defaults stay for missing
// numbers; appending past the end). At the first word that is not a number
// it shows "Number expected" with the word and stops. Returns how many
// values were stored.
int parseNumberList(const std::string& text, std::vector<double>& values);

// n right-aligned in width, then one blank; a negative width gives one blank
// and then n, unpadded. Never cut.
std::string intText(long long n, int width);
// n in width digits with leading zeros (after the sign of a negative n).
std::string zeroPad(long long n, int width);
// x with exactly `decimals` decimals, rounded half away from zero on the
// number as it reads to 15 significant digits (so 2.675 gives "2.68", as a
// user expects, rather than the binary neighbour's "2.67"). A value that
// rounds to zero has no sign. Decimals are held to 0..MaxFixedDecimals.
inline constexpr int MaxFixedDecimals = 255;
std::string fixedText(double x, int decimals);
// fixedText with trailing zeros of the decimal part and then a trailing "."
// removed; right-aligned in width and cut to it when width > 0; then one blank.
std::string realText(double x, int decimals, int width);
// Removes trailing "0" characters and then one trailing "."; keeps at least
// one character.
std::string stripZeros(const std::string& s);

}  // namespace qx::ui
