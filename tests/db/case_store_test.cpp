// Records in the three tiers: where loading puts each case, reading every
// case back, storing into each tier, and the disk cache's windows.
#include "db/case_store.h"

#include <gtest/gtest.h>

#include <map>

#include "tiers_fixture.h"

namespace qx::db {
namespace {

using test::Record;
using test::TierDatabase;
using test::working;
using RecordTiers = test::TiersTest;

// 10 000 cases of 28 bytes. 14 KB of extended memory: 10 KB for the
// statuses, then (4 - 2) KB of records = 73 cases; one 16 KB expanded page
// of 585 cases; 9 342 cases in the file behind a cache of 2 321 records.
class ThreeTiers : public test::TiersTest {
protected:
    void SetUp() override {
        TiersTest::SetUp();
        db = test::writeTierDatabase(dir.path("tiers.dat"), 10000, {20}, [](std::uint32_t n) { return n % 7 == 0; });
        original = test::readBytes(db.path);
        memory(14, 16);
        openMain(db);
        ASSERT_TRUE(loadCases());
    }
    DatabaseHandle& h = workspace().main;
    TierDatabase db;
    Record original;
};

TEST_F(ThreeTiers, CasesAreSpreadOverTheTiers) {
    const CaseStore& s = h.caseStore;
    EXPECT_EQ(h.activeCases.store, ActiveCaseSet::Store::Extended);
    EXPECT_EQ(s.xmsCount, 73u);
    EXPECT_EQ(s.recordsPerPage, 585);
    EXPECT_EQ(s.emsCount, 585u);
    EXPECT_EQ(s.emsPages, 1);
    EXPECT_EQ(s.cacheSize, 2320u);
    // 10 KB of statuses and a 2 KB block (73 x 28 = 2 044 bytes, + 1 KB).
    EXPECT_EQ(platform::xms::freeKilobytes(), 2);
    EXPECT_EQ(platform::ems::freePages(), 0);
    EXPECT_TRUE(h.casesLoaded);
}

TEST_F(ThreeTiers, EveryCaseReadsBackExactly) {
    for (std::uint32_t n = 1; n <= db.count; ++n) {
        ASSERT_TRUE(readCase(h, n)) << n;
        ASSERT_EQ(working(h), db.record(n)) << "case " << n;
        ASSERT_EQ(h.currentCase, n);
    }
    // And backwards, which moves the disk cache the other way.
    for (std::uint32_t n = db.count; n >= 1; --n) {
        ASSERT_TRUE(readCase(h, n)) << n;
        ASSERT_EQ(working(h), db.record(n)) << "case " << n;
    }
}

// Runs across the borders of the tiers and the cache's window, read at
// once past the working record.
TEST_F(ThreeTiers, RunsOfCasesReadAsEachCaseDoes) {
    struct Run {
        std::uint32_t first, count;
    } runs[] = {{1, 10000}, {1, 1}, {70, 10}, {73, 1}, {74, 585}, {650, 20}, {659, 1}, {7000, 3000}, {2, 9999}, {9999, 2}};
    ASSERT_TRUE(readCase(h, 5));
    const Record working5 = working(h);
    const auto length = static_cast<std::size_t>(h.recordLength);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.first);
        std::vector<std::uint8_t> out(r.count * length + 1);
        ASSERT_TRUE(readCaseRun(h, r.first, r.count, out.data()));
        for (std::uint32_t i = 0; i < r.count; ++i)
            ASSERT_EQ(Record(out.begin() + static_cast<std::ptrdiff_t>(i * length),
                             out.begin() + static_cast<std::ptrdiff_t>((i + 1) * length)),
                      db.record(r.first + i))
                << "case " << r.first + i;
    }
    EXPECT_EQ(h.currentCase, 5u);
    EXPECT_EQ(working(h), working5);
    std::vector<std::uint8_t> out(3 * length + 1);
    EXPECT_FALSE(readCaseRun(h, 0, 1, out.data()));
    EXPECT_FALSE(readCaseRun(h, 9999, 3, out.data()));
    EXPECT_FALSE(readCaseRun(h, 10001, 1, out.data()));
}

TEST_F(ThreeTiers, CaseNumbersOutsideTheFileGiveABlankRecord) {
    const Record blank(static_cast<std::size_t>(h.recordLength), ' ');
    for (std::uint32_t n : {0u, db.count + 1, db.count + 10}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(readCase(h, 5));
        EXPECT_FALSE(readCase(h, n));
        EXPECT_EQ(working(h), blank);
        EXPECT_EQ(h.currentCase, 0u);
    }
}

