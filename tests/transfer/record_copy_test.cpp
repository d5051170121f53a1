// The copy loop on real files: appended records and the header count,
// damaged source records and their recovery, deleted records, a damaged
// destination, a failed write and another station's lock.
#include "transfer/record_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/fault_injection.h"
#include "transfer_fixture.h"

namespace qx::transfer {
namespace {

using test::Bytes;
using test::people;
using test::peopleFields;

class RecordCopyTest : public test::TransferTest {
protected:
    // Copies every field of `from` into `to` as Append and Transfer do.
    std::uint32_t copy(const std::string& from, const std::string& to) {
        source = open(from);
        destination = open(to);
        CopyJob job;
        job.source = &source;
        job.destination = &destination;
        job.plan = matchFieldsByName(source.fields, destination.fields);
        std::uint32_t n = copyRecords(job);
        db::closeDatabase(source);
        db::closeDatabase(destination);
        return n;
    }
    // People 1..10 with one byte more or one byte changed in record 5.
    Bytes damagedPeople(bool inserted) {
        Bytes b = databaseBytes(peopleFields(), people(10));
        db::DatabaseHandle h = open(write("probe.dat", b));
        auto at = static_cast<std::size_t>(h.caseOffset(5));
        if (inserted) b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), 'Z');
        else b[at] = 'Z';
        return b;
    }
    std::vector<std::string> names(const std::string& path, std::uint32_t count) {
        std::vector<std::string> out;
        for (std::uint32_t n = 1; n <= count; ++n) out.push_back(value(path, n, "NAME"));
        return out;
    }
    db::DatabaseHandle source;
    db::DatabaseHandle destination;
};

TEST_F(RecordCopyTest, CasesAreAddedAfterTheLastRecordAndCounted) {
    std::string from = write("from.dat", databaseBytes(peopleFields(), people(3)));
    std::string to = write("to.dat", databaseBytes(peopleFields(), {{"OLD", "F", "70"}}));
    EXPECT_EQ(copy(from, to), 3u);
    Bytes after = read(to);
    EXPECT_EQ(storedCount(after), 4u);
    EXPECT_EQ(names(to, 4), (std::vector<std::string>{"OLD     ", "P1      ", "P2      ", "P3      "}));
    EXPECT_EQ(value(to, 4, "AGE"), " 23");
    // Whole records and nothing else.
    db::DatabaseHandle h = open(to);
    EXPECT_EQ(static_cast<std::int64_t>(after.size()), h.caseOffset(5));
}

// A stray byte before record 5: it is reported, one byte is skipped up to
// its end mark, and record 6 on is read in step again. An overwritten flag
// in record 5: the record is read whole, and the search for the next end
// mark loses record 6 as well.
TEST_F(RecordCopyTest, ADamagedRecordIsReportedAndTheDataAfterItRecovered) {
    struct Case {
        const char* what;
        bool inserted;
        const char* skippedText;
        std::vector<std::string> copied;
    } cases[] = {
        {"a byte inserted", true, "1 Bad bytes skipped = ", {"P1", "P2", "P3", "P4", "P6", "P7", "P8", "P9", "P10"}},
        {"a flag overwritten", false, "14 Bad bytes skipped = ", {"P1", "P2", "P3", "P4", "P7", "P8", "P9", "P10"}},
    };
    for (const Case& c : cases) {
        std::string from = write("from.dat", damagedPeople(c.inserted));
        std::string to = write("to.dat", databaseBytes(peopleFields(), {}));
        rec->screens.clear();
        key(' ');      // "Database damaged" / "Case 5"
        key('\r');     // "Search for recoverable data?" Yes
        key(' ');      // the bytes skipped
        std::uint32_t n = copy(from, to);
        EXPECT_TRUE(shown("Database damaged")) << c.what;
        EXPECT_TRUE(shown("Case 5")) << c.what;
        EXPECT_TRUE(shown(c.skippedText)) << c.what;
        std::vector<std::string> got;
        for (std::string s : names(to, n)) got.push_back(s.substr(0, s.find(' ')));
        EXPECT_EQ(got, c.copied) << c.what;
        EXPECT_EQ(storedCount(read(to)), n) << c.what;
    }
}

