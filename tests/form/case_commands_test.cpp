// The case commands of the form's F1 menu and function keys: saving,
// deleting and restoring, duplicating, subgroups by hand and by sample,
// and the changes over all active cases.
#include "form/case_commands.h"

#include <algorithm>

#include "entry_loop_test_fixture.h"
#include "form/entry_menus.h"
#include "support/external_readers.h"

namespace qx::form::testing {
namespace {

// Menu positions as Down reaches them from item 1 (separators skipped).
namespace edit {
inline constexpr int Duplicate = 3;
inline constexpr int DeleteOrRestore = 4;
}  // namespace edit
namespace view {
inline constexpr int SaveSlide = 2;
inline constexpr int Query = 5;
inline constexpr int ClearIf = 6;
}  // namespace view

TEST_F(EntryLoopTest, F10InAppendModeWritesTheNextCaseWithItsNumber) {
    openSurvey();
    makeDatabase(2);
    ext(Scan::F10);
    atNextKey([] { EXPECT_EQ(caseCount(), 3u); });
    ext(Scan::F10);
    leave();
    runEntryLoop(AppendMode);
    EXPECT_EQ(caseCount(), 4u);
    EXPECT_EQ(fieldOnDisk(3, "CASE"), "3    ");
    EXPECT_EQ(fieldOnDisk(4, "CASE"), "4    ");
    EXPECT_EQ(recordOnDisk(4).front(), ' ');
    EXPECT_EQ(recordOnDisk(4).back(), 0xAF);
    EXPECT_EQ(fieldOnDisk(2, "NOTE"), "note2     ");
}

TEST_F(EntryLoopTest, AFailedSaveKeepsTheUserOnTheFormAndWritesNothing) {
    openSurvey();
    makeDatabase(1);
    const Bytes before = fileBytes();
    pressKeysWhenAsked();  // the error box throws typed-ahead keys away
    atNextKey([] {
        platform::faultPlan().freeSpaceOverride = 0;
        platform::faultPlan().persistent = true;
    });
    ext(Scan::F10);
    enter();  // the error box
    atNextKey([] { platform::resetFaults(); });
    leave();
    runEntryLoop(AppendMode);
    EXPECT_TRUE(shown("Disk full"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(caseCount(), 1u);
    EXPECT_EQ(unreadKeys(), 0u);
}

// Keys typed ahead while a save fails (the next case's answers and its
// save) do not dismiss the box: they are thrown away unread, the box waits
// for a key pressed while it shows, and the case on the form is the one
// still to be saved.
TEST_F(EntryLoopTest, KeysTypedAheadDoNotDismissAFailedSavesBox) {
    openSurvey();
    makeDatabase(1);
    enter();  // Male
    atNextKey([] {
        platform::faultPlan().freeSpaceOverride = 0;
        platform::faultPlan().persistent = true;
    });
    ext(Scan::F10);
    ext(Scan::Right);  // typed ahead: Female for the next case, and its save
    enter();
    ext(Scan::F10);
    pressKeysWhenAsked();
    atNextKey([this] {
        EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Disk full"));
        platform::resetFaults();
    });
    enter();  // read: the box goes
    ext(Scan::F10);
    leave();
    runEntryLoop(AppendMode);
    // One box, up from the failed save until the key pressed while it showed:
    // the typed-ahead save never ran.
    int boxes = 0;
    for (std::size_t i = 0; i < rec->screens.size(); ++i)
        if (shownAt(i, "Disk full") && (i == 0 || !shownAt(i - 1, "Disk full"))) ++boxes;
    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(caseCount(), 2u);
    EXPECT_EQ(fieldOnDisk(2, "SEX"), "M");
    EXPECT_EQ(unreadKeys(), 0u);
}

// PHONE2 must repeat PHONE; left blank it is refused by F10 and by the
// menu's "Save entry" alike, and the case is written once it matches.
TEST_F(EntryLoopTest, ABlankVerificationIsRefusedWhenTheCaseIsSaved) {
    openSurvey("@CASE (N 5) Case number\nPHONE (C 10) Phone\n\"PHONE2 (C 10) Phone again {PHONE}\nNOTE (C 10) Note\n");
    makeDatabase(0);
    text("5550123");
    enter();  // the highlight on the blank PHONE2
    ext(Scan::F10);
    enter();  // "Value must be 5550123"
    menuItem(1);  // "Save entry"
    enter();  // the same box
    atNextKey([] { EXPECT_EQ(caseCount(), 0u); });
    text("5550123");
    enter();
    ext(Scan::F10);
    leave();
    runEntryLoop(AppendMode);
    EXPECT_TRUE(shown("Value must be 5550123"));
    EXPECT_EQ(caseCount(), 1u);
    EXPECT_EQ(fieldOnDisk(1, "PHONE2"), "5550123   ");
    EXPECT_EQ(unreadKeys(), 0u);
}

// The last case written, brought back and saved as a new one, gets its own
// number, date and time (the clock reads 01/01/2000 12:00:00).
TEST_F(EntryLoopTest, ShowLastEntryThenSaveStampsTheNewCase) {
    openSurvey("@CASE (N 5) Case number\n@DATE (D) Date\n@TIME (T) Time\nNOTE (C 10) Note\n");
    makeDatabase(2, [](Bytes& r, int n) {
        put(r, "CASE", std::to_string(n));
        put(r, "DATE", "19950704");
        put(r, "TIME", "081500");
        put(r, "NOTE", "note" + std::to_string(n));
    });
    const Bytes last = recordOnDisk(2);
    std::copy(last.begin(), last.end(), db::workspace().main.recordBuffer.begin());
    menuItem(3);  // "show last entry"
    ext(Scan::F10);
    leave();
    runEntryLoop(AppendMode);
    ASSERT_EQ(caseCount(), 3u);
    EXPECT_EQ(fieldOnDisk(3, "CASE"), "3    ");
    EXPECT_EQ(fieldOnDisk(3, "DATE"), "20000101");
    EXPECT_EQ(fieldOnDisk(3, "TIME"), "120000");
    EXPECT_EQ(fieldOnDisk(3, "NOTE"), "note2     ");
    EXPECT_EQ(unreadKeys(), 0u);
}

// What F10 writes into number fields other dBase readers take as numbers.
TEST_F(EntryLoopTest, NumbersSavedAreReadByDbfread) {
    const std::string py = qx::test::pythonWithDbfread();
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    openSurvey("AMOUNT (N 8) Amount\nNIGHTS (N 3) Nights\nNOTE (C 10) Note\n");
    makeDatabase(0);
    text("$1,200");
    enter();
    text("2.5");
    enter();
    text("paid");
    ext(Scan::F10);
    leave();
    runEntryLoop(AppendMode);
    ASSERT_EQ(caseCount(), 1u);
    EXPECT_EQ(fieldOnDisk(1, "AMOUNT"), "    1200");
    const std::string script = base + "read.py";
    put(script,
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], encoding='cp437'):\n"
        "    print(r['AMOUNT'], r['NIGHTS'], r['NOTE'])\n");
    int status = 0;
    const std::string out = qx::test::runCommand(py + " " + script + " " + dbName + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "1200 2.5 paid\n");
}

TEST_F(EntryLoopTest, DeleteThenRestoreWritesTheFlagAndTheStatus) {
    openSurvey();
    makeDatabase(3);
    menuItem(edit::DeleteOrRestore);  // "delete case" on case 3
    key('y');                         // "Delete"
    atNextKey([this] {
        EXPECT_EQ(recordOnDisk(3).front(), '*');
        EXPECT_EQ(status(3), db::StatusDeleted);
        EXPECT_EQ(activeCount(), 2u);
        EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Case deleted"));
    });
    menuItem(edit::DeleteOrRestore);  // now "restore case"
    key('y');                         // "Restore"
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("delete case"));
    EXPECT_TRUE(shown("restore case"));
    EXPECT_EQ(recordOnDisk(3).front(), ' ');
    EXPECT_EQ(status(3), 0);
    EXPECT_EQ(activeCount(), 3u);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, DuplicateAppendsTheCaseWithTheNewNumber) {
    openSurvey();
    makeDatabase(3);
    deleteInFile(2);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    ext(Scan::F5);
    typeNumber("2");
    menuItem(edit::Duplicate);
    key('y');  // "Add duplicate to database?"
    atNextKey([this] { EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Case number 4")); });
    enter();   // "Case added"
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Case added"));
    ASSERT_EQ(caseCount(), 4u);
    // The copy is live and numbered; its answers are those of case 2.
    EXPECT_EQ(recordOnDisk(4).front(), ' ');
    EXPECT_EQ(fieldOnDisk(4, "CASE"), "4    ");
    for (const char* f : {"SEX", "AGE", "NOTE"}) EXPECT_EQ(fieldOnDisk(4, f), fieldOnDisk(2, f)) << f;
    // The original keeps its own record.
    EXPECT_EQ(recordOnDisk(2).front(), '*');
    EXPECT_EQ(fieldOnDisk(2, "CASE"), "    2");
    EXPECT_EQ(activeCount(), 3u);
}

// The copy is a new case from the form's answers: a blank verification is
// refused as when the case is saved, and nothing is added.
TEST_F(EntryLoopTest, ADuplicateWithABlankVerificationIsRefused) {
    openSurvey("@CASE (N 5) Case number\nPHONE (C 10) Phone\n\"PHONE2 (C 10) Phone again {PHONE}\n");
    makeDatabase(1, [](Bytes& r, int n) {
        put(r, "CASE", std::to_string(n));
        put(r, "PHONE", "5550123");
    });
    menuItem(edit::Duplicate);
    enter();  // "Value must be 5550123"
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Value must be 5550123"));
    EXPECT_FALSE(shown("Case added"));
    EXPECT_EQ(caseCount(), 1u);
}

TEST_F(EntryLoopTest, AChangeSavedAfterADuplicateKeepsTheOriginalsOwnRecord) {
    openSurvey();
    makeDatabase(3);
    deleteInFile(2);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    ext(Scan::F5);
    typeNumber("2");
    menuItem(edit::Duplicate);
    key('y');
    enter();          // "Case added"
    enter();          // Male instead of Female
    ext(Scan::F10);
    key('y');         // "Save"
    leave();
    runEntryLoop(EditMode);
    ASSERT_EQ(caseCount(), 4u);
    EXPECT_EQ(recordOnDisk(2).front(), '*');  // still deleted
    EXPECT_EQ(fieldOnDisk(2, "SEX"), "M");
    EXPECT_EQ(fieldOnDisk(4, "SEX"), "F");    // the copy was taken before the change
    EXPECT_EQ(status(2), db::StatusDeleted);
}

TEST_F(EntryLoopTest, LeavingWithAChangeThatCannotBeSavedStaysOnTheForm) {
    openSurvey();
    makeDatabase(1);
    const Bytes before = fileBytes();
    pressKeysWhenAsked();  // the error box throws typed-ahead keys away
    enter();  // Male: the new case is changed
    atNextKey([] {
        platform::faultPlan().freeSpaceOverride = 0;
        platform::faultPlan().persistent = true;
    });
    esc();
    key('y');  // "Case modified" / "Save"
    enter();   // "Disk full"
    atNextKey([] { platform::resetFaults(); });
    esc();
    key('n');  // now leave without it
    runEntryLoop(AppendMode);
    EXPECT_TRUE(shown("Case modified"));
    EXPECT_TRUE(shown("Disk full"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, QuerySelectOnTwoCasesThenLeavingViewKeepsExactlyThose) {
    openSurvey();
    makeDatabase(10);
    ext(Scan::F7);  // case 10
    key('y');
    ext(Scan::F5);
    typeNumber("4");
    ext(Scan::F7);
    key('y');
    atNextKey([this] { EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Query selected")); });
    leave();
    runEntryLoop(ViewMode);
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{4, 10}));
    EXPECT_EQ(activeCount(), 2u);
    for (std::uint32_t n = 1; n <= 10; ++n) EXPECT_EQ(status(n) & db::StatusQuerySelected, 0) << n;
}

TEST_F(EntryLoopTest, QueryDeselectUnmarksOrUnselectsAndSelectRefusesInactiveCases) {
    openSurvey();
    makeDatabase(5);
    ext(Scan::F7);  // marks case 5
    key('y');
    ext(Scan::F6);  // takes the mark away, asking nothing
    atNextKey([] { EXPECT_EQ(status(5), 0); });
    ext(Scan::F3);
    ext(Scan::F6);  // "Query deselect case?" on case 4
    key('y');
    atNextKey([] {
        EXPECT_EQ(status(4), db::StatusUnselected);
        EXPECT_EQ(activeCount(), 4u);
    });
    ext(Scan::F7);  // case 4 is not active now
    enter();
    ext(Scan::F3);
    ext(Scan::F7);  // marks case 3
    key('y');
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("Query deselect case?"));
    EXPECT_TRUE(shown("Not a valid command"));
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(unreadKeys(), 0u);
}

// "Sample selection..." is the last item of the view menu.
class SampleSelectionTest : public EntryLoopTest {
protected:
    void sample(int item, const std::vector<std::string>& values) {
        ext(Scan::F1);
        ext(Scan::End);
        enter();
        for (int i = 1; i < item; ++i) ext(Scan::Down);
        enter();
        // The range proposes numbers to type over; n and the count start empty.
        for (const std::string& v : values) {
            if (item == 1) {
                typeNumber(v);
            } else {
                text(v.c_str());
                enter();
            }
        }
    }
};

TEST_F(SampleSelectionTest, EveryThirdOfTenActiveCasesKeepsTheThirdSixthAndNinth) {
    openSurvey();
    makeDatabase(10);
    sample(2, {"3"});
    atNextKey([] { EXPECT_EQ(caseOnForm(), 9u); });
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("value for n"));
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{3, 6, 9}));
}

TEST_F(SampleSelectionTest, EveryNthCountsOnlyActiveCases) {
    openSurvey();
    makeDatabase(8);
    deleteInFile(2);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    sample(2, {"2"});
    leave();
    runEntryLoop(ViewMode);
    // Active in order: 1 3 4 5 6 7 8; every second stays.
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{3, 5, 7}));
    EXPECT_EQ(status(2), db::StatusDeleted);
}

