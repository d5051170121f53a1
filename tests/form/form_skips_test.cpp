// Skips of every kind: response, question, "*" on Down, SKIP questions,
// lists with TO, AbortCase, Nextcase and destinations that do not exist.
#include <gtest/gtest.h>

#include "form/form_items.h"
#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Plays keys into a form whose survey holds skips, then checks where the highlight ends, which
// questions are still enabled and how the form's turn ends. Destinations stand in braces after a
// question or a response. Keys are queued before run(), which works through them, and the checks
// read the form state it leaves. Preview runs without a database; the other modes open one first.
// Two tables of cases cover the single destinations and the targets that end the turn.
class FormSkipsTest : public FormTest {
protected:
    // Questions Q<from>..Q<to>, each Yes/No, the skip lines given by number.
    static std::string questions(int from, int to, const std::map<int, std::string>& extra = {}) {
        std::string s;
        for (int n = from; n <= to; ++n) {
            auto it = extra.find(n);
            // An entry in extra replaces the whole question, so it has to bring its own response
            // lines and the line end after the last one.
            s += it != extra.end() ? it->second : "Q" + std::to_string(n) + " Question " + std::to_string(n) + "\n1 = Yes\n2 = No\n";
        }
        return s;
    }
    // questionEnabled counts questions from 1 and the vector from 0, hence g - 1 for the name.
    static std::vector<std::string> enabledQuestions() {
        std::vector<std::string> out;
        const FormState& f = formState();
        for (std::size_t g = 1; g <= f.questions.size(); ++g)
            if (questionEnabled(static_cast<int>(g))) out.push_back(f.questions[g - 1].name);
        return out;
    }
};

TEST_F(FormSkipsTest, AListSkipAsksOnlyTheListedQuestionsAndMovesToTheFirst) {
    openSurvey(questions(1, 10, {{2, "Q2 Two {Q5 TO Q7 Q9}\n1 = Yes\n2 = No\n"}}));
    openDatabase();
    startCase(AppendMode);
    keys("<E><E><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q5");
    // The list turns off only what it passes over: Q3, Q4 and Q8 lie between Q2 and the last
    // listed question, Q9, and are not named. Q10 comes after the list and stays on.
    EXPECT_EQ(enabledQuestions(), (std::vector<std::string>{"Q1", "Q2", "Q5", "Q6", "Q7", "Q9", "Q10"}));
    EXPECT_TRUE(listSkipUsed());
    // Row 0 means the text is nowhere on the screen: a disabled question is not just passed over,
    // it is no longer drawn.
    EXPECT_EQ(rowHolding("Question 3"), 0);
    EXPECT_EQ(rowHolding("Question 8"), 0);
    EXPECT_GT(rowHolding("Question 9"), 0);
    // "Reset skip fields": every question again, the highlight on the first.
    enableAllItems();
    EXPECT_EQ(enabledQuestions().size(), 10u);
    EXPECT_FALSE(listSkipUsed());
    EXPECT_EQ(currentName(), "Q1");
}

TEST_F(FormSkipsTest, QuestionsPassedOverKeepTheirStoredValueOrStayBlank) {
    openSurvey(questions(1, 5, {{2, "Q2 Two {Q4 Q5}\n1 = Yes\n2 = No\n"}}));
    openDatabase();
    ASSERT_TRUE(buildForm());
    // Editing: Q3 keeps what the case had.
    session.mode = EditMode;
    reorderGroups(EditMode);
    auto stored = recordWith({{"Q1", "1 "}, {"Q2", "2 "}, {"Q3", "1 "}});
    loadCaseIntoForm(stored);
    // Left goes from the stored No to Yes. Enter on the response already chosen would clear it
    // without skipping, as SelectingAgainClearsWithoutSkipping shows.
    keys("<D><L><E><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q4");
    buildRecordFromForm(stored);
    std::string r(stored.begin(), stored.end());
    const db::FieldDef& q3 = fieldNamed("Q3");
    // position counts from 1, the string from 0.
    EXPECT_EQ(r.substr(static_cast<std::size_t>(q3.position - 1), 2), "1 ");
    // Entering: the blank record stays blank there, even for an answer given before the skip.
    session.mode = AppendMode;
    reorderGroups(AppendMode);
    clearForm();
    // Down twice reaches Q3, and Enter answers it and moves to Q4. Up twice returns to Q2, where
    // Enter answers Yes and the list disables Q3, so the answer just given there is not stored.
    keys("<D><D><E><U><U><E><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q4");
    EXPECT_EQ(field("Q3"), "  ");
    EXPECT_EQ(field("Q2"), "1 ");
}

