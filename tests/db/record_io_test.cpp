// Appending and rewriting records: what counts as damage, and the I/O codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/header_writer.h"
#include "db/record_io.h"
#include "db_test_util.h"
#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/run_time_faults.h"
#include "platform/write_journal.h"

namespace qx::db {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::field;

// SEX C 1, AGE N 3 (+ integrity field when `mark`), then the given tail.
struct Db {
    Bytes header;
    RecordLayout layout;
};

// The layout is taken from the header after a trip through buildHeader and readHeader, so the
// tests work with what a reader would see. With the mark the header has 32 + 3 * 32 + 1 = 129
// bytes and a record 6; without it they are 97 and 5.
Db makeDb(bool mark) {
    std::vector<FieldDef> fields{field("SEX", 'C', 1), field("AGE", 'N', 3)};
    if (mark) fields = withEndMarkField(fields);
    else layOutFields(fields);
    Db d;
    EXPECT_EQ(buildHeader(fields, {2003, 1, 2}, d.header), LayoutProblem::None);
    HeaderInfo info;
    EXPECT_EQ(readHeader(d.header, info), HeaderVerdict::Valid);
    d.layout = layoutOf(info);
    return d;
}

// Fills a record by index instead of through putFieldText: byte 0 is the flag, byte 1 SEX, bytes 2
// to 4 AGE, right-aligned. "30" starts at 2 + (3 - 2) = 3. The age must not be longer than 3
// characters, or the copy would run over the neighbouring bytes. The mark, where there is one, is
// left as blankRecord set it.
Bytes record(const RecordLayout& l, char sex, const char* age, std::uint8_t flag = ' ') {
    Bytes r = blankRecord(l);
    r[0] = flag;
    r[1] = static_cast<std::uint8_t>(sex);
    std::string a = age;
    std::copy(a.begin(), a.end(), r.begin() + 2 + (3 - static_cast<long>(a.size())));
    return r;
}

class RecordIo : public ::testing::Test {
protected:
    // The fault plan outlives a single test, so it is cleared here even when an ASSERT left the
    // test early with a fault still armed.
    void TearDown() override { platform::resetFaults(); }
    test::ScratchDir dir;
};

struct TailCase {
    const char* what;
    bool mark;
    int wholeRecords;
    // Raw bytes put after the whole records; each tail used here is shorter than a record.
    Bytes tail;
    bool appends;
};

TEST_F(RecordIo, AppendAfterTheTails) {
    // What decides is whether the leftover bytes can be explained. A tail that starts with 1Ah is
    // an end-of-file byte and may be overwritten, whatever follows it. Another tail is accepted
    // when the record before it carries its mark, which proves that the records are still in step.
    // Without a mark field, or without any record before the tail, there is no such proof and the
    // append is refused.
    const std::vector<TailCase> cases = {
        {"no records", true, 0, {}, true},
        {"whole records", true, 2, {}, true},
        {"1Ah after records", true, 2, {0x1A}, true},
        {"1Ah on an empty file", false, 0, {0x1A}, true},
        {"partial record after the mark", true, 1, {' ', 'M'}, true},
        {"partial record, no mark field", false, 1, {' ', 'M'}, false},
        {"garbage byte, no mark field", false, 1, {'x'}, false},
        {"1Ah then more, no mark field", false, 1, {0x1A, 'x'}, true},
        {"garbage on an empty marked file", true, 0, {'x'}, false},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.what);
        Db d = makeDb(c.mark);
        Bytes file = d.header;
        for (int k = 0; k < c.wholeRecords; ++k) {
            Bytes r = record(d.layout, 'F', "30");
            file.insert(file.end(), r.begin(), r.end());
        }
        file.insert(file.end(), c.tail.begin(), c.tail.end());
        std::string name = dir.path("tail.dat");
        ASSERT_TRUE(test::writeBytes(name, file));
        platform::File f;
        ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
        Bytes r = record(d.layout, 'M', "42");
        std::uint32_t number = 0;
        bool ok = appendRecord(f, d.layout, r, {2003, 3, 4}, &number);
        EXPECT_EQ(ok, c.appends);
        if (ok) {
            // Record numbers start at 1, so the new record's number is also the new count.
            EXPECT_EQ(number, static_cast<std::uint32_t>(c.wholeRecords + 1));
            // The new record goes over the tail, and no end-of-file byte is put after it. With the
            // mark, one whole record and a tail of 2 bytes, the file goes from 129 + 6 + 2 = 137
            // to 129 + 2 * 6 = 141 bytes.
            EXPECT_EQ(f.size(), d.layout.headerLength + number * d.layout.recordLength);
            Bytes back(r.size());
            ASSERT_TRUE(readRecord(f, d.layout, number, back));
            EXPECT_EQ(back, r);
        } else {
            // A refusal gives the reason through lastIoResult, since the return value says no more
            // than that it failed.
            EXPECT_EQ(platform::lastIoResult(), DatabaseDamaged);
            f.close();
            EXPECT_EQ(test::readBytes(name), file);  // nothing written
        }
    }
}

