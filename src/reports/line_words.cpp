#include "reports/line_words.h"

#include "ui/text_utils.h"

namespace qx::reports {

namespace {
constexpr int Rounds = 10;
constexpr std::size_t WordLength = 4;
}  // namespace

std::string substituteLineWords(std::string line, const ui::DateTimeText& now, std::uint32_t caseNumber) {
    std::string word;
    std::size_t at = std::string::npos;
    for (int round = 0; round < Rounds; ++round) {
        // A word left in place is found again: the search starts at the line's first "@".
        at = line.find('@');
        if (at == std::string::npos) break;
        word = ui::upperCase(line.substr(at + 1, WordLength));
        if (word == "DATE") line.replace(at, 1 + WordLength, now.date);
        else if (word == "TIME") line.replace(at, 1 + WordLength, now.time);
    }
    if (at != std::string::npos && word == "CASE") line.replace(at, 1 + WordLength, std::to_string(caseNumber));
    return line;
}

}  // namespace qx::reports
