/*
 * Splits raw plot-code lines by plain character scanning; keywords and values are not checked
 * here. joinPlotLines yields the lines splitStatements takes, and its statements are what
 * splitStatement takes apart. nextLabel stands apart: it eats from a list that its caller keeps
 * between calls. Over-long input is cut or moved aside, not reported.
 */
#include "plotcode/plot_text.h"

namespace qx::plotcode {

namespace {

std::string_view skipSpaces(std::string_view s) {
    std::size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

void appendCut(std::string& to, std::string_view piece, std::size_t limit) {
    if (to.size() < limit) to.append(piece.substr(0, limit - to.size()));
}

}  // namespace

std::vector<PlotLine> joinPlotLines(const std::vector<std::string>& lines) {
    std::vector<PlotLine> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '&' && !out.empty()) {
            PlotLine& last = out.back();
            std::string_view piece = std::string_view(line).substr(1);
            // A piece goes whole to one side or the other. With 250 characters in the text, a
            // piece of 10 goes to the overflow, yet a following piece of 5 still fits and joins
            // the text.
            if (last.text.size() + piece.size() <= kMaxJoinedLine)
                last.text.append(piece);
            else
                appendCut(last.overflow, piece, kMaxJoinedLine);
            continue;
        }
        PlotLine joined;
        joined.number = static_cast<int>(i + 1);
        // A continuation with no line before it stands for itself.
        std::string_view text = !line.empty() && line[0] == '&' ? std::string_view(line).substr(1) : line;
        appendCut(joined.text, text, kMaxJoinedLine);
        out.push_back(std::move(joined));
    }
    return out;
}

std::vector<std::string> splitStatements(std::string_view line) {
    std::vector<std::string> out;
    std::string_view rest = skipSpaces(line);
    // The star is tested only where a statement begins, so the one in "A=2*3" is kept.
    while (!rest.empty() && rest[0] != '*') {
        if (rest[0] == ';') {
            rest = skipSpaces(rest.substr(1));
            continue;
        }
        std::size_t end = rest.find(';');
        out.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : skipSpaces(rest.substr(end + 1));
    }
    return out;
}

StatementParts splitStatement(std::string_view statement) {
    StatementParts p;
    std::size_t eq = statement.find('=');
    std::string_view head = statement.substr(0, eq);
    if (eq != std::string_view::npos) {
        std::string_view value = statement.substr(eq + 1);
        std::size_t last = value.find_last_not_of(' ');
        p.value = last == std::string_view::npos ? std::string{} : std::string(value.substr(0, last + 1));
    }
    // Searching the head alone leaves an "@" after the "=" in the value.
    std::size_t at = head.find('@');
    p.keyword = std::string(head.substr(0, at).substr(0, kMaxHeadPart));
    if (at != std::string_view::npos) p.position = std::string(head.substr(at + 1).substr(0, kMaxHeadPart));
    return p;
}

std::optional<std::string> nextLabel(std::string& list) {
    if (!list.empty() && list[0] == '/') list.erase(0, 1);
    if (list.empty()) return std::nullopt;
    std::size_t slash = list.find('/');
    // "/a/b" gives "a", then "b" on every later call, because the list never becomes empty.
    if (slash == std::string::npos) return list;
    std::string label = list.substr(0, slash);
    list.erase(0, slash + 1);
    return label;
}

}  // namespace qx::plotcode
