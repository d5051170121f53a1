// The tokens of an ASCII import file, line by line, in one of three
// layouts. Comma: tokens end at a comma or the end of the line. Blank: they
// end at a space or the end of the line, until the first comma outside
// quotes, which makes the comma the separator for the rest of the file.
// Fixed: token k is the next width-of-field-k characters. In the first two,
// spaces before a token are skipped; a double quote opens quoted text that
// runs to the next double quote, separators and line ends included (a line
// end stays in the value as CR; two double quotes inside it are one);
// characters after the closing quote up to the separator are added on.
// Unquoted tokens lose their trailing blanks. A token keeps at most 255
// characters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx::exchange {

enum class AsciiLayout { Comma = 1, Blank = 2, Fixed = 3 };

inline constexpr std::size_t LongestToken = 255;

// Gives the next line of the file without its end; false at the end.
using LineSource = std::function<bool(std::string& line)>;

class AsciiTokenizer {
public:
    // `widths` are the field widths the fixed layout cuts lines into.
    AsciiTokenizer(AsciiLayout layout, std::vector<int> widths, LineSource lines);

    // The tokens of the next line (none for an empty line); false at the
    // end of the file.
    bool next(std::vector<std::string>& tokens);
    // Lines read so far, those a quoted value ran over included.
    std::uint32_t linesRead() const { return linesRead_; }

private:
    void splitFixed(const std::string& line, std::vector<std::string>& tokens) const;
    void readQuoted(std::string& line, std::size_t& i, std::string& token);

    AsciiLayout layout_;
    bool commaSeparates_;
    std::vector<int> widths_;
    LineSource lines_;
    std::uint32_t linesRead_ = 0;
};

}  // namespace qx::exchange
