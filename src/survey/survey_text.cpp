/*
 * Holds the text rules that the line parsers share: bringing names to one form, recognising and
 * reading numbers, and taking words, help topics and short labels off a line. The functions keep
 * no state between calls; numberValue relies on isNumber to refuse malformed text before it
 * converts anything.
 */
#include "survey/survey_text.h"

#include <climits>
#include <cstdlib>

#include "survey/survey_model.h"
#include "ui/text_utils.h"

namespace qx::survey {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string trimBoth(const std::string& s) { return ui::trimRight(ui::trimLeft(s)); }

std::string normaliseName(const std::string& raw) {
    std::string s;
    for (char c : raw)
        if (c != '{' && c != '}') s += c;
    s = ui::trimLeft(s);
    // With no blank, find gives npos and substr keeps the whole string. From "?age+ now" this
    // leaves "?age+", and the steps below make it "AGE".
    s = s.substr(0, s.find(' '));
    std::string out;
    for (char c : s)
        if (std::string_view(FlagChars).find(c) == std::string_view::npos) out += c;
    // Only one sign goes, so "A+-" becomes "A+". This comes before the cut, so the sign takes none
    // of the 10 places.
    if (!out.empty() && (out.back() == '+' || out.back() == '-')) out.pop_back();
    std::size_t limit = !out.empty() && out[0] == '*' ? 11 : 10;
    if (out.size() > limit) out.resize(limit);
    return ui::upperCase(out);
}

int flagOf(char c) {
    switch (c) {
        case '@': return FlagAutomatic;
        case '^': return FlagProtected;
        case '<':
        case '>': return FlagRandom;
        case '?': return FlagRequired;
        case '"': return FlagVerify;
        default: return FlagNone;
    }
}

bool isNumber(const std::string& s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." and "+" do not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        int expDigits = 0;
        while (i < n && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

bool numberValue(const std::string& s, double& value) {
    if (!isNumber(s)) return false;
    value = std::strtod(s.c_str(), nullptr);
    return true;
}

bool wholeNumber(const std::string& s, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
        // Adding stops once v reaches INT_MAX, so a long row of digits cannot overflow v, yet the
        // remaining characters are still checked as digits.
        if (v < INT_MAX) v = v * 10 + (s[i] - '0');
    }
    // Clamped before the sign is applied, so the lowest result is -2147483647.
    if (v > INT_MAX) v = INT_MAX;
    value = negative ? -v : v;
    return true;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s) {
        if (c == ' ' || c == ',') {
            // Blanks and commas in a row give no empty words: "a, b" yields two.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

int takeHelpTopic(std::string& text) {
    if (text.size() < 2 || text[0] != '\'' || !isDigit(text[1])) return 0;
    std::size_t i = 1;
    long long topic = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (topic <= 65535) topic = topic * 10 + (text[i] - '0');
        ++i;
    }
    // The digits go even when the topic is out of range: "'70000 Sex" returns 0 and leaves "Sex".
    text = ui::trimLeft(text.substr(i));
    return topic <= 65535 ? static_cast<int>(topic) : 0;
}

int shortLabelLength(const std::string& text) {
    std::size_t blank = text.find(' ');
    std::size_t len = blank == std::string::npos ? text.size() : blank;
    return static_cast<int>(len > 60 ? 60 : len);
}

}  // namespace qx::survey
