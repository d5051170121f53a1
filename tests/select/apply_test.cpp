// Conditions applied to a small database: combinations, NOTIF, Undo, Oops
// and Redo, deleted cases, and what an application leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "select/apply_conditions.h"
#include "select/condition_commands.h"
#include "select/condition_text.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "select_fixture.h"
#include "ui/date_order.h"

namespace qx::select {
namespace {

using Cases = std::vector<std::uint32_t>;
// The operand of a choice question holds response ordinals, one to a byte, not the codes stored in
// the cases.
const std::string Male = "\x01", Female = "\x02";

// Ten cases; 5 and 6 are deleted, 7 has no sex.
std::vector<test::CaseRow> tenCases() {
    // An empty sex or activity is left out of the answers, so that the field stays blank in the
    // record.
    auto row = [](const char* sex, const char* age, const char* activ, const char* visit, bool deleted = false) {
        test::CaseRow r;
        if (*sex) r.answers["SEX"] = sex;
        r.answers["AGE"] = age;
        if (*activ) r.answers["ACTIV"] = activ;
        r.answers["VISIT"] = visit;
        r.deleted = deleted;
        return r;
    };
    // Cases are numbered from one in this order. Among the undeleted ones 1, 3 and 9 are male and
    // 2, 4, 8 and 10 female. The expected lists throughout are worked out from these rows, so a
    // changed row changes many of them.
    return {row("M", "30", "AC", "19950704"), row("F", "70", "B", "19950702"),   row("M", "80", "", "19950708"),
            row("F", "40", "AB", "19950709"), row("M", "20", "A", "19950704", true), row("F", "66", "C", "19950705", true),
            row("", "90", "D", "19950601"),   row("F", "10", "ABCD", "19950731"),  row("M", "65", "BA", "19950801"),
            row("F", "25", "", "19941231")};
}

class Apply : public test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        compile(test::EveryTypeSurvey);
        openCases(tenCases());
    }
    // Adds the condition to the list and applies it in one go, so the active cases can be checked
    // straight after.
    SelectResult make(const char* field, Combination c, int op, std::string value) {
        return makeCondition(fieldNo(field), c, op, std::move(value));
    }
    static const Cases Undeleted;
};
// What is active whenever no condition is in force: the ten cases without 5 and 6.
const Cases Apply::Undeleted = {1, 2, 3, 4, 7, 8, 9, 10};

TEST_F(Apply, IfSexIsMale) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3, 9}));
    // The count and the two ends are kept beside the statuses and must agree with them. Case 5 is
    // male too but deleted, so it counts nowhere.
    const db::ActiveCaseSet& set = mainDb().activeCases;
    EXPECT_EQ(set.activeCount, 3u);
    EXPECT_EQ(set.firstActive, 1u);
    EXPECT_EQ(set.lastActive, 9u);
    EXPECT_EQ(selection().list.activeCount(), 1);
}

TEST_F(Apply, OrIfThenNotIfGivesTheComplementAmongUndeletedCases) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::OrIf, OpGreater, "65"), SelectResult::Done);
    // ORIF adds 2, 3 and 7, aged 70, 80 and 90. Case 9 is exactly 65 and stays only because he is
    // male; case 6 is 66 but deleted.
    EXPECT_EQ(activeCases(), (Cases{1, 2, 3, 7, 9}));
    ASSERT_EQ(notIf(), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{4, 8, 10}));
    // NOTIF takes a place in the list like any other condition.
    EXPECT_EQ(selection().list.activeCount(), 3);
    EXPECT_EQ(currentConditionLines(), (std::vector<std::string>{"   IF SEX IS Male", " ORIF AGE > 65", "NOTIF"}));
}

