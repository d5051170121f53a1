// Laying the form out from the survey and the database.
#include <gtest/gtest.h>

#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Builds forms from short surveys, with and without a database, and checks the resulting items:
// their kinds, order, columns, widths and links to fields. Surveys are laid out either by
// startCase or by calling buildForm directly, and the helpers then walk the item list from
// items[0].next to NoItem. A database affects the layout, since questions can be dropped or
// narrowed to suit its fields. Tests that lay out a second time therefore call resetForm first or
// open a database, which discards the old layout.
class FormLayoutTest : public FormTest {
protected:
    // The items of one kind, in form order.
    static std::vector<const FormItem*> itemsOfKind(int kind) {
        std::vector<const FormItem*> out;
        const FormState& f = formState();
        // The returned pointers lead into the form's own items, so they must be used before the
        // form is reset or laid out again.
        for (int i = f.items[0].next; i != NoItem; i = f.items[static_cast<std::size_t>(i)].next)
            if (f.items[static_cast<std::size_t>(i)].displayKind == kind) out.push_back(&f.items[static_cast<std::size_t>(i)]);
        return out;
    }
    static std::vector<std::string> questionNames() {
        std::vector<std::string> names;
        for (const FormItem* it : itemsOfKind(QuestionLine))
            names.push_back(formState().questions[static_cast<std::size_t>(it->group - 1)].name);
        return names;
    }
    // The kinds of the items in form order, as one string of digits.
    static std::string kinds() {
        std::string s;
        const FormState& f = formState();
        for (int i = f.items[0].next; i != NoItem; i = f.items[static_cast<std::size_t>(i)].next)
            s += static_cast<char>('0' + f.items[static_cast<std::size_t>(i)].displayKind);
        return s;
    }
    static std::vector<std::vector<int>> responseColumns() {
        std::vector<std::vector<int>> out;
        // The outer list has one entry per row on the form, not per question, so a question whose
        // responses wrap gives several.
        for (const FormItem* it : itemsOfKind(ResponseRow)) {
            out.emplace_back();
            for (const ResponseSlot& s : it->responses) out.back().push_back(s.column);
        }
        return out;
    }
};

TEST_F(FormLayoutTest, YesAndNoStartAtColumns15And22) {
    openSurvey("Q1 Do you agree?\nY = Yes\nN = No\n");
    startCase(PreviewMode);
    // "Yes" takes its 3 characters and 4 columns more, so "No" starts at 15 + 7 = 22. The same
    // columns are checked again below on the drawn screen.
    EXPECT_EQ(responseColumns(), (std::vector<std::vector<int>>{{15, 22}}));
    drawFormScreen(session);
    int r = rowHolding("Yes");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columnOf(r, "Yes"), 15);
    EXPECT_EQ(columnOf(r, "No "), 22);
    EXPECT_EQ(columnOf(rowHolding("Do you agree?"), "Do you agree?"), 15);
}

// columns holds one inner list for each expected response row, with the starting column of each
// response on it.
struct ResponseLayoutCase {
    const char* name;
    const char* survey;
    std::vector<std::vector<int>> columns;
};

class ResponseLayout : public FormLayoutTest, public ::testing::WithParamInterface<ResponseLayoutCase> {};

TEST_P(ResponseLayout, EachResponseTakesItsLabelAndFourColumnsAndWrapsPast77) {
    openSurvey(GetParam().survey);
    startCase(PreviewMode);
    EXPECT_EQ(responseColumns(), GetParam().columns);
}