TEST_F(FormSkipsTest, ListSkipsAreForEnteringAndEditingOnly) {
    openSurvey(questions(1, 4, {{1, "Q1 One {Q3 Q4}\n1 = Yes\n2 = No\n"}}));
    startCase(PreviewMode);
    keys("<E><Esc>");
    run();
    // The list is ignored here, so Enter moves on to the next question and nothing is disabled.
    EXPECT_EQ(currentName(), "Q2");
    EXPECT_EQ(enabledQuestions().size(), 4u);
}

struct SkipCase {
    const char* name;
    EntryMode mode;
    std::string survey;
    const char* keys;
    const char* lands;  // where the highlight ends
};

class SingleSkips : public FormSkipsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SingleSkips, TheHighlightGoesToTheDestination) {
    const SkipCase& c = GetParam();
    openSurvey(c.survey);
    if (c.mode != PreviewMode) openDatabase();
    startCase(c.mode);
    keys(c.keys);
    keys("<Esc>");
    // Leave is the result of the added Esc, so a skip that ended the turn by itself would fail
    // here.
    EXPECT_EQ(run(), FormExit::Leave);
    EXPECT_EQ(currentName(), c.lands);
}

// A response's own skip goes before the question's: Yes leads to Q4, and No, which has none, to
// Q3.
const std::string ResponseSkip = "Q1 One {Q3}\n1 = Yes {Q4}\n2 = No\n" + std::string("Q2 Two\n1 = Yes\n2 = No\n") +
                                 "Q3 Three\n1 = Yes\n2 = No\nQ4 Four\n1 = Yes\n2 = No\n";
// A star skip is taken when Down leaves the question unanswered; after an answer, or on Enter or
// End, the highlight goes to KIDS.
const std::string StarSkip = "CH (N 2) Children {*STAY}\nKIDS (C 9) Ages\nSTAY (C 3) Stay\n";
const std::string ChoiceStar = "Q1 One {*Q3}\n1 = Yes\n2 = No\nQ2 Two\n1 = Yes\n2 = No\nQ3 Three\n1 = Yes\n2 = No\n";
// Without the star a skip needs an answer: 5 and Down leads to Q3, Down on the blank box to Q2.
const std::string TypedSkip = "N (N 3) Number {Q3}\nQ2 Two\n1 = Yes\n2 = No\nQ3 Three\n1 = Yes\n2 = No\n";
// The codes of a SKIP question are themselves the destinations, and they may lead back: the second
// response returns to Q1.
const std::string SkipQuestion =
    "Q1 One\n1 = Yes\n2 = No\nSKIP Which way?\nQ4 = Four\nQ1 = Back\nQ3 Three\n1 = Yes\n2 = No\nQ4 Four\n1 = Yes\n2 = No\n";

