/*
 * Maps type letters to question types and reduces raw field names to one comparable form, so
 * "{Age+} years" becomes "AGE".
 */
#include "db/field_def.h"

namespace qx::db {

int questionTypeForLetter(char dbType) {
    switch (dbType) {
        case 'C': return 31;
        case 'N': return 21;
        case 'D': return 41;
        case 'L': return 61;
        default: return 0;  // "M" and unknown letters are never questions
    }
}

std::string normaliseFieldName(std::string_view raw) {
    std::string s;
    for (char c : raw)
        if (c != '{' && c != '}') s += c;
    std::size_t start = s.find_first_not_of(' ');
    // A name of only blanks and braces gives an empty string.
    if (start == std::string::npos) return {};
    s = s.substr(start);
    s = s.substr(0, s.find(' '));
    std::string out;
    for (char c : s)
        if (std::string_view("@^<>?\"").find(c) == std::string_view::npos) out += c;
    // Runs before the cut to 10, so a sign that only becomes last through the cut stays.
    if (!out.empty() && (out.back() == '+' || out.back() == '-')) out.pop_back();
    if (out.size() > 10) out.resize(10);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace qx::db