TEST_F(Apply, Combinations) {
    struct Step {
        const char* field;
        Combination c;
        int op;
        std::string value;
        // The cases expected after this step, not after the whole list.
        Cases active;
    };
    // Conditions combine strictly in order, with no precedence. In "or then and" the cases go from
    // {8} to {3, 7, 8} to {3}; if ANDIF bound tighter than ORIF, case 8 would stay. In "all that
    // apply" cases 4, 8 and 9 hold both A and B in either order, and the "only" form drops 8 for
    // its C and D.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"and",
         {{"SEX", Combination::If, OpIs, Female, {2, 4, 8, 10}},
          {"AGE", Combination::AndIf, OpInRange, "20 70", {2, 4, 10}}}},
        {"or then and",
         {{"AGE", Combination::If, OpLess, "20", {8}},
          {"AGE", Combination::OrIf, OpGreaterOrEqual, "80", {3, 7, 8}},
          {"SEX", Combination::AndIf, OpIs, Male, {3}}}},
        {"all that apply",
         {{"ACTIV", Combination::If, OpAllOf, "\x01\x02", {4, 8, 9}},
          {"ACTIV", Combination::AndIf, OpAllOfOnly, "\x01\x02", {4, 9}}}},
        {"a new IF starts again",
         {{"SEX", Combination::If, OpIs, Male, {1, 3, 9}}, {"AGE", Combination::If, OpLessOrEqual, "25", {8, 10}}}},
        {"and if as the first condition",
         {{"VISIT", Combination::AndIf, OpInRange, "19950701 19950731", {1, 2, 3, 4, 8}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each list starts with all undeleted cases selected. That is why an ANDIF as first
        // condition acts like an IF: it narrows the full set to the five visits of July 1995.
        clearIf();
        for (const Step& s : c.steps) {
            ASSERT_EQ(make(s.field, s.c, s.op, s.value), SelectResult::Done);
            EXPECT_EQ(activeCases(), s.active);
        }
    }
}

// Applying the conditions one at a time, as they are made, gives what
// applying them all from scratch gives.
TEST_F(Apply, IncrementalApplicationAgreesWithFullApplication) {
    // The generator is used with % and no distribution, so the draws are the same with every
    // standard library.
    std::mt19937 random(7);
    const struct {
        const char* field;
        int op;
        std::string value;
    } pool[] = {{"SEX", OpIs, Male},       {"SEX", OpIs, Female},           {"AGE", OpGreater, "40"},
                {"AGE", OpNotEqual, "10"}, {"ACTIV", OpAnyOf, "\x02\x03"}, {"VISIT", OpLess, "19950705"},
                {"AGE", OpNotInRange, "20 66"}};
    // IF is left out because it would start a new list and throw away the conditions made so far
    // in the round.
    const Combination joins[] = {Combination::AndIf, Combination::OrIf, Combination::NotIf};
    for (int round = 0; round < 30; ++round) {
        clearIf();
        ASSERT_EQ(make("AGE", Combination::If, OpGreater, "15"), SelectResult::Done);
        for (int k = 0; k < 5; ++k) {
            const auto& p = pool[random() % std::size(pool)];
            const Combination c = joins[random() % 3];
            // With NOTIF the drawn field and operand are not used. One IF and five more make six
            // conditions, well within the sixteen a list holds.
            ASSERT_EQ(c == Combination::NotIf ? notIf() : make(p.field, c, p.op, p.value), SelectResult::Done);
        }
        // The statuses are copied first, because the full application that follows writes over
        // them.
        const std::vector<std::uint8_t> incremental = statuses();
        ASSERT_EQ(applyConditions(true), SelectResult::Done);
        EXPECT_EQ(statuses(), incremental) << "round " << round;
    }
}

TEST_F(Apply, DeletedCasesAreNeverChangedNorActive) {
    // Case 6 also carries the unselected bit, as writing a field of many
    // cases leaves a deleted case.
    db::setCaseStatus(mainDb(), 6, db::StatusDeleted | db::StatusUnselected);
    // The steps run in order and each builds on the list the one before it left: Undo takes back
    // the second NOTIF and Oops brings it back.
    const std::vector<std::function<SelectResult()>> steps = {
        [&] { return make("SEX", Combination::If, OpIs, Male); },
        [&] { return make("AGE", Combination::OrIf, OpGreater, "0"); },
        [&] { return notIf(); },
        [&] { return notIf(); },
        [&] { return undoCondition(); },
        [&] { return oopsCondition(); },
        [&] { return make("SEX", Combination::AndIf, OpIs, Female); },
        [&] { return applyConditions(true); },
        [&] { return applyConditions(false); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(steps[i](), SelectResult::Done);
        // The whole status is compared, not just the deleted bit, so an application that set or
        // cleared the unselected bit of a deleted case would fail here.
        EXPECT_EQ(db::getCaseStatus(mainDb(), 5), db::StatusDeleted);
        EXPECT_EQ(db::getCaseStatus(mainDb(), 6), db::StatusDeleted | db::StatusUnselected);
        for (std::uint32_t n : activeCases()) EXPECT_TRUE(n != 5 && n != 6);
    }
    // Clear_if takes every unselected bit away, the deleted cases stay deleted.
    clearIf();
    EXPECT_EQ(activeCases(), Undeleted);
    // Only the deleted bit is looked at, since clearing has just removed the other one.
    EXPECT_EQ(db::getCaseStatus(mainDb(), 6) & db::StatusDeleted, db::StatusDeleted);
}

TEST_F(Apply, UndoFollowedByOopsRestoresTheSameSelection) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::OrIf, OpGreater, "75"), SelectResult::Done);
    ASSERT_EQ(make("ACTIV", Combination::AndIf, OpAnyOf, "\x01\x04"), SelectResult::Done);
    const std::vector<std::uint8_t> before = statuses();
    // A copy, not a reference, as Undo changes the set in place.
    const db::ActiveCaseSet counts = mainDb().activeCases;
    // Female gives {2, 4, 8, 10}, ORIF over 75 adds 3 and 7, and ANDIF keeps those with A or D: 4,
    // 7 and 8. Case 3 drops out because its activities are blank.
    EXPECT_EQ(activeCases(), (Cases{4, 7, 8}));

    ASSERT_EQ(undoCondition(), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{2, 3, 4, 7, 8, 10}));
    // An undone condition stays stored but is no longer in force, which is what lets Oops bring it
    // back.
    EXPECT_EQ(selection().list.storedCount(), 3);
    EXPECT_EQ(selection().list.activeCount(), 2);
    ASSERT_EQ(oopsCondition(), SelectResult::Done);
    EXPECT_EQ(statuses(), before);
    EXPECT_EQ(mainDb().activeCases.activeCount, counts.activeCount);
    EXPECT_EQ(mainDb().activeCases.firstActive, counts.firstActive);
    EXPECT_EQ(mainDb().activeCases.lastActive, counts.lastActive);
    // Only one condition was undone, so a second Oops finds nothing.
    EXPECT_EQ(oopsCondition(), SelectResult::NothingUndone);
}

