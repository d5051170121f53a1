// What a line of a survey file is, told by its first character.
#pragma once
#include <string>

namespace qx::survey {

enum class LineKind {
    Empty,       // ends a block of header lines
    Comment,     // "*"
    Command,     // "." control command
    Text,        // "&"
    SecondText,  // "&&"
    FieldText,   // "!"
    Code,        // "=" among the first 30 characters
    Question,    // anything else
};

inline constexpr std::size_t MaxLineLength = 255;

// A line as the compiler reads it: cut to 255 characters, tabs counted as
// blanks, leading blanks removed.
std::string prepareLine(const std::string& raw);
LineKind classifyLine(const std::string& prepared);

// Takes the UTF-8 byte-order mark that some editors write at the start of
// a file off the first line; other lines keep every byte.
void skipByteOrderMark(std::string& firstLine);

}  // namespace qx::survey
