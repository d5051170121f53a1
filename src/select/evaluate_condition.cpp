// The tests of each question type. Blank answers fail every test but the
// comment ones; a number field that does not read as a number, and a date
// field that does not hold a real date, fail like blank ones.
#include "select/evaluate_condition.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

// Fields run to 254 characters, most of them blanks after the answer:
// those are passed over eight at a time.
std::string_view trimmedRight(std::string_view t) {
    constexpr std::uint64_t EightBlanks = 0x2020202020202020ull;
    std::size_t n = t.size();
    for (std::uint64_t word = 0; n >= 8; n -= 8) {
        std::memcpy(&word, t.data() + n - 8, 8);
        if (word != EightBlanks) break;
    }
    while (n > 0 && t[n - 1] == ' ') --n;
    return t.substr(0, n);
}

bool blank(std::string_view t) { return trimmedRight(t).empty(); }

// Up to eight bytes as one number, for comparing short codes at once.
std::uint64_t packedBytes(std::string_view t) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < t.size() && i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(t[i])} << (8 * i);
    return word;
}

bool readNumber(std::string_view word, double& out) {
    const ui::ParsedNumber n = ui::parseNumber(std::string(word));
    if (n.errorPosition != 0) return false;
    out = n.value;
    return true;
}

bool testChoice(const PreparedCondition& p, std::string_view text) {
    if (p.packedCodes && text.size() == static_cast<std::size_t>(p.width)) {
        // No packed code is blank, so a blank text matches none.
        const std::uint64_t word = packedBytes(text);
        for (std::uint64_t code : p.packed)
            if (word == code) return true;
        return false;
    }
    if (blank(text)) return false;
    return std::any_of(p.codes.begin(), p.codes.end(), [&](const std::string& code) { return text == code; });
}

