// One line of a table, built cell by cell. Plain, a cell is its text padded
// to its width. Comma-separated, a text cell is a comma and the text without
// its surrounding blanks in double quotes (a quote inside doubled), padded
// to the width + 3; a number cell is a comma and the number in its width.
#pragma once
#include <string>

namespace qx::analysis {

class TableCells {
public:
    explicit TableCells(bool commaSeparated) : commaSeparated_(commaSeparated) {}

    // Text left-aligned and cut to width, or right-aligned (never cut).
    TableCells& text(const std::string& s, int width, bool rightAlign);
    // A number already written out, right-aligned in width (never cut).
    TableCells& number(const std::string& digits, int width);
    // Blanks up to `column` characters, nothing when the line is that long.
    TableCells& padTo(int column);
    int length() const { return static_cast<int>(line_.size()); }
    bool commaSeparated() const { return commaSeparated_; }
    const std::string& line() const { return line_; }

private:
    bool commaSeparated_;
    std::string line_;
};

// A line of "label = figure" pairs, `gap` blanks apart (the gap left out
// when comma-separated): each figure after one blank, unpadded.
class SummaryLine {
public:
    explicit SummaryLine(bool commaSeparated, int gap = 3) : cells_(commaSeparated), gap_(gap) {}
    SummaryLine& pair(const std::string& label, const std::string& figure);
    // The gap before the next pair even at the start of the line.
    SummaryLine& gap();
    std::string line() const { return cells_.line(); }

private:
    TableCells cells_;
    int gap_;
    bool gapped_ = false;  // the gap before the next pair is written
};

// A figure with trailing zeros (and a trailing point) removed, unpadded:
// the cells add the padding and never cut a figure.
std::string figureText(double x, int decimals);
// A figure after one blank.
std::string blankThen(const std::string& s);
// A response label as tables show it: underscores as blanks.
std::string labelText(std::string label);

}  // namespace qx::analysis
