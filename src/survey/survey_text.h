// Small text rules of the survey language shared by the line parsers.
#pragma once
#include <string>
#include <vector>

namespace qx::survey {

// Characters a fieldname may not hold.
inline constexpr const char* ForbiddenNameChars = ".;:+-=*^/()[]{}";
// Field flags as written before a fieldname.
inline constexpr const char* FlagChars = "@^<>?\"";

// Fieldnames, skip targets, database field names and "!" names are all
// compared in this form: braces removed, first word, flag characters
// removed, one trailing "+" or "-" dropped, cut to 10 characters (11 after
// a leading "*"), upper case.
std::string normaliseName(const std::string& raw);

// The field flag of a flag character; FlagNone for any other.
int flagOf(char c);

// Strict decimal number: [sign] digits [. digits] [E [sign] digits], with
// at least one digit before the exponent. No blanks.
bool isNumber(const std::string& s);
// Its value; false when s is not a number as isNumber says.
bool numberValue(const std::string& s, double& value);
// A whole number, possibly signed, as the whole of s. Values beyond the int
// range saturate.
bool wholeNumber(const std::string& s, long long& value);

// Words separated by blanks and commas.
std::vector<std::string> splitWords(const std::string& s);

// Takes a leading apostrophe and whole number (1..65535) off the front of
// text as a help topic, with the blanks after it; 0 and text unchanged when
// there is none.
int takeHelpTopic(std::string& text);

// Length of the short label: up to the first blank, at most 60.
int shortLabelLength(const std::string& text);

std::string trimBoth(const std::string& s);

}  // namespace qx::survey
