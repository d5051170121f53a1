// Several stations on one shared database: processes appending at the same
// time, two handles editing one case, and locks held by another station.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "db/bytes.h"
#include "db/record_io.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/services.h"
#include "station_fixture.h"
#include "support/station_processes.h"

namespace qx::db {
namespace {

using test::Bytes;
using test::FormAnswers;
using test::HeaderLength;
using test::RecordLength;

class SharedStationsTest : public test::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        platform::setForceShared(true);
    }
    // The station saves its form over case n, answering "Save" with Yes.
    bool saveEdit(DatabaseHandle& h, std::uint32_t n, const FormAnswers& form) {
        key('y');
        SaveRequest r = request(EntryMode::Edit, true, h, form);
        return saveCase(h, r, SaveEntry, n);
    }
};

// ---- Processes appending at once ----

constexpr int Writers = 4;
constexpr int AppendsEach = 500;

// CASE N 6, WRITER C 1, SEQ N 4, a C 40 filler (records of 53 bytes cross
// page boundaries now and then) and the integrity field.
std::vector<FieldDef> appendFields() {
    return withEndMarkField({test::field("CASE", 'N', 6), test::field("WRITER", 'C', 1), test::field("SEQ", 'N', 4),
                             test::field("FILLER", 'C', 40)});
}

// The body of one station process: its own handle, the real save path with
// its question answered, AppendsEach cases tagged with writer and sequence.
// The exit status says how far it got.
int runStation(const std::string& fileName, int writer) {
    auto& queue = static_cast<platform::EventQueue&>(*platform::services().input);
    for (int i = 0; i < AppendsEach; ++i) queue.pushKey('y');
    resetWorkspaceState();

    DatabaseHandle handle;
    if (!openDatabase(handle, fileName, OpenMode::Main)) return 10;
    int sequence = 0;
    SaveRequest request;
    request.mode = EntryMode::Append;
    request.caseField = handle.fields[0];
    request.buildRecord = [&](std::span<std::uint8_t> record) {
        putFieldText(record, handle.fields[1], std::to_string(writer));
        putFieldText(record, handle.fields[2], std::to_string(sequence));
        putFieldText(record, handle.fields[3], std::string(40, static_cast<char>('a' + writer)));
    };
    platform::File check;
    if (!check.open(fileName, platform::File::Mode::Read)) return 11;
    for (; sequence < AppendsEach; ++sequence) {
        request.caseModified = true;
        if (!saveCase(handle, request, SaveEntry, 0)) return 20;
        // Header counts only grow: later appends write later numbers.
        std::uint8_t count[4];
        if (!check.seek(4) || check.read(count, 4) != 4) return 12;
        if (le32(count, 0) < handle.caseCount) return 21;
    }
    return 0;
}

// On a local disk, with no setting: the stations are users of one machine.
TEST_F(SharedStationsTest, ProcessesAppendingAtOnceLoseAndTearNoCase) {
    platform::setForceShared(false);
    std::vector<FieldDef> fields = appendFields();
    Bytes header;
    ASSERT_EQ(buildHeader(fields, {2026, 1, 15}, header), LayoutProblem::None);
    fileName = base + "shared.dat";
    ASSERT_TRUE(test::writeBytes(fileName, header));
    const int headerLength = static_cast<int>(header.size());
    const int recordLength = layOutFields(fields);

    std::vector<pid_t> children =
        qx::test::startStations(Writers, [&](int writer) { return runStation(fileName, writer); });
    ASSERT_EQ(children.size(), static_cast<std::size_t>(Writers));
    for (int status : qx::test::waitForStations(children)) EXPECT_EQ(status, 0) << "a station process";

    const Bytes bytes = test::readBytes(fileName);
    const int total = Writers * AppendsEach;
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(headerLength + total * recordLength));
    EXPECT_EQ(le32(bytes, 4), static_cast<std::uint32_t>(total));
    std::vector<int> nextSequence(Writers, 0);
    for (int n = 1; n <= total; ++n) {
        std::span<const std::uint8_t> r(bytes.data() + headerLength + (n - 1) * recordLength,
                                        static_cast<std::size_t>(recordLength));
        ASSERT_EQ(r.front(), ' ') << "case " << n;
        ASSERT_EQ(r.back(), EndMarkByte) << "case " << n;
        ASSERT_EQ(std::string(fieldText(r, fields[0])), (std::to_string(n) + "      ").substr(0, 6)) << "case " << n;
        int writer = fieldText(r, fields[1])[0] - '0';
        ASSERT_TRUE(writer >= 0 && writer < Writers) << "case " << n;
        ASSERT_EQ(std::string(fieldText(r, fields[3])), std::string(40, static_cast<char>('a' + writer))) << "case " << n;
        // Each writer's cases arrive whole, once each, in the order it saved them.
        ASSERT_EQ(std::stoi(std::string(fieldText(r, fields[2]))), nextSequence[static_cast<std::size_t>(writer)]++)
            << "case " << n;
    }
    for (int s : nextSequence) EXPECT_EQ(s, AppendsEach);

    DatabaseHandle& reader = openStation(false);
    EXPECT_EQ(reader.caseCount, static_cast<std::uint32_t>(total));
}