TEST_F(SampleSelectionTest, RandomFiveOfTwentyLeavesExactlyFive) {
    openSurvey();
    makeDatabase(20);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        db::recountActiveCases(db::workspace().main, 1);
        seedSampleRandom(seed);
        sample(3, {"5"});
        leave();
        runEntryLoop(ViewMode);
        EXPECT_EQ(activeCount(), 5u) << seed;
        EXPECT_EQ(activeCases().size(), 5u) << seed;
    }
    EXPECT_TRUE(shown("Cases"));
}

TEST_F(SampleSelectionTest, FromToSelectsTheRangeAndDeletedCasesStayDeleted) {
    openSurvey();
    makeDatabase(8);
    deleteInFile(4);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    sample(1, {"3", "6"});
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("From case number"));
    EXPECT_TRUE(shown("To case number"));
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{3, 5, 6}));
    EXPECT_EQ(status(4), db::StatusDeleted);
}

TEST_F(SampleSelectionTest, ValuesOutOfRangeOrNotNumbersChangeNothing) {
    openSurvey();
    makeDatabase(6);
    struct Case {
        int item;
        std::vector<std::string> values;
    } cases[] = {{2, {"7"}}, {2, {"0"}}, {2, {"abc"}}, {3, {"6"}}, {3, {"0"}}, {1, {"5", "2"}}};
    for (const Case& c : cases) {
        sample(c.item, c.values);
        leave();
        runEntryLoop(ViewMode);
        EXPECT_EQ(activeCount(), 6u) << c.item << " " << c.values.front();
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

// The Advanced features submenu of the edit menu.
class AdvancedFeaturesTest : public EntryLoopTest {
protected:
    void advanced(int item) {
        ext(Scan::F1);
        ext(Scan::End);
        enter();
        for (int i = 1; i < item; ++i) ext(Scan::Down);
        enter();
    }
    // Cases 3..5 active only, made in view mode.
    void selectThreeToFive() {
        ext(Scan::F1);
        ext(Scan::End);
        enter();
        enter();
        typeNumber("3");
        typeNumber("5");
        leave();
        runEntryLoop(ViewMode);
        ASSERT_EQ(activeCases(), (std::vector<std::uint32_t>{3, 4, 5}));
    }
};

TEST_F(AdvancedFeaturesTest, DeleteAllActiveDeletesExactlyTheSubgroupThenEveryOtherCaseIsActive) {
    openSurvey();
    makeDatabase(7);
    selectThreeToFive();
    advanced(2);
    leave();
    runEntryLoop(EditMode);
    for (std::uint32_t n = 1; n <= 7; ++n) {
        const bool deleted = n >= 3 && n <= 5;
        EXPECT_EQ(recordOnDisk(n).front(), deleted ? '*' : ' ') << n;
        EXPECT_EQ(status(n), deleted ? db::StatusDeleted : 0) << n;
    }
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1, 2, 6, 7}));
    EXPECT_TRUE(db::workspace().main.casesLoaded);
}

