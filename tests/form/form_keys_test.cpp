// Moving about the form and the keys that end its turn.
#include <gtest/gtest.h>

#include "devices/modem.h"
#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Drives the form with queued keys and checks where the highlight lands, what the screen shows and
// which FormExit ends the turn. A test opens a survey, and a database where the mode stores or
// reads cases, then starts the case, queues keys and calls run(). run() comes back only when a key
// ends the turn, so most sequences finish with <Esc>. The case stays open between turns, so a test
// can queue more keys and go on from the position it had reached.
class FormKeysTest : public FormTest {
protected:
    // Q1..Qn, each Yes/No.
    static std::string questions(int n) {
        std::string s;
        for (int k = 1; k <= n; ++k) s += 'Q' + std::to_string(k) + " Question " + std::to_string(k) + "\n1 = Yes\n2 = No\n";
        return s;
    }
};

// One row of the movement table: keys are pressed with the highlight on Q1, and lands is the name
// expected from currentName(), which is "(end)" on the closing line.
struct MoveCase {
    const char* name;
    const char* keys;
    const char* lands;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class Moves : public FormKeysTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, TheHighlightLandsWhereTheKeysSay) {
    openSurvey("& Intro text\n" + questions(40) + "LONG Many\nA = Aaaaaaaaaaaaaaaaaaaa\nB = Bbbbbbbbbbbbbbbbbbbb\nC = Cccccccccccccccccccc\n" +
               "NOTE (C 130) Note\n");
    startCase(PreviewMode);
    keys(GetParam().keys);
    keys("<Esc>");
    run();
    EXPECT_EQ(currentName(), GetParam().lands);
    // Wherever it went, it is on the screen.
    EXPECT_NE(rowOfCurrent(), 0);
}

