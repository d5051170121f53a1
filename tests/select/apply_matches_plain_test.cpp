// Applying conditions to many cases gives, case for case, what testing each
// field the plain way gives: every condition of the list tested on every
// case in order, the text trimmed, upper-cased and read as the rules say.
// Generated answers and conditions of every question type and operator,
// with the cases in each memory tier.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "select/apply_conditions.h"
#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "select/relative_dates.h"
#include "select_fixture.h"
#include "ui/dates.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::select {
namespace {

// Short and long fields of each kind: codes of one to four characters,
// comments of six and thirty.
constexpr char MixedSurvey[] =
    "SEX Sex\nM = Male\nF = Female\n"
    "REGION Region\nN = North\nSE = South east\nWEST = West\n"
    "AGE (N 6) Age\n"
    "ACTIV+ Activities\nA = Angling\nB = Boating\nC = Cycling\nD = Diving\n"
    "TAG (C 6) Tag\n"
    "NOTE (C 30) Comment\n"
    "VISIT (D) Visited\n"
    "ARRIVE (T) Arrival\n"
    "SCORE (W) Score\n1 = Low\n2 = Medium\n3 = High\n";

struct Day {
    int year, month, day;
};
// The program clock is set to this day and the generated dates are spread around it, so that the
// relative operators pick out some cases and leave others. The date range written out in
// Generator::operand lies in the same year and has to move with it.
constexpr Day Today = {2026, 3, 11};

// The plain test of one field's text, straight from the rules.
bool plainMet(const SelectCondition& c, const std::string& text, const db::FieldDef& field, const DateContext& dates) {
    const TypeFamily family = typeFamily(field.questionType);
    // Only the right end is trimmed, so a leading blank stays part of the answer: "  wood" does
    // not equal WOOD, though it contains it.
    const std::string answer = ui::trimRight(text);
    // Comments are settled before the blank answers are turned away below, since a blank comment
    // is exactly what OpIsBlank has to accept.
    if (family == TypeFamily::Comment) {
        if (c.op == OpIsBlank) return answer.empty();
        if (c.op == OpIsNonBlank) return !answer.empty();
        const std::string upper = ui::upperCase(answer);
        // The words are alternatives and one that fits is enough. An underscore stands for a blank
        // inside a word: "PAPER_PRODUCTS" looks for the phrase, "paper products" for either word.
        // The underscores are replaced only after the split, or the phrase would fall apart.
        for (std::string w : blankWords(c.value)) {
            std::replace(w.begin(), w.end(), '_', ' ');
            w = ui::upperCase(w);
            if ((c.op == OpIs || c.op == OpEqual) && upper == w) return true;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (c.op == OpStartsWith && upper.rfind(w, 0) == 0) return true;
            if (c.op == OpContains && upper.find(w) != std::string::npos) return true;
        }
        return false;
    }
    // From here on a blank answer meets nothing, not even OpNotEqual or OpNotInRange.
    if (answer.empty()) return false;
    std::vector<std::string> codes;
    for (const Response& r : fieldResponses(field)) {
        // Ordinals count from one, the vector from zero. It grows to the highest ordinal seen, so
        // the responses may come in any order.
        if (static_cast<int>(codes.size()) < r.ordinal) codes.resize(static_cast<std::size_t>(r.ordinal));
        codes[static_cast<std::size_t>(r.ordinal - 1)] = r.code;
    }
    const std::vector<int> chosen = valueOrdinals(c.value);
    if (family == TypeFamily::Choice) {
        for (int o : chosen) {
            std::string code = codes[static_cast<std::size_t>(o - 1)];
            // The code is padded to the field's width and compared with the untrimmed text, so
            // letter case and position count: in REGION, "N" becomes "N   " and does not match "N
            // N". Taking the larger size keeps a longer code from being cut down to a false match.
            code.resize(std::max(code.size(), text.size()), ' ');
            if (code == text) return true;
        }
        return false;
    }
    if (family == TypeFamily::AllThatApply) {
        // An answer here is a row of letters, each the first character of a response's code.
        // Below, j counts the chosen letters that occur in it and n the letters chosen. Repeated
        // ordinals must be gone from the value by now, or j would count one letter twice.
        std::string firsts;
        for (int o : chosen) firsts += codes[static_cast<std::size_t>(o - 1)][0];
        std::size_t j = 0;
        for (char f : firsts) j += answer.find(f) != std::string::npos;
        const std::size_t n = firsts.size();
        switch (c.op) {
            case OpIs:
            case OpAnyOf: return j >= 1;
            case OpOneOf: return j == 1;
            case OpAllOf: return j == n;
            // The "only" forms compare lengths as well, which shuts out characters that were not
            // chosen. With A, B and C chosen, "AB" gives j = 2 and length 2 and is met; "ABD"
            // gives 2 against 3 and is not, nor is "AAB" because of its repeat.
            case OpAnyOfOnly: return j >= 1 && answer.size() == j;
            case OpOneOfOnly: return j == 1 && answer.size() == 1;
            case OpAllOfOnly: return j == n && answer.size() == n;
            default: return false;
        }
    }
    if (family == TypeFamily::Number) {
        // Blanks inside the number go too, so "1 2" is read as 12.
        std::string digits;
        for (char ch : text)
            if (ch != ' ') digits += ch;
        const ui::ParsedNumber x = ui::parseNumber(digits);
        // An answer that cannot be read as a number meets no operator, OpNotEqual included.
        if (x.errorPosition != 0) return false;
        std::vector<double> listed;
        for (const std::string& w : blankWords(c.value)) listed.push_back(ui::parseNumber(w).value);
        // The first number is both the operand of the one-number operators and the lower end of a
        // range. The far-off defaults stand for an absent number and keep the list from being read
        // past its end.
        const double low = listed.empty() ? -1.0E30 : listed[0];
        const double high = listed.size() < 2 ? 1.0E30 : listed[1];
        const bool isListed = std::find(listed.begin(), listed.end(), x.value) != listed.end();
        switch (c.op) {
            case OpEqual: return isListed;
            case OpNotEqual: return !isListed;
            case OpGreater: return x.value > low;
            case OpGreaterOrEqual: return x.value >= low;
            case OpLess: return x.value < low;
            case OpLessOrEqual: return x.value <= low;
            case OpInRange: return low <= x.value && x.value <= high;
            case OpNotInRange: return x.value < low || x.value > high;
            default: return false;
        }
    }
    // This relies on the relative operators being numbered in one run from OpToday to OpNextYear.
    // The other date operators go on to the comparison as text.
    if (family == TypeFamily::Date && c.op >= OpToday && c.op <= OpNextYear) {
        // The digits are checked before std::stoi, which throws on text such as "abcdefgh". "2026
        // 311" has the right length but is stopped by its blank.
        if (answer.size() != 8 || answer.find_first_not_of("0123456789") != std::string::npos) return false;
        const int y = std::stoi(answer.substr(0, 4)), m = std::stoi(answer.substr(4, 2)), d = std::stoi(answer.substr(6, 2));
        return ui::isValidDate(y, m, d) &&
               relativeDayRange(c.op, dates.today, dates.usaDates).contains(ui::dateToDayNumber(y, m, d));
    }
    // Stored dates and times compare as text.
    const std::vector<std::string> values = blankWords(c.value);
    // Text order is time order here because the largest unit comes first and each part has a fixed
    // number of digits: "20260311" sorts before "20260630". An answer that is no date is compared
    // all the same, so "abcdefgh", sorting after the digits, meets OpGreater.
    const std::string first = values.empty() ? "" : values[0];
    const std::string second = values.size() < 2 ? "" : values[1];
    const bool isListed = std::find(values.begin(), values.end(), answer) != values.end();
    switch (c.op) {
        case OpEqual: return isListed;
        case OpNotEqual: return !isListed;
        case OpGreater: return answer > first;
        case OpGreaterOrEqual: return answer >= first;
        case OpLess: return answer < first;
        case OpLessOrEqual: return answer <= first;
        case OpInRange: return first <= answer && answer <= second;
        case OpNotInRange: return answer < first || answer > second;
        default: return false;
    }
}

// Answers as they might be keyed or imported, odd ones included.
class Generator {
public:
    // The seed settles the whole sequence of draws, so a failing list comes back on the next run
    // with the same library.
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string pick(const std::vector<std::string>& from) { return from[below(from.size())]; }
    // Gives 0 to n - 1. n must be at least one, because n - 1 would wrap round for zero; pick
    // therefore needs a list that is not empty.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    // below(100) gives 0 to 99, so chance(8) is true for the eight values 0 to 7.
    bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

