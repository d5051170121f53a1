// Every operator of every question type on one field text at a time.
#include "select/evaluate_condition.h"

#include <gtest/gtest.h>

#include "survey/survey_model.h"

namespace qx::select {
namespace {

// One row of a test table: the condition's type, operator and value, then the width and stored
// text of the field, then the expected result. Rows are written as bare braces, so the member
// order must not change.
struct Case {
    int type;
    int op;
    std::string value;
    int width;
    std::string text;
    bool met;
};

// Codes by ordinal: choice questions M, F, DK; all that apply A, B, C, D.
const std::vector<std::string> ChoiceCodes = {"M", "F", "DK"};
// Value bytes count from 1, so "\x01" picks A and "\x04" picks D.
const std::vector<std::string> ApplyCodes = {"A", "B", "C", "D"};

// Runs every row even after a failure, because it uses EXPECT and prints the row's type, operator,
// value and text. Tables for types without response codes leave the codes empty.
void check(const std::vector<Case>& cases, const std::vector<std::string>& codes = {}) {
    const DateContext dates{};
    for (const Case& c : cases) {
        // Field number and combination are fixed because neither bears on the result for a single
        // field text.
        const SelectCondition cond{1, Combination::If, c.op, c.type, c.value};
        // The row's type is passed twice, once inside the condition and once as the type of the
        // field, so the two always agree in these tables.
        EXPECT_EQ(evaluateCondition(cond, c.text, c.type, c.width, codes, dates), c.met)
            << "type " << c.type << " " << operatorName(c.op) << " [" << c.value << "] on [" << c.text << "]";
    }
}

TEST(Evaluate, ChoiceIsOneOfTheChosenCodesPaddedToTheWidth) {
    for (int type : {survey::MultipleChoice, survey::WeightedScore}) {
        // A code is padded on the right to the field width before comparing: M becomes "M ", which
        // matches neither " M" nor "MM". A blank answer fails even with all three responses
        // chosen, and a response number beyond the three codes matches nothing.
        check({
                  {type, OpIs, "\x01", 2, "M ", true},
                  {type, OpIs, "\x01\x02", 2, "F ", true},
                  {type, OpIs, "\x01", 2, "F ", false},
                  {type, OpIs, "\x03", 2, "DK", true},
                  {type, OpIs, "\x01", 2, " M", false},
                  {type, OpIs, "\x01", 2, "MM", false},
                  {type, OpIs, "\x01\x02\x03", 2, "  ", false},
                  {type, OpIs, "\x09", 2, "M ", false},  // no response 9
              },
              ChoiceCodes);
    }
}

// The answer AC has one chosen code (A), lacks the other (B) and holds one not chosen (C), which
// sets the operators apart. Is, AnyOf and OneOf are content with A. AllOf fails for want of B, and
// the three Only forms fail because of C.
TEST(Evaluate, AllThatApplyOnTheAnswerAC) {
    const int t = survey::AllThatApply;
    const std::string ab = "\x01\x02";  // codes A and B chosen
    check({
              {t, OpIs, ab, 4, "AC  ", true},
              {t, OpAnyOf, ab, 4, "AC  ", true},
              {t, OpOneOf, ab, 4, "AC  ", true},
              {t, OpAllOf, ab, 4, "AC  ", false},
              {t, OpAnyOfOnly, ab, 4, "AC  ", false},  // C is not chosen
              {t, OpOneOfOnly, ab, 4, "AC  ", false},
              {t, OpAllOfOnly, ab, 4, "AC  ", false},
          },
          ApplyCodes);
}

TEST(Evaluate, AllThatApplyOtherAnswers) {
    const int t = survey::AllThatApply;
    const std::string ab = "\x01\x02";
    // Order within the answer is free: BA satisfies AllOf just as AB would. OneOf means exactly
    // one, so BA, with both chosen codes, fails it. ABC meets AllOf but no Only form, since C is
    // extra. A blank answer does not meet AnyOf.
    check({
              {t, OpAnyOfOnly, ab, 4, "A   ", true},
              {t, OpOneOfOnly, ab, 4, "A   ", true},
              {t, OpAllOf, ab, 4, "A   ", false},
              {t, OpAllOf, ab, 4, "BA  ", true},
              {t, OpAllOfOnly, ab, 4, "BA  ", true},
              {t, OpOneOf, ab, 4, "BA  ", false},
              {t, OpAnyOfOnly, ab, 4, "BA  ", true},
              {t, OpOneOfOnly, ab, 4, "BA  ", false},
              {t, OpAllOf, ab, 4, "ABC ", true},
              {t, OpAllOfOnly, ab, 4, "ABC ", false},
              {t, OpAnyOfOnly, ab, 4, "ABC ", false},
              {t, OpIs, ab, 4, "CD  ", false},
              {t, OpAnyOf, ab, 4, "    ", false},
              {t, OpIs, "\x04", 4, "D   ", true},
          },
          ApplyCodes);
}

// The field text is cleaned and then read as a number, so " 2.50" equals 2.5 and "$1,000" equals
// 1000. Text that is not a number as a whole, such as "1-2" or a lone "-", fails the condition,
// even under NotEqual. Note that " .5" is accepted but " -.5" is not, while " -0.25" is.
TEST(Evaluate, Numbers) {
    for (int t : {survey::NumberQuestion, survey::NumberRanges}) {
        // Equal takes a list and is met by any entry: "5 7" accepts 5 or 7 but not 6. Both ends of
        // a range belong to it, so 18 and 65 are inside "18 65" and 17 and 66 outside. An operand
        // that is not a number counts as missing: "x 20" has no lower limit and accepts -5.
        check({
            {t, OpEqual, "5 7", 3, "  5", true},
            {t, OpEqual, "5 7", 3, "  7", true},
            {t, OpEqual, "5 7", 3, "  6", false},
            {t, OpEqual, "5", 3, "   ", false},
            {t, OpEqual, "2.5", 5, " 2.50", true},
            {t, OpEqual, "1000", 8, "$1,000  ", true},
            {t, OpEqual, "1000", 5, "1e3  ", true},
            {t, OpEqual, "12", 4, "12. ", true},
            {t, OpEqual, "12", 5, " 1 2 ", true},  // blanks inside are dropped too
            {t, OpEqual, "5", 3, " +5", true},
            {t, OpEqual, "0.5", 3, " .5", true},
            {t, OpEqual, "-0.25", 6, " -0.25", true},
            {t, OpLess, "0", 4, " -.5", false},  // not a number
            {t, OpLess, "0", 4, " 1-2", false},
            {t, OpLess, "0", 4, "   -", false},
            {t, OpNotEqual, "5", 3, "  6", true},
            {t, OpNotEqual, "5", 3, "  5", false},
            {t, OpNotEqual, "5", 3, "   ", false},  // spaces are not 5, yet fail
            {t, OpNotEqual, "5", 3, "abc", false},  // not a number either
            {t, OpGreater, "65", 3, " 66", true},
            {t, OpGreater, "65", 3, " 65", false},
            {t, OpGreaterOrEqual, "65", 3, " 65", true},
            {t, OpGreaterOrEqual, "65", 3, " 64", false},
            {t, OpLess, "0", 3, " -3", true},
            {t, OpLess, "0", 3, "  0", false},
            {t, OpLessOrEqual, "0", 3, "  0", true},
            {t, OpLessOrEqual, "0", 3, "  1", false},
            {t, OpInRange, "18 65", 3, " 18", true},
            {t, OpInRange, "18 65", 3, " 65", true},
            {t, OpInRange, "18 65", 3, " 17", false},
            {t, OpInRange, "18 65", 3, " 66", false},
            {t, OpNotInRange, "18 65", 3, " 17", true},
            {t, OpNotInRange, "18 65", 3, " 66", true},
            {t, OpNotInRange, "18 65", 3, " 18", false},
            // A missing maximum stands for +1.0E30, a missing minimum for -1.0E30.
            {t, OpInRange, "18", 3, "999", true},
            {t, OpInRange, "x 20", 3, " -5", true},
        });
    }
}

// Times are six digits of fixed width, so text order is also time order: "115959" sorts before
// "120000". This holds only while the leading zero is kept, as in "083000".
TEST(Evaluate, TimesCompareAsStoredText) {
    const int t = survey::TimeQuestion;
    // A blank field fails NotEqual although its text differs from "083000", so blanks are ruled
    // out before any comparison. Equal again accepts any entry of its list, and ranges include
    // their ends.
    check({
        {t, OpEqual, "083000 120000", 6, "120000", true},
        {t, OpEqual, "083000", 6, "083001", false},
        {t, OpNotEqual, "083000", 6, "083001", true},
        {t, OpNotEqual, "083000", 6, "      ", false},
        {t, OpGreater, "120000", 6, "120001", true},
        {t, OpGreater, "120000", 6, "120000", false},
        {t, OpGreaterOrEqual, "120000", 6, "120000", true},
        {t, OpLess, "120000", 6, "115959", true},
        {t, OpLessOrEqual, "120000", 6, "120001", false},
        {t, OpInRange, "080000 120000", 6, "080000", true},
        {t, OpInRange, "080000 120000", 6, "120001", false},
        {t, OpNotInRange, "080000 120000", 6, "075959", true},
        {t, OpNotInRange, "080000 120000", 6, "100000", false},
    });
}

// With the year first, then month and day, text order is calendar order: "19940801" sorts before
// "19950704" although its month is later.
TEST(Evaluate, DatesCompareAsStoredText) {
    const int t = survey::DateQuestion;
    // The rules are those of times: a blank date meets neither Equal nor NotEqual, and the first
    // day of a range is inside it, so NotInRange fails on "19950701".
    check({
        {t, OpEqual, "19950704 19950705", 8, "19950705", true},
        {t, OpEqual, "19950704 19950705", 8, "19950706", false},
        {t, OpEqual, "19950704", 8, "        ", false},
        {t, OpNotEqual, "19950704", 8, "19950705", true},
        {t, OpNotEqual, "19950704", 8, "        ", false},
        {t, OpGreater, "19950704", 8, "19950801", true},
        {t, OpGreater, "19950704", 8, "19940801", false},
        {t, OpGreaterOrEqual, "19950704", 8, "19950704", true},
        {t, OpLess, "19950704", 8, "19950703", true},
        {t, OpLessOrEqual, "19950704", 8, "19950705", false},
        {t, OpInRange, "19950701 19950731", 8, "19950715", true},
        {t, OpInRange, "19950701 19950731", 8, "19950801", false},
        {t, OpNotInRange, "19950701 19950731", 8, "19950630", true},
        {t, OpNotInRange, "19950701 19950731", 8, "19950701", false},
    });
}

// Blanks in the value separate alternatives, and any one of them is enough; an underscore keeps a
// phrase together. So PAPER_PRODUCTS must occur as a whole, while PAPER PRODUCTS is met by
// "products only".
TEST(Evaluate, CommentWords) {
    const int t = survey::CommentQuestion;
    check({
        // An underscore stands for a space; the answer is compared in upper case.
        {t, OpIs, "PAPER_PRODUCTS", 20, "paper products      ", true},
        {t, OpIs, "PAPER_PRODUCTS", 20, "paper  products     ", false},
        {t, OpContains, "PAPER_PRODUCTS", 30, "We sell PAPER PRODUCTS here   ", true},
        {t, OpContains, "PAPER_PRODUCTS", 30, "paper and products            ", false},
        // Two words: either one will do.
        {t, OpContains, "PAPER PRODUCTS", 30, "paper and products            ", true},
        {t, OpContains, "PAPER PRODUCTS", 30, "products only                 ", true},
        {t, OpContains, "PAPER PRODUCTS", 30, "nothing of the kind           ", false},
        {t, OpStartsWith, "WE", 10, "we sell   ", true},
        {t, OpStartsWith, "WE", 10, "I we      ", false},
        {t, OpStartsWith, "SELL WE", 10, "we sell   ", true},
        {t, OpIs, "WE", 10, "we sell   ", false},
        {t, OpIs, "X", 10, "          ", false},
        {t, OpEqual, "WE_SELL", 10, "We sell   ", true},  // "=" tests as Is
        {t, OpIsBlank, "", 10, "          ", true},
        {t, OpIsBlank, "", 10, "    x     ", false},
        {t, OpIsNonBlank, "", 10, "    x     ", true},
        {t, OpIsNonBlank, "", 10, "          ", false},
    });
}

TEST(Evaluate, TypesWithoutConditionsNeverMatch) {
    // The first row would match if the texts were compared, "T" against "T", so its false result
    // shows that the type alone decides.
    check({
        {survey::LogicalField, OpEqual, "T", 1, "T", false},
        {survey::MarkerQuestion, OpIs, "\x01", 1, "X", false},
    });
}

TEST(Evaluate, PreparedConditionTestsTheFieldAtItsPosition) {
    const SelectCondition c{2, Combination::AndIf, OpGreater, survey::NumberQuestion, "65"};
    // Preparing reads the operand once, so that the result can be tested against field texts
    // without the original condition.
    const PreparedCondition p = prepareCondition(c, survey::NumberQuestion, 3, 3, {}, {});
    EXPECT_EQ(p.position, 3);
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.combination, Combination::AndIf);
    // A single operand is kept as the minimum, also for Greater, which is not a range.
    EXPECT_DOUBLE_EQ(p.minimum, 65);
    // The text handed over is the three-character field alone, not a whole record; the position is
    // kept in the prepared condition but not applied to this string. 70 is above 65, so the
    // condition is met.
    EXPECT_TRUE(evaluateCondition(p, " 70"));
}

}  // namespace
}  // namespace qx::select