TEST_F(RecordIo, MarkIsPutIntoEveryRecordWritten) {
    Db d = makeDb(true);
    std::string name = dir.path("mark.dat");
    ASSERT_TRUE(test::writeBytes(name, d.header));
    platform::File f;
    ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
    Bytes r = record(d.layout, 'M', "1");
    // The caller's buffer has lost its mark; the copy on disk must have it all the same, or a
    // later rewrite of this record would be refused as damage.
    r.back() = ' ';
    ASSERT_TRUE(appendRecord(f, d.layout, r, {2003, 3, 4}, nullptr));
    Bytes back(r.size());
    ASSERT_TRUE(readRecord(f, d.layout, 1, back));
    EXPECT_EQ(back.back(), EndMarkByte);
}

struct RewriteCase {
    const char* what;
    bool mark;
    std::uint8_t flagOnDisk;
    std::uint8_t lastOnDisk;  // written over the mark byte when `mark`
    // Counted from 1. The file holds a single record, so 0 and 2 are both outside it.
    std::uint32_t number;
    // The code expected from lastIoResult; 0 stands for success.
    int result;
};

TEST_F(RecordIo, RewriteChecksTheRecordOnDisk) {
    // A flag of 00h passes like a space or "*", while another value means the position does not
    // hold a record. Number 0 has to be refused because its offset would be 129 - 6 = 123, inside
    // the header, and a write there would destroy field descriptors. Number 2 would start at 135,
    // just where the file ends.
    const std::vector<RewriteCase> cases = {
        {"live", true, ' ', EndMarkByte, 1, 0},
        {"deleted", true, '*', EndMarkByte, 1, 0},
        {"zero flag", true, 0, EndMarkByte, 1, 0},
        {"bad flag", true, 'x', EndMarkByte, 1, DatabaseDamaged},
        {"mark lost", true, ' ', ' ', 1, DatabaseDamaged},
        {"no mark field", false, ' ', ' ', 1, 0},
        {"past the end", true, ' ', EndMarkByte, 2, DatabaseDamaged},
        {"record 0", true, ' ', EndMarkByte, 0, DatabaseDamaged},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Db d = makeDb(c.mark);
        Bytes file = d.header;
        Bytes old = record(d.layout, 'F', "30", c.flagOnDisk);
        // Without the mark field the last byte is the last digit of AGE, so it is left alone.
        if (c.mark) old.back() = c.lastOnDisk;
        file.insert(file.end(), old.begin(), old.end());
        std::string name = dir.path("rewrite.dat");
        ASSERT_TRUE(test::writeBytes(name, file));
        platform::File f;
        ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
        // The new record carries "*", so a successful rewrite also shows that the flag is taken
        // from the buffer and not kept from the disk.
        Bytes r = record(d.layout, 'M', "7", '*');
        bool ok = rewriteRecord(f, d.layout, c.number, r);
        EXPECT_EQ(ok, c.result == 0);
        EXPECT_EQ(platform::lastIoResult(), c.result);
        // A rewrite never changes the length of the file, whether it succeeds or is refused.
        EXPECT_EQ(f.size(), static_cast<std::int64_t>(file.size()));
        Bytes back(r.size());
        // Record 1 is read back even when number is 0 or 2, to show that a refused number did not
        // touch the one real record.
        ASSERT_TRUE(readRecord(f, d.layout, 1, back));
        EXPECT_EQ(back, ok ? r : old);
    }
}

TEST_F(RecordIo, ShortWritesAreFailures) {
    Db d = makeDb(true);
    std::string name = dir.path("short.dat");
    platform::File f;
    ASSERT_TRUE(f.open(name, platform::File::Mode::Create));
    // 100 bytes is less than the 129 of the header, so the write stops inside the descriptors.
    platform::faultPlan().shortWriteAfterBytes = 100;
    EXPECT_FALSE(writeHeaderBytes(f, d.header));
    EXPECT_NE(platform::lastIoResult(), 0);
    // The limit has to be lifted before the whole header is written over the partial one through
    // the same open file.
    platform::resetFaults();
    ASSERT_TRUE(writeHeaderBytes(f, d.header));
    // Two bytes would hold the flag and SEX of the 6-byte record and nothing of AGE.
    platform::faultPlan().shortWriteAfterBytes = 2;
    EXPECT_FALSE(appendRecord(f, d.layout, record(d.layout, 'M', "1"), {2003, 1, 1}, nullptr));
    EXPECT_NE(platform::lastIoResult(), 0);
}

