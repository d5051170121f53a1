// A code line: code "=" ['help] response [{skip}]. The skip may go on over
// the following lines; skips.h joins them.
#pragma once
#include <string>

namespace qx::survey {

inline constexpr std::size_t MaxCodeLength = 30;

struct ParsedCode {
    std::string code;          // trimmed, upper case, at most 30 characters
    bool badCode = false;      // neither one word nor two numbers
    std::string response;      // without help number and skip; may be empty
    int helpTopic = 0;
    bool hasSkip = false;      // a "{" in the response
    bool skipClosed = false;   // its "}" is on this line
    std::string skip;          // the target, or the start of it when not closed
};

ParsedCode parseCodeLine(const std::string& line);

// Removes "{", "}" and blanks: the code of a "SKIP" question names a question.
std::string skipCode(const std::string& code);

// The range a number question's code gives: the first number is low, the
// second high; a missing or unreadable one leaves the open end.
void codeRange(const std::string& code, double& low, double& high);

}  // namespace qx::survey
