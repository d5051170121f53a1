// The text of conditions: one line each, labels for choice questions, and
// continuation lines for operands that do not fit in 60 characters.
#include "select/condition_text.h"

#include <gtest/gtest.h>

#include "select/condition_values.h"
#include "select/operators.h"
#include "select_fixture.h"

namespace qx::select {
namespace {

class ConditionText : public test::SelectTest {
protected:
    // The base set-up runs first, then the survey is compiled, since fieldNo and the labels both
    // depend on it.
    void SetUp() override {
        SelectTest::SetUp();
        compile(test::EveryTypeSurvey);
        openCases({});
    }
    // The question type comes from the caller and is not looked up from the field, so each test
    // names the type that goes with its field.
    std::vector<std::string> lines(const char* field, Combination c, int op, int type, std::string value) {
        return conditionLines(SelectCondition{fieldNo(field), c, op, type, std::move(value)}, mainDb());
    }
};

// The combination is right-aligned in five columns, as in "   IF" and " ORIF". For choice
// questions each value byte is a response number printed as its label, so bytes 1 and 2 on SEX
// give Male Female; other operands are printed as stored.
TEST_F(ConditionText, OneLinePerCondition) {
    using L = std::vector<std::string>;
    EXPECT_EQ(lines("SEX", Combination::If, OpIs, 1, "\x01\x02"), L{"   IF SEX IS Male Female"});
    EXPECT_EQ(lines("AGE", Combination::AndIf, OpInRange, 21, "18 65"), L{"ANDIF AGE IN_THE_RANGE 18 65"});
    EXPECT_EQ(lines("NOTE", Combination::OrIf, OpContains, 31, "PAPER_PRODUCTS WOOD"),
              L{" ORIF NOTE CONTAINS PAPER_PRODUCTS WOOD"});
    EXPECT_EQ(lines("VISIT", Combination::OrIf, OpToday, 41, ""), L{" ORIF VISIT TODAY"});
    EXPECT_EQ(lines("VISIT", Combination::If, OpNotInRange, 41, "19950101 19951231"),
              L{"   IF VISIT NOT_IN_THE_RANGE 19950101 19951231"});
    EXPECT_EQ(lines("ARRIVE", Combination::If, OpGreaterOrEqual, 51, "083000"), L{"   IF ARRIVE >= 083000"});
    EXPECT_EQ(lines("NOTE", Combination::If, OpIsNonBlank, 31, ""), L{"   IF NOTE IS_NON_BLANK"});
    EXPECT_EQ(lines("SCORE", Combination::If, OpIs, 2, "\x03"), L{"   IF SCORE IS High"});
    EXPECT_EQ(conditionLines(notIfCondition(), mainDb()), L{"NOTIF"});
}

TEST_F(ConditionText, LongOperandsGoOnInContinuationLines) {
    // The first line is 41 characters long. The fourth label with its blank would add 36 and make
    // 77, so the whole label moves to the next line.
    EXPECT_EQ(lines("ACTIV", Combination::If, OpAnyOf, 11, "\x01\x02\x03\x04"),
              (std::vector<std::string>{"   IF ACTIV =(OR) Angling Boating Cycling", "& Travel_agent_or_tour_operator_trips"}));

    // Forty three-digit numbers with blanks between them make 159 characters, enough to need more
    // than one continuation line.
    std::string numbers;
    for (int i = 100; i < 140; ++i) {
        if (!numbers.empty()) numbers += ' ';
        numbers += std::to_string(i);
    }
    const std::vector<std::string> out = lines("AGE", Combination::OrIf, OpEqual, 21, numbers);
    ASSERT_GT(out.size(), 2u);
    EXPECT_EQ(out[0].rfind(" ORIF AGE = 100 ", 0), 0u);
    std::string words;
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_LE(out[i].size(), ConditionLineWidth) << out[i];
        if (i > 0) {
            EXPECT_EQ(out[i].rfind("& ", 0), 0u) << out[i];
            // Drops only the "&" and keeps the blank after it; otherwise the last number of one
            // line and the first of the next would run together.
            words += out[i].substr(1);
        } else {
            words += out[i].substr(std::string(" ORIF AGE =").size());
        }
    }
    // Compares word by word, so the places where the lines were broken do not matter.
    EXPECT_EQ(blankWords(words), blankWords(numbers)) << "no word is split or lost";
}

TEST_F(ConditionText, TheConditionsInForce) {
    // Must be a reference: currentConditionLines reads the shared selection, and a copy would
    // leave that unchanged.
    ConditionList& list = selection().list;
    list.append({fieldNo("SEX"), Combination::If, OpIs, 1, "\x02"});
    list.append({fieldNo("AGE"), Combination::AndIf, OpLess, 21, "30"});
    // The AGE condition is still stored but no longer in force, so it must not be listed.
    list.undo();
    EXPECT_EQ(currentConditionLines(), (std::vector<std::string>{"   IF SEX IS Female"}));
}

}  // namespace
}  // namespace qx::select
