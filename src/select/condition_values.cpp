/*
 * Checks condition operands and rewrites them in one regular form. normaliseValue asks operandKind
 * what the question type and operator take, then either checks the bytes of a response value or
 * splits the text into words, tests their count and kind, and joins them again. The caller's
 * string is replaced only on success, so a refused operand keeps its text. The smaller functions
 * convert between ordinals and bytes and recognise stored dates and times.
 */
#include "select/condition_values.h"

#include <algorithm>

#include "select/operators.h"
#include "select/select_condition.h"
#include "ui/dates.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, and few of them: the callers here pass at most four, so the int cannot
// overflow.
int number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

bool isNumberWord(const std::string& w) { return ui::parseNumber(w).errorPosition == 0; }

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The count of values the kind takes: exactly one, exactly two, or at least one.
enum class Count { One, Two, Some };

bool wordsFit(const std::vector<std::string>& words, Count count, bool (*valid)(const std::string&)) {
    // Needed because all_of is true for an empty list, which would let a missing operand pass as
    // Count::Some.
    if (words.empty()) return false;
    if (count == Count::One && words.size() != 1) return false;
    if (count == Count::Two && words.size() != 2) return false;
    return std::all_of(words.begin(), words.end(), valid);
}

// Keeps the first occurrence of each response, in the order given: ordinals 3, 1, 3 become 3, 1.
// One ordinal out of range refuses the whole value.
bool normaliseResponses(int responseCount, std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if (c < 1 || c > responseCount) return false;
        if (out.find(static_cast<char>(c)) == std::string::npos) out += static_cast<char>(c);
    }
    if (out.empty()) return false;
    value = out;
    return true;
}

}  // namespace

std::vector<std::string> blankWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Trailing blanks leave start at the end of the text; without this test they would add an
        // empty word.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string responsesValue(const std::vector<int>& ordinals) {
    std::string value;
    // An ordinal is kept in one byte, so numbers outside 1..255 are left out.
    for (int o : ordinals)
        if (o >= 1 && o <= 255) value += static_cast<char>(static_cast<unsigned char>(o));
    return value;
}

std::vector<int> valueOrdinals(std::string_view value) {
    std::vector<int> out;
    // Read as unsigned char, so that ordinals above 127 do not come out negative where char is
    // signed.
    for (unsigned char c : value) out.push_back(c);
    return out;
}

bool isStoredDate(std::string_view text) {
    // The length is tested first, which also keeps the substr calls below in bounds. 20240230
    // passes this line but is refused as a day.
    if (text.size() != 8 || !allDigits(text)) return false;
    return ui::isValidDate(number(text.substr(0, 4)), number(text.substr(4, 2)), number(text.substr(6, 2)));
}

bool isStoredTime(std::string_view text) {
    if (text.size() != 6 || !allDigits(text)) return false;
    return ui::isValidTime(number(text.substr(0, 2)), number(text.substr(2, 2)), number(text.substr(4, 2)));
}

bool normaliseValue(int questionType, int op, int responseCount, std::string& value) {
    const OperandKind kind = operandKind(questionType, op);
    // Responses must branch off before the split into words: their value is raw bytes, and ordinal
    // 32 is the same byte as a blank.
    if (kind == OperandKind::Responses) return normaliseResponses(responseCount, value);

    std::vector<std::string> words = blankWords(value);
    auto date = [](const std::string& w) { return isStoredDate(w); };
    auto time = [](const std::string& w) { return isStoredTime(w); };
    auto any = [](const std::string&) { return true; };
    bool ok = false;
    switch (kind) {
        case OperandKind::Invalid:
        case OperandKind::Responses: return false;
        case OperandKind::None: ok = words.empty(); break;
        case OperandKind::NumberList: ok = wordsFit(words, Count::Some, isNumberWord); break;
        case OperandKind::Number: ok = wordsFit(words, Count::One, isNumberWord); break;
        case OperandKind::NumberRange: ok = wordsFit(words, Count::Two, isNumberWord); break;
        case OperandKind::Words:
            ok = wordsFit(words, Count::Some, any);
            for (std::string& w : words) w = ui::upperCase(w);
            break;
        case OperandKind::Date: ok = wordsFit(words, Count::One, date); break;
        case OperandKind::DateRange: ok = wordsFit(words, Count::Two, date); break;
        case OperandKind::Time: ok = wordsFit(words, Count::One, time); break;
        case OperandKind::TimeRange: ok = wordsFit(words, Count::Two, time); break;
    }
    if (!ok) return false;
    std::string out = joined(words);
    // Measured after joining, so extra blanks in the input do not count towards the limit.
    if (out.size() > static_cast<std::size_t>(MaxValueLength)) return false;
    value = out;
    return true;
}

}  // namespace qx::select
