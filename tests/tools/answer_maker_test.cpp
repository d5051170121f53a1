// The answers made up for single questions: the automatic, protected and
// verified fields, responses that would lose the case, and numbers, dates
// and times the form would accept.
#include "answer_maker.h"

#include <gtest/gtest.h>

#include "question_codes.h"
#include "survey/survey_test_util.h"
#include "ui/dates.h"

namespace qx::example {
namespace {

class AnswerMakerTest : public ::testing::Test {
protected:
    // An ASSERT here leaves only this helper, not the test that called it; the model is then still
    // empty.
    void compile(const std::string& text) {
        survey::testing::Compiled c = survey::testing::compileText(text);
        ASSERT_TRUE(c.errors.empty()) << text;
        model = c.model;
    }
    // The result is an index into model.items. Responses are items too and may share a question's
    // name, as C does in the abandoning test, hence the isQuestion() check. ASSERT cannot be used
    // in a function that returns a value, so a missing name is reported and 0 returned.
    std::size_t question(const std::string& name) const {
        for (std::size_t i = 0; i < model.items.size(); ++i)
            if (model.items[i].isQuestion() && model.items[i].name == name) return i;
        ADD_FAILURE() << "no question " << name;
        return 0;
    }
    // The answers to one question over many cases.
    std::vector<Answer> draws(const std::string& name, int count, const CaseDraft& draft = {}) {
        // Each call starts a new maker with the setting as it stands, so a test must fill in
        // setting first. The random source is the fixture's, and later calls carry on its
        // sequence.
        AnswerMaker maker(model, rng);
        maker.startCase(setting);
        std::vector<Answer> out;
        for (int i = 0; i < count; ++i) out.push_back(maker.answer(question(name), draft));
        return out;
    }

