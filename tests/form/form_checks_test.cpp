// The checks made on leaving a question: each message, the bad answer
// stopped with the highlight on it, the other answers kept.
#include <gtest/gtest.h>

#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Types an answer, tries to leave the question, and looks at where the highlight ends up. A
// refusal puts up a message that takes a key of its own, so the scripts queue a space right after
// the key that was refused; run() reports keys left over if the count is wrong. The table covers
// the refusals, and the single tests cover the ways out that stay open: going up, opening the
// menu, correcting the answer, or viewing. Messages are searched for in the recorded screens,
// while the highlight and the record bytes are read after the form has ended.
class FormChecksTest : public FormTest {};

struct CheckCase {
    const char* name;
    const char* survey;
    const char* keys;      // the bad answer and the key that tries to leave it
    const char* message;   // shown once the check refuses
    const char* stays;     // the question the highlight stays on
    const char* leave;     // Esc clears a box with text in it, and then leaves
};

class Refusals : public FormChecksTest, public ::testing::WithParamInterface<CheckCase> {};

// The question under test stands between FIRST and LAST: FIRST shows that an earlier answer
// survives the refusal, and LAST stays blank if no typed key slipped past the stopped question.
TEST_P(Refusals, TheMessageShowsAndTheHighlightStays) {
    const CheckCase& c = GetParam();
    // c.survey has to end with a newline, or the LAST question would run into its final line.
    openSurvey(std::string("FIRST (C 5) Answered first\n") + c.survey + "LAST (C 5) After\n");
    openDatabase();
    startCase(AppendMode);
    keys("keep<D>");
    keys(c.keys);
    key(' ');  // the message waits for a key
    keys(c.leave);
    run();
    EXPECT_TRUE(shown(c.message)) << c.message;
    EXPECT_EQ(currentName(), c.stays);
    EXPECT_EQ(field("FIRST"), "keep ");
    EXPECT_EQ(field("LAST"), "     ");
}