TEST_F(AdvancedFeaturesTest, ACaseSavedAfterDeleteAllStaysDeleted) {
    openSurvey();
    makeDatabase(6);
    selectThreeToFive();
    advanced(2);
    // The cases are read again: case 4 is now deleted in the store as in the file.
    ext(Scan::F5);
    typeNumber("4");
    enter();  // Female becomes Male
    ext(Scan::F10);
    key('y');
    leave();
    runEntryLoop(EditMode);
    EXPECT_EQ(fieldOnDisk(4, "SEX"), "M");
    EXPECT_EQ(recordOnDisk(4).front(), '*');
    EXPECT_EQ(status(4), db::StatusDeleted);
}

TEST_F(AdvancedFeaturesTest, DeleteAllIsRefusedWhileEveryCaseIsActive) {
    openSurvey();
    makeDatabase(4);
    const Bytes before = fileBytes();
    advanced(2);
    enter();
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Not a valid command"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(activeCount(), 4u);
}

TEST_F(AdvancedFeaturesTest, RestoreAllMakesEveryDeletedCaseActive) {
    openSurvey();
    makeDatabase(5);
    for (std::uint32_t n : {1u, 4u}) deleteInFile(n);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    advanced(3);
    leave();
    runEntryLoop(EditMode);
    for (std::uint32_t n = 1; n <= 5; ++n) EXPECT_EQ(recordOnDisk(n).front(), ' ') << n;
    EXPECT_EQ(activeCount(), 5u);
}