TEST_F(RecordIo, AFailedAppendTakesItsBytesBack) {
    // Without the integrity byte a torn record would make every later
    // append refuse the file as damaged.
    for (bool mark : {true, false}) {
        Db d = makeDb(mark);
        std::string name = dir.path(mark ? "torn1.dat" : "torn2.dat");
        Bytes bytes = d.header;
        Bytes one = record(d.layout, 'F', "30");
        // The intact record followed by an end-of-file byte means that the append starts by
        // overwriting that byte, so cutting the file back to its old length would not be enough:
        // the byte has to be restored too.
        bytes.insert(bytes.end(), one.begin(), one.end());
        bytes.push_back(EndOfFileByte);
        ASSERT_TRUE(test::writeBytes(name, bytes));
        platform::File f;
        ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
        // Three bytes are fewer than a record in both layouts, 6 with the mark and 5 without.
        platform::faultPlan().shortWriteAfterBytes = 3;
        EXPECT_FALSE(appendRecord(f, d.layout, record(d.layout, 'M', "1"), {2003, 1, 1}, nullptr)) << mark;
        EXPECT_NE(platform::lastIoResult(), 0) << mark;
        platform::resetFaults();
        EXPECT_EQ(test::readBytes(name), bytes) << mark;  // as it was, its end-of-file byte too
        std::uint32_t n = 0;
        // The same append through the same open file must now succeed as record 2, which shows
        // that the failed one left nothing behind that counts as a record or as damage.
        EXPECT_TRUE(appendRecord(f, d.layout, record(d.layout, 'M', "1"), {2003, 1, 1}, &n)) << mark;
        EXPECT_EQ(n, 2u) << mark;
        EXPECT_EQ(f.size(), d.layout.headerLength + 2 * d.layout.recordLength) << mark;
    }
}

TEST_F(RecordIo, AFaultInTheMiddleOfAWriteIsTakenBackWhole) {
    // The fault abandons the write where it is (no take-back runs, and what
    // its frames held is never freed: the run ends, so each case runs in a
    // child that ends at once); the journal puts the file back as it was
    // before the write, the trailing end-of-file byte and the header's
    // count included.
    for (bool append : {true, false}) {
        SCOPED_TRACE(append ? "append" : "rewrite");
        Db d = makeDb(true);
        std::string name = dir.path(append ? "fault1.dat" : "fault2.dat");
        Bytes bytes = d.header;
        Bytes one = record(d.layout, 'F', "30");
        bytes.insert(bytes.end(), one.begin(), one.end());
        bytes.push_back(EndOfFileByte);
        ASSERT_TRUE(test::writeBytes(name, bytes));
        const Bytes r = record(d.layout, 'M', "1");
        // Each step leaves with an exit code of its own, 2 to 6, so the code reported by the death
        // test tells which step failed. std::_Exit runs no destructors, so the child leaves the
        // fixture's ScratchDir to the parent.
        auto faultThenUndo = [&] {
            platform::File f;
            if (!f.open(name, platform::File::Mode::ReadWrite)) std::_Exit(2);
            platform::faultPlan().shortWriteAfterBytes = 3;
            // Turns the short write into a run-time fault, which runGuarded catches and returns as
            // a code. The code of the write after that point does not run.
            platform::faultPlan().crashOnShortWrite = true;
            const int code = platform::runGuarded([&] {
                if (append) appendRecord(f, d.layout, r, {2003, 1, 1}, nullptr);
                else rewriteRecord(f, d.layout, 1, r);
            });
            // The journal must still be open after the fault, because that is what undoJournal
            // works from.
            if (code != platform::DivisionByZero || !platform::journalOpen()) std::_Exit(3);
            // If the file were unchanged here, the comparison after the undo would prove nothing.
            // In the rewrite the first bytes differ at SEX, "M" over "F".
            if (test::readBytes(name) == bytes) std::_Exit(4);  // three bytes of it reached the disk
            platform::undoJournal();
            // Undoing must also close the journal.
            if (platform::journalOpen()) std::_Exit(5);
            std::_Exit(test::readBytes(name) == bytes ? 0 : 6);
        };
        // EXPECT_EXIT runs the lambda in a child process, so the faults armed there do not reach
        // the parent's fault plan.
        EXPECT_EXIT(faultThenUndo(), ::testing::ExitedWithCode(0), "");
    }
    // A write that ends normally leaves nothing to undo.
    Db d = makeDb(true);
    std::string name = dir.path("fine.dat");
    ASSERT_TRUE(test::writeBytes(name, d.header));
    platform::File f;
    ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
    ASSERT_TRUE(appendRecord(f, d.layout, record(d.layout, 'M', "1"), {2003, 1, 1}, nullptr));
    // A journal left open here would let a later undo take back a write that had succeeded.
    EXPECT_FALSE(platform::journalOpen());
}

