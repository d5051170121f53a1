// The lexical side of plot code: continuation lines joined, lines cut into
// statements, a statement cut into keyword, position and value, and label
// lists taken apart one label at a time.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::plotcode {

constexpr std::size_t kMaxJoinedLine = 255;
constexpr std::size_t kMaxHeadPart = 80;  // keyword and position each

// One line of plot code after its continuation lines ("&" first) were
// appended. A piece that would take the line past 255 characters goes to
// the overflow text instead (at most 255), which only PIELABELS uses.
struct PlotLine {
    int number = 0;  // 1-based line where it starts
    std::string text;
    std::string overflow;
};

std::vector<PlotLine> joinPlotLines(const std::vector<std::string>& lines);

// The statements of a joined line, in order: cut at ";", each stripped of
// leading spaces; a comment ("*" first, at the start or after a ";") ends
// the line.
std::vector<std::string> splitStatements(std::string_view line);

struct StatementParts {
    std::string keyword;   // as written (at most 80 characters)
    std::string position;  // after "@" (at most 80 characters)
    std::string value;     // after the first "=", trailing spaces removed
};

// Head and value at the first "="; the head's keyword and position at its
// first "@".
StatementParts splitStatement(std::string_view statement);

// Takes the next label off a "/abc/def/" list; nothing for an empty list. A
// last label without its closing "/" is returned and stays in the list.
std::optional<std::string> nextLabel(std::string& list);

}  // namespace qx::plotcode
