// The tests of each question type. Blank answers fail every test but the
// comment ones; a number field that does not read as a number, and a date
// field that does not hold a real date, fail like blank ones.
#include "select/evaluate_condition.h"

#include <algorithm>
#include <charconv>

#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

bool blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

std::string_view trimmedRight(std::string_view t) {
    const std::size_t end = t.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : t.substr(0, end + 1);
}

bool readNumber(std::string_view word, double& out) {
    const ui::ParsedNumber n = ui::parseNumber(std::string(word));
    if (n.errorPosition != 0) return false;
    out = n.value;
    return true;
}

bool testChoice(const PreparedCondition& p, std::string_view text) {
    return std::any_of(p.codes.begin(), p.codes.end(), [&](const std::string& code) { return text == code; });
}

bool testAllThatApply(const PreparedCondition& p, std::string_view text) {
    const std::string_view answer = trimmedRight(text);
    const std::size_t n = p.firsts.size();
    if (n == 0) return false;
    std::size_t j = 0;
    for (char c : p.firsts) j += answer.find(c) != std::string_view::npos;
    switch (p.op) {
        case OpIs:
        case OpAnyOf: return j >= 1;
        case OpOneOf: return j == 1;
        case OpAllOf: return j == n;
        case OpAnyOfOnly: return j >= 1 && answer.size() == j;
        case OpOneOfOnly: return j == 1 && answer.size() == 1;
        case OpAllOfOnly: return j == n && answer.size() == n;
        default: return false;
    }
}

// Most number fields hold [-]digits[.digits] among blanks: those are read
// here without the copies the general reader makes, to the same value (it
// ends in the same conversion). Anything else goes to the general reader.
bool readPlainNumber(std::string_view text, double& out) {
    char digits[32];
    std::size_t n = 0;
    bool dot = false;
    for (char c : text) {
        if (c == ' ') continue;
        const bool sign = c == '-' && n == 0;
        const bool point = c == '.' && !dot && n > 0 && digits[n - 1] >= '0' && digits[n - 1] <= '9';
        if (!sign && !point && (c < '0' || c > '9')) return false;
        if (n == 20) return false;  // the general reader cuts at 20 characters
        dot = dot || point;
        digits[n++] = c;
    }
    if (n == 0 || digits[n - 1] < '0' || digits[n - 1] > '9') return false;
    return std::from_chars(digits, digits + n, out).ec == std::errc();
}

bool testNumber(const PreparedCondition& p, std::string_view text) {
    double x = 0;
    if (!readPlainNumber(text, x)) {
        std::string digits;
        for (char c : text)
            if (c != ' ') digits += c;
        if (!readNumber(digits, x)) return false;
    }
    auto listed = [&] { return std::find(p.numbers.begin(), p.numbers.end(), x) != p.numbers.end(); };
    switch (p.op) {
        case OpEqual: return listed();
        case OpNotEqual: return !listed();
        case OpGreater: return x > p.minimum;
        case OpGreaterOrEqual: return x >= p.minimum;
        case OpLess: return x < p.minimum;
        case OpLessOrEqual: return x <= p.minimum;
        case OpInRange: return p.minimum <= x && x <= p.maximum;
        case OpNotInRange: return x < p.minimum || x > p.maximum;
        default: return false;
    }
}

bool testComment(const PreparedCondition& p, std::string_view text) {
    if (p.op == OpIsBlank) return blank(text);
    if (p.op == OpIsNonBlank) return !blank(text);
    // The answer is upper-cased into the condition's scratch string, which
    // keeps its room from case to case.
    p.answer.assign(trimmedRight(text));
    p.answer = ui::upperCase(std::move(p.answer));
    const std::string& answer = p.answer;
    return std::any_of(p.words.begin(), p.words.end(), [&](const std::string& w) {
        switch (p.op) {
            case OpEqual:
            case OpIs: return answer == w;
            case OpStartsWith: return answer.starts_with(w);
            case OpContains: return answer.find(w) != std::string::npos;
            default: return false;
        }
    });
}

// Stored dates and times compare as text: YYYYMMDD and HHMMSS sort as
// the days and times they name.
bool testStoredText(const PreparedCondition& p, std::string_view text) {
    const std::string_view t = trimmedRight(text);
    const std::string_view first = p.words.empty() ? std::string_view() : std::string_view(p.words[0]);
    const std::string_view second = p.words.size() < 2 ? std::string_view() : std::string_view(p.words[1]);
    auto listed = [&] { return std::find(p.words.begin(), p.words.end(), t) != p.words.end(); };
    switch (p.op) {
        case OpEqual: return listed();
        case OpNotEqual: return !listed();
        case OpGreater: return t > first;
        case OpGreaterOrEqual: return t >= first;
        case OpLess: return t < first;
        case OpLessOrEqual: return t <= first;
        case OpInRange: return first <= t && t <= second;
        case OpNotInRange: return t < first || t > second;
        default: return false;
    }
}

