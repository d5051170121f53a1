// The operator menus and operand prompts of each question type.
#include "query_fixture.h"

#include "select/condition_text.h"
#include "select/selection_state.h"

namespace qx::query::test {
namespace {

// Each test queues its whole key script first and then calls editConditions, which reads it; what
// was shown and selected is checked afterwards. A key missing from the script would leave a prompt
// without its input.
class OperandTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        compile(select::test::EveryTypeSurvey);
    }
};

// One row per operator. The active list holds case numbers, counted from 1 in the order the cases
// are opened.
struct AllThatApplyCase {
    int downs;  // the operator's place in the menu, from 0
    const char* name;
    std::vector<std::uint32_t> active;  // of the answers "AC", "B", "AB", blank
};

TEST_F(OperandTest, AllThatApplyOperatorsOnTheChosenResponsesAB) {
    // With A and B chosen, case 1 (AC) has one of them and a foreign answer, case 2 (B) just one,
    // case 3 (AB) both. XOR wants exactly one and so drops case 3; the _ONLY forms also refuse the
    // foreign C and so drop case 1. The blank case 4 matches no operator.
    const std::vector<AllThatApplyCase> table{
        {0, "IS", {1, 2, 3}},        {1, "=(OR)", {1, 2, 3}},    {2, "=(XOR)", {1, 2}},
        {3, "=(AND)", {3}},          {4, "=(OR_ONLY)", {2, 3}},  {5, "=(XOR_ONLY)", {2}},
        {6, "=(AND_ONLY)", {3}},
    };
    openCases({{{{"ACTIV", "AC"}}}, {{{"ACTIV", "B"}}}, {{{"ACTIV", "AB"}}}, {}});
    for (const AllThatApplyCase& c : table) {
        key('i');
        downs(c.downs);
        enter();
        enter();  // Angling ticked
        enter();  // Boating ticked
        key('q');
        dismiss();
        editConditions(fieldNo("ACTIV"));
        EXPECT_EQ(activeCases(), c.active) << c.name;
        // A single line is expected in every round, so the new condition must take the place of
        // the one before.
        EXPECT_EQ(select::currentConditionLines(),
                  std::vector<std::string>{std::string("   IF ACTIV ") + c.name + " Angling Boating"})
            << c.name;
    }
    // A key left over would mean that the script and the prompts had got out of step.
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OperandTest, EscInTheResponsesMakesNoCondition) {
    openCases({{{{"SEX", "M"}}}, {{{"SEX", "F"}}}});
    key('i');
    enter();
    enter();
    esc();
    editConditions(fieldNo("SEX"));
    // Shows that the response list was really reached before Esc left it.
    EXPECT_TRUE(shown("Female"));
    EXPECT_FALSE(select::selection().list.hasConditions());
    // Having no condition means that every case is active, not that none is.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(OperandTest, DatesFromThePicker) {
    // A fixed clock, since both the picker's starting date and Yesterday depend on the current
    // day.
    clockAt(2026, 3, 10);
    openCases({{{{"VISIT", "20260309"}}}, {{{"VISIT", "20260310"}}}, {{{"VISIT", "20260320"}}},
               {{{"VISIT", "20260401"}}}, {}});
    const int visit = fieldNo("VISIT");
    // ">=" today: the picker starts on today and Enter takes it.
    key('i');
    downs(3);
    enter();
    enter();
    dismiss();
    editConditions(visit);
    EXPECT_TRUE(shown("Start date"));
    // Today itself counts, and the blank case 5 satisfies no comparison.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(select::currentConditionLines(), std::vector<std::string>{"   IF VISIT >= 20260310"});

    // In_the_range today .. 03/20: month and day typed, the year kept.
    key('i');
    downs(6);
    enter();
    enter();
    text("0320");
    enter();
    dismiss();
    editConditions(visit);
    EXPECT_TRUE(shown("End date"));
    // Both ends belong to the range: case 2 lies on the first day and case 3 on the last.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{2, 3}));

    // Yesterday takes no operand.
    key('i');
    downs(9);
    enter();
    dismiss();
    editConditions(visit);
    // Case 1 was outside the range before, so the earlier condition is replaced and not combined
    // with this one.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OperandTest, CommentWordsWithTheirHelpLines) {
    openCases({{{{"NOTE", "paper products ltd"}}}, {{{"NOTE", "paper mill"}}}, {{{"NOTE", "products of paper"}}},
               {}});
    const int note = fieldNo("NOTE");
    key('i');
    downs(2);  // Contains
    enter();
    text("paper_products");
    enter();
    dismiss();
    editConditions(note);
    EXPECT_TRUE(shown("To search for \"paper\" and \"products\" enter PAPER PRODUCTS"));
    EXPECT_TRUE(shown("To search for \"paper products\" enter PAPER_PRODUCTS"));
    // The underscore asks for the two words side by side. Case 3 contains both but apart, and case
    // 2 lacks the second.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1}));

    key('i');
    downs(3);  // is_Blank
    enter();
    dismiss();
    editConditions(note);
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{4}));
}

TEST_F(OperandTest, TimesAndNumberLists) {
    openCases({{{{"AGE", "30"}, {"ARRIVE", "083000"}}}, {{{"AGE", "40"}, {"ARRIVE", "120000"}}},
               {{{"AGE", "50"}}}});
    key('i');
    enter();  // "="
    text("30 50");
    enter();
    dismiss();
    editConditions(fieldNo("AGE"));
    EXPECT_TRUE(shown("List values separated by blanks"));
    // The blank between the numbers means either value, so only the 40 of case 2 drops out.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1, 3}));

    // "<" 10:00:00, typed into the time picker.
    key('i');
    downs(4);
    enter();
    text("100000");
    enter();
    dismiss();
    editConditions(fieldNo("ARRIVE"));
    EXPECT_TRUE(shown("Start time"));
    EXPECT_EQ(select::currentConditionLines(), std::vector<std::string>{"   IF ARRIVE < 100000"});
    // Case 3 has no arrival time, and a blank is not taken as earlier than the limit.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1}));
}

}  // namespace
}  // namespace qx::query::test