// ---- Two stations on one case ----

// On a local disk too: several users of one machine, or the server side of
// a network share, write the file the same way.
TEST_F(SharedStationsTest, TwoStationsChangingDifferentFieldsBothKeepTheirChanges) {
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "network drive" : "local disk");
        platform::setForceShared(shared);
        makeDatabase(3);
        DatabaseHandle& first = openStation(true);
        DatabaseHandle& second = openStation(true);
        ASSERT_EQ(first.isShared, shared);
        startOnCase(first, 2);
        startOnCase(second, 2);
        // Each form writes every field it shows: its own change and the loaded rest.
        FormAnswers firstForm{{{"NAME", "ALICE"}, {"AGE", "22"}}};
        FormAnswers secondForm{{{"NAME", "NAME2"}, {"AGE", "99"}}};

        ASSERT_TRUE(saveEdit(first, 2, firstForm));
        ASSERT_TRUE(saveEdit(second, 2, secondForm));

        Bytes disk = recordOnDisk(2);
        EXPECT_EQ(text(disk, fieldNamed(first, "NAME")), "ALICE ");
        EXPECT_EQ(text(disk, fieldNamed(first, "AGE")), " 99");
        EXPECT_EQ(disk.back(), EndMarkByte);
        // The second station holds what it wrote, the first one's change included.
        EXPECT_EQ(workingRecord(second), disk);
        EXPECT_EQ(recordOnDisk(1), test::sampleRecord(first.layout(), first.fields, 1));
        EXPECT_EQ(recordOnDisk(3), test::sampleRecord(first.layout(), first.fields, 3));
    }
}

TEST_F(SharedStationsTest, TwoStationsChangingTheSameBytesLastSaveWins) {
    makeDatabase(3);
    DatabaseHandle& first = openStation(true);
    DatabaseHandle& second = openStation(true);
    startOnCase(first, 3);
    startOnCase(second, 3);
    FormAnswers firstForm{{{"NAME", "AAAAAA"}}};
    FormAnswers secondForm{{{"NAME", "BBBBBB"}}};

    ASSERT_TRUE(saveEdit(first, 3, firstForm));
    ASSERT_TRUE(saveEdit(second, 3, secondForm));
    EXPECT_EQ(text(recordOnDisk(3), fieldNamed(first, "NAME")), "BBBBBB");
}

