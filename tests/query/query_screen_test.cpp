/*
 * The Query screen and the condition menu are worked by queued keys, and the cases left active are
 * compared with those a plain C++ test picks from the same rows. The keys must be queued in the
 * order the screens will ask for them, and before queryScreen or editConditions is called, as
 * those calls use them up. Conditions, marks and the active cases outlast a call, so a test can
 * run a screen several times and build on what the run before left behind.
 */
#include "query_fixture.h"

#include "db/case_store.h"
#include "form/entry_loop.h"
#include "select/condition_text.h"
#include "select/selection_state.h"

namespace qx::query::test {
namespace {

// Twelve cases: sexes and ages mixed, one deleted, one without an answer.
std::vector<CaseRow> people() {
    // The deleted case 6 is a male of 80, so it would pass the sex and age conditions below and
    // shows up if deleted cases are let in. Case 9 is the one without a sex. Cases 4 and 11 are
    // exactly 65 and case 3 is 66, which tells > 65 from >= 65.
    std::vector<CaseRow> rows;
    const char* sexes = "MFMFFMMF FMM";
    const int ages[] = {30, 70, 66, 65, 20, 80, 40, 90, 70, 50, 65, 10};
    for (int i = 0; i < 12; ++i) {
        CaseRow r;
        if (sexes[i] != ' ') r.answers["SEX"] = std::string(1, sexes[i]);
        r.answers["AGE"] = std::to_string(ages[i]);
        r.deleted = i == 5;
        rows.push_back(r);
    }
    return rows;
}

bool male(const CaseRow& r) { return answer(r, "SEX") == "M"; }
// The check for an empty answer comes first because std::stoi throws on an empty text.
bool over65(const CaseRow& r) {
    const std::string a = answer(r, "AGE");
    return !a.empty() && std::stoi(a) > 65;
}

// The rows are kept beside the database written from them, so that expected() works from the same
// answers the conditions read.
class QueryScreenTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        compile(select::test::EveryTypeSurvey);
        rows = people();
        openCases(rows);
    }
    std::vector<CaseRow> rows;
};

TEST_F(QueryScreenTest, IfOrIfNotIfFollowTheRecords) {
    // SEX is the first field: Enter, If, Is, tick Male, Quit the list.
    enter();
    enter();
    enter();
    enter();
    key('q');
    dismiss();
    esc();
    queryScreen();
    // Cases 1, 3, 7, 11 and 12; case 6 is male but deleted.
    const auto males = expected(rows, male);
    EXPECT_EQ(activeCases(), males);
    EXPECT_EQ(activeCount(), males.size());

    // AGE is next; Or if is now the default item; ">" is the third operator.
    ext(Scan::Down);
    enter();
    enter();
    downs(2);
    enter();
    text("65");
    enter();
    dismiss();
    esc();
    queryScreen();
    // The ages add cases 2, 8 and 9 to the males; case 3, male and 66, passes both ways and is
    // listed once.
    const auto either = expected(rows, [](const CaseRow& r) { return male(r) || over65(r); });
    EXPECT_EQ(activeCases(), either);
    EXPECT_EQ(activeCount(), either.size());

    enter();
    key('n');
    esc();
    queryScreen();
    // The negation covers the whole expression, not just its last condition: cases 4, 5 and 10 are
    // left, case 4 because 65 is not over 65. Case 9 has no sex but is 70, so it stays out.
    const auto neither = expected(rows, [](const CaseRow& r) { return !(male(r) || over65(r)); });
    EXPECT_EQ(activeCases(), neither);
    EXPECT_EQ(activeCount(), neither.size());
    EXPECT_EQ(select::currentConditionLines(),
              (std::vector<std::string>{"   IF SEX IS Male", " ORIF AGE > 65", "NOTIF"}));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryScreenTest, MarksGoBackToTheFieldsOnLeaving) {
    // K clears every mark: leaving is refused until A in the message marks all.
    key('k');
    esc();
    key('a');
    // M acts on the field the screen stands on, still the first one, after A has marked them all.
    key('m');  // SEX unmarked again
    key('x');
    queryScreen();
    EXPECT_TRUE(shown("No marked fieldnames"));
    EXPECT_TRUE(shown("Press A to mark all fieldnames"));
    // fieldNo counts from 1 and the fields vector from 0, hence the - 1.
    EXPECT_EQ(mainDb().fields[static_cast<std::size_t>(fieldNo("SEX") - 1)].marked, 0);
    EXPECT_EQ(mainDb().fields[static_cast<std::size_t>(fieldNo("AGE") - 1)].marked, 1);

    // R reverses: only SEX is marked then.
    key('r');
    esc();
    queryScreen();
    EXPECT_EQ(mainDb().fields[static_cast<std::size_t>(fieldNo("SEX") - 1)].marked, 1);
    EXPECT_EQ(mainDb().fields[static_cast<std::size_t>(fieldNo("AGE") - 1)].marked, 0);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryScreenTest, ShowsTheQuestionAndTheKeys) {
    ext(Scan::Down);
    esc();
    queryScreen();
    // A fatal check, because the lines after it index the first two screens: SEX before the Down
    // key and AGE after it.
    ASSERT_GE(rec->screens.size(), 2u);
    EXPECT_NE(rec->screens[0].find("Sex of the respondent"), std::string::npos);
    EXPECT_NE(rec->screens[1].find("Age in years"), std::string::npos);
    EXPECT_TRUE(shown("ACTIV+"));
    EXPECT_TRUE(shown("F1-eXit"));
    EXPECT_TRUE(shown("clear_marK"));
    EXPECT_TRUE(shown("Use Mark to select fieldnames and selectIf to select cases"));
    EXPECT_TRUE(shown(" Query "));
}

