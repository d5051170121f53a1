// One value into one field of many cases: which cases each operation
// picks, what their statuses become, how the value is laid out, and the
// refusals and errors that leave the file alone.
#include "db/write_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "db/bytes.h"
#include "station_fixture.h"

namespace qx::db {
namespace {

using test::Bytes;
using test::FormAnswers;
using test::HeaderLength;
using test::RecordLength;
using Statuses = std::vector<std::uint8_t>;

constexpr int CommentType = 31;
constexpr int NumberType = 21;
constexpr int WeightedType = 22;

class WriteFieldTest : public test::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        makeDatabase(6);
        h = &openStation(true);
    }
    void setStatuses(const Statuses& s) {
        for (std::size_t i = 0; i < s.size(); ++i) setCaseStatus(*h, static_cast<std::uint32_t>(i + 1), s[i]);
        recountActiveCases(*h, 0);
    }
    Statuses statuses() {
        Statuses s;
        for (std::uint32_t n = 1; n <= h->caseCount; ++n) s.push_back(getCaseStatus(*h, n));
        return s;
    }
    std::string onDisk(std::uint32_t n, const char* fieldName) { return text(recordOnDisk(n), fieldNamed(*h, fieldName)); }
    bool write(std::string_view value, int type, const char* fieldName, int operation) {
        const FieldDef& f = fieldNamed(*h, fieldName);
        return writeFieldForCases(*h, value, type, f.width, f.position, operation);
    }

    DatabaseHandle* h = nullptr;
};

TEST_F(WriteFieldTest, RestoreAndDeleteAllAreRefusedWhenEveryCaseIsActive) {
    const Bytes before = fileBytes();
    for (int operation : {RestoreDeletedCases, DeleteActiveCases}) {
        rec->screens.clear();
        key(' ');
        EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, operation)) << operation;
        EXPECT_TRUE(shown(NotValidCommandMessage)) << operation;
        EXPECT_EQ(fileBytes(), before) << operation;
        EXPECT_EQ(statuses(), Statuses(6, 0)) << operation;
    }
}

TEST_F(WriteFieldTest, EachOperationPicksItsCasesAndSetsTheirStatus) {
    constexpr std::uint8_t D = StatusDeleted, U = StatusUnselected, Q = StatusQuerySelected;
    struct Case {
        int operation;
        Statuses before;
        std::vector<std::uint32_t> written;
        Statuses after;  // the selection is cleared afterwards
        std::uint32_t active;
    } cases[] = {
        {RestoreDeletedCases, {D, D | U, 0, D, U, Q}, {1, 4}, {0, D, 0, 0, 0, Q}, 4},
        {DeleteActiveCases, {0, U, D, 0, D | U, Q}, {1, 4}, {D, 0, D, D, D, Q}, 1},
        {RecodeActiveCases, {0, U, D, 0, D | U, 0}, {1, 4, 6}, {0, 0, D, 0, D, 0}, 4},
        {SerializeActiveCases, {U, 0, 0, D, 0, Q}, {2, 3, 5}, {0, 0, 0, D, 0, Q}, 4},
    };
    for (const Case& c : cases) {
        makeDatabase(6);
        h = &openStation(true);
        setStatuses(c.before);
        EXPECT_TRUE(write("ZZ", CommentType, "NAME", c.operation)) << c.operation;
        for (std::uint32_t n = 1; n <= 6; ++n) {
            bool picked = std::find(c.written.begin(), c.written.end(), n) != c.written.end();
            std::string expected = !picked ? "NAME" + std::to_string(n) + " "
                                   : c.operation == SerializeActiveCases ? std::to_string(n) + "     "
                                                                          : "ZZ    ";
            EXPECT_EQ(onDisk(n, "NAME"), expected) << c.operation << " case " << n;
            EXPECT_EQ(recordOnDisk(n).back(), EndMarkByte) << c.operation << " case " << n;
        }
        EXPECT_EQ(statuses(), c.after) << c.operation;
        EXPECT_EQ(h->activeCases.activeCount, c.active) << c.operation;
    }
}

TEST_F(WriteFieldTest, NumbersAreRightAlignedEverythingElseLeftAligned) {
    struct Case {
        const char* field;
        int type;
        int operation;
        const char* value;
        const char* stored;
    } cases[] = {
        {"AGE", NumberType, RecodeActiveCases, "7", "  7"},
        {"AGE", WeightedType, RecodeActiveCases, "42", " 42"},
        {"NAME", CommentType, RecodeActiveCases, "AB", "AB    "},
        {"NAME", CommentType, RecodeActiveCases, "LONGER TEXT", "LONGER"},
        {"CASE", NumberType, SerializeActiveCases, "", "    3"},
        {"CASE", CommentType, SerializeActiveCases, "", "3    "},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(write(c.value, c.type, c.field, c.operation)) << c.value;
        EXPECT_EQ(onDisk(3, c.field), c.stored) << c.field << " " << c.value;
    }
}