// Both stations change one field, each leaving some of its bytes as loaded:
// the field holds the last save's value whole, never a mixture of the two
// that neither station typed (a number 125, a name GAME9).
TEST_F(SharedStationsTest, TwoStationsChangingOneFieldLastSaveWinsTheWholeField) {
    struct Case {
        const char* field;
        const char* first;
        const char* second;  // loaded: NAME2, AGE 22
        const char* stored;
    } cases[] = {
        {"AGE", "25", "122", "122"},
        {"NAME", "NAME9", "GAME2", "GAME2 "},
    };
    for (const Case& c : cases) {
        makeDatabase(3);
        stations.clear();
        DatabaseHandle& first = openStation(true);
        DatabaseHandle& second = openStation(true);
        startOnCase(first, 2);
        startOnCase(second, 2);
        FormAnswers firstForm{{{c.field, c.first}}};
        FormAnswers secondForm{{{c.field, c.second}}};

        ASSERT_TRUE(saveEdit(first, 2, firstForm)) << c.field;
        ASSERT_TRUE(saveEdit(second, 2, secondForm)) << c.field;
        EXPECT_EQ(text(recordOnDisk(2), fieldNamed(second, c.field)), c.stored) << c.field;
        EXPECT_EQ(workingRecord(second), recordOnDisk(2)) << c.field;
    }
}

// Another station deleted (or restored) the case since this one read it:
// an edit that would set the flag back is refused and reported, on a local
// disk as on a shared one, and the station takes the flag that is on disk,
// so that saving again keeps the other station's decision with its answers.
TEST_F(SharedStationsTest, ADeletionOrRestoreElsewhereIsAConflictNeverUndoneQuietly) {
    struct Case {
        const char* what;
        bool shared;
        bool startsDeleted;  // the other station restores it instead
    } cases[] = {
        {"deleted elsewhere, local disk", false, false},
        {"deleted elsewhere, network drive", true, false},
        {"restored elsewhere, local disk", false, true},
        {"restored elsewhere, network drive", true, true},
    };
    pressKeysWhenAsked();  // the failure box throws typed-ahead keys away
    for (const Case& c : cases) {
        platform::setForceShared(c.shared);
        makeDatabase(3);
        if (c.startsDeleted) {
            Bytes b = fileBytes();
            b[HeaderLength] = DeletedFlag;
            ASSERT_TRUE(test::writeBytes(fileName, b));
        }
        DatabaseHandle& first = openStation(true);
        DatabaseHandle& second = openStation(true);
        startOnCase(first, 1);
        startOnCase(second, 1);
        FormAnswers none;
        key('y');
        SaveRequest r1 = request(EntryMode::Edit, false, first, none);
        ASSERT_TRUE(saveCase(first, r1, c.startsDeleted ? RestoreEntry : DeleteEntry, 1)) << c.what;
        const Bytes afterFirst = fileBytes();

        rec->screens.clear();
        key('y');
        key(' ');
        FormAnswers secondForm{{{"AGE", "50"}}};
        SaveRequest r2 = request(EntryMode::Edit, true, second, secondForm);
        EXPECT_FALSE(saveCase(second, r2, SaveEntry, 1)) << c.what;
        EXPECT_EQ(platform::lastIoResult(), FlagChangedElsewhere) << c.what;
        EXPECT_TRUE(shown(c.startsDeleted ? RestoredElsewhereMessage : DeletedElsewhereMessage)) << c.what;
        EXPECT_TRUE(shown(NotSavedMessage)) << c.what;
        EXPECT_EQ(fileBytes(), afterFirst) << c.what;
        EXPECT_TRUE(r2.caseModified) << c.what;
        EXPECT_EQ(getCaseStatus(second, 1) & StatusDeleted, c.startsDeleted ? 0 : StatusDeleted) << c.what;

        key('y');
        ASSERT_TRUE(saveCase(second, r2, SaveEntry, 1)) << c.what;
        const Bytes disk = recordOnDisk(1);
        EXPECT_EQ(disk.front(), c.startsDeleted ? LiveFlag : DeletedFlag) << c.what;
        EXPECT_EQ(text(disk, fieldNamed(second, "AGE")), " 50") << c.what;
        // Two stations deleting the same case agree: no conflict.
        EXPECT_EQ(getCaseStatus(first, 1) & StatusDeleted, c.startsDeleted ? 0 : StatusDeleted) << c.what;
    }
}

// ---- Locks held by another station ----

