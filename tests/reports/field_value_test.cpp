// The display form of raw field texts, for each question type.
#include "reports/field_value.h"

#include "select/select_fixture.h"
#include "ui/date_order.h"

namespace qx::reports {
namespace {

class FieldValueTest : public select::test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        // SIZE is a number whose ranges carry labels. The raw 12 lies in 3-99, yet the table
        // expects 12.0 and not Large.
        compile(std::string(select::test::EveryTypeSurvey) +
                "STATE (C 20) State\n"
                "SIZE (N 4) Party size\n"
                "1-2 = Small_party\n"
                "3-99 = Large\n");
    }
    // The question of that fieldname in the open survey.
    static const survey::SurveyItem& question(const std::string& name) {
        for (std::size_t i = 0; i < survey::endItem(); ++i)
            if (survey::loadItem(i).isQuestion() && survey::loadItem(i).name == name) return survey::loadItem(i);
        // ADD_FAILURE records the failure without leaving the function, which a fatal assertion
        // could not do in one that returns a value, so some item must still be returned.
        ADD_FAILURE() << "no question " << name;
        return survey::loadItem(survey::endItem());
    }
};

TEST_F(FieldValueTest, EachTypeHasItsDisplayForm) {
    struct Case {
        const char* field;
        // In these rows the two settings shape numbers only: STATE keeps its full text at width 3.
        // For AGE, blanks inside the digits are dropped (1 2 gives 12.00), and a text that is no
        // number is still padded, so abc at width 6 becomes four characters.
        int width, decimals;
        const char* raw;
        const char* shown;
    } cases[] = {
        {"SEX", 0, 0, "F", "Female"},
        {"SEX", 0, 0, "X", ""},
        {"SCORE", 0, 0, "2", "Medium"},
        {"ACTIV", 0, 0, "D A", "Angling Travel agent or tour operator trips "},
        {"ACTIV", 0, 0, "   ", ""},
        {"AGE", 5, 1, "  5", "5.0"},
        {"AGE", 0, 0, " 42", "42"},
        {"AGE", 6, 0, "4.6", "   5"},  // rounded, then left-padded to width - 2
        {"AGE", 6, 2, "1 2", "12.00"},
        {"AGE", 6, 0, "abc", " abc"},
        {"AGE", 5, 0, "   ", "   "},
        {"SIZE", 0, 1, "  12", "12.0"},
        {"VISIT", 0, 0, "19940704", "07/04/1994"},
        {"VISIT", 0, 0, "        ", "  /  /    "},
        {"ARRIVE", 0, 0, "093005", "09:30:05"},
        {"NOTE", 0, 0, "two_words here", "two words here"},
        {"STATE", 3, 2, "New_York  ", "New York  "},
    };
    // A failing row does not stop the others; the field and raw text name it.
    for (const Case& c : cases)
        EXPECT_EQ(formatFieldValue(question(c.field), c.width, c.decimals, c.raw), c.shown)
            << c.field << " " << c.raw;
}

// The raw text is year, month, day, the same as in the table above, where the default order gives
// 07/04/1994.
TEST_F(FieldValueTest, DatesFollowTheRunsOrder) {
    ui::setUsaDates(false);
    EXPECT_EQ(formatFieldValue(question("VISIT"), 0, 0, "19940704"), "04/07/1994");
}

// A copy of the question (not the survey's own item) finds its codes by name.
TEST_F(FieldValueTest, ACopyOfTheQuestionFindsItsCodes) {
    const survey::SurveyItem copy = question("SCORE");
    EXPECT_EQ(formatFieldValue(copy, 0, 0, "3"), "High");
}

}  // namespace
}  // namespace qx::reports