TEST_F(RecordIo, RefusedHeadersReportDamage) {
    Db d = makeDb(true);
    Bytes bad = d.header;
    // buildHeader writes 03h as the version; this value is refused on sight, although the rest of
    // the header is intact.
    bad[0] = 0x30;
    std::string name = dir.path("bad.dat");
    ASSERT_TRUE(test::writeBytes(name, bad));
    platform::File f;
    ASSERT_TRUE(f.open(name, platform::File::Mode::Read));
    HeaderInfo info;
    HeaderVerdict v{};
    EXPECT_FALSE(readHeaderFromFile(f, info, &v));
    EXPECT_EQ(v, HeaderVerdict::BadVersion);
    EXPECT_EQ(platform::lastIoResult(), DatabaseDamaged);

    // A creation cut short: the header claims more than the file holds.
    ASSERT_TRUE(test::writeBytes(name, Bytes(d.header.begin(), d.header.begin() + 70)));
    platform::File g;
    ASSERT_TRUE(g.open(name, platform::File::Mode::Read));
    // 70 bytes hold the 32 fixed ones, one whole descriptor up to byte 64 and 6 bytes of the
    // second, where three descriptors and the terminator need 129.
    EXPECT_FALSE(readHeaderFromFile(g, info, &v));
    EXPECT_EQ(v, HeaderVerdict::DescriptorsMissing);

    ASSERT_TRUE(test::writeBytes(name, Bytes(d.header.begin(), d.header.begin() + 10)));
    platform::File h;
    ASSERT_TRUE(h.open(name, platform::File::Mode::Read));
    // 10 bytes do not even fill the fixed part of 32, so there is a verdict of its own before any
    // descriptor is looked at.
    EXPECT_FALSE(readHeaderFromFile(h, info, &v));
    EXPECT_EQ(v, HeaderVerdict::TooShort);
}

TEST_F(RecordIo, CountsIgnoreTheStoredCount) {
    Db d = makeDb(false);
    Bytes file = d.header;  // count 0 in the header
    for (int k = 0; k < 10; ++k) {
        Bytes r = record(d.layout, 'F', "1");
        file.insert(file.end(), r.begin(), r.end());
    }
    file.push_back(' ');  // part of a record
    // The count comes from the file size: 97 + 10 * 5 + 1 = 148 bytes, and (148 - 97) / 5 gives 10
    // with 1 byte left over.
    EXPECT_EQ(recordCount(d.layout, static_cast<std::int64_t>(file.size())), 10u);
    EXPECT_EQ(trailingBytes(d.layout, static_cast<std::int64_t>(file.size())), 1);
    EXPECT_EQ(recordOffset(d.layout, 1), d.layout.headerLength);
    // Record n starts n - 1 records after the header, so record 3 is at 97 + 2 * 5 = 107.
    EXPECT_EQ(recordOffset(d.layout, 3), d.layout.headerLength + 2 * d.layout.recordLength);
    // A file shorter than its header has no records; the difference must not go negative and wrap
    // round in the unsigned result.
    EXPECT_EQ(recordCount(d.layout, 5), 0u);
}

TEST(RecordFields, TextIsAlignedByType) {
    FieldDef c = field("A", 'C', 5);
    // Positions count from 1 with the flag byte as position 1, so position 2 is index 1 of the
    // buffer. The field covers indexes 1 to 5, and the next one, at position 7, covers 6 to 9.
    c.position = 2;
    FieldDef n = field("B", 'N', 4);
    n.position = 7;
    Bytes r(10, ' ');
    EXPECT_TRUE(putFieldText(r, c, "ab"));
    EXPECT_TRUE(putFieldText(r, n, "12"));
    // Character text is put at the left of its field and numbers at the right: "ab" lands on
    // indexes 1 and 2, "12" on 8 and 9.
    EXPECT_EQ(std::string(r.begin(), r.end()), " ab     12");
    // Five characters for a width of 4 are refused instead of being cut.
    EXPECT_FALSE(putFieldText(r, n, "12345"));
    FieldDef outside = field("C", 'C', 5);
    // Positions 8 to 12 would reach past the 10 bytes of the buffer, so reading gives an empty
    // text and writing is refused.
    outside.position = 8;
    EXPECT_TRUE(fieldText(r, outside).empty());
    EXPECT_FALSE(putFieldText(r, outside, "x"));
}

}  // namespace
}  // namespace qx::db
