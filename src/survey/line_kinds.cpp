/*
 * Prepares raw survey lines and sorts them mainly by their first character. skipByteOrderMark has
 * to come before the other two on the first line, since the mark would hide a leading "*" or ".".
 * classifyLine expects what prepareLine returns, with leading blanks gone.
 */
#include "survey/line_kinds.h"

#include <algorithm>
#include <string_view>

namespace qx::survey {

std::string prepareLine(const std::string& raw) {
    // Editors that indent with tabs mean blanks; a tab cannot be shown on the form.
    std::size_t end = std::min(raw.size(), MaxLineLength);
    // Leading blanks count towards the 255: 10 blanks before 250 characters leave 245.
    std::size_t start = 0;
    while (start < end && (raw[start] == ' ' || raw[start] == '\t')) ++start;
    std::string line(raw, start, end - start);
    for (char& c : line)
        if (c == '\t') c = ' ';
    return line;
}

void skipByteOrderMark(std::string& firstLine) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (std::string_view(firstLine).substr(0, Mark.size()) == Mark) firstLine.erase(0, Mark.size());
}

LineKind classifyLine(const std::string& line) {
    if (line.empty()) return LineKind::Empty;
    switch (line[0]) {
        case '*': return LineKind::Comment;
        case '.': return LineKind::Command;
        case '!': return LineKind::FieldText;
        case '&': return line.size() > 1 && line[1] == '&' ? LineKind::SecondText : LineKind::Text;
        default: break;
    }
    // An "=" at index 29 makes a code line, at 30 a question; without one, find gives npos, far
    // above 30.
    return line.find('=') < 30 ? LineKind::Code : LineKind::Question;
}

}  // namespace qx::survey