// The sums behind the rows: a one-character label takes 1 + 4 + 1 = 6 columns, giving 15, 21, 27.
// "Strongly" takes 8 + 4 = 12, so the next response starts at 27. At margin 30 "Yes" leads to 37.
// At margin 70 "Abcd" takes 8 columns, 70 to 77, and so ends on the last one allowed.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResponseLayout,
    ::testing::Values(
        // A one-character label takes one column more.
        ResponseLayoutCase{"single", "Q1 Pick\n1 = A\n2 = B\n3 = Cc\n", {{15, 21, 27}}},
        // 20-character labels take 24 columns: the third would reach column 86.
        ResponseLayoutCase{"wrap",
                           "Q1 Pick\n1 = Aaaaaaaaaaaaaaaaaaaa\n2 = Bbbbbbbbbbbbbbbbbbbb\n3 = Cccccccccccccccccccc\n",
                           {{15, 39}, {15}}},
        // The label is the first word only.
        ResponseLayoutCase{"firstword", "Q1 Pick\n1 = Strongly agree\n2 = No\n", {{15, 27}}},
        // The margin moves the responses with the question.
        ResponseLayoutCase{"margin", ".MARGIN 30\nQ1 Pick\n1 = Yes\n2 = No\n", {{30, 37}}},
        // A response that just fits at column 77 stays on the row.
        ResponseLayoutCase{"fits", ".MARGIN 70\nQ1 Pick\n1 = Abcd\n", {{70}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormLayoutTest, CommentsTakeOneBoxPer60Characters) {
    openSurvey("NOTE (C 130) Anything else?\nNAME (C 20) Name\n");
    startCase(PreviewMode);
    std::vector<int> widths;
    for (const FormItem* it : itemsOfKind(InputLine)) widths.push_back(it->width);
    // The 130 characters of NOTE are split as 60 + 60 + 10, and NAME gets a single box of 20.
    EXPECT_EQ(widths, (std::vector<int>{60, 60, 10, 20}));
    // For NOTE the digits are a blank line, the question and three input boxes; NAME has one box,
    // and 9 is the end line.
    EXPECT_EQ(kinds(), "42333" "423" "9");
}

TEST_F(FormLayoutTest, WideFieldsAtAMarginOver15StartAtColumn15) {
    openSurvey(".MARGIN 30\nWIDE (C 100) Wide\nNARROW (C 40) Narrow\n");
    startCase(PreviewMode);
    auto lines = itemsOfKind(QuestionLine);
    ASSERT_EQ(lines.size(), 2u);
    // Only the wide field goes back to column 15. The margin itself stays at 30, as the narrow
    // question after it shows.
    EXPECT_EQ(lines[0]->column, 15);
    EXPECT_EQ(lines[1]->column, 30);
}

TEST_F(FormLayoutTest, EveryKindOfLineBecomesAnItem) {
    openSurvey(
        "& Intro\n"
        "Q1 Pick\n1 = Yes\n2 = No\n"
        "&& Interviewer note\n"
        "\n"
        "! Hello {NAME}\n"
        "NAME (C 10) Name\n"
        "M (X) Marker\n"
        "SKIP Where to?\nQ1 = Back\n");
    startCase(PreviewMode);
    // Intro text; Q1 (blank, question, responses) and its note; NAME with its
    // "!" header before the blank line's question; the marker; the SKIP question; end.
    EXPECT_EQ(kinds(), "5421" "6" "4823" "42" "421" "9");
    // The SKIP question is listed under a name of two blanks, not under the word SKIP.
    EXPECT_EQ(questionNames(), (std::vector<std::string>{"Q1", "NAME", "M", "  "}));
}

TEST_F(FormLayoutTest, QuestionsWithoutAFieldAreLeftOutWhenADatabaseIsOpen) {
    const char* text =
        "Q1 First\n1 = Yes\n2 = No\n"
        "Q2 Second\n1 = Yes\n2 = No\n"
        "AGE (N 3) Age\n"
        "M (X) Marker stays\n"
        "SKIP Text-only stays\nQ1 = Back\n";
    openSurvey(text);
    ASSERT_TRUE(buildForm());
    // With no database open there is nothing to match against, so all five questions are kept.
    EXPECT_EQ(questionNames(), (std::vector<std::string>{"Q1", "Q2", "AGE", "M", "  "}));

    resetForm();
    // The callback edits the field definitions before the database is made, here removing the
    // fields of Q2 and AGE. M and SKIP remain on the form although they store nothing.
    openDatabase([](std::vector<db::FieldDef>& defs) {
        std::erase_if(defs, [](const db::FieldDef& f) { return f.name == "Q2" || f.name == "AGE"; });
    });
    ASSERT_TRUE(buildForm());
    EXPECT_EQ(questionNames(), (std::vector<std::string>{"Q1", "M", "  "}));
    // Q2's responses went with it.
    EXPECT_EQ(itemsOfKind(ResponseRow).size(), 2u);
}

// codes are the lines below the question, either "low high = label" or a single "value = label";
// low and high are the limits expected from all of them together.
struct RangeCase {
    const char* codes;
    double low, high;
};

class NumberRanges : public FormLayoutTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumberRanges, TakeTheSmallestLowAndTheLargestHigh) {
    openSurvey(std::string("AGE (N 3) How old are you?\n") + GetParam().codes);
    startCase(PreviewMode);
    const FormQuestion& q = formState().questions.at(0);
    EXPECT_TRUE(q.hasRanges);
    EXPECT_DOUBLE_EQ(q.low, GetParam().low);
    EXPECT_DOUBLE_EQ(q.high, GetParam().high);
}

// A single code above the ranges, such as 50 after 1 to 49, or one standing alone gives a high of
// 1.0E36, while a 0 below 1 to 120 leaves the high at 120. A range lying inside another changes
// nothing. The last row expects a low of 10000 for a code that starts at 20000, so the low need
// not be a number from the survey.
INSTANTIATE_TEST_SUITE_P(Codes, NumberRanges,
                         ::testing::Values(RangeCase{"18 99 = Age_in_years\n", 18, 99},
                                           RangeCase{"0 = None\n1 120 = Years\n", 0, 120},
                                           RangeCase{"0 = None\n", 0, 1.0E36},
                                           RangeCase{"1 49 = Times\n50 = More\n", 1, 1.0E36},
                                           RangeCase{"1 120 = Years\n5 7 = Some\n", 1, 120},
                                           RangeCase{"20000 30000 = Big\n", 10000, 30000}));

TEST_F(FormLayoutTest, AutomaticItemsAreRecognisedByFlagNameAndType) {
    openSurvey("@CASE (N 5) Number\n@DATE (D) Date\n@TIME (T) Time\n@OTHER (N 3) Not automatic\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    const FormState& f = formState();
    EXPECT_NE(f.caseItem, NoItem);
    EXPECT_NE(f.dateItem, NoItem);
    EXPECT_NE(f.timeItem, NoItem);
    // The optional is asserted before it is dereferenced on the next line.
    ASSERT_TRUE(caseField().has_value());
    EXPECT_EQ(caseField()->name, "CASE");

    resetForm();
    // The database of the first survey has to go as well, since the layout of the second would
    // otherwise depend on its fields.
    db::resetWorkspaceState();
    // Each question fails one condition: CASE has the name and type but no "@", and DATE has the
    // flag and the name but is a text field.
    openSurvey("CASE (N 5) Not flagged\n@DATE (C 8) Not a date question\n");
    ASSERT_TRUE(buildForm());
    EXPECT_EQ(formState().caseItem, NoItem);
    EXPECT_EQ(formState().dateItem, NoItem);
    EXPECT_FALSE(caseField().has_value());
}

TEST_F(FormLayoutTest, ANarrowFieldAsksAndContinuesOrClosesTheDatabase) {
    const char* text = "NAME (C 20) Name\nAGE (N 3) Age\n";
    auto narrow = [](std::vector<db::FieldDef>& defs) {
        for (db::FieldDef& f : defs)
            if (f.name == "NAME") f.width = 10;
    };
    openSurvey(text);
    openDatabase(narrow);
    // The question comes up inside buildForm, so its answer must be queued before the call.
    key('o');  // cOntinue
    ASSERT_TRUE(buildForm());
    EXPECT_TRUE(shown("Database fieldwidth does not match survey"));
    EXPECT_TRUE(shown("NAME  Name"));
    // The box takes the field's width: the answer fits the record.
    EXPECT_EQ(itemsOfKind(InputLine).at(0)->width, 10);
    EXPECT_TRUE(db::databaseIsOpen());

    // The reset drops only the layout. The narrow database is still open, so the next build asks
    // again, and this time Quit makes it fail, closes the database and leaves no form.
    resetForm();
    key('q');  // Quit
    EXPECT_FALSE(buildForm());
    EXPECT_FALSE(db::databaseIsOpen());
    EXPECT_FALSE(formIsBuilt());
}

TEST_F(FormLayoutTest, TheLayoutIsMadeOnceAndAgainForAnotherDatabase) {
    openSurvey("Q1 Pick\n1 = Yes\n2 = No\n");
    ASSERT_TRUE(buildForm());
    EXPECT_TRUE(formIsBuilt());
    EXPECT_TRUE(db::workspace().formLayoutBuilt);
    // Opening a database needs a layout with its fields.
    openDatabase();
    // Opening the database is enough to discard the layout made without one; no resetForm is
    // needed.
    EXPECT_FALSE(formIsBuilt());
    ASSERT_TRUE(buildForm());
    // lineItem leads from the question to its line in the item list. Field numbers start at 1, so
    // Q1 is now tied to the first field.
    EXPECT_EQ(formState().items[static_cast<std::size_t>(formState().questions[0].lineItem)].fieldNumber, 1);
    // The case store lays the form out through its hook.
    resetForm();
    installFormHooks();
    // Comparing with &buildForm shows that the hook is this very function, without having to call
    // it.
    EXPECT_EQ(db::caseStoreHooks().buildFormLayout, &buildForm);
}

}  // namespace
}  // namespace qx::form::testing