// A real day: the parts in range and the day within its month, the month's
// length taken from the day numbers of its first day and the next month's.
bool isRealDay(int y, int m, int d) {
    if (y < 1600 || y > 9999 || (y == 1600 && m < 3) || m < 1 || m > 12 || d < 1) return false;
    const std::int32_t first = ui::dateToDayNumber(y, m, 1);
    const std::int32_t next = m == 12 ? ui::dateToDayNumber(y + 1, 1, 1) : ui::dateToDayNumber(y, m + 1, 1);
    return d <= next - first;
}

bool testRelativeDate(const PreparedCondition& p, std::string_view text) {
    const std::string_view t = trimmedRight(text);
    if (t.size() != 8 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    auto part = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    const int y = part(0, 4), m = part(4, 2), d = part(6, 2);
    // The day number is cheap; whether the date is a real one is only
    // asked of the dates that land in the range.
    return p.days.contains(ui::dateToDayNumber(y, m, d)) && isRealDay(y, m, d);
}

}  // namespace

DateContext currentDateContext() { return {ui::todayDayNumber(), ui::usaDates()}; }

PreparedCondition prepareCondition(const SelectCondition& c, int questionType, int position, int width,
                                   const std::vector<std::string>& codes, const DateContext& dates) {
    PreparedCondition p;
    p.combination = c.combination;
    p.op = c.op;
    p.family = typeFamily(questionType);
    p.position = position;
    p.width = width;
    if (c.combination == Combination::NotIf) return p;

    switch (p.family) {
        case TypeFamily::Choice:
        case TypeFamily::AllThatApply:
            for (int o : valueOrdinals(c.value)) {
                if (o < 1 || o > static_cast<int>(codes.size())) continue;
                const std::string& code = codes[static_cast<std::size_t>(o - 1)];
                if (p.family == TypeFamily::Choice) {
                    std::string padded = code;
                    if (padded.size() < static_cast<std::size_t>(width)) padded.resize(static_cast<std::size_t>(width), ' ');
                    p.codes.push_back(padded);
                } else if (!code.empty()) {
                    p.firsts += code[0];
                }
            }
            break;
        case TypeFamily::Number: {
            const std::vector<std::string> words = blankWords(c.value);
            for (const std::string& w : words) {
                double x = 0;
                if (readNumber(w, x)) p.numbers.push_back(x);
            }
            if (!words.empty() && !readNumber(words[0], p.minimum)) p.minimum = MissingMinimum;
            if (words.size() >= 2 && !readNumber(words[1], p.maximum)) p.maximum = MissingMaximum;
            break;
        }
        case TypeFamily::Comment:
            for (std::string w : blankWords(c.value)) {
                std::replace(w.begin(), w.end(), '_', ' ');
                p.words.push_back(ui::upperCase(w));
            }
            break;
        case TypeFamily::Date:
            if (c.op >= OpToday && c.op <= OpNextYear) p.days = relativeDayRange(c.op, dates.today, dates.usaDates);
            p.words = blankWords(c.value);
            break;
        case TypeFamily::Time: p.words = blankWords(c.value); break;
        case TypeFamily::None: break;
    }
    return p;
}

PreparedCondition prepareCondition(const SelectCondition& c, const db::FieldDef& field, const DateContext& dates) {
    std::vector<std::string> codes;
    const TypeFamily family = typeFamily(field.questionType);
    if (family == TypeFamily::Choice || family == TypeFamily::AllThatApply) {
        for (const Response& r : fieldResponses(field)) {
            if (r.ordinal < 1) continue;
            if (codes.size() < static_cast<std::size_t>(r.ordinal)) codes.resize(static_cast<std::size_t>(r.ordinal));
            codes[static_cast<std::size_t>(r.ordinal - 1)] = r.code;
        }
    }
    return prepareCondition(c, field.questionType, field.position, field.width, codes, dates);
}

bool evaluateCondition(const PreparedCondition& p, std::string_view text) {
    if (p.family == TypeFamily::Comment) return testComment(p, text);
    if (blank(text)) return false;
    switch (p.family) {
        case TypeFamily::Choice: return testChoice(p, text);
        case TypeFamily::AllThatApply: return testAllThatApply(p, text);
        case TypeFamily::Number: return testNumber(p, text);
        case TypeFamily::Date:
            if (p.op >= OpToday && p.op <= OpNextYear) return testRelativeDate(p, text);
            return testStoredText(p, text);
        case TypeFamily::Time: return testStoredText(p, text);
        case TypeFamily::Comment:
        case TypeFamily::None: break;
    }
    return false;
}

bool evaluateCondition(const SelectCondition& c, std::string_view text, int questionType, int width,
                       const std::vector<std::string>& codes, const DateContext& dates) {
    return evaluateCondition(prepareCondition(c, questionType, 2, width, codes, dates), text);
}

}  // namespace qx::select
