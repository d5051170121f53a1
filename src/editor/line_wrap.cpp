/*
 * Splits a long line by searching back from column 80 to column 60 for a break character, which
 * stays at the end of its piece.
 */
#include "editor/line_wrap.h"

namespace qx::editor {

namespace {
constexpr std::size_t WrapWidth = 80;
constexpr std::size_t EarliestBreak = 60;
}  // namespace

bool wrapLongLine(const std::string& line, std::vector<std::string>& pieces) {
    std::string rest = line;
    while (rest.size() > WrapWidth) {
        std::size_t cut = 0;  // the column of the break character, 1-based
        for (std::size_t col = WrapWidth; col >= EarliestBreak && cut == 0; --col)
            if (rest[col - 1] == ' ' || rest[col - 1] == '_') cut = col;
        if (cut == 0) return false;
        pieces.push_back(rest.substr(0, cut));
        // The "&" counts towards the next width check: 100 characters cut at column 70 leave 31. A
        // cut is at least 60, so the rest always shrinks and the loop ends.
        rest.replace(0, cut, 1, '&');
    }
    pieces.push_back(rest);
    return true;
}

}  // namespace qx::editor