// A blank answer has none of the chosen codes (j = 0) and fails every test.
bool testAllThatApply(const PreparedCondition& p, std::string_view text) {
    const std::string_view answer = trimmedRight(text);
    const std::size_t n = p.firsts.size();
    if (n == 0) return false;
    // Which characters the answer holds, then how many chosen codes are among them.
    std::uint64_t holds[4] = {};
    for (char c : answer) {
        const auto u = static_cast<unsigned char>(c);
        holds[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    std::size_t j = 0;
    for (char c : p.firsts) {
        const auto u = static_cast<unsigned char>(c);
        j += (holds[u >> 6] >> (u & 63)) & 1;
    }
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


bool testNumber(const PreparedCondition& p, std::string_view text) {
    double x = 0;
    if (!ui::readFieldNumber(text, x)) return false;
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
    ui::upperCaseInPlace(p.answer);
    const std::string_view answer = p.answer;
    switch (p.op) {
        case OpEqual:
        case OpIs: return std::find(p.words.begin(), p.words.end(), answer) != p.words.end();
        case OpStartsWith:
            return std::any_of(p.words.begin(), p.words.end(), [&](const std::string& w) { return answer.starts_with(w); });
        case OpContains:
            return std::any_of(p.words.begin(), p.words.end(),
                               [&](const std::string& w) { return answer.find(w) != std::string_view::npos; });
        default: return false;
    }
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

// The number eight characters write, or -1 when one is not a digit; all
// eight are taken at once, each byte a digit's value, then paired up.
std::int32_t eightDigits(const char* s) {
    std::uint64_t w = 0;
    std::memcpy(&w, s, 8);
    constexpr std::uint64_t Zeros = 0x3030303030303030ull;
    constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0ull;
    // Each byte 0x30..0x39: its high nibble is 3, also with 6 added.
    if ((w & HighNibbles) != Zeros || ((w + 0x0606060606060606ull) & HighNibbles) != Zeros) return -1;
    std::uint64_t v = w - Zeros;  // the first digit in the lowest byte
    v = v * 10 + (v >> 8);        // two-digit numbers in bytes 0, 2, 4, 6
    v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >> 32;
    return static_cast<std::int32_t>(v);
}

// A real day: the parts in range and the day within its month. From 1600
// on the day numbers follow the Gregorian calendar, so a month is as long
// as its first day's number is short of the next month's.
bool isRealDay(int y, int m, int d) {
    if (y < 1600 || y > 9999 || (y == 1600 && m < 3) || m < 1 || m > 12 || d < 1) return false;
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return d <= MonthDays[m - 1] + (m == 2 && leap);
}

// A real day lies in the range exactly when its YYYYMMDD number lies
// between those of the range's first and last real days; whether the date
// is a real one is only asked of the dates that land there.
bool testRelativeDate(const PreparedCondition& p, std::string_view text) {
    const std::string_view t = trimmedRight(text);
    if (t.size() != 8) return false;
    const std::int32_t date = eightDigits(t.data());
    if (date < p.firstDate || date > p.lastDate) return false;
    return isRealDay(date / 10000, date / 100 % 100, date % 100);
}

std::int32_t dateNumber(std::int32_t dayNumber) {
    const ui::DateValue d = ui::dayNumberToDate(dayNumber, true);
    return d.year * 10000 + d.month * 100 + d.day;
}

// The first and last real days of the range as YYYYMMDD numbers.
void realDateRange(PreparedCondition& p) {
    const std::int32_t first = std::max(p.days.first, ui::dateToDayNumber(1600, 3, 1));
    const std::int32_t last = std::min(p.days.last, ui::dateToDayNumber(9999, 12, 31));
    if (first > last) return;
    p.firstDate = dateNumber(first);
    p.lastDate = dateNumber(last);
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
                    if (padded.size() == static_cast<std::size_t>(width) && !blank(padded))
                        p.packed.push_back(packedBytes(padded));
                } else if (!code.empty()) {
                    p.firsts += code[0];
                }
            }
            p.packedCodes = p.family == TypeFamily::Choice && width >= 1 && width <= 8;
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
            if (c.op >= OpToday && c.op <= OpNextYear) {
                p.days = relativeDayRange(c.op, dates.today, dates.usaDates);
                realDateRange(p);
            }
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

namespace {

// Calls `use` with the test of the condition's question type, each test a
// type of its own so that a run of cases is tested without a call per
// case. Blank texts fail here unless the test itself sees to it.
template <class Use>
auto withTest(const PreparedCondition& p, Use use) {
    using V = std::string_view;
    switch (p.family) {
        case TypeFamily::Comment: return use([](const PreparedCondition& q, V t) { return testComment(q, t); });
        case TypeFamily::Choice: return use([](const PreparedCondition& q, V t) { return testChoice(q, t); });
        case TypeFamily::AllThatApply: return use([](const PreparedCondition& q, V t) { return testAllThatApply(q, t); });
        case TypeFamily::Number: return use([](const PreparedCondition& q, V t) { return testNumber(q, t); });
        case TypeFamily::Date:
            if (p.op >= OpToday && p.op <= OpNextYear)
                return use([](const PreparedCondition& q, V t) { return testRelativeDate(q, t); });
            [[fallthrough]];
        case TypeFamily::Time: return use([](const PreparedCondition& q, V t) { return !blank(t) && testStoredText(q, t); });
        case TypeFamily::None: break;
    }
    return use([](const PreparedCondition&, V) { return false; });
}

}  // namespace

bool evaluateCondition(const PreparedCondition& p, std::string_view text) {
    return withTest(p, [&](auto test) { return test(p, text); });
}

namespace {

// What the test said of the texts of a short field met lately: coded
// answers take few values, and each is then tested once a run rather than
// once a case. A field of at most eight bytes is its own key.
class RememberedResults {
public:
    template <class Test>
    bool met(std::string_view text, Test test) {
        const std::uint64_t key = packedBytes(text);
        const std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits));
        if (known_[slot] && keys_[slot] == key) return results_[slot];
        const bool result = test(text);
        known_[slot] = true;
        keys_[slot] = key;
        results_[slot] = result;
        return result;
    }

private:
    static constexpr int SlotBits = 6;
    std::array<std::uint64_t, 1 << SlotBits> keys_{};
    std::array<bool, 1 << SlotBits> known_{};
    std::array<bool, 1 << SlotBits> results_{};
};

// Sets bits[i] as the combination says from met(i), asking only where the
// answer can change the bit.
template <class Met>
void combineRun(Combination combination, std::uint32_t count, std::uint8_t* bits, Met met) {
    constexpr std::uint8_t U = db::StatusUnselected;
    switch (combination) {
        case Combination::If:
            for (std::uint32_t i = 0; i < count; ++i)
                if (!(bits[i] & RunSkip)) bits[i] = met(i) ? 0 : U;
            break;
        case Combination::AndIf:
            for (std::uint32_t i = 0; i < count; ++i)
                if (bits[i] == 0 && !met(i)) bits[i] = U;
            break;
        case Combination::OrIf:
            for (std::uint32_t i = 0; i < count; ++i)
                if (bits[i] == U && met(i)) bits[i] = 0;
            break;
        case Combination::NotIf:
            for (std::uint32_t i = 0; i < count; ++i) bits[i] ^= U;
            break;
    }
}

}  // namespace

void applyToRun(const PreparedCondition& p, const std::uint8_t* records, std::size_t length, std::uint32_t count,
                std::uint8_t* bits) {
    if (p.combination == Combination::NotIf) {
        combineRun(p.combination, count, bits, [](std::uint32_t) { return false; });
        return;
    }
    const char* field = reinterpret_cast<const char*>(records) + p.position - 1;
    const auto width = static_cast<std::size_t>(p.width);
    withTest(p, [&](auto test) {
        auto text = [&](std::uint32_t i) { return std::string_view(field + i * length, width); };
        if (width > 8) {
            combineRun(p.combination, count, bits, [&](std::uint32_t i) { return test(p, text(i)); });
            return;
        }
        RememberedResults remembered;
        combineRun(p.combination, count, bits, [&](std::uint32_t i) {
            return remembered.met(text(i), [&](std::string_view t) { return test(p, t); });
        });
    });
}

bool evaluateCondition(const SelectCondition& c, std::string_view text, int questionType, int width,
                       const std::vector<std::string>& codes, const DateContext& dates) {
    return evaluateCondition(prepareCondition(c, questionType, 2, width, codes, dates), text);
}

}  // namespace qx::select