// With no condition left in force every case is selected again, so the
// cases always follow the list shown.
TEST_F(Apply, UndoingTheOnlyConditionSelectsEveryCase) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(undoCondition(), SelectResult::Done);
    EXPECT_EQ(activeCases(), Undeleted);
    EXPECT_TRUE(currentConditionLines().empty());
    // The refused Undo must not disturb the condition already undone, which the Oops below still
    // brings back.
    EXPECT_EQ(undoCondition(), SelectResult::NothingInForce);
    ASSERT_EQ(oopsCondition(), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3, 9}));
}

TEST_F(Apply, AfterRedoTheNextConditionIsAppliedInFull) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::AndIf, OpGreater, "70"), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{3}));
    ASSERT_EQ(redoCondition(), SelectResult::Done);
    EXPECT_EQ(selection().list.activeCount(), 1);
    // Redo drops the last condition for good, where Undo would have left two stored. The statuses
    // still follow both conditions, so the next one cannot simply be added on top of them.
    EXPECT_EQ(selection().list.storedCount(), 1);
    // Male or under 15, from scratch; on top of {3} it would be {3, 8}.
    ASSERT_EQ(make("AGE", Combination::OrIf, OpLess, "15"), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3, 8, 9}));
    // The full application has brought cases and list into step, so the mark is taken away.
    EXPECT_FALSE(selection().applyInFullNext);
}

TEST_F(Apply, LeavingTheEditorAfterRedoBringsTheCasesIntoStep) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::AndIf, OpGreater, "70"), SelectResult::Done);
    ASSERT_EQ(redoCondition(), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{3})) << "Redo itself searches nothing";
    // Leaving applies the remaining condition in full, which brings back 1 and 9. Leaving again
    // with nothing pending is no error.
    ASSERT_EQ(leaveConditionEditor(), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3, 9}));
    ASSERT_EQ(leaveConditionEditor(), SelectResult::Done);
    ASSERT_EQ(redoCondition(), SelectResult::Done);
    EXPECT_EQ(redoCondition(), SelectResult::NothingInForce);
}

TEST_F(Apply, ClearIfEmptiesTheListAndSelectsEveryCase) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::AndIf, OpGreater, "70"), SelectResult::Done);
    // Leaves one condition in force and one merely undone, so the check on storedCount shows that
    // both are forgotten.
    undoCondition();
    // Through the case store, as writing a field of many cases does it.
    db::recountActiveCases(mainDb(), 1);
    EXPECT_EQ(selection().list.storedCount(), 0);
    EXPECT_EQ(activeCases(), Undeleted);
    // An empty list offers IF for the next condition; with one in force the offer is ORIF.
    EXPECT_EQ(defaultCombination(), Combination::If);
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    EXPECT_EQ(defaultCombination(), Combination::OrIf);
    clearIf();
    EXPECT_FALSE(selection().list.hasConditions());
    EXPECT_EQ(activeCases(), Undeleted);
}

