/*
 * Reads the settings text into AppSettings and writes it back with new colours. parseSettings
 * takes one line at a time and tries it as the date switch, then as a colour role, then as an
 * extra, so a line whose first word is a role name never becomes an extra. An unclear line lowers
 * the return value but does not stop the reading. The rewriting settingsFileText finds role lines
 * with the same keyWord and roleOfKey, so reader and writer agree on which lines are colours.
 */
#include "ui/settings.h"

#include <charconv>
#include <vector>

#include "platform/files.h"
#include "ui/text_utils.h"

namespace qx::ui {

namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line without a newline is still taken, and a newline at the very end adds no empty
    // line. Empty lines in between are kept, which the rewrite relies on.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The role whose key is `word` (already upper-cased), or -1.
int roleOfKey(const std::string& word) {
    for (int r = 0; r < RoleCount; ++r)
        if (word == noBlanksUpper(roleName(static_cast<Role>(r)))) return r;
    return -1;
}

bool parseInteger(const std::string& word, long long& n) {
    // from_chars accepts a "-" but no "+", so a leading "+" is skipped here. The whole word must
    // be used up: "12x" fails, as does a number too large for long long.
    const char* first = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && ptr == last && first != last;
}

// The first word of a settings line as the reader compares it; `rest`
// receives the words after it.
std::string keyWord(const std::string& line, std::string& rest) {
    rest = blankChars(line, "=\t");
    std::string word;
    nextWord(rest, word);
    return upperCase(word);
}

bool isComment(const std::string& line) {
    std::string t = trimLeft(line);
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

}  // namespace

bool parseSettings(std::string_view text, AppSettings& s) {
    bool allUnderstood = true;
    // Ctrl-Z ends a file written by DOS editors.
    text = text.substr(0, text.find('\x1a'));
    for (std::string line : splitLines(text)) {
        line = blankChars(line, "\t");
        if (isBlank(line) || isComment(line)) continue;

        std::string rest;
        std::string word = keyWord(line, rest);
        if (word == "WORLDDATE") {
            s.usaDates = false;
            continue;
        }
        if (int role = roleOfKey(word); role >= 0) {
            std::string value;
            long long n = 0;
            // A value of 319 is stored as 63. Without a valid integer the role keeps the colour it
            // had.
            if (nextWord(rest, value) && parseInteger(value, n))
                s.colors.attr[role] = static_cast<std::uint8_t>(n & 0xFF);
            else
                allUnderstood = false;
            continue;
        }
        std::size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? std::string() : noBlanksUpper(line.substr(0, eq));
        if (key.empty()) {
            allUnderstood = false;
            continue;
        }
        // The value comes from line, not from rest, where each "=" has become a blank. Splitting
        // at the first "=" keeps later ones: "Key = a=b" stores "a=b".
        s.extras[key] = trimRight(trimLeft(line.substr(eq + 1)));
    }
    return allUnderstood;
}

void loadSettings(const std::string& path, AppSettings& s) {
    std::string text;
    if (platform::readWholeFile(path, text)) parseSettings(text, s);
}

std::string settingsFileText(const ColorScheme& colors) {
    std::string text;
    for (int r = 0; r < RoleCount; ++r)
        text += std::string(roleName(static_cast<Role>(r))) + " = " + std::to_string(colors.attr[r]) + "\n";
    return text;
}

std::string settingsFileText(const ColorScheme& colors, std::string_view oldText) {
    std::string text = settingsFileText(colors);
    std::string rest;
    const std::size_t end = oldText.find('\x1a');
    // Blank lines give an empty key word, match no role and so are kept. Kept lines end in a plain
    // newline, even where the old text had a carriage return.
    for (const std::string& line : splitLines(oldText.substr(0, end)))
        if (isComment(line) || roleOfKey(keyWord(line, rest)) < 0) text += line + "\n";
    // What follows a Ctrl-Z inside the file is no setting, but the rewrite
    // keeps it: saving the colours loses nothing of the file.
    if (end != std::string_view::npos && end + 1 < oldText.size()) text += oldText.substr(end);
    return text;
}

}  // namespace qx::ui
