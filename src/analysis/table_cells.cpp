/*
 * Builds table lines by appending to one string, so cells must be added from left to right. Each
 * cell is written in plain or comma-separated form as the line was set up, and both forms share
 * the same padding. SummaryLine puts its pairs on top of such a line and remembers whether the gap
 * before the next pair is already there.
 */
#include "analysis/table_cells.h"

#include <algorithm>

#include "ui/numbers.h"

namespace qx::analysis {

namespace {

void appendPadded(std::string& line, const std::string& s, int width, bool rightAlign) {
    // A width of 0 or less means no padding.
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t pad = s.size() < w ? w - s.size() : 0;
    if (rightAlign) line.append(pad, ' ');
    line += s;
    if (!rightAlign) line.append(pad, ' ');
}

// The text  a"b  with blanks around it becomes ,"a""b" and a text of blanks alone becomes ,"".
std::string quoted(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    const std::string trimmed = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
    std::string out = ",\"";
    for (char c : trimmed) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

TableCells& TableCells::text(const std::string& s, int width, bool rightAlign) {
    std::string cell = s;
    // Cut before quoting, so the width counts the text alone; the 3 added below make room for the
    // comma and the two quotes.
    if (!rightAlign && width > 0 && cell.size() > static_cast<std::size_t>(width)) cell.resize(static_cast<std::size_t>(width));
    if (commaSeparated_) {
        appendPadded(line_, quoted(cell), width + 3, rightAlign);
    } else {
        appendPadded(line_, cell, width, rightAlign);
    }
    return *this;
}

TableCells& TableCells::number(const std::string& digits, int width) {
    // The comma comes on top of the width.
    if (commaSeparated_) line_ += ',';
    appendPadded(line_, digits, width, true);
    return *this;
}

TableCells& TableCells::padTo(int column) {
    if (length() < column) line_.append(static_cast<std::size_t>(column - length()), ' ');
    return *this;
}

SummaryLine& SummaryLine::pair(const std::string& label, const std::string& figure) {
    // A gap asked for by the caller is not written twice, and a first pair gets none.
    if (cells_.length() > 0 && !gapped_) gap();
    gapped_ = false;
    cells_.text(label + " = ", 0, false).number(blankThen(figure), 0);
    return *this;
}

SummaryLine& SummaryLine::gap() {
    // An empty text cell would add an empty quoted field to a comma-separated line.
    if (!cells_.commaSeparated()) cells_.text("", gap_, false);
    gapped_ = true;
    return *this;
}

std::string figureText(double x, int decimals) {
    std::string s = ui::realText(x, decimals, 0);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Appended, not " " + s: GCC 12 warns wrongly on that.
std::string blankThen(const std::string& s) {
    std::string out(1, ' ');
    out += s;
    return out;
}

std::string labelText(std::string label) {
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

}  // namespace qx::analysis
