/*
 * Takes a question line apart from left to right: the name word, the type in parentheses, then the
 * text with its help topic and skip. Each step removes what it has read from the string the next
 * one gets, so their order matters. Names and widths that are not allowed are recorded in
 * ParsedQuestion and parsing goes on. "AGE (N 3) How old?" gives the name word AGE, a number
 * question of width 3 and the text "How old?".
 */
#include "survey/question_line.h"

#include "survey/survey_model.h"
#include "survey/survey_text.h"
#include "ui/text_utils.h"

namespace qx::survey {

namespace {

constexpr std::size_t MaxSkipLength = 250;

// The letter stays 0 for empty parentheses, which applyType treats like no type at all; number
// counts only when hasNumber is set.
struct TypeSpec {
    char letter = 0;
    bool hasNumber = false;
    long long number = 0;
};

// Takes "(letter [number])" off the front of rest; without ")" the next 20
// characters give the type and width.
bool takeTypeSpec(std::string& rest, TypeSpec& spec) {
    rest = ui::trimLeft(rest);
    if (rest.empty() || rest[0] != '(') return false;
    std::size_t close = rest.find(')', 1);
    std::string inside;
    if (close != std::string::npos) {
        inside = rest.substr(1, close - 1);
        rest.erase(0, close + 1);
    } else {
        inside = rest.substr(1, 20);
        rest.erase(0, std::min<std::size_t>(rest.size(), 21));
    }
    // Blanks inside do not matter: "( n 3 )" is packed to "n3", which gives the letter N and the
    // number 3.
    std::string packed;
    for (char c : inside)
        if (c != ' ') packed += c;
    if (packed.empty()) return true;
    spec.letter = ui::upperCase(packed.substr(0, 1))[0];
    spec.hasNumber = wholeNumber(packed.substr(1), spec.number);
    return true;
}

// A written width n in 1..limit, else the default; over the limit is an error.
int widthOf(const TypeSpec& spec, int limit, int fallback, int& widthLimit) {
    if (!spec.hasNumber || spec.number < 1) return fallback;
    // "(N 25)" has the limit 20: widthLimit becomes 20 and the width falls back to 8. Within the
    // limit widthLimit is left alone.
    if (spec.number > limit) {
        widthLimit = limit;
        return fallback;
    }
    return static_cast<int>(spec.number);
}

void applyType(const TypeSpec& spec, bool allThatApply, ParsedQuestion& q) {
    q.type = allThatApply ? AllThatApply : MultipleChoice;
    switch (spec.letter) {
        case 'W':
            q.type = WeightedScore;
            if (spec.hasNumber && spec.number >= 1 && spec.number <= 240) {
                q.width = static_cast<int>(spec.number);
                q.widthFixed = true;
            }
            break;
        case 'C':
        case 'L':
            if (!allThatApply) q.type = CommentQuestion;
            // Called for an all-that-apply question too, though its width is then set to 0, so
            // that a width over 240 is still recorded in widthLimit.
            q.width = widthOf(spec, 240, 20, q.widthLimit);
            if (allThatApply) q.width = 0;  // one position per code
            break;
        case 'N':
            q.type = NumberQuestion;
            q.width = widthOf(spec, 20, 8, q.widthLimit);
            break;
        case 'D': q.type = DateQuestion, q.width = 8; break;
        case 'T': q.type = TimeQuestion, q.width = 6; break;
        case 'M': q.type = MemoQuestion, q.width = 10; break;
        case 'X': q.type = MarkerQuestion, q.width = 1; break;
        default: break;
    }
}

// Takes the first "{...}" out of the text as the question skip.
void takeQuestionSkip(ParsedQuestion& q) {
    std::size_t open = q.text.find('{');
    if (open == std::string::npos) return;
    std::size_t close = q.text.find('}', open + 1);
    // A "{" without its "}" stays in the text and gives no skip, whereas parseCodeLine takes an
    // open one.
    if (close == std::string::npos) return;
    q.skip = trimBoth(q.text.substr(open + 1, close - open - 1)).substr(0, MaxSkipLength);
    std::string before = ui::trimRight(q.text.substr(0, open));
    std::string after = trimBoth(q.text.substr(close + 1));
    // The parts are joined with one blank: "Smoke? {Q9} Now" leaves "Smoke? Now".
    q.text = before.empty() ? after : after.empty() ? before : before + " " + after;
}

}  // namespace

ParsedQuestion parseQuestionLine(const std::string& line) {
    ParsedQuestion q;
    // The "(" ends the word as well, so "AGE(N 3)" reads like "AGE (N 3)".
    std::size_t end = line.find_first_of(" (");
    std::string word = line.substr(0, end);
    std::string rest = end == std::string::npos ? std::string() : line.substr(end);
    // The flag comes off first, so a flagged SKIP is still recognised below.
    if (!word.empty() && flagOf(word[0]) != FlagNone) {
        q.flag = flagOf(word[0]);
        word.erase(0, 1);
    }
    TypeSpec spec;
    // Done before the SKIP test, so that a type written after SKIP does not end up in its text.
    bool hasSpec = takeTypeSpec(rest, spec);
    if (ui::upperCase(word) == "SKIP") {
        // A text-only question: no field, so its type and width mean nothing.
        q.type = TextOnly;
        q.name = "  ";
    } else {
        bool allThatApply = !word.empty() && word.back() == '+';
        q.minusMark = !word.empty() && word.back() == '-';
        // One closing "+" or "-" is a mark and not part of the checked name: "Q1+" may pass, "Q+1"
        // is not allowed.
        std::string bare = allThatApply || q.minusMark ? word.substr(0, word.size() - 1) : word;
        q.name = normaliseName(word);
        q.nameNotAllowed = q.name.empty() || bare.find_first_of(ForbiddenNameChars) != std::string::npos;
        if (hasSpec) applyType(spec, allThatApply, q);
        else q.type = allThatApply ? AllThatApply : MultipleChoice;
    }
    q.text = trimBoth(rest);
    q.helpTopic = takeHelpTopic(q.text);
    takeQuestionSkip(q);
    return q;
}

}  // namespace qx::survey
