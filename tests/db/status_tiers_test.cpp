// Statuses in each of their stores, the active counts, refusals for want of
// memory, and the conditions for loading at all.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/status_text.h"
#include "db/workspace.h"
#include "support/presented_rows.h"
#include "tiers_fixture.h"

namespace qx::db {
namespace {

using Store = ActiveCaseSet::Store;
using test::TierDatabase;
using Loading = test::TiersTest;

// What the hooks were asked to do (they are plain function pointers).
int conditionsCleared = 0;
int layoutsBuilt = 0;
bool layoutSucceeds = false;

// For 500 cases this picks 1, 500 and the 71 multiples of seven up to 497, so 73 are deleted and
// 427 stay active. Deleting both ends makes the first and last active case differ from the first
// and last case.
bool firstLastOrSeventh(std::uint32_t n, std::uint32_t count) { return n == 1 || n == count || n % 7 == 0; }

// A row offers at most one kind of large memory, so the store the statuses end up in follows from
// the amounts alone.
struct StoreCase {
    const char* what;
    std::int64_t extendedKb, expandedKb;
    Store store;
};
const StoreCase storeCases[] = {
    {"extended memory", 64, 0, Store::Extended},
    {"expanded memory", 0, 64, Store::Expanded},
    {"an array", 0, 0, Store::Conventional},
};

// Loads the same database into whichever store a row asks for. Every load starts from a reset
// workspace, so a test can go through all stores in one loop, but statuses and hooks set before a
// load are gone after it.
class Statuses : public test::TiersTest {
protected:
    // 500 cases; deleted: the first, the last and every seventh.
    DatabaseHandle& load(const StoreCase& c) {
        // The reset has to come before the amounts are set, because it also resets the large
        // memory. The amounts in turn must stand before the cases are loaded, since the load picks
        // the store by them.
        resetAll();
        memory(c.extendedKb, c.expandedKb);
        db = test::writeTierDatabase(dir.path("status.dat"), 500, {20},
                                     [](std::uint32_t n) { return firstLastOrSeventh(n, 500); });
        DatabaseHandle& h = openMain(db);
        // The method returns a reference, and the ASSERT macros work only in functions returning
        // void, so a failed load is recorded here and the test runs on.
        EXPECT_TRUE(loadCases());
        EXPECT_EQ(h.activeCases.store, c.store);
        return h;
    }
    TierDatabase db;
};

TEST_F(Statuses, LoadingTakesTheDeletionFlags) {
    for (const StoreCase& c : storeCases) {
        SCOPED_TRACE(c.what);
        DatabaseHandle& h = load(c);
        std::uint32_t active = 0;
        // The loop runs past the last case to the end of the statuses: 501 to 510 belong to no
        // case yet and must read as 0.
        for (std::uint32_t n = 1; n <= h.statusCapacity; ++n) {
            bool deleted = n <= 500 && firstLastOrSeventh(n, 500);
            ASSERT_EQ(getCaseStatus(h, n), deleted ? StatusDeleted : 0) << n;
            if (n <= 500 && !deleted) ++active;
        }
        EXPECT_EQ(h.statusCapacity, 510u);
        EXPECT_EQ(h.activeCases.activeCount, active);
        EXPECT_EQ(h.activeCases.firstActive, 2u);
        // Case 500 is deleted and 499 is not a multiple of seven, so 499 is the last active one;
        // case 1 is deleted likewise, which makes 2 the first.
        EXPECT_EQ(h.activeCases.lastActive, 499u);
    }
}

// 100 KB of extended memory: 6 KB of statuses and 3 364 records; a page
// of 585; 1 051 cases in the file.
TEST_F(Statuses, EveryTierGivesItsCasesTheirStatus) {
    memory(100, 16);
    db = test::writeTierDatabase(dir.path("tiers.dat"), 5000, {20},
                                 [](std::uint32_t n) { return firstLastOrSeventh(n, 5000); });
    DatabaseHandle& h = openMain(db);
    ASSERT_TRUE(loadCases());
    // These counts are asserted first because the loop below covers all three tiers only if the
    // records really are split this way.
    ASSERT_EQ(h.caseStore.xmsCount, 3364u);
    ASSERT_EQ(h.caseStore.emsCount, 585u);
    std::uint32_t active = 0;
    for (std::uint32_t n = 1; n <= 5000; ++n) {
        bool deleted = firstLastOrSeventh(n, 5000);
        ASSERT_EQ(getCaseStatus(h, n), deleted ? StatusDeleted : 0) << n;
        active += deleted ? 0 : 1;
    }
    EXPECT_EQ(h.activeCases.activeCount, active);
    EXPECT_EQ(h.activeCases.firstActive, 2u);
    EXPECT_EQ(h.activeCases.lastActive, 4999u);
    // The load leaves the last case in the working record.
    EXPECT_EQ(h.currentCase, 5000u);
    // Case 5000 is itself deleted, so the expected record starts with the deletion flag. The load
    // ends on the last case of the file, not on the last active one, 4999.
    EXPECT_EQ(test::working(h), db.record(5000));
}

TEST_F(Statuses, ChangesSurviveTheWindowMovingOn) {
    for (const StoreCase& c : storeCases) {
        SCOPED_TRACE(c.what);
        DatabaseHandle& h = load(c);
        // Gives 2, 4, 8, 16, 0 in turn: case 7 gets 1 << 2 = 4 and case 10 gets 0. Neighbours
        // always differ, so a status read from one place too far shows up.
        auto pattern = [](std::uint32_t n) { return static_cast<std::uint8_t>(n % 5 == 0 ? 0 : 1u << (n % 5)); };
        for (std::uint32_t n = 1; n <= h.statusCapacity; ++n) setCaseStatus(h, n, pattern(n));
        // Reading runs downwards, against the order of writing, so the window has to go back over
        // statuses it has already left. The unsigned counter stops at 0 and does not wrap.
        for (std::uint32_t n = h.statusCapacity; n >= 1; --n) ASSERT_EQ(getCaseStatus(h, n), pattern(n)) << n;
        // Nothing is kept for cases that have no status.
        setCaseStatus(h, h.statusCapacity + 1, StatusDeleted);
        setCaseStatus(h, 0, StatusDeleted);
        EXPECT_EQ(getCaseStatus(h, h.statusCapacity + 1), 0);
        EXPECT_EQ(getCaseStatus(h, 0), 0);
    }
}

// Runs of statuses at any start and length, odd ones included (extended
// memory moves even lengths), written over what the window holds.
TEST_F(Statuses, RunsMoveAtOnceAndKeepTheirNeighbours) {
    // The runs include all 510 statuses, single ones at either end, odd starts with odd lengths,
    // and an empty run, which must succeed and move nothing.
    struct Run {
        std::uint32_t first, count;
    } runs[] = {{1, 510}, {2, 1}, {3, 4}, {100, 7}, {101, 102}, {509, 2}, {510, 1}, {7, 0}};
    for (const StoreCase& c : storeCases) {
        SCOPED_TRACE(c.what);
        DatabaseHandle& h = load(c);
        // Indexed by case number, so element 0 is unused. It follows every change made below and
        // is the reference for the whole store.
        std::vector<std::uint8_t> expected(h.statusCapacity + 1);
        for (std::uint32_t n = 1; n <= h.statusCapacity; ++n) expected[n] = getCaseStatus(h, n);
        std::uint8_t mark = 0x20;
        for (const Run& r : runs) {
            SCOPED_TRACE(r.first);
            // An unsaved change in the window must be taken along.
            setCaseStatus(h, r.first, StatusQuerySelected);
            expected[r.first] = StatusQuerySelected;
            // One byte more than the run needs; its 0xEE must still be there after the read. For
            // the empty run it is the only byte.
            std::vector<std::uint8_t> got(r.count + 1, 0xEE);
            ASSERT_TRUE(readCaseStatuses(h, r.first, r.count, got.data()));
            for (std::uint32_t i = 0; i < r.count; ++i) ASSERT_EQ(got[i], expected[r.first + i]) << i;
            EXPECT_EQ(got[r.count], 0xEE) << "nothing past the run";
            std::vector<std::uint8_t> put(r.count);
            // The values go in threes from mark: the third run, {3, 4}, has mark 0x22 and puts
            // 0x22, 0x23, 0x24, 0x22 into cases 3 to 6.
            for (std::uint32_t i = 0; i < r.count; ++i) expected[r.first + i] = put[i] = static_cast<std::uint8_t>(mark + i % 3);
            ++mark;
            ASSERT_TRUE(writeCaseStatuses(h, r.first, r.count, put.data()));
            // All statuses are compared, not just the run. This catches a write that spills onto a
            // neighbour as well as a window still showing what it held before the write.
            for (std::uint32_t n = 1; n <= h.statusCapacity; ++n) ASSERT_EQ(getCaseStatus(h, n), expected[n]) << n;
        }
        std::uint8_t one = 0;
        EXPECT_FALSE(readCaseStatuses(h, 0, 1, &one));
        // A run must lie wholly within 1 to statusCapacity. This one starts on the last status,
        // 510, but would reach 511, so it is refused as a whole.
        EXPECT_FALSE(readCaseStatuses(h, h.statusCapacity, 2, &one));
        EXPECT_FALSE(writeCaseStatuses(h, h.statusCapacity + 1, 1, &one));
    }
}

TEST_F(Statuses, RecountOperations) {
    // Before each operation: deleted as loaded, every third case
    // unselected, every eleventh marked by hand.
    struct Case {
        int operation;
        // Operation 0 keeps the unselected marks, 2 inverts them, and 1 and 4 clear them. Under 2,
        // case 3 becomes selected and case 4 unselected. Only operation 1 also calls the
        // clearConditions hook.
        bool unselectedAfter(std::uint32_t n) const {
            bool before = n % 3 == 0;
            if (operation == 0) return before;
            if (operation == 2) return !before;
            return false;
        }
        bool clearsConditions;
    } cases[] = {{0, false}, {1, true}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        DatabaseHandle& h = load(storeCases[0]);
        conditionsCleared = 0;
        // Set after load(), whose reset puts the default hooks back. The lambda captures nothing,
        // as a plain function pointer requires, and so counts in a variable outside the test.
        caseStoreHooks().clearConditions = [] { ++conditionsCleared; };
        for (std::uint32_t n = 1; n <= 500; ++n) {
            std::uint8_t s = getCaseStatus(h, n);
            // The marks are added to the loaded status, so they can meet in one case: 21 is
            // deleted and unselected, 33 unselected and marked by hand.
            if (n % 3 == 0) s |= StatusUnselected;
            if (n % 11 == 0) s |= StatusQuerySelected;
            setCaseStatus(h, n, s);
        }
        recountActiveCases(h, c.operation);
        EXPECT_EQ(conditionsCleared, c.clearsConditions ? 1 : 0);
        std::uint32_t active = 0, first = 0, last = 0;
        for (std::uint32_t n = 1; n <= 500; ++n) {
            // Deletion flags and hand marks outlast each operation; only the unselected mark may
            // change.
            std::uint8_t expected = static_cast<std::uint8_t>((firstLastOrSeventh(n, 500) ? StatusDeleted : 0) |
                                                              (c.unselectedAfter(n) ? StatusUnselected : 0) |
                                                              (n % 11 == 0 ? StatusQuerySelected : 0));
            ASSERT_EQ(getCaseStatus(h, n), expected) << n;
            // Any mark at all keeps a case from being active. Case 11 is neither deleted nor
            // unselected, yet its hand mark leaves it out of the count.
            if (expected != 0) continue;
            ++active;
            if (first == 0) first = n;
            last = n;
        }
        EXPECT_EQ(h.activeCases.activeCount, active);
        EXPECT_EQ(h.activeCases.firstActive, first);
        EXPECT_EQ(h.activeCases.lastActive, last);
    }
}

// 500 cases hold 510 statuses; 15 appended after the load (duplicates made
// while editing) go past them. Row 24 knows the active count only once the
// cases are loaded.
TEST_F(Statuses, CasesAppendedPastTheStatusesCountAsActive) {
    // The steps of load() are spelled out here because the text must be looked at between opening
    // the database and loading its cases.
    resetAll();
    db = test::writeTierDatabase(dir.path("status.dat"), 500, {20},
                                 [](std::uint32_t n) { return firstLastOrSeventh(n, 500); });
    DatabaseHandle& h = openMain(db);
    workspace().databaseName = "STATUS.DAT";
    EXPECT_EQ(statusDetail("Database"), "STATUS.DAT  Cases 500");
    ASSERT_TRUE(loadCases());
    // Copied, since the recount below overwrites the field: 500 less both ends and 71 multiples of
    // seven is 427.
    const std::uint32_t loadedActive = h.activeCases.activeCount;
    EXPECT_EQ(loadedActive, 500u - 2 - 71);
    EXPECT_EQ(statusDetail("Database"), "STATUS.DAT  Cases 500 active " + std::to_string(loadedActive));
    // Cases 501 to 510 have a status of 0 and 511 to 515 have none, which reads as 0 too. All 15
    // therefore count as active, giving 442.
    h.caseCount = 515;
    recountActiveCases(h, 0);
    EXPECT_EQ(h.activeCases.activeCount, loadedActive + 15);
    EXPECT_EQ(h.activeCases.lastActive, 515u);
    EXPECT_EQ(statusDetail("View", CaseCounter::Viewing, 1), "STATUS.DAT  Case 1 of 515 active " + std::to_string(loadedActive + 15));
}

TEST_F(Statuses, NoActiveCaseGivesZeros) {
    DatabaseHandle& h = load(storeCases[0]);
    for (std::uint32_t n = 1; n <= 500; ++n) setCaseStatus(h, n, StatusUnselected);
    // Operation 0 is needed here, as 1 and 4 would clear the marks just set and 2 would invert
    // them.
    recountActiveCases(h, 0);
    EXPECT_EQ(h.activeCases.activeCount, 0u);
    EXPECT_EQ(h.activeCases.firstActive, 0u);
    EXPECT_EQ(h.activeCases.lastActive, 0u);
}

// Each row: cases, extended and expanded kilobytes, a memory budget, and
// whether the load goes through.
TEST_F(Loading, LoadingNeedsMemoryForStatusesAndCache) {
    struct Case {
        const char* what;
        std::uint32_t cases;
        std::int64_t extendedKb, expandedKb, budget;
        bool loads;
    } cases[] = {
        {"more than 19 999 cases without large memory", 20000, 0, 0, 0, false},
        {"19 999 cases in an array", 19999, 0, 0, 0, true},
        {"20 000 statuses in expanded memory", 20000, 0, 32, 0, true},
        {"20 000 statuses in extended memory", 20000, 24, 0, 0, true},
        {"an array needs 50 000 bytes to spare", 50, 0, 0, 40000, false},
        {"the cache must fit the memory left", 50, 8, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        // The reset does not empty the collected screen text, and a refusal left from an earlier
        // row would make wasShown true for this one.
        shown.clear();
        memory(c.extendedKb, c.expandedKb);
        TierDatabase db = test::writeTierDatabase(dir.path("big.dat"), c.cases, {1});
        DatabaseHandle& h = openMain(db);
        // Set only once the database is open, so that the limit falls on the load and not on the
        // open. It is lifted with 0 before the checks that follow.
        platform::setMemoryBudget(c.budget);
        // An answer is queued only where a refusal is expected; one left in the queue afterwards
        // means that no box asked for it.
        if (!c.loads) answerBoxes(1);
        EXPECT_EQ(loadCases(), c.loads);
        platform::setMemoryBudget(0);
        EXPECT_EQ(queue().size(), 0u) << "the refusal is shown once";
        EXPECT_EQ(wasShown(NotEnoughMemoryMessage), !c.loads);
        EXPECT_EQ(h.casesLoaded, c.loads);
        EXPECT_TRUE(h.isOpen);
        if (c.loads) {
            ASSERT_TRUE(readCase(h, c.cases));
            EXPECT_EQ(test::working(h), db.record(c.cases));
        } else {
            EXPECT_EQ(h.activeCases.store, Store::None);
            // A refused load must give back what it took: in the last row all 8 KB have to be free
            // again. Expanded memory is counted in pages of 16 KB.
            EXPECT_EQ(platform::xms::freeKilobytes(), c.extendedKb);
            EXPECT_EQ(platform::ems::freePages(), c.expandedKb / 16);
        }
    }
}

using qx::test::PresentedRows;

TEST_F(Loading, ReadingShowsARunningCountNowAndThen) {
    TierDatabase db = test::writeTierDatabase(dir.path("count.dat"), 2500, {5});
    memory(16, 16);  // all three tiers
    DatabaseHandle& h = openMain(db);
    auto display = std::make_unique<PresentedRows>();
    // The reference is taken before ownership passes to the services. Moving the pointer leaves
    // the object where it is, so its frames can still be read after the load.
    PresentedRows& shownRows = *display;
    platform::services().display = std::move(display);
    ASSERT_TRUE(loadCases());
    ASSERT_GT(h.caseStore.cacheSize, 0u);
    std::vector<std::string> counts;
    for (const std::string& f : shownRows.frames) {
        EXPECT_NE(f.find("Reading"), std::string::npos);
        // The count stands on the notice's lower frame from column 35.
        std::string count = f.substr(80 + 34, 4);
        // Frames without a digit in that place carry no count yet, and repeats are dropped, so the
        // result does not depend on how often the screen is presented.
        if (std::isdigit(static_cast<unsigned char>(count[0])) && (counts.empty() || counts.back() != count))
            counts.push_back(count);
    }
    // The count appears at each full thousand and once more at the end, as 2500 is not a full
    // thousand.
    EXPECT_EQ(counts, (std::vector<std::string>{"1000", "2000", "2500"}));
    EXPECT_EQ(row(11).find("Reading"), std::string::npos) << "the notice is gone after the load";
}

TEST_F(Loading, AFileGoneSinceTheOpenIsReported) {
    TierDatabase db = test::writeTierDatabase(dir.path("gone.dat"), 10, {5});
    memory(16, 0);
    DatabaseHandle& h = openMain(db);
    // Removed after a successful open, so it is the load that fails. The extended memory must be
    // all free again afterwards.
    std::filesystem::remove(db.path);
    answerBoxes(1);
    EXPECT_FALSE(loadCases());
    EXPECT_TRUE(wasShown("File not found"));
    EXPECT_FALSE(h.casesLoaded);
    EXPECT_EQ(platform::xms::freeKilobytes(), 16);
}

// Walks through the conditions in the order they are checked: survey, database, form layout, then
// the cases themselves. Each step supplies one more and expects the next to stop the load.
TEST_F(Loading, LoadingOnDemandNeedsASurveyAndADatabase) {
    TierDatabase db = test::writeTierDatabase(dir.path("demand.dat"), 30, {5});
    layoutsBuilt = 0;
    caseStoreHooks().buildFormLayout = [] {
        ++layoutsBuilt;
        return layoutSucceeds;
    };

    answerBoxes(1);
    EXPECT_FALSE(ensureCasesLoaded());
    EXPECT_TRUE(wasShown("Please open a survey file"));

    survey::surveyState().open = true;
    answerBoxes(1);
    EXPECT_FALSE(ensureCasesLoaded());
    EXPECT_TRUE(wasShown("Please open a database"));

    DatabaseHandle& h = openMain(db);
    layoutSucceeds = false;
    // The layout comes before the cases, so when it cannot be built nothing is loaded. No answer
    // is queued, as no box is expected.
    EXPECT_FALSE(ensureCasesLoaded());
    EXPECT_EQ(layoutsBuilt, 1);
    EXPECT_FALSE(h.casesLoaded);

    layoutSucceeds = true;
    EXPECT_TRUE(ensureCasesLoaded());
    EXPECT_EQ(layoutsBuilt, 2);
    EXPECT_TRUE(h.casesLoaded);

    // Once loaded, and with the layout built, nothing is done again: a
    // case changed in memory stays changed.
    workspace().formLayoutBuilt = true;
    ASSERT_TRUE(readCase(h, 3));
    // Byte 0 is the deletion flag, so this is the first byte of the ID field. Loading the cases
    // again would bring back the file's record without the X.
    h.recordBuffer[1] = 'X';
    ASSERT_TRUE(storeCase(h, 3));
    EXPECT_TRUE(ensureCasesLoaded());
    EXPECT_EQ(layoutsBuilt, 2);
    ASSERT_TRUE(readCase(h, 3));
    EXPECT_EQ(h.recordBuffer[1], 'X');
    EXPECT_EQ(queue().size(), 0u);
}

}  // namespace
}  // namespace qx::db
