// Answering every question type with keys, and the bytes the record gets.
#include <gtest/gtest.h>

#include "form/form_state.h"
#include "form_fixture.h"
#include "ui/date_order.h"

namespace qx::form::testing {
namespace {

class FormAnswerTest : public FormTest {};

struct AnswerCase {
    const char* name;
    const char* survey;
    const char* keys;
    const char* field;
    const char* stored;
};

class Answers : public FormAnswerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, KeysGiveTheRecordBytes) {
    const AnswerCase& c = GetParam();
    openSurvey(c.survey);
    openDatabase();
    startCase(AppendMode);
    keys(c.keys);
    EXPECT_EQ(run(), FormExit::Leave);
    EXPECT_EQ(field(c.field), c.stored);
    EXPECT_TRUE(session.caseModified);
}

constexpr char Choice[] = "Q (N 2) unused\nMC Pick\n1 = One\n2 = Two\n";
constexpr char Weighted[] = "W (W) Rate\n+2 = Better\n-1 = Worse\nX = None\n";
constexpr char Apply[] = "ATA+ Which?\nA = Alpha\nB = Beta\nC = Gamma\n";
constexpr char ApplyRows[] =
    "ATA+ Which?\nA = Aaaaaaaaaaaaaaaaaaaa\nB = Bbbbbbbbbbbbbbbbbbbb\nC = Cccccccccccccccccccc\nD = Dddddddddddddddddddd\n";
constexpr char Letters[] = "L Letter\nA = Aa\nBB = Bb\n";
constexpr char Number[] = "NUM (N 5) Number\n";
constexpr char Comment[] = "TXT (C 10) Comment\n";
constexpr char LongComment[] = "TXT (C 70) Comment\n";
constexpr char Date[] = "D (D) Date\n";
constexpr char WorldDate[] = ".WORLD\nD (D) Date\n";
constexpr char Time[] = "T (T) Time\n";

INSTANTIATE_TEST_SUITE_P(
    Types, Answers,
    ::testing::Values(
        AnswerCase{"choice", Choice, "<D><R><E><Esc>", "MC", "2 "},
        AnswerCase{"choice_again_clears", Choice, "<D><R><E><U><E><Esc>", "MC", "  "},
        AnswerCase{"choice_changes", Choice, "<D><R><E><U><L><E><Esc>", "MC", "1 "},
        AnswerCase{"space_chooses", Choice, "<D><R> <Esc>", "MC", "2 "},
        AnswerCase{"letters_left_aligned", Letters, "<R><E><Esc>", "L", "BB"},
        AnswerCase{"weighted", Weighted, "<R><E><Esc>", "W", "-1"},
        AnswerCase{"weighted_x", Weighted, "<R><R><E><Esc>", "W", "X "},
        // Checked in any order, stored in code order.
        AnswerCase{"apply", Apply, "<R><R><E><L><L><E><Esc>", "ATA", "AC "},
        AnswerCase{"apply_untick", Apply, "<E><R><E><L><E><Esc>", "ATA", "B  "},
        AnswerCase{"apply_rows", ApplyRows, "<R><E><D><R><E><U><L><E><Esc>", "ATA", "ABD "},
        AnswerCase{"number_right_aligned", Number, "42<D><Esc>", "NUM", "   42"},
        AnswerCase{"number_blanks_trimmed", Number, " 7 <D><Esc>", "NUM", "    7"},
        AnswerCase{"comment", Comment, "hello<D><Esc>", "TXT", "hello     "},
        AnswerCase{"comment_enter", Comment, "hi there<E><Esc>", "TXT", "hi there  "},
        AnswerCase{"comment_two_boxes", LongComment,
                   "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz12345678xyz<D><Esc>", "TXT",
                   "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz12345678xyz       "},
        AnswerCase{"date", Date, "123195<Esc>", "D", "19951231"},
        AnswerCase{"date_backspace", Date, "1239<BS>195<Esc>", "D", "19951231"},
        AnswerCase{"date_world", WorldDate, "311295<Esc>", "D", "19951231"},
        AnswerCase{"date_down", Date, "123195<D><Esc>", "D", "19951231"},
        AnswerCase{"date_four_digit_year", Date, "12312005<Esc>", "D", "20051231"},
        AnswerCase{"date_world_four_digit_year", WorldDate, "31122005<Esc>", "D", "20051231"},
        // 29 February 1919 is no day, but the year is not done at six digits.
        AnswerCase{"date_leap_four_digit_year", Date, "02291996<Esc>", "D", "19960229"},
        AnswerCase{"date_four_digits_back", Date, "1231200<BS>05<Esc>", "D", "20051231"},
        AnswerCase{"time", Time, "1230<Esc>", "T", "123000"},
        AnswerCase{"time_midnight", Time, "0005<Esc>", "T", "000500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormAnswerTest, ADateShowsItsSeparatorsWhileTypedAndItsYearAfter) {
    openSurvey(Date);
    startCase(PreviewMode);
    keys("1231");
    std::size_t typed = rec->screens.size() + 4;  // the screen before the fifth key
    keys("95<Esc>");
    run();
    ASSERT_GT(rec->screens.size(), typed);
    EXPECT_NE(rec->screens[typed].find("12/31/____"), std::string::npos);
    EXPECT_GT(rowHolding("12/31/1995"), 0);
}

TEST_F(FormAnswerTest, AnImpossibleDateIsRefusedAndItsDigitsGo) {
    // Six digits are checked as the box is left, eight as the last is typed;
    // any other number of digits is no date either, and is said so when the
    // box is left (Down, F10), not dropped unseen.
    for (const char* typed : {"023095<D>", "02302005", "1231<D>", "1231199<D>", "1231199<F10>"}) {
        SetUp();
        openSurvey(Date);
        openDatabase();
        startCase(AppendMode);
        keys(typed);
        key(' ');  // the message waits for a key
        keys("<Esc>");
        EXPECT_EQ(run(), FormExit::Leave) << typed;
        EXPECT_TRUE(shown("Not a valid date")) << typed;
        EXPECT_EQ(field("D"), "        ") << typed;
        EXPECT_EQ(currentName(), "D") << typed;
    }
}

TEST_F(FormAnswerTest, AFourDigitYearStaysInItsBox) {
    struct Case { const char* survey; const char* typed; };
    const Case cases[] = {
        {"D (D) Date\nN (N 4) Number\n", "07151995"},
        {".WORLD\nD (D) Date\nN (N 4) Number\n", "15071995"},
    };
    for (const Case& c : cases) {
        SetUp();
        openSurvey(c.survey);
        openDatabase();
        startCase(AppendMode);
        keys(c.typed);
        keys("12<D><Esc>");
        run();
        EXPECT_EQ(field("D"), "19950715") << c.typed;
        EXPECT_EQ(field("N"), "  12") << c.typed;
        EXPECT_FALSE(shown("Not a valid date")) << c.typed;
    }
}

// However the run came to its date order, the box and the picker read the
// same digits as the same day, also after the layout was dropped (a
// preview or a formatted print lays the form out anew).
TEST_F(FormAnswerTest, TheSameDigitsGiveTheSameDateInEveryPath) {
    struct Case { const char* survey; bool usa; const char* keys; };
    const Case cases[] = {
        {Date, false, "040794<D>"},        // World from the settings file or Tools > setUp
        {Date, false, "04071994"},
        {Date, false, "<E>040794"},        // the picker: day, month, two-digit year
        {WorldDate, true, "040794<D>"},    // World from the survey's .WORLD
        {WorldDate, true, "<E>040794"},
        {Date, true, "070494<D>"},         // USA
        {Date, true, "07041994"},
        {Date, true, "<E>070494"},
    };
    for (const Case& c : cases) {
        SetUp();
        ui::setUsaDates(c.usa);
        openSurvey(c.survey);
        openDatabase();
        ASSERT_TRUE(buildForm());
        resetForm();
        startCase(AppendMode);
        keys(c.keys);
        keys("<Esc>");
        run();
        EXPECT_EQ(field("D"), "19940704") << c.keys << (c.usa ? " USA" : " World");
    }
}

TEST_F(FormAnswerTest, AnImpossibleTimeIsRefused) {
    openSurvey(Time);
    openDatabase();
    startCase(AppendMode);
    keys("2561 <Esc>");
    run();
    EXPECT_TRUE(shown("Not a valid time"));
    EXPECT_EQ(field("T"), "      ");
    // Too few digits, the box left with Down: no time either.
    SetUp();
    openSurvey(Time);
    openDatabase();
    startCase(AppendMode);
    keys("14<D> <Esc>");
    run();
    EXPECT_TRUE(shown("Not a valid time"));
    EXPECT_EQ(currentName(), "T");
}

TEST_F(FormAnswerTest, EnterOpensThePickerAndEscThereEmptiesADate) {
    openSurvey("D (D) Date\nT (T) Time\n");
    openDatabase();
    startCase(AppendMode);
    // The picker starts from today (the headless clock: 1 January 2000).
    keys("<E><E>");
    // On to the time: its picker starts from now, 12:00:00.
    keys("<E><E>");
    keys("<Esc>");
    run();
    EXPECT_EQ(field("D"), "20000101");
    EXPECT_EQ(field("T"), "120000");

    // Esc in the date picker empties the date and the highlight stays; Esc
    // in the time picker leaves the time as it was.
    keys("<CHome><E><Esc>");
    keys("<D><E><Esc><U><Esc>");
    run();
    EXPECT_EQ(field("D"), "        ");
    EXPECT_EQ(field("T"), "120000");
}

TEST_F(FormAnswerTest, ProtectedAnswersCannotChangeWhileEditing) {
    openSurvey("^SITE Site\nH = Harbour\nB = Beach\n^INTERV (C 3) Initials\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    session.mode = EditMode;
    reorderGroups(EditMode);
    loadCaseIntoForm(recordWith({{"SITE", "H"}, {"INTERV", "AB"}}));
    keys("<R><E>xyz<D><Esc>");
    run();
    EXPECT_EQ(field("SITE"), "H");
    EXPECT_EQ(field("INTERV"), "AB ");
    EXPECT_FALSE(session.caseModified);
    EXPECT_GE(bells(), 1);

    // While entering they take answers as any other.
    session.mode = AppendMode;
    reorderGroups(AppendMode);
    clearForm();
    keys("<R><E>xyz<D><Esc>");
    run();
    EXPECT_EQ(field("SITE"), "B");
    EXPECT_EQ(field("INTERV"), "xyz");
}

TEST_F(FormAnswerTest, ViewModeEnterOnlyMovesDown) {
    openSurvey("Q1 Pick\n1 = Yes\n2 = No\nN (N 3) Number\nQ2 Pick\n1 = Yes\n2 = No\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    session.mode = ViewMode;
    reorderGroups(ViewMode);
    loadCaseIntoForm(recordWith({{"Q1", "1 "}, {"N", "  5"}}));
    keys("<R><E>");
    keys("9<E>");
    keys("<Esc>");
    run();
    EXPECT_EQ(currentName(), "Q2");
    EXPECT_EQ(field("Q1"), "1 ");
    EXPECT_EQ(field("N"), "  5");
    EXPECT_FALSE(session.caseModified);
}

TEST_F(FormAnswerTest, TheAutomaticItemsFillThemselves) {
    openSurvey("@CASE (N 5) Number\n@DATE (D) Date\n@TIME (T) Time\nQ1 Pick\n1 = Yes\n2 = No\n");
    openDatabase();
    startCase(AppendMode);
    setAutomaticItems(8);
    // The highlight passes them by.
    EXPECT_EQ(currentName(), "Q1");
    EXPECT_EQ(field("CASE"), "8    ");
    EXPECT_EQ(field("DATE"), "20000101");
    EXPECT_EQ(field("TIME"), "120000");
    clearForm();
    EXPECT_EQ(field("CASE"), "8    ");
    drawFormScreen(session);
    EXPECT_GT(rowHolding("01/01/2000"), 0);
    EXPECT_GT(rowHolding("12:00:00"), 0);
}

TEST_F(FormAnswerTest, EditingWithAutoRestampsButKeepsTheCaseNumber) {
    openSurvey(".AUTO\n@CASE (N 5) Number\n@DATE (D) Date\n@TIME (T) Time\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    const auto stored = recordWith({{"CASE", "3"}, {"DATE", "19950704"}, {"TIME", "081500"}});
    // Either order of the two calls gives the same form, case after case.
    for (int order : {0, 1, 0, 1}) {
        reorderGroups(EditMode);
        if (order == 0) {
            setAutomaticItems(9);
            loadCaseIntoForm(stored);
        } else {
            loadCaseIntoForm(stored);
            setAutomaticItems(9);
        }
        EXPECT_EQ(field("CASE"), "3    ") << order;
        EXPECT_EQ(field("DATE"), "20000101") << order;
        EXPECT_EQ(field("TIME"), "120000") << order;
    }
    // Viewing never restamps.
    reorderGroups(ViewMode);
    loadCaseIntoForm(stored);
    setAutomaticItems(9);
    EXPECT_EQ(field("DATE"), "19950704");
}

}  // namespace
}  // namespace qx::form::testing