TEST_F(AdvancedFeaturesTest, SerializeAndRecodeWriteTheFieldUnderTheHighlightOfActiveCases) {
    openSurvey();
    makeDatabase(4);
    deleteInFile(2);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    // The highlight starts on SEX; recode it to "F".
    advanced(6);
    text("F");
    enter();
    key('y');  // "Are you sure you want to replace?"
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Replace values for SEX"));
    EXPECT_TRUE(shown("Value to store"));
    EXPECT_TRUE(shown("Are you sure you want to replace?"));
    for (std::uint32_t n : {1u, 3u, 4u}) EXPECT_EQ(fieldOnDisk(n, "SEX"), "F") << n;
    EXPECT_EQ(fieldOnDisk(2, "SEX"), "F");  // case 2 was even: F already
    EXPECT_EQ(fieldOnDisk(1, "NOTE"), "note1     ");

    rec->screens.clear();
    advanced(5);
    key('y');  // "Store serial numbers in"
    key('y');
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Store serial numbers in"));
    EXPECT_EQ(fieldOnDisk(1, "SEX"), "1");
    EXPECT_EQ(fieldOnDisk(3, "SEX"), "3");
    EXPECT_EQ(fieldOnDisk(2, "SEX"), "F");  // deleted: left alone
}

TEST_F(AdvancedFeaturesTest, ValuesThatWouldBeCutShortAreRefused) {
    openSurvey();
    makeDatabase(12);
    const Bytes before = fileBytes();
    advanced(6);
    text("MF");
    enter();
    enter();
    advanced(5);  // case numbers up to 12 do not fit the one-character SEX
    key('y');
    enter();
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Value too long for SEX"));
    EXPECT_TRUE(shown("Field too narrow for the case numbers"));
    EXPECT_EQ(fileBytes(), before);
}

