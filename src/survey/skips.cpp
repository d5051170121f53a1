/*
 * Joins a response skip that runs over several lines and keeps the line count right meanwhile.
 * continueSkip reads through NumberedLines, and a line that looks like the next code or question
 * goes back through giveBack, so the caller's next read returns it under its own number.
 */
#include "survey/skips.h"

#include "survey/line_kinds.h"
#include "survey/survey_text.h"

namespace qx::survey {

bool NumberedLines::next(std::string& raw) {
    if (hasReturned_) {
        raw = std::move(returned_);
        hasReturned_ = false;
    } else if (!source_.nextLine(raw)) {
        return false;
    }
    ++number_;
    return true;
}

void NumberedLines::giveBack(const std::string& raw) {
    returned_ = raw;
    hasReturned_ = true;
    // next counts the returned line again, so its first count is taken back here.
    --number_;
}

SkipEnd continueSkip(NumberedLines& lines, std::string& target) {
    std::string raw;
    while (lines.next(raw)) {
        std::string line = prepareLine(raw);
        if (!line.empty() && line[0] == '&') line.erase(0, 1);
        std::size_t close = line.find('}');
        std::string head = close == std::string::npos ? line : line.substr(0, close);
        // Only the text before "}" is tested, so "Q7} (old)" still closes the skip.
        if (head.find_first_of("=.(){") != std::string::npos) {
            // Most likely the next code or question line: it is read again as itself.
            lines.giveBack(raw);
            return SkipEnd::StopLine;
        }
        std::string piece = trimBoth(head);
        if (!piece.empty()) target = target.empty() ? piece : target + " " + piece;
        if (target.size() > MaxSkipTarget) return SkipEnd::TooLong;
        if (close != std::string::npos) return SkipEnd::Closed;
    }
    return SkipEnd::EndOfText;
}

}  // namespace qx::survey
