// What the form shows: labels, boxes, placeholders, fieldnames, "!" lines,
// the end line, and the title, status and key lines of each mode.
#include <gtest/gtest.h>

#include "form/form_items.h"
#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Draws the form and reads text and colours back from the screen cells. Tests of a fixed picture
// call drawFormScreen directly; those that need an answer or a moved highlight queue keys and call
// run(). Two views of the output are used: shown() searches the screens recorded while the form
// waited, and row() and rowHolding() read the screen as it stands now. Preview needs no database,
// but tests that read record bytes or show case counts open the one in memory first. Positions
// count from 1, and a rowHolding() of 0 means the text is not there.
class FormDrawTest : public FormTest {};

TEST_F(FormDrawTest, LabelsShowUnderscoresAsSpacesAndStoreTheCode) {
    openSurvey("SAT How satisfied are you?\n1 = Not_at_all\n2 = Very_satisfied\n");
    openDatabase();
    startCase(AppendMode);
    right();
    enter();
    esc();
    EXPECT_EQ(run(), FormExit::Leave);
    // The blanks around the label are part of what is drawn, so they belong to the searched text.
    EXPECT_TRUE(shown(" Very satisfied "));
    EXPECT_FALSE(shown("Very_satisfied"));
    EXPECT_EQ(field("SAT"), "2 ");
}

TEST_F(FormDrawTest, BoxesAndPlaceholdersUntilFilled) {
    openSurvey("D (D) Date\nT (T) Time\nN (N 4) Number\nC (C 6) Text\n");
    startCase(PreviewMode);
    drawFormScreen(session);
    EXPECT_EQ(columnOf(rowHolding("__/__/____"), "__/__/____"), 15);
    EXPECT_GT(rowHolding("__:__:__"), 0);
    // The number and comment boxes are as wide as their fields, in the box colour.
    int r = rowHolding("Number") + 1;
    // The box is on the row below the question and starts at column 15. With a width of 4 it
    // covers columns 15 to 18, so 19 must already have the plain screen colour.
    EXPECT_EQ(ui::screen().attrAt(15, r), ui::color(ui::Role::Notchosen));
    EXPECT_EQ(ui::screen().attrAt(18, r), ui::color(ui::Role::Notchosen));
    EXPECT_EQ(ui::screen().attrAt(19, r), ui::color(ui::Role::Screen));
}

TEST_F(FormDrawTest, TheChosenResponseAndTheHighlightHaveTheirColours) {
    openSurvey("Q1 Pick\nA = Alpha\nB = Beta\nC = Gamma\n");
    startCase(PreviewMode);
    // Choose Beta; the highlight goes on to the end line.
    right();
    enter();
    // Up from the end line returns to the chosen Beta, and Right then moves to Gamma. That gives
    // the row one response in each of the three colours.
    ext(Scan::Up);
    right();
    esc();
    run();
    int r = rowHolding("Alpha");
    EXPECT_EQ(ui::screen().attrAt(columnOf(r, "Alpha"), r), ui::color(ui::Role::Notchosen));
    EXPECT_EQ(ui::screen().attrAt(columnOf(r, "Beta"), r), ui::color(ui::Role::Chosen));
    EXPECT_EQ(ui::screen().attrAt(columnOf(r, "Gamma"), r), ui::color(ui::Role::Cursor));
}

TEST_F(FormDrawTest, FieldnamesShowInTheFirstColumnsWhenToggledOn) {
    openSurvey("AGE (N 3) How old are you?\n");
    startCase(PreviewMode);
    session.fieldNamesShown = false;
    drawFormScreen(session);
    int r = rowHolding("How old are you?");
    EXPECT_EQ(row(r, 1, 3), "   ");
    session.fieldNamesShown = true;
    drawFormScreen(session);
    EXPECT_EQ(row(r, 1, 3), "AGE");
    // The question text starts at column 15, which leaves the columns before it free for the
    // fieldname.
    EXPECT_EQ(columnOf(r, "How old"), 15);
}

TEST_F(FormDrawTest, FieldValueLinesShowTheCurrentAnswers) {
    openSurvey("NAME (C 10) Your name\nTOWN (C 10) Town\n! Thank you, {NAME} from {town}!\n");
    startCase(PreviewMode);
    text("Ann");
    down();
    text("Leeds");
    down();
    esc();
    run();
    // This comes from a screen recorded before anything was typed: both fields are empty, so the
    // blanks around {NAME} meet and make two. The next check reads the final screen, where {town}
    // has found TOWN in spite of its lower case.
    EXPECT_TRUE(shown("Thank you,  from !"));
    EXPECT_GT(rowHolding("Thank you, Ann from Leeds!"), 0);
}