    survey::SurveyModel model;
    // Googletest builds a fresh fixture for each test, so every test starts from this same number;
    // adding or reordering draws within a test can shift its counts.
    RandomSource rng{7};
    CaseSetting setting;
};

TEST_F(AnswerMakerTest, AutomaticFieldsGetTheCaseNumberAndTheInterviewsDateAndTime) {
    compile("@CASE (N 5) Number\n@DATE (D) Date\n@TIME (T) Time\n@OTHER (N 3) Not automatic by name\n");
    setting.caseNumber = 42;
    // A slot is a day number and the seconds since midnight: 36000 + 660 + 12 = 36672, stored as
    // 101112.
    setting.slot = {ui::dateToDayNumber(1995, 7, 14), 10 * 3600 + 11 * 60 + 12};
    EXPECT_EQ(draws("CASE", 1)[0].text, "42");
    EXPECT_EQ(draws("DATE", 1)[0].text, "19950714");
    EXPECT_EQ(draws("TIME", 1)[0].text, "101112");
    EXPECT_NE(draws("OTHER", 1)[0].text, "42");
}

TEST_F(AnswerMakerTest, ProtectedAnswersMostlyStayDuringADay) {
    compile("^INT (C 3) Initials\n^SITE Site\nH = Harbour\nB = Beach\n");
    CaseDraft before;
    before.answers = {{"INT", "zzz"}, {"SITE", "B"}};  // lower case: never made up
    // Only a pointer is kept, so the earlier draft must outlive the draws made with it.
    setting.previous = &before;
    setting.sameDayAsPrevious = true;
    int keptInt = 0, keptSite = 0;
    for (const Answer& a : draws("INT", 200)) keptInt += a.text == "zzz";
    for (const Answer& a : draws("SITE", 200)) {
        if (a.text != "B") continue;
        ++keptSite;
        // Text and chosen code must agree, since a choice question is answered by both.
        EXPECT_EQ(model.items[static_cast<std::size_t>(a.chosenCode)].name, "B");
    }
    // A kept INT is certain, as zzz cannot be drawn afresh, so it can have an upper bound too. B
    // may also be drawn anew for SITE, so only its lower bound is tested.
    EXPECT_GT(keptInt, 150);
    EXPECT_LT(keptInt, 200) << "a session sometimes changes hands";
    EXPECT_GT(keptSite, 150);
    setting.sameDayAsPrevious = false;
    for (const Answer& a : draws("INT", 50)) EXPECT_NE(a.text, "zzz") << "a new day starts afresh";
}

TEST_F(AnswerMakerTest, VerifiedAnswerRepeatsTheFieldItIsCheckedAgainst) {
    compile("PHONE (C 15) Phone\n\"PHONE2 (C 15) Again {PHONE}\n");
    CaseDraft draft;
    draft.answers["PHONE"] = "01392 412345";
    EXPECT_EQ(draws("PHONE2", 1, draft)[0].text, "01392 412345");
    EXPECT_EQ(draws("PHONE2", 1)[0].text, "") << "nothing to repeat";
}

TEST_F(AnswerMakerTest, ResponsesThatAbandonTheCaseAreNeverChosen) {
    // The abandoning target is written with and without an underscore, and for SKIP it is the
    // response's own name. B has no other response, so it can only stay blank.
    compile("A Live here?\nY = Yes {AbortCase}\nN = No\nB Only way out\nY = Yes {Abort_Case}\n"
            "SKIP Go where?\nAbortCase = Stop\nC = On\nC (C 1) c\n");
    for (const Answer& a : draws("A", 100)) EXPECT_EQ(a.text, "N");
    for (const Answer& a : draws("B", 20)) EXPECT_EQ(a.chosenCode, -1) << "left blank rather than abandoned";
    // A SKIP question is found under a name of two blanks.
    for (const Answer& a : draws("  ", 50)) {
        ASSERT_GE(a.chosenCode, 0);
        EXPECT_EQ(model.items[static_cast<std::size_t>(a.chosenCode)].name, "C");
        EXPECT_EQ(a.text, "") << "a SKIP question has no field";
    }
}

TEST_F(AnswerMakerTest, NumbersStayWithinTheirRangesAndWidths) {
    compile("OPEN (N 2) Open range\n1 49 = Times\n50 = More\nNEG (N 3) Negative\n-5 5 = Score\n"
            "ANY (N 1) Any\nWIDE (N 4) From zero up\n0 = None\n");
    struct Case {
        // Where no upper end is given the width sets it: "50 = More" in two digits reaches 99, and
        // "0 = None" in four digits reaches 9999.
        const char* name;
        long low, high;
    } cases[] = {{"OPEN", 1, 99}, {"NEG", -5, 5}, {"ANY", 0, 9}, {"WIDE", 0, 9999}};
    for (const Case& c : cases) {
        bool sawHighBand = false;
        for (const Answer& a : draws(c.name, 300)) {
            // std::stol throws on an empty string, so the test has to stop here first.
            ASSERT_FALSE(a.text.empty()) << c.name;
            long v = std::stol(a.text);
            EXPECT_GE(v, c.low) << c.name;
            EXPECT_LE(v, c.high) << c.name;
            sawHighBand = sawHighBand || v >= 50;
        }
        if (std::string(c.name) == "OPEN") {
            EXPECT_TRUE(sawHighBand) << "every range is used";
        }
    }
}

TEST_F(AnswerMakerTest, DatesAndTimesComeBeforeTheInterview) {
    compile("ARR (D) Arrived\nAT (T) At what time\n");
    setting.slot = {ui::dateToDayNumber(1995, 8, 3), 9 * 3600 + 40 * 60};
    for (const Answer& a : draws("ARR", 100)) {
        ui::DateValue d = ui::parseStoredDate(a.text, true);
        ASSERT_TRUE(ui::isValidDate(d.year, d.month, d.day)) << a.text;
        std::int32_t day = ui::dateToDayNumber(d.year, d.month, d.day);
        EXPECT_LE(day, setting.slot.day);
        // The arrival may be the interview day or up to 13 days earlier: for 3 August, from 21
        // July on.
        EXPECT_GE(day, setting.slot.day - 13);
    }
    for (const Answer& a : draws("AT", 100)) {
        // With six digits each, comparing the strings compares the times. The latest allowed here
        // is 093900, a minute before the interview at 9:40.
        ASSERT_EQ(a.text.size(), 6u);
        EXPECT_GE(a.text, "070000");
        EXPECT_LT(a.text, "094000");
        EXPECT_EQ(a.text.substr(4), "00") << "typed to the minute";
    }
}

}  // namespace
}  // namespace qx::example
