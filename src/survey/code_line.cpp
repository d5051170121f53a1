/*
 * Splits a code line into code, response, help topic and skip, and reads a code as a question name
 * or a number range. parseCodeLine reports nothing itself: it records what it found in flags such
 * as badCode and skipClosed. skipCode and codeRange work on the code text alone and keep no state.
 */
#include "survey/code_line.h"

#include "survey/survey_model.h"
#include "survey/survey_text.h"
#include "ui/real48.h"
#include "ui/text_utils.h"

namespace qx::survey {

namespace {

// Parentheses let a code of any number of words pass; without them "18 65" passes and "NOT SURE"
// does not.
bool validCode(const std::string& code) {
    if (code.find('(') != std::string::npos && code.find(')') != std::string::npos) return true;
    std::vector<std::string> words = splitWords(code);
    if (words.size() == 1) return true;
    return words.size() == 2 && isNumber(words[0]) && isNumber(words[1]);
}

}  // namespace

ParsedCode parseCodeLine(const std::string& line) {
    ParsedCode c;
    std::size_t eq = line.find('=');
    std::string codePart = eq == std::string::npos ? line : line.substr(0, eq);
    c.code = ui::upperCase(trimBoth(codePart).substr(0, MaxCodeLength));
    // The cut at 30 characters can fall just after a blank, so the code is trimmed again.
    c.code = trimBoth(c.code);
    c.badCode = !validCode(c.code);
    c.response = eq == std::string::npos ? std::string() : trimBoth(line.substr(eq + 1));
    c.helpTopic = takeHelpTopic(c.response);
    std::size_t open = c.response.find('{');
    if (open != std::string::npos) {
        c.hasSkip = true;
        // "1 = Yes {Q5} x" gives the response "Yes" and the skip "Q5"; what follows the "}" is
        // dropped.
        std::string after = c.response.substr(open + 1);
        std::size_t close = after.find('}');
        c.skipClosed = close != std::string::npos;
        c.skip = trimBoth(c.skipClosed ? after.substr(0, close) : after);
        c.response = ui::trimRight(c.response.substr(0, open));
    }
    return c;
}

std::string skipCode(const std::string& code) {
    std::string out;
    for (char ch : code)
        if (ch != '{' && ch != '}' && ch != ' ') out += ch;
    return out;
}

void codeRange(const std::string& code, double& low, double& high) {
    low = RangeLowDefault;
    high = RangeHighDefault;
    std::vector<std::string> words = splitWords(code);
    double v = 0;
    // Values are kept as the program's 6-byte reals hold them.
    if (!words.empty() && numberValue(words[0], v)) low = ui::roundToReal48(v);
    if (words.size() > 1 && numberValue(words[1], v)) high = ui::roundToReal48(v);
}

}  // namespace qx::survey