    // A text of exactly `width` characters for a field of this family.
    std::string answer(TypeFamily family, int width, const std::vector<std::string>& codes) {
        std::string t;
        switch (family) {
            case TypeFamily::Choice:
                // One answer in five comes from a list of near misses: lower case, a shifted code,
                // a code cut short. The resize at the end may cut them further, so "SE" in a field
                // one wide becomes "S".
                t = chance(80) ? pick(codes) : pick({"", "m", "x", " M", "SE", "WES", "N N"});
                break;
            case TypeFamily::AllThatApply:
                // Up to four characters drawn independently, so letters may repeat and blanks may
                // fall between them.
                for (std::size_t i = below(5); i > 0; --i) t += "ABCDabx "[below(8)];
                break;
            case TypeFamily::Number:
                t = pick({"", "0", "-0", "7", "45", " 45", "-12", "12.5", "-3.25", "1 2", "$1,000", "999999", "0.001",
                          "5.", ".5", "--1", "1e3", "abc", "60", "20", "-20.5", "100000"});
                break;
            case TypeFamily::Comment:
                t = pick({"", "paper products", "Paper", "PAPER PRODUCTS", "wood pulp", "  wood", "Harbour side",
                          "near the harbour", "pap", "products paper", "x", "WOOD"});
                break;
            case TypeFamily::Date: t = date(); break;
            case TypeFamily::Time:
                t = chance(10) ? pick({"", "250000", "12345", "ab0000"}) : twoDigits(24) + twoDigits(60) + twoDigits(60);
                break;
            case TypeFamily::None: break;
        }
        if (chance(3) && !t.empty()) t = " " + t;
        // Pads or cuts to the field's width. A date pushed along by the leading blank loses its
        // last digit: "20260311" is stored as " 2026031".
        t.resize(static_cast<std::size_t>(width), ' ');
        return t;
    }