TEST_F(FormDrawTest, TheEndLineFollowsTheLastItem) {
    openSurvey("Q1 Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    drawFormScreen(session);
    int r = rowHolding("(End of questionnaire - Press F1 for Menu");
    // The end line comes directly below the last response row, with no blank row between.
    EXPECT_EQ(r, rowHolding("Yes") + 1);
}

TEST_F(FormDrawTest, ItemsPassedOverAreNotDrawn) {
    openSurvey("Q1 One\n1 = Yes\n2 = No\nQ2 Two\n1 = Yes\n2 = No\nQ3 Three\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    // Questions count from 1 here, so this passes over Q2.
    setQuestionEnabled(2, false);
    drawFormScreen(session);
    EXPECT_EQ(rowHolding("Two"), 0);
    // Q3 moves up into the place of Q2: three rows below the first question, with no gap left for
    // the one passed over.
    EXPECT_EQ(rowHolding("Three"), rowHolding("One") + 3);
}

// One mode with the frame it should give: status is compared with the start of row 24, keys with
// row 25 once its trailing blanks are gone, and queryKey tells whether row 2 begins with F8-Query.
struct ModeLines {
    EntryMode mode;
    bool menuOnly;  // NOTO
    const char* status;
    const char* keys;
    bool queryKey;
};

class FrameLines : public FormDrawTest, public ::testing::WithParamInterface<ModeLines> {};

TEST_P(FrameLines, StatusAndKeyLinesFollowTheMode) {
    const ModeLines& m = GetParam();
    std::string options = ".TITLE Visitor survey\n";
    if (m.menuOnly) options += ".NOTO\n";
    openSurvey(options + "Q1 Pick\n1 = Yes\n2 = No\n");
    if (m.mode != PreviewMode) openDatabase();
    startCase(m.mode);
    // No cases are stored, so the counts are set by hand. Three different numbers show up any
    // mix-up in "Case 3 of 7 active 6".
    session.caseNumber = 3;
    db::workspace().main.caseCount = 7;
    db::workspace().main.activeCases.activeCount = 6;
    db::workspace().main.casesLoaded = true;  // the active count is known
    drawFormScreen(session);
    EXPECT_EQ(row(24).substr(0, std::string(m.status).size()), m.status);
    std::string keys = row(25, 1, 72);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    keys.erase(keys.find_last_not_of(' ') + 1);
    EXPECT_EQ(keys, m.keys);
    EXPECT_EQ(row(2, 1, 8) == "F8-Query", m.queryKey);
    EXPECT_NE(row(2).find("Visitor survey"), std::string::npos);
}

// With .NOTO the status line loses the file and case numbers. The key line shrinks to F1-Menu when
// entering and editing, but viewing keeps its full set of keys.
INSTANTIATE_TEST_SUITE_P(
    Modes, FrameLines,
    ::testing::Values(
        ModeLines{PreviewMode, false, " Preview  test.sur", " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN", false},
        ModeLines{AppendMode, false, " Enter data  TEST.DAT  Case 3  F1-S = Save",
                  " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN  CTL_PgUP  CTL_PgDN", false},
        ModeLines{EditMode, false, " Edit data  TEST.DAT  Case 3 of 7 active 6",
                  " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN  F3-Prev  F4-Next  F5-Case", true},
        ModeLines{ViewMode, false, " View  TEST.DAT  Case 3 of 7 active 6",
                  " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN  F3-Prev  F4-Next  F5-Case", true},
        ModeLines{SummaryMode, false, " Summary  TEST.DAT  Cases 7 active 6",
                  " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN  F2 = %", true},
        ModeLines{AppendMode, true, " Enter data", " F1-Menu", false},
        ModeLines{EditMode, true, " Edit data", " F1-Menu", true},
        ModeLines{ViewMode, true, " View", " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN  F3-Prev  F4-Next  F5-Case",
                  true}),
    [](const auto& info) {
        // Append, edit and view occur twice, so the suffix keeps the test names unique, as
        // GoogleTest requires.
        return std::string("mode") + std::to_string(info.param.mode) + (info.param.menuOnly ? "_noto" : "");
    });

TEST_F(FormDrawTest, TheCaseStatusStandsOnTheTitleRow) {
    openSurvey("Q1 Pick\n1 = Yes\n2 = No\n");
    openDatabase();
    startCase(EditMode);
    session.caseStatusText = "  Case deleted  ";
    drawFormScreen(session);
    EXPECT_NE(row(2).find("Case deleted"), std::string::npos);
}

TEST_F(FormDrawTest, SummaryShowsCountsPercentagesAndAverages) {
    openSurvey("SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nR (W) Rating\n1 = Low\n5 = High\nX = None\n");
    openDatabase();
    startCase(SummaryMode);
    // The totals add up from call to call, so they are emptied before the first case is added.
    clearSummary();
    addCaseToSummary(recordWith({{"SEX", "M"}, {"AGE", " 20"}, {"R", "1"}}));
    addCaseToSummary(recordWith({{"SEX", "M"}, {"AGE", " 31"}, {"R", "5"}}));
    addCaseToSummary(recordWith({{"SEX", "F"}, {"R", "X"}}));
    addCaseToSummary(recordWith({{"AGE", "abc"}}));
    drawFormScreen(session);
    EXPECT_NE(row(rowHolding("Male")).find(" Male 2 "), std::string::npos);
    EXPECT_NE(row(rowHolding("Male")).find(" Female 1 "), std::string::npos);
    // Four cases were added but the last has no SEX, so n counts the three answers.
    EXPECT_NE(row(rowHolding("Sex")).find("n=3"), std::string::npos);
    // "abc" does not read as a number: it is passed over. The weighted "X"
    // is a response: counted in its row and in n=, left out of the average.
    EXPECT_NE(row(rowHolding("Age")).find("n=2  Average 25.50"), std::string::npos);
    // (1 + 5) / 2 = 3.00: the X raises n to 3 but not the divisor of the average.
    EXPECT_NE(row(rowHolding("Rating")).find("n=3  Average 3.00"), std::string::npos);
    EXPECT_NE(row(rowHolding("Low")).find(" Low 1 "), std::string::npos);
    EXPECT_NE(row(rowHolding("Low")).find(" None 1 "), std::string::npos);

    session.showPercent = true;
    session.percentDecimals = 1;
    drawFormScreen(session);
    // The base is the answers to the question, not the cases: 2 of 3 is 66.7, where 2 of 4 would
    // give 50.0.
    EXPECT_NE(row(rowHolding("Male")).find(" Male 66.7 "), std::string::npos);
    EXPECT_NE(row(rowHolding("Male")).find(" Female 33.3 "), std::string::npos);
    EXPECT_NE(row(rowHolding("Low")).find(" None 33.3 "), std::string::npos);
}

}  // namespace
}  // namespace qx::form::testing
