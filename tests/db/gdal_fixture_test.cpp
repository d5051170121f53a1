// A dBase file written by another program: GDAL's people table (10 records,
// record count in the header, ends in 1Ah, no integrity field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/record_io.h"
#include "db_test_util.h"
#include "platform/files.h"

namespace qx::db {
namespace {

// The values are kept without padding; the tests pad them to the field width before comparing.
// born already fills its 8 characters.
struct Person {
    const char* name;
    const char* count;
    const char* score;
    const char* born;
};

// people.csv as the file holds it: numbers right-aligned, dates YYYYMMDD.
const Person kPeople[] = {
    {"Alice", "12", "3.50", "19610423"},    {"Bob", "-7", "12.25", "19751102"},
    {"Carol", "0", "0.00", "19800101"},     {"Dave", "345", "99.99", "19901231"},
    {"Eve", "42", "-1.75", "19550615"},     {"Frank", "1000", "1234.50", "20010228"},
    {"Grace", "3", "7.10", "19690720"},     {"Heidi", "18", "18.18", "19880808"},
    {"Ivan", "99999", "0.01", "19700303"},  {"Judy", "5", "5.55", "19990909"},
};

// Both pad helpers need s to be no longer than w: the subtraction is unsigned and would wrap to a
// huge count. "Alice" padded to 12 gets 7 spaces after it, "12" padded to 6 gets 4 before it.
std::string padRight(std::string s, std::size_t w) { return s.append(w - s.size(), ' '); }
std::string padLeft(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

TEST(GdalFixture, HeaderAndFields) {
    platform::File f;
    ASSERT_TRUE(f.open(test::fixturePath("gdal_people.dbf"), platform::File::Mode::Read));
    HeaderInfo info;
    HeaderVerdict v{};
    ASSERT_TRUE(readHeaderFromFile(f, info, &v)) << verdictText(v);
    EXPECT_EQ(info.version(), 0x03);
    // 32 bytes of header, 4 descriptors of 32 and the terminator make 161. A record is the flag
    // byte plus 12 + 6 + 8 + 8, so 35.
    EXPECT_EQ(info.headerLength, 161);
    EXPECT_EQ(info.recordLength, 35);
    EXPECT_EQ(info.fieldCount, 4);
    EXPECT_FALSE(info.hasEndMarkField);
    EXPECT_EQ(info.storedRecordCount(), 10u);
    struct Expect {
        const char* name;
        char type;
        int width, decimals, position, questionType;
    };
    // Positions count from 1 and the flag byte is position 1, so NAME starts at 2, COUNT at 2 + 12
    // = 14, SCORE at 20 and BORN at 28.
    const Expect want[] = {{"NAME", 'C', 12, 0, 2, 31}, {"COUNT", 'N', 6, 0, 14, 21},
                           {"SCORE", 'N', 8, 2, 20, 21}, {"BORN", 'D', 8, 0, 28, 41}};
    // Stops the test here on a wrong count, as the loop below indexes four fields.
    ASSERT_EQ(info.fields.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(info.fields[i].name, want[i].name);
        EXPECT_EQ(info.fields[i].dbType, want[i].type);
        EXPECT_EQ(info.fields[i].width, want[i].width);
        EXPECT_EQ(info.fields[i].decimals, want[i].decimals);
        EXPECT_EQ(info.fields[i].position, want[i].position);
        EXPECT_EQ(info.fields[i].questionType, want[i].questionType);
        EXPECT_EQ(info.fields[i].marked, 1);
    }
    RecordLayout layout = layoutOf(info);
    std::int64_t size = f.size();
    // 161 + 10 * 35 = 511, and the 1Ah makes 512. That last byte is too short for a record, so it
    // counts as trailing and the record count stays 10.
    EXPECT_EQ(size, 512);
    EXPECT_EQ(recordCount(layout, size), 10u);
    EXPECT_EQ(trailingBytes(layout, size), 1);
}

TEST(GdalFixture, EveryRecord) {
    platform::File f;
    ASSERT_TRUE(f.open(test::fixturePath("gdal_people.dbf"), platform::File::Mode::Read));
    HeaderInfo info;
    ASSERT_TRUE(readHeaderFromFile(f, info, nullptr));
    RecordLayout layout = layoutOf(info);
    for (std::uint32_t k = 1; k <= 10; ++k) {
        // Record numbers start at 1, the table at 0.
        const Person& p = kPeople[k - 1];
        SCOPED_TRACE(p.name);
        std::vector<std::uint8_t> r(35);
        ASSERT_TRUE(readRecord(f, layout, k, r));
        EXPECT_EQ(r[0], LiveFlag);
        EXPECT_EQ(fieldText(r, info.fields[0]), padRight(p.name, 12));
        EXPECT_EQ(fieldText(r, info.fields[1]), padLeft(p.count, 6));
        EXPECT_EQ(fieldText(r, info.fields[2]), padLeft(p.score, 8));
        EXPECT_EQ(fieldText(r, info.fields[3]), p.born);
    }
    std::vector<std::uint8_t> r(35);
    // Record 11 would start at offset 511, where only the 1Ah is left, so the read comes up short
    // and must fail instead of handing back a partial record.
    EXPECT_FALSE(readRecord(f, layout, 11, r));
    EXPECT_EQ(platform::lastIoResult(), ShortTransfer);
}

TEST(GdalFixture, AppendOverwritesTheEndOfFileByte) {
    test::ScratchDir dir;
    std::string name = dir.path("people.dbf");
    // Works on a copy, since the append changes the file and the other tests need the fixture as
    // it is.
    ASSERT_TRUE(test::writeBytes(name, test::readBytes(test::fixturePath("gdal_people.dbf"))));
    platform::File f;
    ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
    HeaderInfo info;
    ASSERT_TRUE(readHeaderFromFile(f, info, nullptr));
    RecordLayout layout = layoutOf(info);
    auto r = blankRecord(layout);
    ASSERT_TRUE(putFieldText(r, info.fields[0], "Mallory"));
    ASSERT_TRUE(putFieldText(r, info.fields[1], "77"));
    ASSERT_TRUE(putFieldText(r, info.fields[2], "1.25"));
    ASSERT_TRUE(putFieldText(r, info.fields[3], "20030517"));
    std::uint32_t number = 0;
    ASSERT_TRUE(appendRecord(f, layout, r, {2003, 5, 17}, &number));
    EXPECT_EQ(number, 11u);
    EXPECT_EQ(f.size(), 161 + 11 * 35);  // starts where the 1Ah was, no 1Ah after
    // Closed before the file is read back by name, so that the check sees what reached the file.
    f.close();
    auto bytes = test::readBytes(name);
    ASSERT_EQ(bytes.size(), 546u);
    EXPECT_NE(bytes.back(), EndOfFileByte);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 35, bytes.end()), r);  // no AFh put in
    EXPECT_EQ(bytes[0], 0x03);
    // The header stores the year as an offset from 1900, so 2003 is 103.
    EXPECT_EQ(bytes[1], 103);
    // Low byte of the record count, raised from 10 by the append.
    EXPECT_EQ(bytes[4], 11);
    EXPECT_EQ(bytes[0x1D], 0x57);  // the rest of the header is left alone
}

}  // namespace
}  // namespace qx::db
