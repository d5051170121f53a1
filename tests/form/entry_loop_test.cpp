// Starting the entry loop, moving between cases, and what leaving does to
// the loaded cases.
#include "form/entry_loop.h"

#include "entry_loop_test_fixture.h"
#include "form/case_navigation.h"

namespace qx::form::testing {
namespace {

// Runs the entry loop on keys queued beforehand, then checks the recorded screens, the case left
// in the working record and the bytes of the database file. The survey is opened before its
// database is made, because the database takes its fields from the open survey. Keys are queued in
// the order the loop will read them, and atNextKey puts a check between two of them. A count of
// zero unread keys shows that the loop asked for as many keys as the test expected.
TEST_F(EntryLoopTest, AnEmptyDatabaseHasNothingToShowInTheModesThatBrowse) {
    openSurvey();
    makeDatabase(0);
    for (EntryMode mode : {EditMode, ViewMode, SummaryMode}) {
        rec->screens.clear();
        // One Enter answers the message. No leave() is queued, since the loop has to return
        // without waiting at a form.
        enter();
        runEntryLoop(mode);
        EXPECT_TRUE(shown("No data in database")) << mode;
        EXPECT_EQ(unreadKeys(), 0u) << mode;
    }
}

TEST_F(EntryLoopTest, WithNoActiveCaseYesSelectsEveryCaseAndNoLeaves) {
    openSurvey();
    makeDatabase(3);
    ASSERT_TRUE(db::ensureCasesLoaded());
    db::DatabaseHandle& h = db::workspace().main;
    for (bool yes : {false, true}) {
        // Every case is unselected again on each pass, and the recount then brings the active
        // total in line with the statuses. Yes on the second pass therefore starts from 0 active
        // cases and has to end with 3.
        for (std::uint32_t n = 1; n <= 3; ++n) db::setCaseStatus(h, n, db::StatusUnselected);
        db::recountActiveCases(h, 0);
        rec->screens.clear();
        key(yes ? 'y' : 'n');
        // Only Yes goes on to a form that must be left. After No the loop ends, so these keys
        // would stay unread.
        if (yes) leave();
        runEntryLoop(ViewMode);
        EXPECT_TRUE(shown("No active cases")) << yes;
        EXPECT_TRUE(shown("Restore all cases?")) << yes;
        EXPECT_EQ(activeCount(), yes ? 3u : 0u);
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

TEST_F(EntryLoopTest, AppendAndEditNeedTheFileAndRoomForOneRecord) {
    openSurvey();
    makeDatabase(2);
    // Both byte counts are below one record, whose answers alone take 5 + 1 + 3 + 10 = 19 bytes.
    // The row that removes the file comes last because the passes share one database.
    struct Case {
        EntryMode mode;
        bool removeFile;
        std::int64_t freeBytes;
        const char* message;
    } cases[] = {
        {AppendMode, false, 0, "Disk full"},
        {EditMode, false, 5, "Disk full"},
        {AppendMode, true, -1, "File not found"},
    };
    for (const Case& c : cases) {
        rec->screens.clear();
        if (c.removeFile) std::filesystem::remove(dbName);
        platform::faultPlan().freeSpaceOverride = c.freeBytes;
        enter();
        runEntryLoop(c.mode);
        EXPECT_TRUE(shown(c.message)) << c.message;
        EXPECT_EQ(unreadKeys(), 0u) << c.message;
        platform::resetFaults();
    }
}

TEST_F(EntryLoopTest, EachQuestionWithoutAFieldIsReportedUntilAnAnswerOtherThanContinue) {
    openSurvey();
    makeDatabase(1);
    // The survey grows two questions the database has no field for.
    openSurvey(std::string(SmallSurvey) + "TOWN (C 8) Town\nPHONE (C 12) Phone\n");
    // Opening the database again matches its fields with the larger survey, which is what sets the
    // count of unmatched questions.
    ASSERT_TRUE(db::openMainDatabase(dbName));
    ASSERT_EQ(db::workspace().unmatchedQuestions, 2);
    struct Case {
        std::uint8_t answer;
        bool secondShown;
    } cases[] = {{'o', true}, {'q', false}};
    for (const Case& c : cases) {
        rec->screens.clear();
        key(c.answer);
        // Continue at TOWN brings up the report for PHONE, which needs a key of its own. After 'q'
        // no second report comes, but the form still opens and has to be left.
        if (c.secondShown) key('o');
        leave();
        runEntryLoop(AppendMode);
        EXPECT_TRUE(shown("Field not in .DAT file"));
        EXPECT_TRUE(shown("TOWN"));
        EXPECT_EQ(shown("PHONE"), c.secondShown);
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

// With cases 1 and 5 of five deleted, the active ones are 2, 3 and 4. Browsing opens at 4 by
// default and at 2 with the option.
TEST_F(EntryLoopTest, BrowsingStartsAtTheLastActiveCaseOrTheFirstWithFirs) {
    struct Case {
        const char* option;
        std::uint32_t start;
    } cases[] = {{"", 4}, {".FIRST\n", 2}};
    for (const Case& c : cases) {
        resetAll();
        openSurvey(std::string(c.option) + SmallSurvey);
        makeDatabase(5);
        deleteInFile(1);
        deleteInFile(5);
        // deleteInFile changes only the file, so the database is opened again before the loop to
        // work from the new flags.
        ASSERT_TRUE(db::openMainDatabase(dbName));
        leave();
        runEntryLoop(ViewMode);
        EXPECT_EQ(caseOnForm(), c.start) << c.option;
    }
}

TEST_F(EntryLoopTest, F4AtTheLastAndF3AtTheFirstActiveCaseSayItAndStay) {
    openSurvey();
    makeDatabase(4);
    deleteInFile(1);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    ext(Scan::F4);
    // This runs while the message waits for its Enter, so it proves F4 has not moved off case 4.
    atNextKey([] { EXPECT_EQ(caseOnForm(), 4u); });
    enter();
    ext(Scan::F3);
    ext(Scan::F3);
    // Two F3 presses went from 4 over 3 to 2, the lowest case that is not deleted.
    atNextKey([] { EXPECT_EQ(caseOnForm(), 2u); });
    ext(Scan::F3);  // case 1 is deleted
    enter();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(shown("This is the last active case"));
    EXPECT_TRUE(shown("F3 = Previous case"));
    EXPECT_TRUE(shown("This is the first active case"));
    EXPECT_TRUE(shown("F4 = Next case"));
    EXPECT_EQ(caseOnForm(), 2u);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, F5GoesToTheTypedCaseClampedToTheCasesThereAre) {
    openSurvey();
    makeDatabase(5);
    // Numbers below 1 go to case 1 and 99 goes to the last case, 5. The fraction of 2.7 is
    // dropped, and "x" leaves case 5, where browsing began.
    struct Case {
        const char* typed;
        std::uint32_t shown;
    } cases[] = {{"0", 1}, {"99", 5}, {"3", 3}, {"-4", 1}, {"2.7", 2}, {"x", 5}};
    for (const Case& c : cases) {
        ext(Scan::F5);
        typeNumber(c.typed);
        leave();
        runEntryLoop(ViewMode);
        EXPECT_EQ(caseOnForm(), c.shown) << c.typed;
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

TEST_F(EntryLoopTest, F5ReachesADeletedCaseAndItsStatusIsShown) {
    openSurvey();
    makeDatabase(3);
    deleteInFile(2);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    ext(Scan::F5);
    typeNumber("2");
    // The newest recorded screen is the one the loop is now waiting on, so the text must be on
    // display with case 2, not merely have appeared earlier.
    atNextKey([this] { EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Case deleted")); });
    leave();
    runEntryLoop(EditMode);
    EXPECT_EQ(caseOnForm(), 2u);
}

TEST_F(EntryLoopTest, ACaseThatCannotBeReadIsNotPutOnTheFormToBeSavedBlank) {
    openSurvey();
    makeDatabase(4000);
    // A little extended memory: most cases stay in the file behind a cache
    // too small for them all, so going back to case 100 reads the file.
    platform::configureLargeMemory({3, 0});
    const Bytes before = fileBytes();
    ext(Scan::F5);
    esc();
    text("100");
    atNextKey([] {
        // Confirms that case 100 lies before the cached range. If it were cached, no file would be
        // opened and the fault below would not be met.
        ASSERT_GT(db::workspace().main.caseStore.cacheFirst, 100u);
        // The fault is set only here, after the loop has already opened its first case, so that it
        // strikes the move to case 100.
        platform::faultPlan().openFailures = 5;
        platform::faultPlan().openErrorCode = 5;
    });
    enter();
    enter();  // the error
    // Were the blank record on the form, these would write it over case 100.
    enter();
    ext(Scan::F10);
    key('y');
    runEntryLoop(EditMode);
    // The three keys left are the last Enter, F10 and 'y', the ones that could have saved a blank
    // record.
    EXPECT_EQ(unreadKeys(), 3u);  // the loop ended at the error
    EXPECT_EQ(fileBytes(), before);
    // The field is 10 wide, so the 7 characters of the answer are followed by 3 spaces.
    EXPECT_EQ(fieldOnDisk(100, "NOTE"), "note100   ");
}

TEST_F(EntryLoopTest, LeavingAfterAppendsRecountsOrReleasesTheLoadedCases) {
    // Two appends keep the cases loaded and the active total grows to 5. Twelve appends release
    // them, though the file then holds 15 cases.
    struct Case {
        int appended;
        bool stillLoaded;
    } cases[] = {{2, true}, {12, false}};
    for (const Case& c : cases) {
        resetAll();
        openSurvey();
        makeDatabase(3);
        ASSERT_TRUE(db::ensureCasesLoaded());
        for (int i = 0; i < c.appended; ++i) ext(Scan::F10);
        leave();
        runEntryLoop(AppendMode);
        db::DatabaseHandle& h = db::workspace().main;
        EXPECT_EQ(caseCount(), 3u + c.appended);
        EXPECT_EQ(h.casesLoaded, c.stillLoaded) << c.appended;
        if (c.stillLoaded) {
            EXPECT_EQ(activeCount(), 3u + c.appended);
            EXPECT_EQ(h.activeCases.lastActive, 3u + c.appended);
        }
        // The flag must be cleared on both paths, whether the cases were recounted or released.
        EXPECT_FALSE(db::workspace().caseAppended);
    }
}

TEST_F(EntryLoopTest, MatchingCasesAndClampingAsFunctions) {
    openSurvey();
    makeDatabase(6);
    ASSERT_TRUE(db::ensureCasesLoaded());
    db::DatabaseHandle& h = db::workspace().main;
    // Cases 1, 4 and 6 stay active. Case 5 carries both flags, to show that the search for deleted
    // cases takes it although it is also unselected.
    db::setCaseStatus(h, 2, db::StatusDeleted);
    db::setCaseStatus(h, 3, db::StatusUnselected);
    db::setCaseStatus(h, 5, db::StatusDeleted | db::StatusUnselected);
    // From 1 the search passes over 2 (deleted) and 3 (unselected) to reach 4. A result of 0 means
    // there is no match in that direction, as case numbers start at 1.
    EXPECT_EQ(nextMatchingCase(h, 1, false), 4u);
    EXPECT_EQ(previousMatchingCase(h, 4, false), 1u);
    EXPECT_EQ(nextMatchingCase(h, 6, false), 0u);
    EXPECT_EQ(previousMatchingCase(h, 1, false), 0u);
    EXPECT_EQ(nextMatchingCase(h, 2, true), 5u);
    EXPECT_EQ(previousMatchingCase(h, 5, true), 2u);
    EXPECT_EQ(clampCaseNumber(0, 6), 1u);
    // This value does not fit in 32 bits, so it has to be limited while still a floating-point
    // number, before it is converted to a case number.
    EXPECT_EQ(clampCaseNumber(1e12, 6), 6u);
    EXPECT_EQ(clampCaseNumber(4.9, 6), 4u);
    // With no cases there is no valid number, so the result is 0 and not the usual minimum of 1.
    EXPECT_EQ(clampCaseNumber(3, 0), 0u);
}

TEST_F(EntryLoopTest, DeletedOnlyBrowsingStepsThroughTheDeletedCases) {
    openSurvey();
    makeDatabase(6);
    for (std::uint32_t n : {2u, 5u}) deleteInFile(n);
    ASSERT_TRUE(db::openMainDatabase(dbName));
    // Advanced features is the last item of the edit menu.
    ext(Scan::F1);
    ext(Scan::End);
    enter();
    for (int i = 0; i < 3; ++i) ext(Scan::Down);  // "edit deleted cases only"
    enter();
    // From case 6, F3 now skips the active cases 4 and 3: it goes to 5, then to 2, and the third
    // press only brings the message.
    ext(Scan::F3);
    atNextKey([] { EXPECT_EQ(caseOnForm(), 5u); });
    ext(Scan::F3);
    atNextKey([] { EXPECT_EQ(caseOnForm(), 2u); });
    ext(Scan::F3);
    enter();
    leave();
    runEntryLoop(EditMode);
    EXPECT_TRUE(shown("This is the first active case"));
    EXPECT_EQ(caseOnForm(), 2u);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EntryLoopTest, PreviewLaysTheFormOutWithoutTheDatabaseAndPutsItBack) {
    openSurvey();
    makeDatabase(1);
    openSurvey(std::string(SmallSurvey) + "TOWN (C 8) Town of the visitor\n");
    ASSERT_TRUE(db::openMainDatabase(dbName));
    key('o');  // Continue after "Field not in .DAT file"
    atNextKey([this] {
        // The database is closed while the preview form is up, and the checks after
        // previewSurvey() require it to be open again.
        EXPECT_FALSE(db::databaseIsOpen());
        EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Town of the visitor"));
        EXPECT_TRUE(shownAt(rec->screens.size() - 1, "Preview"));
    });
    ext(Scan::F10);  // saves nothing: a fresh form
    leave();
    // Taken before the preview runs, because the keys above are only queued until then. F10 must
    // leave these bytes and the case count as they were.
    const Bytes before = fileBytes();
    previewSurvey();
    EXPECT_TRUE(shown("Field not in .DAT file"));
    EXPECT_TRUE(db::databaseIsOpen());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(caseCount(), 1u);
    EXPECT_FALSE(formIsBuilt());
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::form::testing
