/*
 * Handles texts as plain ASCII bytes, with no locale. Larger helpers build on smaller ones:
 * collapseBlanks goes through both trims, noBlanksUpper through removeChars, and nextWord shortens
 * its own input so that repeated calls walk along a text. No state is kept between calls.
 */
#include "ui/text_utils.h"

#include <cstdint>
#include <cstring>

namespace qx::ui {

namespace {
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string upperCase(std::string s) {
    upperCaseInPlace(s);
    return s;
}

void upperCaseInPlace(std::string& s) {
    // Eight characters at a time: each byte below 0x80 gets its high bit
    // set by adding 0x1F when it is 'a' or more, and by adding 5 when it is
    // past 'z'; a letter between loses its 0x20 bit.
    std::size_t i = 0;
    // Whole groups of eight are done here; an 11-character text leaves its last three to the loop
    // below.
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, 8);
        constexpr std::uint64_t High = 0x8080808080808080ull;
        // With the high bits cleared no byte exceeds 0x7F, so the additions reach at most 0x9E and
        // never carry into a neighbour.
        const std::uint64_t low = w & ~High;
        const std::uint64_t fromA = low + 0x1F1F1F1F1F1F1F1Full;
        const std::uint64_t pastZ = low + 0x0505050505050505ull;
        // The ~w drops bytes that had their high bit set; without it 0xE1 would pass for 'a'
        // (0x61).
        const std::uint64_t letters = fromA & ~pastZ & ~w & High;
        // 0x80 shifted right by two is 0x20, so 'a' (0x61) becomes 'A' (0x41).
        w ^= letters >> 2;
        std::memcpy(s.data() + i, &w, 8);
    }
    for (; i < s.size(); ++i) s[i] = upper(s[i]);
}

std::string trimLeft(const std::string& s) {
    std::size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

std::string trimRight(const std::string& s) {
    std::size_t i = s.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(0, i + 1);
}

std::string collapseBlanks(const std::string& s) {
    std::string out;
    for (char c : trimRight(trimLeft(s))) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

std::string removeChars(const std::string& s, const std::string& set) {
    std::string out;
    // The set is compared before upper-casing, so a lower-case letter in it does not remove the
    // capital.
    for (char c : s)
        if (set.find(c) == std::string::npos) out += upper(c);
    return out;
}

int firstOf(const std::string& s, const std::string& set) {
    std::size_t i = s.find_first_of(set);
    return i == std::string::npos ? 0 : static_cast<int>(i) + 1;
}

std::string blankChars(std::string s, const std::string& set) {
    for (char& c : s)
        if (set.find(c) != std::string::npos) c = ' ';
    return s;
}

// False does not mean that s is used up: "SEX ,AGE" gives SEX, then an empty word that takes the
// comma, and only then AGE.
bool nextWord(std::string& s, std::string& word) {
    s = trimLeft(s);
    std::size_t end = s.find_first_of(" ,");
    if (end == std::string::npos) end = s.size();
    word = s.substr(0, end);
    if (end < s.size() && s[end] == ',') ++end;
    s.erase(0, end);
    return !word.empty();
}

bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool hasText(const std::string& s) { return !isBlank(s); }

std::string menuLabelText(const std::string& item) {
    std::string out;
    for (char c : item.substr(0, item.find(':')))
        if (c != '@') out += out.empty() ? upper(c) : lower(c);
    return out;
}

std::string noBlanksUpper(const std::string& s, int maxLength) {
    std::string out = removeChars(s, " _");
    // The cut comes after the removal, so "A_B C" cut to 2 gives "AB".
    if (maxLength > 0 && out.size() > static_cast<std::size_t>(maxLength)) out.resize(maxLength);
    return out;
}

std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    if (width < 1) return lines;
    const auto w = static_cast<std::size_t>(width);
    std::string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining blank: at width 7, "abc" and "def" just fit on one line.
        if (!line.empty() && line.size() + 1 + word.size() <= w) {
            line += ' ';
            line += word;
        } else {
            if (!line.empty()) lines.push_back(line);
            // Pieces are cut only while the word is longer than a line, so the rest is never
            // empty: 12 characters at width 5 give 5, 5 and a 2 that starts the next line.
            for (; word.size() > w; word.erase(0, w)) lines.push_back(word.substr(0, w));
            line = word;
        }
        word.clear();
    };
    char previous = 0;
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else if (c == '\r' || c == '\n') {
            flushWord();
            // The line feed of a CR LF pair adds nothing, as its carriage return has already ended
            // the line.
            if (c == '\r' || previous != '\r') lines.push_back(line);
            line.clear();
        } else {
            word += c;
        }
        previous = c;
    }
    flushWord();
    // A text that ends in a line break gets no extra empty line here.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace qx::ui