INSTANTIATE_TEST_SUITE_P(
    Kinds, SingleSkips,
    ::testing::Values(
        SkipCase{"response_skip_first", AppendMode, ResponseSkip, "<E>", "Q4"},
        SkipCase{"question_skip_else", AppendMode, ResponseSkip, "<R><E>", "Q3"},
        SkipCase{"star_on_down", AppendMode, StarSkip, "<D>", "STAY"},
        SkipCase{"star_not_after_answer", AppendMode, StarSkip, "2<E>", "KIDS"},
        SkipCase{"star_not_on_enter", AppendMode, StarSkip, "<E>", "KIDS"},
        SkipCase{"star_not_on_end", AppendMode, StarSkip, "<End>", "KIDS"},
        SkipCase{"star_choice_down", PreviewMode, ChoiceStar, "<D>", "Q3"},
        SkipCase{"star_choice_enter", PreviewMode, ChoiceStar, "<E>", "Q2"},
        SkipCase{"typed_then_skip", AppendMode, TypedSkip, "5<D>", "Q3"},
        SkipCase{"blank_box_no_skip", AppendMode, TypedSkip, "<D>", "Q2"},
        SkipCase{"skip_question_code", PreviewMode, SkipQuestion, "<D><E>", "Q4"},
        SkipCase{"skip_question_back", PreviewMode, SkipQuestion, "<D><R><E>", "Q1"},
        SkipCase{"view_unanswered_moves_on", ViewMode, ResponseSkip, "<D>", "Q2"},
        SkipCase{"missing_stays", AppendMode, "Q1 One {Q99}\n1 = Yes\n2 = No\nQ2 Two\n1 = Yes\n2 = No\n", "<E>", "Q1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormSkipsTest, AMissingDestinationIsReportedInPreviewOnly) {
    const char* text = "Q1 One {Q99}\n1 = Yes\n2 = No\nQ2 Two\n1 = Yes\n2 = No\n";
    openSurvey(text);
    startCase(PreviewMode);
    // The space answers the message; the Esc after it leaves the form.
    keys("<E> <Esc>");
    run();
    EXPECT_TRUE(shown("Skip destination not found"));
    EXPECT_TRUE(shown("Q99"));
    EXPECT_EQ(currentName(), "Q1");
}

struct EndCase {
    const char* name;
    EntryMode mode;
    const char* target;
    FormExit exit;
};

class CaseEnds : public FormSkipsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CaseEnds, AbortCaseAndNextcaseEndTheFormsTurn) {
    const EndCase& c = GetParam();
    openSurvey(std::string("Q1 One\n1 = Yes {") + c.target + "}\n2 = No\nQ2 Two\n1 = Yes\n2 = No\n");
    if (c.mode != PreviewMode) openDatabase();
    // The steps are taken singly because viewing has to load a record where the other modes clear
    // the form.
    ASSERT_TRUE(buildForm());
    session.mode = c.mode;
    reorderGroups(c.mode);
    if (c.mode == ViewMode) {
        // Viewing takes no answers: the skip of the stored one is followed on leaving.
        loadCaseIntoForm(recordWith({{"Q1", "1 "}}));
        keys("<D>");
    } else {
        clearForm();
        keys("<E>");
    }
    // No Esc is queued, so it is the target that has to end the turn.
    EXPECT_EQ(run(), c.exit);
}

// Capitals, spaces and underscores in a target do not matter. Nextcase saves when entering, and
// preview gives the same result; when editing or viewing it is a plain move to the next case.
INSTANTIATE_TEST_SUITE_P(Targets, CaseEnds,
                         ::testing::Values(EndCase{"abort", AppendMode, "AbortCase", FormExit::AbortCase},
                                           EndCase{"abort_spelled", AppendMode, "abort_case", FormExit::AbortCase},
                                           EndCase{"abort_spaced", EditMode, "Abort Case", FormExit::AbortCase},
                                           EndCase{"next_entering", AppendMode, "Nextcase", FormExit::SaveAndNext},
                                           EndCase{"next_preview", PreviewMode, "NEXTCASE", FormExit::SaveAndNext},
                                           EndCase{"next_editing", EditMode, "Next_Case", FormExit::NextCase},
                                           EndCase{"next_viewing", ViewMode, "Nextcase", FormExit::NextCase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormSkipsTest, SelectingAgainClearsWithoutSkipping) {
    openSurvey(ResponseSkip);
    startCase(PreviewMode);
    // The first Enter answers Yes and skips to Q4, Ctrl-Home goes back to Q1, and the second Enter
    // lands on the chosen Yes and clears it.
    keys("<E><CHome><E><Esc>");
    run();
    EXPECT_EQ(currentName(), "Q1");
    EXPECT_TRUE(answerBlank(1));
}

}  // namespace
}  // namespace qx::form::testing