    // Days around today, and some that are no day at all.
    std::string date() {
        if (chance(15))
            return pick({"", "20260230", "20261301", "20260100", "2026031", "2026 311", "16000229", "99991231",
                         "20240229", "20250229", "abcdefgh"});
        // The offset runs from -450 to 449 days, from December 2024 to June 2027, so last year,
        // this year and next year all occur.
        const std::int32_t day = ui::dateToDayNumber(Today.year, Today.month, Today.day) +
                                 static_cast<std::int32_t>(below(900)) - 450;
        return ui::dayNumberToDate(day, true).stored;
    }

    // An operand for the operator, raw as the user might type it.
    std::string operand(TypeFamily family, int op, int responseCount) {
        switch (family) {
            case TypeFamily::Choice:
            case TypeFamily::AllThatApply: {
                std::vector<int> ordinals;
                // One to three ordinals from 1 to responseCount, which must not be zero. The same
                // one may be drawn twice; normaliseValue takes the repeat out later.
                for (std::size_t i = below(3) + 1; i > 0; --i)
                    ordinals.push_back(static_cast<int>(below(static_cast<std::size_t>(responseCount))) + 1);
                return responsesValue(ordinals);
            }
            case TypeFamily::Number:
                // The shape of the operand follows the operator: two numbers, lower first, for a
                // range, a list for equality, a single number for the rest.
                if (op == OpInRange || op == OpNotInRange) return pick({"20 60", "-15 12.5", "0 0", "45 1000"});
                if (op == OpEqual || op == OpNotEqual) return pick({"45", "45 -12 12.5", "0", "1000 7"});
                return pick({"45", "-12", "0", "12.5", "1000"});
            case TypeFamily::Comment:
                if (op == OpIsBlank || op == OpIsNonBlank) return "";
                return pick({"paper", "PAPER_PRODUCTS", "paper products", "wood", "harbour", "x", "_WOOD"});
            case TypeFamily::Date:
                // These operators take no operand, and normaliseValue would refuse one.
                if (op >= OpToday && op <= OpNextYear) return "";
                if (op == OpInRange || op == OpNotInRange) return "20260101 20260630";
                return date8();
            case TypeFamily::Time:
                if (op == OpInRange || op == OpNotInRange) return "080000 173000";
                return twoDigits(24) + twoDigits(60) + "00";
            case TypeFamily::None: break;
        }
        return "";
    }

private:
    std::string twoDigits(int below_) {
        const int v = static_cast<int>(below(static_cast<std::size_t>(below_)));
        // The leading zero matters, since times are compared as text: 7 must give "07".
        return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
    }
    // Draws again until the date is a real one, because an operand, unlike an answer, has to pass
    // normaliseValue.
    std::string date8() {
        for (;;) {
            const std::string d = date();
            if (isStoredDate(d)) return d;
        }
    }
    std::mt19937 random_;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Tiers {
    const char* name;
    platform::LargeMemoryConfig memory;
};

class ApplyMatchesPlain : public test::SelectTest, public ::testing::WithParamInterface<Tiers> {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        // The memory is set up before cases are opened, so that they are loaded into the tiers
        // under test.
        platform::configureLargeMemory(GetParam().memory);
        clockAt(Today.year, Today.month, Today.day);
        compile(MixedSurvey);
    }
};

TEST_P(ApplyMatchesPlain, CaseForCase) {
    // Each tier starts from the same seed and so meets the same cases and conditions.
    Generator gen(20260311);
    const std::vector<std::string> names = {"SEX", "REGION", "AGE", "ACTIV", "TAG", "NOTE", "VISIT", "ARRIVE", "SCORE"};
    // Each field's family, width and codes, from a database of one blank
    // case: the fields are matched with the questions when it is opened.
    std::map<std::string, std::pair<TypeFamily, int>> kinds;
    std::map<std::string, std::vector<std::string>> codes;
    openCases({test::CaseRow{}});
    for (const std::string& name : names) {
        const db::FieldDef& f = mainDb().fields[static_cast<std::size_t>(fieldNo(name) - 1)];
        kinds[name] = {typeFamily(f.questionType), f.width};
        for (const Response& r : fieldResponses(f)) codes[name].push_back(r.code);
    }
    db::resetWorkspaceState();

    constexpr int CaseCount = 2500;
    std::vector<test::CaseRow> rows(CaseCount);
    for (test::CaseRow& row : rows) {
        row.deleted = gen.chance(8);
        for (const std::string& name : names)
            row.answers[name] = gen.answer(kinds[name].first, kinds[name].second, codes[name]);
    }
    openCases(rows);
    db::DatabaseHandle& h = mainDb();
    ASSERT_EQ(h.caseCount, static_cast<std::uint32_t>(CaseCount));

    for (int list = 0; list < 100; ++list) {
        // Four lists in ten are applied on top of the selection already there, which the first
        // condition may then keep only if it is not an IF.
        const bool fromScratch = gen.chance(60);
        std::vector<SelectCondition> conditions;
        std::ostringstream shown;
        for (std::size_t k = gen.below(5) + 1; k > 0; --k) {
            // NOTIF is never put first, as it needs a condition before it.
            if (!conditions.empty() && gen.chance(10)) {
                conditions.push_back(notIfCondition());
                shown << " NOTIF";
                continue;
            }
            const std::string name = gen.pick(names);
            const db::FieldDef& f = h.fields[static_cast<std::size_t>(fieldNo(name) - 1)];
            const std::vector<int> ops = operatorsFor(f.questionType);
            const int op = ops[gen.below(ops.size())];
            const int responseCount = static_cast<int>(codes[name].size());
            std::string value = gen.operand(kinds[name].first, op, responseCount);
            // The value is tidied in place, and plainMet reads the tidied form. A refusal here
            // means that the generator made an operand the rules do not allow.
            ASSERT_TRUE(normaliseValue(f.questionType, op, responseCount, value)) << name << " " << op << " [" << value << "]";
            const Combination combination =
                conditions.empty() || gen.chance(15) ? Combination::If : gen.chance(50) ? Combination::AndIf : Combination::OrIf;
            conditions.push_back({fieldNo(name), combination, op, f.questionType, value});
            shown << " " << static_cast<int>(combination) << ":" << name << " " << operatorName(op) << " [" << value << "]";
        }
        SCOPED_TRACE(std::string(fromScratch ? "from scratch" : "on top") + shown.str());

        // A selection to start from, then what the plain way gives.
        for (std::uint32_t n = 1; n <= h.caseCount; ++n)
            if (!rows[n - 1].deleted) db::setCaseStatus(h, n, gen.chance(50) ? db::StatusUnselected : 0);
        // The expected statuses start from those just set at random, so bits the conditions must
        // not touch are compared too.
        std::vector<std::uint8_t> expected = statuses();
        // One set of dates serves both ways of testing, so they cannot disagree about what today
        // is.
        const DateContext dates = currentDateContext();
        for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
            std::uint8_t& status = expected[n - 1];
            if (status & db::StatusDeleted) continue;
            // The bit means unselected, so 0 is a selected case. The list runs strictly in order:
            // IF sets the bit afresh, ANDIF can only set it, ORIF can only clear it and NOTIF
            // flips it. IF not met, ORIF met, NOTIF goes unselected, 0, unselected.
            std::uint8_t bit = fromScratch ? 0 : static_cast<std::uint8_t>(status & db::StatusUnselected);
            for (const SelectCondition& c : conditions) {
                if (c.combination == Combination::NotIf) {
                    bit ^= db::StatusUnselected;
                    continue;
                }
                const db::FieldDef& f = h.fields[static_cast<std::size_t>(c.fieldIndex - 1)];
                // The answer comes from the generated rows, not from the database, so a record
                // misread from a tier shows up as a difference.
                const bool met = plainMet(c, rows[n - 1].answers.at(f.name), f, dates);
                if (c.combination == Combination::If) bit = met ? 0 : db::StatusUnselected;
                if (c.combination == Combination::AndIf && !met) bit = db::StatusUnselected;
                if (c.combination == Combination::OrIf && met) bit = 0;
            }
            status = static_cast<std::uint8_t>((status & ~db::StatusUnselected) | bit);
        }

        ASSERT_EQ(applyConditionList(h, conditions, fromScratch, dates), SelectResult::Done);
        const std::vector<std::uint8_t> got = statuses();
        for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
            // Only the first case that differs is reported, with its answers; FAIL then leaves the
            // test.
            if (got[n - 1] == expected[n - 1]) continue;
            std::ostringstream fields;
            for (const auto& [name, text] : rows[n - 1].answers) fields << " " << name << "=[" << text << "]";
            FAIL() << "case " << n << fields.str() << ": status " << int(got[n - 1]) << ", plainly " << int(expected[n - 1]);
        }
        std::uint32_t active = 0;
        // A case is active when its status is 0, neither deleted nor unselected.
        for (std::uint8_t s : got) active += s == 0;
        EXPECT_EQ(h.activeCases.activeCount, active);
    }
}

// Records of 69 bytes: 2 500 cases are about 170 KB, read some 950 at a time.
INSTANTIATE_TEST_SUITE_P(Tiers, ApplyMatchesPlain,
                         ::testing::Values(Tiers{"extended", {-1, 0}}, Tiers{"file", {0, 0}},
                                           Tiers{"expanded_and_file", {0, 128}}, Tiers{"all_three", {64, 64}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx::select