TEST_F(Apply, NotIfUndoAndRedoNeedAConditionInForce) {
    EXPECT_EQ(notIf(), SelectResult::NothingInForce);
    EXPECT_EQ(undoCondition(), SelectResult::NothingInForce);
    EXPECT_EQ(redoCondition(), SelectResult::NothingInForce);
    EXPECT_EQ(oopsCondition(), SelectResult::NothingUndone);
    // A refused NOTIF must not be left in the list, where it would flip the cases at the next full
    // application.
    EXPECT_EQ(selection().list.storedCount(), 0);
    EXPECT_EQ(activeCases(), Undeleted);
}

TEST_F(Apply, RefusedConditionsChangeNothing) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    const ConditionList before = selection().list;
    const std::vector<std::uint8_t> cases = statuses();
    // NOTE made to look like a choice question without responses.
    auto withoutLabels = [&] {
        // The type is changed through a reference into the open database, so it has to be put back
        // before the next refusal is tried; the result is held in r until then.
        int& type = mainDb().fields[static_cast<std::size_t>(fieldNo("NOTE") - 1)].questionType;
        type = 1;
        SelectResult r = make("NOTE", Combination::If, OpIs, "\x01");
        type = 31;
        return r;
    };
    const struct {
        const char* what;
        SelectResult result;
        std::function<SelectResult()> step;
    } refusals[] = {
        {"a number that is not one", SelectResult::BadValue, [&] { return make("AGE", Combination::If, OpGreater, "old"); }},
        {"a range of one number", SelectResult::BadValue, [&] { return make("AGE", Combination::AndIf, OpInRange, "18"); }},
        {"an operator the type lacks", SelectResult::BadValue, [&] { return make("SEX", Combination::If, OpContains, Male); }},
        {"no response", SelectResult::BadValue, [&] { return make("SEX", Combination::If, OpIs, ""); }},
        {"a response the question lacks", SelectResult::BadValue, [&] { return make("SEX", Combination::If, OpIs, "\x03"); }},
        {"a date that is no day", SelectResult::BadValue, [&] { return make("VISIT", Combination::If, OpLess, "19950230"); }},
        {"a time that is no time", SelectResult::BadValue, [&] { return make("ARRIVE", Combination::If, OpLess, "250000"); }},
        {"an operand where none is taken", SelectResult::BadValue, [&] { return make("VISIT", Combination::If, OpToday, "19950101"); }},
        {"words for a blank test", SelectResult::BadValue, [&] { return make("NOTE", Combination::If, OpIsBlank, "X"); }},
        {"no words to look for", SelectResult::BadValue, [&] { return make("NOTE", Combination::If, OpContains, " "); }},
        {"no labels", SelectResult::NoResponses, withoutLabels},
        {"no such field", SelectResult::MissingField, [&] { return makeCondition(99, Combination::If, OpIs, Male); }},
        {"the integrity field", SelectResult::MissingField,
         [&] { return makeCondition(static_cast<int>(mainDb().fields.size()), Combination::If, OpIs, Male); }},
    };
    // Most of the refused conditions are IFs, which would start a new list if accepted. The old
    // list and selection must therefore survive until the new condition has passed its checks. The
    // integrity field is the last one in the database, so its number equals the number of fields;
    // 99 lies beyond them.
    for (const auto& r : refusals) {
        EXPECT_EQ(r.step(), r.result) << r.what;
        EXPECT_EQ(selection().list.bytes(), before.bytes()) << r.what;
        EXPECT_EQ(statuses(), cases) << r.what;
    }
}

TEST_F(Apply, OperandsAreKeptTidy) {
    ASSERT_EQ(make("AGE", Combination::If, OpEqual, "  30   70 "), SelectResult::Done);
    // Each condition here is an IF and replaces the list, so the newest is always condition 1.
    EXPECT_EQ(selection().list.condition(1).value, "30 70");
    ASSERT_EQ(make("NOTE", Combination::If, OpContains, "paper_products  wood"), SelectResult::Done);
    EXPECT_EQ(selection().list.condition(1).value, "PAPER_PRODUCTS WOOD");
    ASSERT_EQ(make("SEX", Combination::If, OpIs, "\x02\x01\x02"), SelectResult::Done);
    // The repeated 2 is dropped and the order of first appearance kept, so the ordinals are not
    // sorted.
    EXPECT_EQ(selection().list.condition(1).value, "\x02\x01");
    EXPECT_EQ(selection().list.condition(1).questionType, 1);
    EXPECT_EQ(selection().list.condition(1).fieldIndex, fieldNo("SEX"));
}