TEST_F(QueryScreenTest, ClearIfSelectsEveryCase) {
    enter();
    enter();
    enter();
    enter();
    key('q');
    dismiss();
    key('c');
    esc();
    queryScreen();
    EXPECT_FALSE(select::selection().list.hasConditions());
    // Every row passes here, but expected() still drops the deleted one, so 11 of the 12 cases
    // come back.
    EXPECT_EQ(activeCases(), expected(rows, [](const CaseRow&) { return true; }));
}

TEST_F(QueryScreenTest, UndoThenOopsGivesBackTheSameCases) {
    const int sex = fieldNo("SEX"), age = fieldNo("AGE");
    enter();  // If
    enter();  // Is
    enter();  // Male
    key('q');
    dismiss();
    // This call takes the If on SEX; the next keys are for a menu opened on AGE, so they are
    // queued only after it returns.
    editConditions(sex);
    key('a');  // And if
    downs(4);  // "<"
    enter();
    text("66");
    enter();
    dismiss();
    editConditions(age);
    const auto both = activeCases();
    // Cases 1, 7, 11 and 12: the male of 66 just misses and the one of 65 just passes. std::stoi
    // needs no check here, since people() gives every row an age.
    EXPECT_EQ(both, expected(rows, [](const CaseRow& r) { return male(r) && std::stoi(answer(r, "AGE")) < 66; }));

    key('u');
    editConditions(age);
    EXPECT_EQ(activeCases(), expected(rows, male));
    key('p');
    editConditions(age);
    EXPECT_EQ(activeCases(), both);
    // Both conditions are back in the list, not only the cases they select.
    EXPECT_EQ(select::selection().list.activeCount(), 2);
}

TEST_F(QueryScreenTest, RedoAsksAndTheMenuComesBackForTheNewCondition) {
    const int age = fieldNo("AGE");
    enter();
    downs(2);  // ">"
    enter();
    text("65");
    enter();
    dismiss();
    editConditions(age);
    // Redo, Yes, then If ">=" 70 on the menu that comes back.
    key('e');
    key('y');
    key('i');
    downs(3);
    enter();
    text("70");
    enter();
    dismiss();
    editConditions(age);
    EXPECT_TRUE(shown("Redo last condition?"));
    // Cases 2, 8 and 9. Case 3, aged 66, passed the replaced > 65 and must be gone, while the two
    // aged exactly 70 must stay.
    EXPECT_EQ(activeCases(), expected(rows, [](const CaseRow& r) { return std::stoi(answer(r, "AGE")) >= 70; }));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryScreenTest, ANumberThatIsNotOneIsAnErrorInTheLine) {
    enter();
    downs(2);
    enter();
    text("sixty");
    enter();
    // This key answers the error message.
    dismiss();
    editConditions(fieldNo("AGE"));
    EXPECT_TRUE(shown("Error in the line"));
    EXPECT_FALSE(select::selection().list.hasConditions());
}

TEST_F(QueryScreenTest, EscAtAPromptMakesNoCondition) {
    enter();
    downs(6);  // In_the_range: Minimum value, then Esc at Maximum value
    enter();
    text("10");
    enter();
    esc();
    editConditions(fieldNo("AGE"));
    EXPECT_TRUE(shown("Minimum value"));
    EXPECT_TRUE(shown("Maximum value"));
    EXPECT_FALSE(select::selection().list.hasConditions());
    // The half-entered range is dropped whole: all 12 cases but the deleted one are still active.
    EXPECT_EQ(activeCount(), 11u);
}

TEST_F(QueryScreenTest, TheHooksOpenTheseScreens) {
    form::resetEntryHooks();
    installQueryHooks();
    EXPECT_EQ(form::entryHooks().queryScreen, &queryScreen);
    EXPECT_EQ(form::entryHooks().conditionMenu, &editConditions);
    // The hooks are shared by the whole program, so they are put back for the tests that follow; a
    // failed EXPECT does not end the test, so this line is still reached.
    form::resetEntryHooks();
}

}  // namespace
}  // namespace qx::query::test