// A page is 15 questions here: Q1, Q16, Q31. <R> goes through the responses before it leaves the
// question, so from Yes on Q1 the first press reaches No and the second Q2. The name of each row
// becomes part of the test's name and so must be unique.
INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    ::testing::Values(MoveCase{"down_by_item", "<D><D>", "Q3"}, MoveCase{"up", "<D><D><U>", "Q2"},
                      MoveCase{"up_at_top", "<U>", "Q1"}, MoveCase{"page_down", "<PgDn>", "Q16"},
                      MoveCase{"page_down_twice", "<PgDn><PgDn>", "Q31"}, MoveCase{"page_up", "<PgDn><PgDn><PgUp>", "Q16"},
                      MoveCase{"ctrl_end", "<CEnd>", "(end)"}, MoveCase{"ctrl_home", "<CEnd><CHome>", "Q1"},
                      MoveCase{"down_past_end", "<CEnd><D>", "(end)"}, MoveCase{"right_past_last", "<R><R>", "Q2"},
                      MoveCase{"left_stays", "<L><L>", "Q1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormKeysTest, HomeAndEndStayInsideTheQuestion) {
    openSurvey("Q1 One\n1 = Yes\n2 = No\nLONG Many\nA = Aaaaaaaaaaaaaaaaaaaa\nB = Bbbbbbbbbbbbbbbbbbbb\n"
               "C = Cccccccccccccccccccc\nD = Dddddddddddddddddddd\nE = Eeeeeeeeeeeeeeeeeeee\nQ3 Three\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    keys("<D><End><Esc>");
    run();
    const FormState& f = formState();
    EXPECT_EQ(currentName(), "LONG");
    // Each 20-character label takes 24 columns, so two fit on a row and the responses lie as A B,
    // C D and E. <End> reaches the third row, whose first response is number 5; <Home> returns to
    // the row that starts with number 1.
    EXPECT_EQ(f.items[static_cast<std::size_t>(f.current)].responses.front().ordinal, 5);
    keys("<Home><Esc>");
    run();
    EXPECT_EQ(f.items[static_cast<std::size_t>(f.current)].responses.front().ordinal, 1);
}

TEST_F(FormKeysTest, CtrlPgUpAndPgDnWalkTheAnswersInTheOrderGiven) {
    // <E> answers and moves on one question. From Q1 it leads to Q2, two <D> reach Q4, and <E>
    // there goes to Q5; <CHome><D> then returns to Q2, whose answer leaves the highlight on Q3.
    // The history is therefore Q1, Q4, Q2, with the highlight beyond its end.
    openSurvey(questions(6));
    openDatabase();
    startCase(AppendMode);
    // Answer Q1, then Q4, then Q2.
    keys("<E><D><D><E><CHome><D><E>");
    keys("<CPgUp>");
    keys("<Esc>");
    run();
    EXPECT_EQ(currentName(), "Q2");
    keys("<CPgUp><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q4");
    keys("<CPgUp><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q1");
    keys("<CPgDn><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q4");
    // Nothing before the first answer.
    keys("<CPgUp><CPgUp><Esc>");
    // bells() counts from the start of the test, so only the difference shows what this turn
    // added. From Q4 the first <CPgUp> reaches Q1 and the second has nowhere to go and rings.
    int before = bells();
    run();
    EXPECT_EQ(currentName(), "Q1");
    EXPECT_EQ(bells(), before + 1);
}

TEST_F(FormKeysTest, TheHistoryIsForEnteringOnly) {
    openSurvey(questions(3));
    openDatabase();
    startCase(ViewMode);
    keys("<D><CPgUp><Esc>");
    run();
    // <D> still moves to Q2, but the refused <CPgUp> leaves the highlight there.
    EXPECT_EQ(currentName(), "Q2");
    EXPECT_GE(bells(), 1);
}

struct ExitCase {
    EntryMode mode;
    const char* key;
    std::optional<FormExit> exit;  // none: the key is refused with a bell
};

class Exits : public FormKeysTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, FunctionKeysEndTheTurnInTheirModes) {
    const ExitCase& c = GetParam();
    openSurvey(questions(2));
    // Preview needs no database; the other modes work on the cases of one.
    if (c.mode != PreviewMode) openDatabase();
    startCase(c.mode);
    keys(c.key);
    // A refused key does not end the turn, so an <Esc> has to follow, and its Leave is then the
    // expected result. For <F4> in AppendMode that means a bell and then Leave.
    if (!c.exit) keys("<Esc>");
    EXPECT_EQ(run(), c.exit.value_or(FormExit::Leave));
    if (!c.exit) {
        EXPECT_GE(bells(), 1);
    }
}

// The same key can end the turn in one mode and be refused in another: <F4> goes to the next case
// in EditMode but only rings in AppendMode and SummaryMode.
INSTANTIATE_TEST_SUITE_P(
    Modes, Exits,
    ::testing::Values(ExitCase{AppendMode, "<F1>", FormExit::Menu}, ExitCase{AppendMode, "<F10>", FormExit::Save},
                      ExitCase{AppendMode, "<F9>", FormExit::SavePrint}, ExitCase{AppendMode, "<F4>", std::nullopt},
                      ExitCase{AppendMode, "<Esc>", FormExit::Leave}, ExitCase{EditMode, "<F10>", FormExit::Save},
                      ExitCase{EditMode, "<F3>", FormExit::PreviousCase}, ExitCase{EditMode, "<F4>", FormExit::NextCase},
                      ExitCase{EditMode, "<F5>", FormExit::SelectCase}, ExitCase{EditMode, "<F8>", FormExit::ConditionMenu},
                      ExitCase{EditMode, "<F6>", std::nullopt}, ExitCase{ViewMode, "<F6>", FormExit::QueryDeselect},
                      ExitCase{ViewMode, "<F7>", FormExit::QuerySelect}, ExitCase{ViewMode, "<F10>", std::nullopt},
                      ExitCase{SummaryMode, "<F2>", FormExit::Percent}, ExitCase{SummaryMode, "<F8>", FormExit::ConditionMenu},
                      ExitCase{SummaryMode, "<F4>", std::nullopt}, ExitCase{PreviewMode, "<F1>", FormExit::Menu},
                      ExitCase{PreviewMode, "<F10>", std::nullopt}));

TEST_F(FormKeysTest, ALongFormScrollsToKeepTheHighlightShown) {
    openSurvey(questions(40));
    startCase(PreviewMode);
    for (int k = 0; k < 39; ++k) keys("<D>");
    keys("<Esc>");
    run();
    EXPECT_EQ(currentName(), "Q40");
    EXPECT_GT(rowHolding("Question 40"), 0);
    EXPECT_GT(rowHolding("(End of questionnaire"), 0);
    // The space after the 1 keeps "Question 10" to "Question 19" from matching.
    EXPECT_EQ(rowHolding("Question 1 "), 0);
    // Every screen on the way showed the highlighted question.
    for (std::size_t s = 1; s < rec->screens.size(); ++s)
        EXPECT_NE(rec->screens[s].find("Question " + std::to_string(std::min<std::size_t>(s + 1, 40)) + " "), std::string::npos)
            << s;
}

TEST_F(FormKeysTest, SingleScreenQuestionsHaveTheScreenToThemselves) {
    // The first ".SINGLE" opens the section and the second closes it, so S1 and S2 are inside and
    // Q1 and Q4 outside.
    const char* text = "Q1 One\n1 = Yes\n2 = No\n.SINGLE\nS1 Alone one\n1 = Yes\n2 = No\nS2 Alone two\n1 = Yes\n2 = No\n.SINGLE\n"
                       "Q4 Four\n1 = Yes\n2 = No\n";
    openSurvey(text);
    startCase(AppendMode);
    keys("<D><Esc>");
    run();
    EXPECT_GT(rowHolding("Alone one"), 0);
    EXPECT_EQ(rowHolding("Alone two"), 0);
    // The capital letter matters: "One" is the text of Q1, while "Alone one" is what the screen
    // now shows.
    EXPECT_EQ(rowHolding("One"), 0);
    keys("<D><D><Esc>");
    run();
    // Away from the section the form is drawn again from that question.
    EXPECT_EQ(currentName(), "Q4");
    EXPECT_EQ(rowHolding("Four"), 4);
    // "show full page" off: one form, as in view mode.
    session.singleScreens = false;
    // The turn before ended on Q4, so <CHome><D> goes back to S1, this time with its neighbours
    // around it.
    keys("<CHome><D><Esc>");
    run();
    EXPECT_GT(rowHolding("Alone one"), 0);
    EXPECT_GT(rowHolding("Alone two"), 0);
    EXPECT_GT(rowHolding("One"), 0);
}

TEST_F(FormKeysTest, CtrlLOffersTheScreenAsASlide) {
    // A choice, a text field and a date field are each tried, because <CtrlL> must work in the
    // fields that take typing as well.
    openSurvey("Q1 One\n1 = Yes\n2 = No\nN (C 5) Text\nD (D) Date\n");
    startCase(PreviewMode);
    int slides = 0;
    ui::shellHooks().saveScreenSlide = [&] { ++slides; };
    keys("<CtrlL><D><CtrlL><D><CtrlL><Esc>");
    run();
    EXPECT_EQ(slides, 3);
}

TEST_F(FormKeysTest, AltDDialsTheNumberUnderTheHighlight) {
    // Without a reset, a port chosen earlier could keep the "COM port" question from coming up,
    // and the <Esc> meant for it would end the turn instead.
    devices::resetModem();
    openSurvey("PHONE (C 15) Phone\nQ2 Two\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    // A blank field is not dialled.
    keys("<AltD>");
    keys("3124440198<AltD>");
    keys("<Esc>");  // the "COM port" question
    keys("<D><Esc>");
    int before = bells();
    run();
    EXPECT_GE(bells(), before + 1);
    EXPECT_TRUE(shown("COM port"));
    EXPECT_EQ(currentName(), "Q2");
    devices::resetModem();
}

TEST_F(FormKeysTest, TheFieldUnderTheHighlightIsKnown) {
    openSurvey(questions(3));
    openDatabase();
    startCase(EditMode);
    // The field is already known before the first turn, as startCase has put the highlight on Q1.
    EXPECT_EQ(currentFieldNumber(), 1);
    keys("<D><D><F8>");
    EXPECT_EQ(run(), FormExit::ConditionMenu);
    EXPECT_EQ(currentFieldNumber(), 3);
}

}  // namespace
}  // namespace qx::form::testing
