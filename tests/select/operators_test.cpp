// The operator table: names, the menus of each question type, the operand
// each operator takes, and reading operator names from query files.
#include "select/operators.h"

#include <gtest/gtest.h>

#include "survey/survey_model.h"

namespace qx::select {
namespace {

// Checks the operator table through plain function calls, with no survey or database set up. The
// tests go from operator codes to their names, from names to the form shown on screen, and from
// words in a query file back to codes. They then go by question type to the menu offered and the
// kind of operand expected. Each test holds its expectations in a table and loops over it, so
// changing a code, a name or a menu means changing the matching row here.
TEST(Operators, NamesByCode) {
    // The position in this list is the code minus one: "In_the_range" is seventh and so must be
    // code 7. Inserting a name in the middle would shift the code of each one after it.
    const std::vector<std::string> names = {
        "=",          "<>",        ">",          ">=",         "<",           "<=",
        "In_the_range", "NOT_in_the_range", "Today", "Yesterday", "Tomorrow", "This_week",
        "Last_week",  "Next_week", "This_month", "Last_month", "Next_month",  "This_year",
        "Last_year",  "Next_year", "@Is",        "@Starts_with", "@Contains", "is_@Blank",
        "is_@Non_blank", "=(OR)",  "=(XOR)",     "=(AND)",     "=(OR_only)",  "=(XOR_only)",
        "=(AND_only)"};
    // Stops the test before the loop could index past the end of the list.
    ASSERT_EQ(names.size(), 31u);
    for (int op = 1; op <= 31; ++op) EXPECT_EQ(operatorName(op), names[static_cast<std::size_t>(op - 1)]) << op;
    // Codes just outside the table, on both sides, give an empty name.
    EXPECT_EQ(operatorName(0), "");
    EXPECT_EQ(operatorName(32), "");
}

TEST(Operators, ShownNamesAreUpperCaseWithoutTheHotKeyMarker) {
    // The marker is dropped wherever it stands, so "is_@Non_blank" is shown as IS_NON_BLANK, while
    // signs such as <> stay as they are.
    const struct {
        int op;
        const char* shown;
    } cases[] = {{OpInRange, "IN_THE_RANGE"}, {OpNotInRange, "NOT_IN_THE_RANGE"}, {OpIs, "IS"},
                 {OpStartsWith, "STARTS_WITH"}, {OpIsNonBlank, "IS_NON_BLANK"}, {OpAnyOfOnly, "=(OR_ONLY)"},
                 {OpNotEqual, "<>"}, {OpThisWeek, "THIS_WEEK"}};
    for (const auto& c : cases) EXPECT_EQ(shownOperatorName(c.op), c.shown);
}

TEST(Operators, QueryFilesMayWriteNamesWithOrWithoutUnderscoresInAnyCase) {
    // The last three rows are the failures: an empty word, an unknown word and a doubled sign all
    // give OpNone.
    const struct {
        const char* word;
        int op;
    } cases[] = {{"Starts_with", OpStartsWith}, {"STARTSWITH", OpStartsWith}, {"STARTS_WITH", OpStartsWith},
                 {"@Starts_with", OpStartsWith}, {"startswith", OpStartsWith}, {"IS", OpIs},
                 {"is_blank", OpIsBlank}, {"ISNONBLANK", OpIsNonBlank}, {"=", OpEqual}, {"<>", OpNotEqual},
                 {"<=", OpLessOrEqual}, {"=(OR)", OpAnyOf}, {"=(or_only)", OpAnyOfOnly},
                 {"=(XOR_ONLY)", OpOneOfOnly}, {"IN_THE_RANGE", OpInRange}, {"notintherange", OpNotInRange},
                 {"next_year", OpNextYear}, {"", OpNone}, {"BETWEEN", OpNone}, {"==", OpNone}};
    for (const auto& c : cases) EXPECT_EQ(operatorNamed(c.word), c.op) << c.word;
    // Every shown name reads back as its operator.
    for (int op = FirstOperator; op <= LastOperator; ++op) EXPECT_EQ(operatorNamed(shownOperatorName(op)), op);
}

// Both ends are included: codes(21, 25) gives 21, 22, 23, 24, 25.
std::vector<int> codes(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

TEST(Operators, EachQuestionTypeOffersItsOperatorsInMenuOrder) {
    // The choice types share code 21, @Is. AllThatApply adds 26 to 31 and skips 22 to 25, the
    // operators offered for comments.
    const struct {
        int type;
        std::vector<int> ops;
        int row;
    } cases[] = {
        {survey::MultipleChoice, {21}, 7},
        {survey::WeightedScore, {21}, 7},
        {survey::AllThatApply, {21, 26, 27, 28, 29, 30, 31}, 7},
        {survey::NumberQuestion, codes(1, 8), 7},
        {survey::NumberRanges, codes(1, 8), 7},
        {survey::TimeQuestion, codes(1, 8), 7},
        {survey::DateQuestion, codes(1, 20), 1},
        {survey::CommentQuestion, codes(21, 25), 7},
        {survey::LogicalField, {}, 7},
        {survey::MemoQuestion, {}, 7},
        {survey::MarkerQuestion, {}, 7},
        {survey::TextOnly, {}, 7},
        {0, {}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(operatorsFor(c.type), c.ops);
        EXPECT_EQ(operatorMenuRow(c.type), c.row);
        std::vector<std::string> items = operatorMenuItems(c.type);
        // A type without operators has no menu at all, not even the @Quit entry, so the checks
        // below do not apply to it.
        if (c.ops.empty()) {
            EXPECT_TRUE(items.empty()) << "the editor does nothing";
            continue;
        }
        // The extra item is @Quit: a comment question has 5 operators and 6 items.
        ASSERT_EQ(items.size(), c.ops.size() + 1);
        EXPECT_EQ(items.back(), "@Quit");
        for (std::size_t i = 0; i < c.ops.size(); ++i) EXPECT_EQ(items[i], operatorName(c.ops[i]));
    }
}

TEST(Operators, OperandKinds) {
    using K = OperandKind;
    // The kind depends on type and operator together: OpEqual takes a number list, words or a
    // date, and is invalid for a choice question. None means that the operator stands alone,
    // Invalid that the pair is refused. A valid pair need not be in the menu: comments accept
    // OpEqual, though their menu holds only 21 to 25.
    const struct {
        int type, op;
        K kind;
    } cases[] = {
        {survey::MultipleChoice, OpIs, K::Responses},     {survey::MultipleChoice, OpEqual, K::Invalid},
        {survey::AllThatApply, OpAllOfOnly, K::Responses}, {survey::AllThatApply, OpContains, K::Invalid},
        {survey::NumberQuestion, OpEqual, K::NumberList},  {survey::NumberQuestion, OpNotEqual, K::NumberList},
        {survey::NumberRanges, OpGreater, K::Number},      {survey::NumberQuestion, OpLessOrEqual, K::Number},
        {survey::NumberQuestion, OpInRange, K::NumberRange}, {survey::NumberQuestion, OpNotInRange, K::NumberRange},
        {survey::NumberQuestion, OpToday, K::Invalid},     {survey::CommentQuestion, OpIs, K::Words},
        {survey::CommentQuestion, OpEqual, K::Words},      {survey::CommentQuestion, OpContains, K::Words},
        {survey::CommentQuestion, OpIsBlank, K::None},     {survey::CommentQuestion, OpIsNonBlank, K::None},
        {survey::CommentQuestion, OpGreater, K::Invalid},  {survey::DateQuestion, OpEqual, K::Date},
        {survey::DateQuestion, OpLess, K::Date},           {survey::DateQuestion, OpInRange, K::DateRange},
        {survey::DateQuestion, OpToday, K::None},          {survey::DateQuestion, OpNextYear, K::None},
        {survey::DateQuestion, OpIs, K::Invalid},          {survey::TimeQuestion, OpGreaterOrEqual, K::Time},
        {survey::TimeQuestion, OpNotInRange, K::TimeRange}, {survey::TimeQuestion, OpToday, K::Invalid},
        {survey::LogicalField, OpEqual, K::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(operandKind(c.type, c.op), c.kind) << c.type << " " << c.op;
}

}  // namespace
}  // namespace qx::select
