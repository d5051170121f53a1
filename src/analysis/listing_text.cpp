/*
 * Counts the words of answers, sorts the counts and formats them as a table, and separately
 * formats single answers as wrapped text. countAnswerWords is called once per answer and adds to
 * one WordTable, whose map gives each word's index in the entry vector. sortWords moves entries
 * without touching that map, so counting has to be finished before table.entries is sorted.
 * wordCountLines then prints the entries in whatever order it receives them.
 */
#include "analysis/listing_text.h"

#include <algorithm>

#include "analysis/table_cells.h"
#include "stats/crosstab_counts.h"
#include "ui/numbers.h"
#include "ui/dates.h"
#include "ui/text_utils.h"

namespace qx::analysis {

namespace {

constexpr std::size_t MaxWordLength = 20;
// Two more than MaxWordLength, so even the longest kept word is followed by blanks.
constexpr int WordColumn = 22;
constexpr int AsIsWidth = 65;
constexpr std::size_t AsIsLines = 4;
constexpr char AsIsIndent[] = "      ";

std::string leftIn(std::string s, int width) {
    if (static_cast<int>(s.size()) < width) s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

std::string rightIn(const std::string& s, int width) {
    const int pad = width - static_cast<int>(s.size());
    return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + s : s;
}

// A word as the table keeps it; empty when nothing of it is left.
std::string tableWord(std::string word) {
    std::replace(word.begin(), word.end(), '_', ' ');
    word = ui::trimRight(ui::trimLeft(word));
    if (!word.empty() && word.back() == '.') word.pop_back();
    ui::upperCaseInPlace(word);
    if (word.size() > MaxWordLength) word.resize(MaxWordLength);
    return word;
}

std::string shownWord(const std::string& word, bool dates, bool usaDates) {
    if (dates) return ui::parseStoredDate(word, usaDates).display;
    // Only A to Z and a to z are changed, and only the first character is raised again: "NEW YORK"
    // shows as "New york".
    std::string s = word;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Whether `a` belongs before `b`.
bool before(const WordCount& a, const WordCount& b, WordOrder order) {
    // Each comparison is strict, so equal entries answer false both ways and the sort does not
    // swap them with each other.
    switch (order) {
        case WordOrder::LargerCount: return a.count > b.count;
        case WordOrder::LaterFirst: return a.word > b.word;
        default: return a.word < b.word;
    }
}

}  // namespace

bool countAnswerWords(const std::string& answer, bool underscoredOnly, WordTable& table,
                      const std::function<bool()>& roomForEntry) {
    std::size_t at = 0;
    while (at < answer.size()) {
        const std::size_t start = answer.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        std::size_t end = answer.find(' ', start);
        if (end == std::string::npos) end = answer.size();
        // Moved on before the continue statements below; otherwise a skipped word would be found
        // again forever.
        at = end;
        const std::string raw = answer.substr(start, end - start);
        // Tested on the raw word, since tableWord replaces the underscores.
        if (underscoredOnly && raw.find('_') == std::string::npos) continue;
        std::string word = tableWord(raw);
        if (word.empty()) continue;
        auto found = table.places.find(word);
        if (found != table.places.end()) {
            ++table.entries[found->second].count;
            continue;
        }
        // Asked only for a word not seen before; repeats are still counted when there is no room.
        // On false, the earlier words of this answer stay counted.
        if (!roomForEntry()) return false;
        // The size before push_back is the index the new entry will get. The map copies the word
        // here, before the next line moves it away.
        table.places.emplace(word, table.entries.size());
        table.entries.push_back({1, std::move(word)});
    }
    return true;
}

void sortWords(std::vector<WordCount>& entries, WordOrder order) {
    const std::size_t n = entries.size();
    int passes = 0;
    // For n = 10, m runs 10, 5, 2, giving 3 passes with gaps 5, 2 and 1. The last gap is 1 for any
    // n above 1, a plain insertion sort that completes the order; with 0 or 1 entries no pass
    // runs.
    for (std::size_t m = n; m > 1; m /= 2) ++passes;  // the whole part of log2 n
    std::size_t gap = n / 2;
    for (int p = 0; p < passes; ++p, gap /= 2) {
        for (std::size_t i = gap; i < n; ++i)
            for (std::size_t j = i; j >= gap && before(entries[j], entries[j - gap], order); j -= gap)
                std::swap(entries[j], entries[j - gap]);
    }
}

std::vector<std::string> wordCountLines(const std::vector<WordCount>& entries, std::uint32_t listedCases, bool dates,
                                        bool usaDates) {
    std::vector<std::string> lines;
    lines.push_back(std::string(WordColumn, ' ') + rightIn("Responses", 10) + rightIn("Percent", 10));
    for (const WordCount& e : entries) {
        // Percentages round as in every other table.
        const std::string percent = ui::fixedText(stats::percentOf(e.count, listedCases), 2);
        lines.push_back(leftIn(shownWord(e.word, dates, usaDates), WordColumn) + rightIn(std::to_string(e.count), 10) +
                        rightIn(percent, 10));
    }
    // This is the number of cases, not the sum of the counts above: an answer may add several
    // words or none.
    lines.push_back(leftIn("Total", WordColumn) + rightIn(std::to_string(listedCases), 10));
    return lines;
}

std::vector<std::string> asIsLines(const std::string& answer, std::uint32_t number) {
    std::string text = answer;
    std::replace(text.begin(), text.end(), '_', ' ');
    std::vector<std::string> wrapped = ui::wrapWords(text, AsIsWidth);
    // At least one line is kept so that wrapped[0] exists for an empty answer, and at most four: 0
    // becomes 1, 6 becomes 4, and the rest of the text is dropped.
    wrapped.resize(std::clamp<std::size_t>(wrapped.size(), 1, AsIsLines));
    std::vector<std::string> lines;
    // Five characters and the blank added below equal the six of AsIsIndent, which keeps the
    // wrapped lines under the first.
    const std::string first = number > 0 ? rightIn(std::to_string(number), 5) : std::string(5, ' ');
    lines.push_back(first + " " + wrapped[0]);
    for (std::size_t i = 1; i < wrapped.size(); ++i) lines.push_back(AsIsIndent + wrapped[i]);
    return lines;
}

std::vector<std::string> crosstabCodeLines(const std::string& code, const std::string& label) {
    return {"", ui::trimRight(code) + " = " + labelText(label)};
}

}  // namespace qx::analysis