TEST_F(WriteFieldTest, ShowsTheCaseNumberBeingWritten) {
    EXPECT_TRUE(write("", NumberType, "CASE", SerializeActiveCases));
    EXPECT_EQ(devices::testing::screenText().substr(12 * 81 + 35, 8), "       6");
}

TEST_F(WriteFieldTest, StopsAtTheFirstWriteErrorAndReportsIt) {
    setStatuses({0, 0, 0, 0, 0, StatusUnselected});
    platform::faultPlan().shortWriteAfterBytes = 1;  // case 1's flag, then nothing
    key(' ');
    EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, DeleteActiveCases));
    EXPECT_EQ(platform::lastIoResult(), 101);
    EXPECT_TRUE(shown("Disk write error"));
    EXPECT_EQ(recordOnDisk(1).front(), '*');
    for (std::uint32_t n = 2; n <= 6; ++n) EXPECT_EQ(recordOnDisk(n).front(), ' ') << n;
    EXPECT_EQ(statuses(), (Statuses{StatusDeleted, 0, 0, 0, 0, 0}));
}

TEST_F(WriteFieldTest, AChangedOrMissingFileIsReportedAndNothingWritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        const char* message;
    } cases[] = {
        {"record length changed",
         [](const std::string& name) {
             Bytes b = test::readBytes(name);
             putLe16(b, 10, RecordLength + 2);
             test::writeBytes(name, b);
         },
         "Database damaged"},
        {"cases cut off the end",
         [](const std::string& name) {
             Bytes b = test::readBytes(name);
             b.resize(b.size() - RecordLength);
             test::writeBytes(name, b);
         },
         "Database damaged"},
        {"file gone", [](const std::string& name) { std::filesystem::remove(name); }, "File not found"},
    };
    const Statuses selected{0, StatusUnselected, 0, 0, 0, 0};
    for (const Case& c : cases) {
        makeDatabase(6);
        h = &openStation(true);
        setStatuses(selected);
        c.change(fileName);
        const Bytes before = fileBytes();
        rec->screens.clear();
        key(' ');
        EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, DeleteActiveCases)) << c.what;
        EXPECT_TRUE(shown(c.message)) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
        EXPECT_EQ(statuses(), selected) << c.what;
    }
}

// A record another program changed (its integrity byte or flag is not what
// a database holds) is not written into, nor is any case of its run.
TEST_F(WriteFieldTest, ARecordChangedByAnotherProgramStopsTheWrite) {
    for (std::size_t at : {std::size_t{4} * RecordLength - 1, std::size_t{3} * RecordLength}) {
        makeDatabase(6);
        h = &openStation(true);
        Bytes b = fileBytes();
        b[HeaderLength + at] = '?';
        ASSERT_TRUE(test::writeBytes(fileName, b));
        rec->screens.clear();
        key(' ');
        EXPECT_FALSE(write("ZZ", CommentType, "NAME", RecodeActiveCases)) << at;
        EXPECT_TRUE(shown("Database damaged")) << at;
        EXPECT_EQ(fileBytes(), b) << at;
    }
}

// Runs of many records, each locked and read at once: every case is written.
TEST_F(WriteFieldTest, EveryOneOfManyCasesIsWritten) {
    constexpr std::uint32_t Cases = 5000;
    makeDatabase(static_cast<int>(Cases));
    h = &openStation(true);
    ASSERT_TRUE(write("", NumberType, "CASE", SerializeActiveCases));
    const Bytes bytes = fileBytes();
    for (std::uint32_t n = 1; n <= Cases; ++n) {
        Bytes r(bytes.begin() + HeaderLength + (n - 1) * RecordLength, bytes.begin() + HeaderLength + n * RecordLength);
        ASSERT_EQ(text(r, fieldNamed(*h, "CASE")), std::string(5 - std::to_string(n).size(), ' ') + std::to_string(n));
        ASSERT_EQ(r.back(), EndMarkByte) << n;
    }
}

// ---- With other stations ----

constexpr int DeleteAll = DeleteActiveCases, RestoreAll = RestoreDeletedCases;

struct Operation {
    const char* what;
    int operation;
    const char* value;
    const char* field;  // nullptr: the deletion flag
    std::vector<std::uint32_t> deletedAtStart;
};

// What each operation writes, and which cases it finds deleted; the refusal
// when every case is active keeps case 3 deleted for the others.
const Operation Operations[] = {
    {"delete all", DeleteAll, "*", nullptr, {3}},
    {"restore all", RestoreAll, " ", nullptr, {2, 3}},
    {"recode", RecodeActiveCases, "ZZ", "NAME", {3}},
    {"serialize", SerializeActiveCases, "", "NAME", {3}},
};