// A number field is recoded to a number only, written as the form writes it.
TEST_F(AdvancedFeaturesTest, RecodingANumberFieldStoresTheNumber) {
    openSurvey();
    makeDatabase(3);
    ext(Scan::Down);  // from SEX to AGE
    advanced(6);
    text("abc");
    enter();
    enter();  // "Not a valid number"
    advanced(6);
    text("$42");
    enter();
    key('y');  // "Are you sure you want to replace?"
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("Replace values for AGE"));
    EXPECT_TRUE(shown("Not a valid number"));
    for (std::uint32_t n = 1; n <= 3; ++n) EXPECT_EQ(fieldOnDisk(n, "AGE"), " 42") << n;
}

// A date or time field is recoded to a date or time only, typed as it is
// shown and stored as the form stores it; other text (and case numbers)
// would leave the field unreadable to other dBase readers.
TEST_F(AdvancedFeaturesTest, RecodingADateOrTimeFieldStoresADateOrTime) {
    struct Case {
        const char* field;
        const char* refused;
        const char* message;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"ON", "hello", "Not a valid date", "12/31/1995", "19951231"},
        {"AT", "25:00", "Not a valid time", "14:30", "143000"},
    };
    for (const Case& c : cases) {
        SetUp();
        openSurvey(".TITLE Dates\nON (D) Date\nAT (T) Time\n");
        makeDatabase(2, [&](Bytes& r, int) {
            put(r, "ON", "19940704");
            put(r, "AT", "081500");
        });
        if (std::string(c.field) == "AT") ext(Scan::Down);
        advanced(6);
        text(c.refused);
        enter();
        enter();  // the message
        advanced(5);  // a case number is no date or time
        key('y');
        enter();
        advanced(6);
        text(c.typed);
        enter();
        key('y');  // "Are you sure you want to replace?"
        leave();
        runEntryLoop(EditMode);
        EXPECT_TRUE(shown(std::string("Replace values for ") + c.field)) << c.field;
        EXPECT_TRUE(shown(c.message)) << c.field;
        EXPECT_TRUE(shown("Not a valid command")) << c.field;
        for (std::uint32_t n = 1; n <= 2; ++n) EXPECT_EQ(fieldOnDisk(n, c.field), c.stored) << c.field << n;
    }
}