// The range messages give the span over all the response lines: 0 and 1 120 together make 0.00 to
// 120.00, so 121 is refused. Rows whose box is empty when refused need one Esc, rows with text
// still in it need two. In verify_blank_on_down the first Down leaves PHONE and the second is the
// one refused.
INSTANTIATE_TEST_SUITE_P(
    Messages, Refusals,
    ::testing::Values(
        CheckCase{"required_choice", "?Q Pick\n1 = Yes\n2 = No\n", "<D>", "Must be filled", "Q", "<Esc>"},
        CheckCase{"required_box", "?Q (C 5) Text\n", "<D>", "Must be filled", "Q", "<Esc>"},
        CheckCase{"required_enter", "?Q (C 5) Text\n", "<E>", "Must be filled", "Q", "<Esc>"},
        CheckCase{"required_pgdn", "?Q (C 5) Text\n", "<PgDn>", "Must be filled", "Q", "<Esc>"},
        CheckCase{"not_a_number", ".NUMBERS\nQ (N 5) Number\n", "12a<D>", "Not a valid number", "Q", "<Esc><Esc>"},
        CheckCase{"range_not_a_number", "Q (N 5) Number\n1 9 = Small\n", "x<D>", "Not a valid number", "Q", "<Esc><Esc>"},
        CheckCase{"below_range", "Q (N 3) Age\n18 99 = Years\n", "17<D>", "Must be between 18.00 And 99.00", "Q", "<Esc><Esc>"},
        CheckCase{"above_range", "Q (N 3) Age\n0 = None\n1 120 = Years\n", "121<D>",
                  "Must be between 0.00 And 120.00", "Q", "<Esc><Esc>"},
        CheckCase{"range_going_up", "Q (N 3) Age\n18 99 = Years\n", "5<U>", "Must be between 18.00 And 99.00", "Q", "<Esc><Esc>"},
        CheckCase{"range_on_save", "Q (N 3) Age\n18 99 = Years\n", "5<F10>", "Must be between 18.00 And 99.00", "Q", "<Esc><Esc>"},
        CheckCase{"range_open_above", "Q (N 5) Spend\n1000 = Big\n", "999<D>", "Must be at least 1000.00", "Q", "<Esc><Esc>"},
        CheckCase{"range_open_below", "Q (N 5) Spend\nX = Not_known\n1 10 = Some\n", "11<D>", "Must be at most 10.00", "Q",
                  "<Esc><Esc>"},
        CheckCase{"verify_blank_on_down", "PHONE (C 5) Phone\n\"AGAIN (C 5) Again {PHONE}\n", "555<D><D>", "Value must be 555",
                  "AGAIN", "<Esc>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormChecksTest, ARequiredQuestionCanBeLeftUpwardsWhileEmpty) {
    openSurvey("A Pick\n1 = Yes\n2 = No\n?B Pick\n1 = Yes\n2 = No\nC Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    keys("<D><U><Esc>");
    EXPECT_EQ(run(), FormExit::Leave);
    EXPECT_EQ(currentName(), "A");
    EXPECT_FALSE(shown("Must be filled"));
}

TEST_F(FormChecksTest, RequiredUpAndPgUpLeaveAnEmptyQuestion) {
    openSurvey("A Pick\n1 = Yes\n2 = No\n?B Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    // Down enters the required B twice, and it is left once with Up and once with PgUp, so both
    // keys are tried on an empty answer.
    keys("<D><U><D><PgUp><Esc>");
    run();
    EXPECT_FALSE(shown("Must be filled"));
    EXPECT_EQ(currentName(), "A");
}

// Without .NUMBERS too: a number field takes nothing but a number.
TEST_F(FormChecksTest, PlainNumbersAreCheckedWithoutTheNumbersOption) {
    openSurvey("Q (N 5) Number\n");
    openDatabase();
    startCase(AppendMode);
    keys("12a<D> <Esc><Esc>");
    run();
    EXPECT_TRUE(shown("Not a valid number"));
    // Blank because the first Esc cleared the refused "12a"; the second one left the form.
    EXPECT_EQ(field("Q"), "     ");
}

TEST_F(FormChecksTest, ABlankVerificationMayBeLeftUpwardsOrForTheMenu) {
    openSurvey("PHONE (C 5) Phone\n\"AGAIN (C 5) Again {PHONE}\nNEXT (C 3) Next\n");
    openDatabase();
    startCase(AppendMode);
    // Up goes back to PHONE, and F1 opens the menu: the save checks it then.
    keys("555<D><U><D><F1>");
    EXPECT_EQ(run(), FormExit::Menu);
    // Just the start of the message is looked for, so a refusal naming a different value would be
    // caught too.
    EXPECT_FALSE(shown("Value must be"));
    EXPECT_EQ(currentName(), "AGAIN");
}

TEST_F(FormChecksTest, ACorrectedNumberIsTakenAndMovesOn) {
    openSurvey("Q (N 3) Age\n18 99 = Years\nR Next\n1 = Yes\n2 = No\n");
    openDatabase();
    startCase(AppendMode);
    keys("7<D> ");
    // A number out of range stays in its box, so Backspace has to remove the 7 before 42 is typed;
    // otherwise the box would hold 742.
    keys("<BS>42<D>");
    keys("<Esc>");
    run();
    EXPECT_TRUE(shown("Must be between 18.00 And 99.00"));
    EXPECT_EQ(field("Q"), " 42");
    EXPECT_EQ(currentName(), "R");
}

TEST_F(FormChecksTest, AVerifiedAnswerMustEqualTheOtherAndIsClearedOtherwise) {
    openSurvey("PHONE (C 10) Phone\n\"PHONE2 (C 10) Again {PHONE}\nNEXT (C 3) Next\n");
    openDatabase();
    startCase(AppendMode);
    keys("5550123<D>");
    // The space answers the message. Unlike a number out of range, a wrong copy is emptied, so the
    // next line types the whole value without Backspace.
    keys("5550124<D> ");
    // The wrong copy went; typed again correctly it is taken.
    keys("5550123<D>");
    keys("<Esc>");
    run();
    EXPECT_TRUE(shown("Value must be 5550123"));
    EXPECT_EQ(field("PHONE2"), "5550123   ");
    EXPECT_EQ(currentName(), "NEXT");
}

TEST_F(FormChecksTest, TheVerificationTargetIsNoSkip) {
    openSurvey("PHONE (C 10) Phone\nMID (C 3) Between\n\"PHONE2 (C 10) Again {PHONE}\nNEXT (C 3) Next\n");
    startCase(PreviewMode);
    // PHONE2 gets the same "1" as PHONE and so passes its check. If {PHONE} were taken as a skip,
    // the last Down would not end on NEXT.
    keys("1<D>2<D>1<D><Esc>");
    run();
    EXPECT_EQ(currentName(), "NEXT");
}

TEST_F(FormChecksTest, ViewingChecksNothing) {
    openSurvey("?Q (C 5) Text\nR (C 5) Next\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    session.mode = ViewMode;
    reorderGroups(ViewMode);
    // A blank record leaves the required Q empty, which would stop Down in the entry modes. It is
    // loaded in place of the clearForm that startCase does, so the mode and group order are set by
    // hand above.
    loadCaseIntoForm(recordWith({}));
    keys("<D><Esc>");
    run();
    EXPECT_FALSE(shown("Must be filled"));
    EXPECT_EQ(currentName(), "R");
}

}  // namespace
}  // namespace qx::form::testing