TEST_F(Apply, TheListHoldsSixteenConditions) {
    ASSERT_EQ(make("AGE", Combination::If, OpGreater, "0"), SelectResult::Done);
    // Starting at 2 after the first IF fills the list exactly.
    for (int i = 2; i <= ConditionList::MaxConditions; ++i)
        ASSERT_EQ(make("AGE", Combination::AndIf, OpGreater, std::to_string(i)), SelectResult::Done);
    const std::vector<std::uint8_t> cases = statuses();
    EXPECT_EQ(make("AGE", Combination::AndIf, OpGreater, "50"), SelectResult::TooMany);
    EXPECT_EQ(notIf(), SelectResult::TooMany);
    EXPECT_EQ(selection().list.activeCount(), ConditionList::MaxConditions);
    EXPECT_EQ(statuses(), cases);
    EXPECT_FALSE(resultMessage(SelectResult::TooMany).line1.empty());
    // A new IF starts a new list.
    EXPECT_EQ(make("AGE", Combination::If, OpGreater, "50"), SelectResult::Done);
}

TEST_F(Apply, AConditionOnAFieldTheDatabaseLacksChangesNothing) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    const std::vector<std::uint8_t> cases = statuses();
    // The list outlives the database it was made on.
    ConditionList list = selection().list;
    // Appended to a copy of the list directly, because makeCondition would refuse a field number
    // the database lacks.
    list.append({40, Combination::AndIf, OpIs, 1, Male});
    selection().list = list;
    // The list is refused as a whole, although its first condition could still be applied, both in
    // full and on top of the present selection.
    EXPECT_EQ(applyConditions(true), SelectResult::MissingField);
    EXPECT_EQ(applyConditions(false), SelectResult::MissingField);
    EXPECT_EQ(statuses(), cases);
}

TEST_F(Apply, TheWorkingRecordAndCurrentCaseAreLeftAsTheyWere) {
    db::DatabaseHandle& h = mainDb();
    ASSERT_TRUE(db::readCase(h, 4));
    // Changed in memory only, so reading case 4 again from the store would lose it. The search
    // must leave this buffer as it found it, even though it goes through the other records.
    h.recordBuffer[2] = 'Z';  // an edit on the form not saved yet
    const std::vector<std::uint8_t> working = h.recordBuffer;
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(notIf(), SelectResult::Done);
    EXPECT_EQ(h.currentCase, 4u);
    EXPECT_EQ(h.recordBuffer, working);
}

TEST_F(Apply, NothingToApplyWithoutLoadedCases) {
    db::resetWorkspace(2);
    EXPECT_EQ(makeCondition(1, Combination::If, OpIs, Male), SelectResult::NoCases);
    EXPECT_EQ(applyConditions(true), SelectResult::NoCases);
    // The refused condition is not kept for cases opened later.
    EXPECT_EQ(selection().list.storedCount(), 0);
}

TEST_F(Apply, RelativeDatesFollowTheProgramClockAndTheDateOrder) {
    // Sunday 9 July 1995.
    clockAt(1995, 7, 9);
    ASSERT_EQ(make("VISIT", Combination::If, OpThisWeek, ""), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{4}));  // 9-15 July
    ui::setUsaDates(false);
    // The same condition gives other cases, because the range of days is worked out at each
    // application and not when the condition is made. Case 2, seen on 2 July, falls outside either
    // week.
    ASSERT_EQ(applyConditions(true), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3, 4}));  // 3-9 July (case 6 is deleted)
    ASSERT_EQ(make("VISIT", Combination::If, OpLastMonth, ""), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{7}));
    ASSERT_EQ(make("VISIT", Combination::If, OpLastYear, ""), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{10}));
    // On 1 August yesterday lies in the month before, so this also tries the step across a month's
    // end: 31 July finds case 8, and today adds case 9.
    clockAt(1995, 8, 1);
    ASSERT_EQ(make("VISIT", Combination::If, OpYesterday, ""), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{8}));
    ASSERT_EQ(make("VISIT", Combination::OrIf, OpToday, ""), SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{8, 9}));
}

}  // namespace
}  // namespace qx::select