TEST_F(EntryLoopTest, QueryAndConditionsWaitForTheirHooksAndThenRestart) {
    openSurvey();
    makeDatabase(3);
    // Without the select-if screens the commands say so.
    ext(Scan::F8);
    enter();
    menuItem(view::Query);
    enter();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("Not a valid command"));

    static int queried = 0;
    static int fieldAsked = -1;
    entryHooks().queryScreen = [] {
        ++queried;
        db::setCaseStatus(db::workspace().main, 3, db::StatusUnselected);
        db::recountActiveCases(db::workspace().main, 0);
    };
    entryHooks().conditionMenu = [](int field) { fieldAsked = field; };
    menuItem(view::Query);
    atNextKey([] { EXPECT_EQ(caseOnForm(), 2u); });  // restarted at the last active case
    ext(Scan::F8);
    leave();
    runEntryLoop(ViewMode);
    EXPECT_EQ(queried, 1);
    EXPECT_GE(fieldAsked, 0);
}

TEST_F(EntryLoopTest, ClearIfSelectsEveryCaseAgain) {
    openSurvey();
    makeDatabase(4);
    ASSERT_TRUE(db::ensureCasesLoaded());
    db::setCaseStatus(db::workspace().main, 4, db::StatusUnselected);
    db::recountActiveCases(db::workspace().main, 0);
    static int cleared = 0;
    db::caseStoreHooks().clearConditions = [] { ++cleared; };
    menuItem(view::ClearIf);
    atNextKey([] { EXPECT_EQ(caseOnForm(), 4u); });
    leave();
    runEntryLoop(ViewMode);
    EXPECT_EQ(activeCount(), 4u);
    EXPECT_EQ(cleared, 1);
}

TEST_F(EntryLoopTest, ClearIfAlsoDropsTheMarksMadeByHand) {
    openSurvey();
    makeDatabase(5);
    ext(Scan::F7);  // marks case 5
    key('y');
    menuItem(view::ClearIf);
    leave();
    runEntryLoop(ViewMode);
    EXPECT_EQ(activeCount(), 5u);
    EXPECT_EQ(status(5), 0);
}

TEST_F(EntryLoopTest, SaveSlideOnlyExplainsCtrlL) {
    openSurvey();
    makeDatabase(1);
    menuItem(view::SaveSlide);
    enter();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("To save as a slide press CTL+L"));
    EXPECT_TRUE(shown("after a graph/table is displayed"));
}

TEST(CaseStatusText, EachStatusHasItsText) {
    EXPECT_STREQ(caseStatusText(0), "");
    EXPECT_STREQ(caseStatusText(db::StatusDeleted), "  Case deleted  ");
    EXPECT_STREQ(caseStatusText(db::StatusDeleted | db::StatusUnselected), "  Case deleted  ");
    EXPECT_STREQ(caseStatusText(db::StatusUnselected), "  Case not active  ");
    EXPECT_STREQ(caseStatusText(db::StatusQuerySelected), "  Query selected  ");
}

}  // namespace
}  // namespace qx::form::testing