class WriteFieldStationsTest : public WriteFieldTest {
protected:
    void start(const Operation& op) {
        makeDatabase(3);
        Bytes b = fileBytes();
        for (std::uint32_t n : op.deletedAtStart) b[HeaderLength + (n - 1) * RecordLength] = DeletedFlag;
        ASSERT_TRUE(test::writeBytes(fileName, b));
        h = &openStation(true);
    }
    bool run(const Operation& op) {
        if (!op.field) return writeFieldForCases(*h, op.value, CommentType, 1, 1, op.operation);
        return write(op.value, CommentType, op.field, op.operation);
    }
    // What the operation leaves in case n's field (or flag).
    std::string written(const Operation& op, std::uint32_t n) {
        if (!op.field) return std::string(1, static_cast<char>(recordOnDisk(n).front()));
        return onDisk(n, op.field);
    }
    static std::string expected(const Operation& op, std::uint32_t n) {
        if (!op.field) return op.value;
        std::string v = op.operation == SerializeActiveCases ? std::to_string(n) : op.value;
        return v + std::string(6 - v.size(), ' ');
    }
};

// Another station is saving case 2: it holds the record's lock, has read the
// record and is about to write it back with its change to AGE. The field
// write waits for it in real time (not on the run's virtual clock), then
// writes into the record as the other station left it: both changes stay.
TEST_F(WriteFieldStationsTest, ASaveInProgressElsewhereIsWaitedForAndBothChangesStay) {
    for (const Operation& op : Operations) {
        SCOPED_TRACE(op.what);
        start(op);
        qx::test::QuickWaitClock& waits = qx::test::useQuickWaits(1000);
        platform::File other;
        ASSERT_TRUE(other.open(fileName, platform::File::Mode::ReadWrite));
        const std::int64_t at = h->caseOffset(2);
        ASSERT_EQ(other.lockRange(at, RecordLength, true), 0);
        Bytes record(RecordLength);
        ASSERT_TRUE(other.seek(at));
        ASSERT_EQ(other.read(record.data(), RecordLength), RecordLength);
        ASSERT_TRUE(putFieldText(record, fieldNamed(*h, "AGE"), "77"));
        std::thread save([&other, &record, at] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            other.seek(at);
            other.write(record.data(), RecordLength);
            other.lockRange(at, RecordLength, false);
        });
        const std::int64_t virtualBefore = platform::services().clock->monotonicCs();
        const bool done = run(op);
        save.join();
        EXPECT_TRUE(done);
        EXPECT_GT(waits.waitedCs(), 0);
        EXPECT_EQ(platform::services().clock->monotonicCs(), virtualBefore);
        EXPECT_EQ(onDisk(2, "AGE"), " 77");
        EXPECT_EQ(written(op, 2), expected(op, 2));
        EXPECT_EQ(written(op, 1), expected(op, 1));
        EXPECT_EQ(recordOnDisk(2).back(), EndMarkByte);
    }
}

// Another station deleted or restored a case since this one loaded it. The
// rule of a save: a write that would set the flag back is a conflict. A
// delete or restore sets the flag the other station set too, so the case
// takes it. A recode or serial number does not write into a case deleted
// elsewhere (it is no longer active): the case is left as it is, reported,
// and its status takes the flag; the other cases are written.
TEST_F(WriteFieldStationsTest, AFlagChangedElsewhereIsNeverSetBackAndARecodeLeavesTheCaseAlone) {
    pressKeysWhenAsked();
    for (const Operation& op : Operations) {
        SCOPED_TRACE(op.what);
        start(op);
        DatabaseHandle& second = openStation(true);
        startOnCase(second, 2);
        key('y');
        FormAnswers none;
        SaveRequest r = request(EntryMode::Edit, false, second, none);
        ASSERT_TRUE(saveCase(second, r, op.operation == RestoreAll ? RestoreEntry : DeleteEntry, 2));
        const Bytes caseTwo = recordOnDisk(2);

        const bool conflict = op.operation == RecodeActiveCases || op.operation == SerializeActiveCases;
        rec->screens.clear();
        if (conflict) key(' ');
        EXPECT_EQ(run(op), !conflict);
        EXPECT_EQ(platform::lastIoResult(), conflict ? FlagChangedElsewhere : 0);
        EXPECT_EQ(shown("Not written: case 2 was deleted at another station"), conflict);
        if (conflict) {
            EXPECT_EQ(recordOnDisk(2), caseTwo);
        } else {
            EXPECT_EQ(written(op, 2), expected(op, 2));
        }
        EXPECT_EQ(getCaseStatus(*h, 2) & StatusDeleted, op.operation == RestoreAll ? 0 : StatusDeleted);
        EXPECT_EQ(written(op, 1), expected(op, 1));
    }
}

}  // namespace
}  // namespace qx::db