TEST_F(RecordCopyTest, NoRecoveryEndsTheCopyWithTheRecordsWrittenSoFarCounted) {
    struct Case {
        const char* what;
        bool mark;
        bool asked;
    } cases[] = {{"answered No", true, true}, {"no integrity field to search for", false, false}};
    for (const Case& c : cases) {
        Bytes b = databaseBytes(peopleFields(), people(8), c.mark);
        db::DatabaseHandle probe = open(write("probe.dat", b));
        b[static_cast<std::size_t>(probe.caseOffset(5))] = 'Z';
        std::string from = write("from.dat", b);
        std::string to = write("to.dat", databaseBytes(peopleFields(), {}, c.mark));
        rec->screens.clear();
        key(' ');
        if (c.asked) key('n');
        EXPECT_EQ(copy(from, to), 4u) << c.what;
        EXPECT_EQ(shown("Search for recoverable data?"), c.asked) << c.what;
        EXPECT_EQ(storedCount(read(to)), 4u) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(RecordCopyTest, DeletedCasesAreLeftOutOrCopiedAsTheUserSays) {
    std::vector<test::Row> rows = people(6);
    rows[1].deleted = true;
    rows[3].deleted = true;
    rows[4].deleted = true;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> answers;
        std::vector<std::string> copied;
    } cases[] = {
        {"Yes removes them all", {'\r'}, {"P1", "P3", "P6"}},
        {"No copies them all", {'n'}, {"P1", "*P2", "P3", "*P4", "*P5", "P6"}},
        {"Esc copies this one and asks again", {27, '\r'}, {"P1", "*P2", "P3", "P6"}},
    };
    for (const Case& c : cases) {
        std::string from = write("from.dat", databaseBytes(peopleFields(), rows));
        std::string to = write("to.dat", databaseBytes(peopleFields(), {}));
        for (std::uint8_t k : c.answers) key(k);
        std::uint32_t n = copy(from, to);
        Bytes all = read(to);
        db::DatabaseHandle h = open(to);
        std::vector<std::string> got;
        for (std::uint32_t k = 1; k <= n; ++k) {
            std::string name = value(to, k, "NAME");
            name = name.substr(0, name.find(' '));
            const bool deleted = all[static_cast<std::size_t>(h.caseOffset(k))] == '*';
            got.push_back(std::string(deleted ? "*" : "").append(name));
        }
        EXPECT_EQ(got, c.copied) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(RecordCopyTest, ADestinationThatEndsBadlyIsLeftAlone) {
    std::string from = write("from.dat", databaseBytes(peopleFields(), people(2)));
    Bytes bad = databaseBytes(peopleFields(), people(1));
    bad.back() = 'x';  // the last record lost its end mark
    bad.push_back('y');  // and a byte follows it
    std::string to = write("to.dat", bad);
    key(' ');
    EXPECT_EQ(copy(from, to), 0u);
    EXPECT_TRUE(shown("Database damaged"));
    EXPECT_TRUE(shown("Use Transfer command to fix"));
    EXPECT_EQ(read(to), bad);
}

// A destination whose stored count fell behind its records (a writer that
// never updated it): after the copy the count is every whole record, so
// readers that trust it see all the cases.
TEST_F(RecordCopyTest, TheCountBecomesEveryWholeRecordOfTheFile) {
    std::string from = write("from.dat", databaseBytes(peopleFields(), people(2)));
    Bytes stale = databaseBytes(peopleFields(), {{"OLD1", "F", "70"}, {"OLD2", "M", "71"}});
    db::putLe32(stale, 4, 0);
    std::string to = write("to.dat", stale);
    EXPECT_EQ(copy(from, to), 2u);
    EXPECT_EQ(storedCount(read(to)), 4u);
    std::string gdal = test::ogrinfoListing(to);
    if (!gdal.empty()) {
        EXPECT_NE(gdal.find("Feature Count: 4"), std::string::npos) << gdal;
        EXPECT_NE(gdal.find("NAME (String) = P2"), std::string::npos) << gdal;
    }
    std::string py = qx::test::pythonWithDbfread();
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    EXPECT_EQ(test::dbfreadListing(py, to, "NAME"), "['NAME', 'SEX', 'AGE'] ['OLD1', 'OLD2', 'P1', 'P2']\n");
}

TEST_F(RecordCopyTest, AnEndOfFileByteIsWrittenOver) {
    std::string from = write("from.dat", databaseBytes(peopleFields(), people(2)));
    Bytes withEof = databaseBytes(peopleFields(), people(1));
    withEof.push_back(db::EndOfFileByte);
    std::string to = write("to.dat", withEof);
    EXPECT_EQ(copy(from, to), 2u);
    Bytes after = read(to);
    EXPECT_EQ(storedCount(after), 3u);
    EXPECT_EQ(after.size(), withEof.size() - 1 + 2 * 14);
}

// The disk fills in the middle of the copy: what reached it of the batch is
// taken back, so the file ends after a whole record and its count says so.
TEST_F(RecordCopyTest, AFailedWriteLeavesWholeRecordsAndTheirCount) {
    struct Case {
        const char* what;
        int cases;
        std::int64_t bytesAllowed;
        std::uint32_t written;  // the batches that went whole
    } cases[] = {
        {"inside the first batch", 3, 20, 0},
        {"inside the second batch", 6000, 80000, 4682},  // 4682 records of 14 bytes fill the first
    };
    for (const Case& c : cases) {
        std::string from = write("from.dat", databaseBytes(peopleFields(), people(c.cases)));
        Bytes empty = databaseBytes(peopleFields(), {});
        std::string to = write("to.dat", empty);
        platform::faultPlan().shortWriteAfterBytes = c.bytesAllowed;
        rec->screens.clear();
        key(' ');
        EXPECT_EQ(copy(from, to), c.written) << c.what;
        platform::resetFaults();
        EXPECT_TRUE(shown("Disk write error")) << c.what;
        Bytes after = read(to);
        EXPECT_EQ(after.size(), empty.size() + c.written * 14) << c.what;
        EXPECT_EQ(storedCount(after), c.written) << c.what;
        if (c.written > 0) {
            EXPECT_EQ(value(to, c.written, "NAME"), "P4682   ") << c.what;
        }
    }
}

// Another station is appending: the copy waits for its lock in real time,
// whatever clock the run keeps, and then appends after its record.
TEST_F(RecordCopyTest, AnotherStationsAppendIsWaitedForInRealTime) {
    platform::services().waitClock = std::make_unique<platform::RealClock>();
    std::string from = write("from.dat", databaseBytes(peopleFields(), people(2)));
    std::string to = write("to.dat", databaseBytes(peopleFields(), {}));
    platform::File other;
    ASSERT_TRUE(other.open(to, platform::File::Mode::ReadWrite));
    const std::int64_t end = other.size();
    ASSERT_EQ(other.lockRange(end, 0, true), 0);
    std::thread release([&other, end] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.lockRange(end, 0, false);
    });
    const auto before = std::chrono::steady_clock::now();
    std::uint32_t n = copy(from, to);
    release.join();
    other.close();
    EXPECT_EQ(n, 2u);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_EQ(storedCount(read(to)), 2u);
}

}  // namespace
}  // namespace qx::transfer