TEST_F(ThreeTiers, StoringOutsideTheFileKeepsTheWorkingRecord) {
    ASSERT_TRUE(readCase(h, 5));
    EXPECT_FALSE(storeCase(h, db.count + 1));
    EXPECT_FALSE(storeCase(h, 0));
    EXPECT_EQ(working(h), db.record(5));
    EXPECT_EQ(h.currentCase, 5u);
}

TEST_F(ThreeTiers, StoredCasesReadBackInEveryTier) {
    struct Case {
        const char* tier;
        std::uint32_t n;
    } cases[] = {
        {"first in extended memory", 1},    {"last in extended memory", 73},
        {"first in expanded memory", 74},   {"last in expanded memory", 658},
        {"first in the file", 659},         {"last in the file", 10000},
    };
    std::map<std::uint32_t, Record> stored;
    auto expected = [&](std::uint32_t n) { return stored.count(n) ? stored[n] : db.record(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        ASSERT_TRUE(readCase(h, c.n));
        Record changed = db.record(c.n);
        ASSERT_TRUE(putFieldText(changed, db.fields[1], "stored " + std::to_string(c.n)));
        std::copy(changed.begin(), changed.end(), h.recordBuffer.begin());
        ASSERT_TRUE(storeCase(h, c.n));
        EXPECT_EQ(h.currentCase, c.n);
        stored[c.n] = changed;
        for (std::uint32_t neighbour : {c.n - 1, c.n + 1}) {
            if (neighbour < 1 || neighbour > db.count) continue;
            ASSERT_TRUE(readCase(h, neighbour));
            EXPECT_EQ(working(h), expected(neighbour)) << "neighbour " << neighbour;
        }
        ASSERT_TRUE(readCase(h, c.n));
        EXPECT_EQ(working(h), changed);
    }
    // Stores change memory only: the file is written when a case is saved.
    EXPECT_EQ(test::readBytes(db.path), original);
}

TEST_F(ThreeTiers, TheDiskCacheReadsAheadTheWayTheUserMoves) {
    // Loading read forwards to the end: the window is the last 2 321 cases.
    EXPECT_EQ(h.caseStore.cacheFirst, 7680u);
    EXPECT_EQ(h.caseStore.cacheLast, 10000u);
    struct Move {
        const char* what;
        std::uint32_t n, first, last;
    } moves[] = {
        {"inside the window", 9000, 7680, 10000},
        {"one step back: the window ends where it began", 7000, 5360, 7680},
        {"far back: the window starts at the case", 1000, 1000, 3320},
        {"back to the start of the file tier", 700, 659, 2979},
        {"forwards: the window starts at the case", 3500, 3500, 5820},
        {"forwards near the end", 9999, 7680, 10000},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(readCase(h, m.n));
        EXPECT_EQ(working(h), db.record(m.n));
        EXPECT_EQ(h.caseStore.cacheFirst, m.first);
        EXPECT_EQ(h.caseStore.cacheLast, m.last);
    }
}

TEST_F(ThreeTiers, AFailedReadOfTheFileGivesABlankRecordAndRecovers) {
    platform::faultPlan().openFailures = 1;
    platform::faultPlan().openErrorCode = 5;
    EXPECT_FALSE(readCase(h, 1000));
    EXPECT_EQ(platform::lastIoResult(), 5);
    EXPECT_EQ(working(h), Record(static_cast<std::size_t>(h.recordLength), ' '));
    EXPECT_EQ(h.currentCase, 0u);
    ASSERT_TRUE(readCase(h, 1000));
    EXPECT_EQ(working(h), db.record(1000));
}

TEST_F(ThreeTiers, ReleasingGivesAllLargeMemoryBack) {
    releaseCaseStore(h);
    EXPECT_FALSE(h.casesLoaded);
    EXPECT_TRUE(h.isOpen);
    EXPECT_EQ(platform::xms::freeKilobytes(), 14);
    EXPECT_EQ(platform::ems::freePages(), 1);
    EXPECT_FALSE(readCase(h, 1));
    // Loading again takes the same memory as the first time.
    ASSERT_TRUE(loadCases());
    ASSERT_TRUE(loadCases());
    EXPECT_EQ(platform::xms::freeKilobytes(), 2);
    EXPECT_EQ(platform::ems::freePages(), 0);
}

// Odd record lengths in extended memory: every move is of even length, so
// a store must put back the first byte of the record after it.
TEST_F(RecordTiers, OddRecordsInExtendedMemoryLeaveTheNextRecordAlone) {
    // 1 + 6 + 21 + 1 = 29 bytes; odd cases are deleted, so a clobbered
    // neighbour would lose its "*".
    TierDatabase db = test::writeTierDatabase(dir.path("odd.dat"), 100, {21}, [](std::uint32_t n) { return n % 2 == 1; });
    memory(16, 0);
    DatabaseHandle& h = openMain(db);
    ASSERT_EQ(h.recordLength, 29);
    ASSERT_TRUE(loadCases());
    ASSERT_EQ(h.caseStore.xmsCount, 100u);
    auto changed = [&](std::uint32_t n) {
        Record r = db.record(n);
        putFieldText(r, db.fields[1], "changed " + std::to_string(n));
        return r;
    };
    // Each record is built afresh, as the form does, not read first; from
    // the last case down, so that a clobbered byte is not stored over again.
    for (std::uint32_t n = db.count; n >= 1; --n) {
        Record r = changed(n);
        std::fill(h.recordBuffer.begin(), h.recordBuffer.end(), std::uint8_t{' '});
        std::copy(r.begin(), r.end(), h.recordBuffer.begin());
        ASSERT_TRUE(storeCase(h, n));
    }
    for (std::uint32_t n = 1; n <= db.count; ++n) {
        ASSERT_TRUE(readCase(h, n));
        ASSERT_EQ(working(h), changed(n)) << "case " << n;
    }
}

// The extended tier is read from the file in pieces of 256 KB that need
// not end on a record: records of odd length across the borders of the
// pieces and of the tiers, and records so long that a piece holds no
// record's start, come in whole, with their statuses and counts.
TEST_F(RecordTiers, OddRecordsAcrossTheLoadsPiecesComeInWhole) {
    struct Case {
        const char* what;
        std::uint32_t cases;
        std::vector<int> widths;
        std::int64_t extendedKb, expandedKb;
        std::uint32_t inExtended, inExpanded;
    } cases[] = {
        // 29 bytes: 22 KB of statuses, (600 - 22 - 2) KB of records =
        // 20 338 cases in three pieces, a page of 564, 1 098 in the file.
        {"29-byte records in three tiers", 22000, {21}, 600, 16, 20338, 564},
        // 65 535 bytes: the fifth record starts 4 bytes before the second
        // piece, which holds no record's start.
        {"records longer than the last piece", 5, [] {
             std::vector<int> w(273, 240);
             w.push_back(7);
             return w;
         }(), 400, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        memory(c.extendedKb, c.expandedKb);
        // Deleted: the first two, the last and every fifth.
        auto deleted = [count = c.cases](std::uint32_t n) { return n <= 2 || n == count || n % 5 == 0; };
        TierDatabase db = test::writeTierDatabase(dir.path("pieces.dat"), c.cases, c.widths, deleted);
        DatabaseHandle& h = openMain(db);
        ASSERT_EQ(h.recordLength % 2, 1);
        ASSERT_TRUE(loadCases());
        ASSERT_EQ(h.caseStore.xmsCount, c.inExtended);
        ASSERT_EQ(h.caseStore.emsCount, c.inExpanded);
        std::uint32_t active = 0;
        for (std::uint32_t n = 1; n <= db.count; ++n) {
            ASSERT_EQ(getCaseStatus(h, n), deleted(n) ? StatusDeleted : 0) << "case " << n;
            active += deleted(n) ? 0 : 1;
            ASSERT_TRUE(readCase(h, n));
            ASSERT_EQ(working(h), db.record(n)) << "case " << n;
        }
        EXPECT_EQ(h.activeCases.activeCount, active);
        EXPECT_EQ(h.activeCases.firstActive, 3u);
        EXPECT_EQ(h.activeCases.lastActive, db.count - 1);
    }
}

// 16 384 bytes fill a page with one record; a longer one fits no page.
TEST_F(RecordTiers, RecordsLongerThanAPageHaveNoExpandedTier) {
    struct Case {
        int recordLength;
        int recordsPerPage;
        std::uint32_t inExpanded;
    } cases[] = {{16384, 1, 3}, {16385, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordLength);
        resetAll();
        memory(0, 64);
        // ID, 68 fields of 240 and one more, the flag and the end mark.
        std::vector<int> widths(68, 240);
        widths.push_back(c.recordLength - 8 - 68 * 240);
        TierDatabase db = test::writeTierDatabase(dir.path("long.dat"), 3, widths);
        DatabaseHandle& h = openMain(db);
        ASSERT_EQ(h.recordLength, c.recordLength);
        ASSERT_TRUE(loadCases());
        EXPECT_EQ(h.caseStore.recordsPerPage, c.recordsPerPage);
        EXPECT_EQ(h.caseStore.emsCount, c.inExpanded);
        for (std::uint32_t n = 1; n <= 3; ++n) {
            ASSERT_TRUE(readCase(h, n));
            EXPECT_EQ(working(h), db.record(n)) << n;
        }
    }
}

}  // namespace
}  // namespace qx::db