// Another station holds the lock for a moment: the save waits for it in
// real time, scripted clock or not, and then saves.
TEST_F(SharedStationsTest, ALockReleasedDuringTheRetriesIsWaitedForInRealTime) {
    platform::services().waitClock = std::make_unique<platform::RealClock>();
    for (EntryMode mode : {EntryMode::Append, EntryMode::Edit}) {
        makeDatabase(3);
        DatabaseHandle& h = openStation(mode == EntryMode::Edit);
        if (mode == EntryMode::Edit) startOnCase(h, 2);
        platform::File other;
        ASSERT_TRUE(other.open(fileName, platform::File::Mode::ReadWrite));
        const std::int64_t at = mode == EntryMode::Edit ? h.caseOffset(2) : other.size();
        ASSERT_EQ(other.lockRange(at, 0, true), 0);
        std::thread release([&other, at] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.lockRange(at, 0, false);
        });
        const std::int64_t virtualBefore = platform::services().clock->monotonicCs();
        const auto realBefore = std::chrono::steady_clock::now();
        key('y');
        FormAnswers form{{{"NAME", "ALICE"}}};
        SaveRequest r = request(mode, true, h, form);
        const bool saved = saveCase(h, r, SaveEntry, mode == EntryMode::Edit ? 2 : 0);
        release.join();
        EXPECT_TRUE(saved);
        EXPECT_GE(std::chrono::steady_clock::now() - realBefore, std::chrono::milliseconds(300));
        EXPECT_EQ(platform::services().clock->monotonicCs(), virtualBefore);
        EXPECT_EQ(text(recordOnDisk(mode == EntryMode::Edit ? 2 : 4), fieldNamed(h, "NAME")), "ALICE ");
    }
}

TEST_F(SharedStationsTest, ALockHeldLongerThanTheRetriesGivesFileLockError) {
    pressKeysWhenAsked();  // failure boxes throw typed-ahead keys away
    struct Case {
        const char* what;
        EntryMode mode;
        std::uint32_t lockedCase;  // 0: the end of the file
        std::int64_t length;       // 0: through any end, as an append locks
        bool saved;
    } cases[] = {
        {"editing the locked case", EntryMode::Edit, 2, RecordLength, false},
        {"editing next to a locked case", EntryMode::Edit, 3, RecordLength, true},
        {"appending while the end is locked", EntryMode::Append, 0, RecordLength, false},
        {"appending while a case is locked", EntryMode::Append, 3, RecordLength, true},
        // Another station has written case 3 but not yet its header: the end
        // it locked has moved on, and its lock still covers the new one.
        {"appending while another append finishes", EntryMode::Append, 3, 0, false},
    };
    for (const Case& c : cases) {
        makeDatabase(3);
        DatabaseHandle& h = openStation(c.mode == EntryMode::Edit);
        if (c.mode == EntryMode::Edit) startOnCase(h, 2);
        platform::File other;
        ASSERT_TRUE(other.open(fileName, platform::File::Mode::ReadWrite));
        std::int64_t at = c.lockedCase ? h.caseOffset(c.lockedCase) : other.size();
        ASSERT_EQ(other.lockRange(at, c.length, true), 0) << c.what;
        const Bytes before = fileBytes();

        rec->screens.clear();
        key('y');
        if (!c.saved) key(' ');
        FormAnswers form{{{"NAME", "ALICE"}}};
        SaveRequest r = request(c.mode, true, h, form);
        EXPECT_EQ(saveCase(h, r, SaveEntry, c.mode == EntryMode::Edit ? 2 : 0), c.saved) << c.what;
        EXPECT_EQ(platform::lastIoResult(), c.saved ? 0 : 33) << c.what;
        EXPECT_EQ(shown("File Lock error"), !c.saved) << c.what;
        EXPECT_EQ(fileBytes() == before, !c.saved) << c.what;
        if (!c.saved) {
            EXPECT_TRUE(r.caseModified) << c.what;
        }
    }
}

}  // namespace
}  // namespace qx::db
