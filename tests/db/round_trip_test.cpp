// Headers and records written by this program read back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/header.h"
#include "db/header_writer.h"
#include "db/record_io.h"
#include "db_test_util.h"
#include "platform/files.h"

namespace qx::db {
namespace {

using test::field;

struct Layout {
    const char* what;
    std::vector<FieldDef> fields;  // the question fields; the integrity field is added
};

// The "widest" layout sits at the limits: C 241, N 21 and a name of 11 characters are refused in
// LayoutsThatCannotBeWritten below.
const std::vector<Layout> kLayouts = {
    {"one character", {field("A", 'C', 1)}},
    {"widths 1, 8 and 20", {field("SEX", 'C', 1), field("VISIT", 'D', 8), field("NOTES", 'C', 20)}},
    {"all types", {field("NAME", 'C', 30), field("AGE", 'N', 3), field("SCORE", 'N', 8, 2), field("BORN", 'D', 8),
                   field("OK", 'L', 1), field("TIME", 'C', 6)}},
    {"widest", {field("LONGTEXT", 'C', 240), field("BIGNUM", 'N', 20), field("TENCHARSXX", 'C', 5)}},
    {"many fields", [] {
         std::vector<FieldDef> v;
         // Names F0 to F119 with widths running from 1 to 20 six times over, 6 * 210 = 1260 bytes.
         // With the flag and the mark a record has 1262 bytes, and the header has 32 * 121 + 33 =
         // 3905.
         for (int i = 0; i < 120; ++i) v.push_back(field('F' + std::to_string(i), 'N', 1 + i % 20));
         return v;
     }()},
};

TEST(RoundTrip, HeaderReadsBackAsWritten) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.what);
        auto fields = withEndMarkField(l.fields);
        // Sets the positions in the local list and returns the record length; both serve below as
        // the expected values for what readHeader finds.
        int recordLength = layOutFields(fields);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(buildHeader(fields, {2003, 12, 31}, bytes), LayoutProblem::None);
        // 32 fixed bytes, 32 for each field and 1 terminator. The first layout, one question and
        // the integrity field, gives 97.
        EXPECT_EQ(bytes.size(), 32 * fields.size() + 33);
        EXPECT_EQ(bytes.back(), HeaderTerminator);
        HeaderInfo info;
        ASSERT_EQ(readHeader(bytes, info), HeaderVerdict::Valid);
        EXPECT_EQ(info.version(), 0x03);
        // The year is stored as years since 1900, so 2003 becomes 103.
        EXPECT_EQ(info.image[1], 103);
        EXPECT_EQ(info.lastUpdate().year, 2003);
        EXPECT_EQ(info.lastUpdate().month, 12);
        EXPECT_EQ(info.lastUpdate().day, 31);
        EXPECT_EQ(info.storedRecordCount(), 0u);
        EXPECT_EQ(info.headerLength, static_cast<int>(bytes.size()));
        EXPECT_EQ(info.recordLength, recordLength);
        EXPECT_TRUE(info.hasEndMarkField);
        ASSERT_EQ(info.fields.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(info.fields[i].name, fields[i].name);
            EXPECT_EQ(info.fields[i].dbType, fields[i].dbType);
            EXPECT_EQ(info.fields[i].width, fields[i].width);
            EXPECT_EQ(info.fields[i].decimals, fields[i].decimals);
            EXPECT_EQ(info.fields[i].position, fields[i].position);
            // Descriptor i starts at 32 + 32 * i and its name takes the first 11 bytes. The last
            // of these stays 0 even behind the ten characters of TENCHARSXX, so the name is always
            // terminated.
            EXPECT_EQ(bytes[32 + 32 * i + 10], 0);  // the name's 11th byte
        }
    }
}

TEST(RoundTrip, RecordsReadBackThroughTheFile) {
    test::ScratchDir dir;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.what);
        auto fields = withEndMarkField(l.fields);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(buildHeader(fields, {2024, 2, 29}, bytes), LayoutProblem::None);
        // The layouts share one directory, so each gets a file named after its description.
        std::string name = dir.path(std::string(l.what) + ".dat");
        ASSERT_TRUE(test::writeBytes(name, bytes));

        platform::File f;
        ASSERT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
        HeaderInfo info;
        ASSERT_TRUE(readHeaderFromFile(f, info, nullptr));
        RecordLayout layout = layoutOf(info);
        std::vector<std::vector<std::uint8_t>> written;
        for (int k = 1; k <= 3; ++k) {
            auto r = blankRecord(layout);
            // Stops before the last field, which is the integrity field and already filled by
            // blankRecord. Writing i + 1 on the left avoids subtracting from an unsigned size.
            for (std::size_t i = 0; i + 1 < info.fields.size(); ++i) {
                const FieldDef& fd = info.fields[i];
                // A number that differs between records and fields, cut to the width: in a field
                // of width 1, record 2 gets the "1" of 14. Date and logical fields get such digits
                // too, since putFieldText fits text to a width and does not check that it makes
                // sense for the type.
                std::string text = std::to_string(k * 7 + static_cast<int>(i)).substr(0, static_cast<std::size_t>(fd.width));
                ASSERT_TRUE(putFieldText(r, fd, text));
            }
            std::uint32_t number = 0;
            ASSERT_TRUE(appendRecord(f, layout, r, {2024, 3, 1}, &number));
            EXPECT_EQ(number, static_cast<std::uint32_t>(k));
            written.push_back(r);
        }
        // The records end the file; no end-of-file byte follows them.
        EXPECT_EQ(f.size(), info.headerLength + 3 * info.recordLength);
        // Read again because the append changed the header on disk, while info still holds the
        // image from before the first record.
        ASSERT_TRUE(readHeaderFromFile(f, info, nullptr));
        // The count stored in the header and the count worked out from the file size are separate,
        // and both must come to 3.
        EXPECT_EQ(info.storedRecordCount(), 3u);
        EXPECT_EQ(recordCount(layout, f.size()), 3u);
        for (std::uint32_t k = 1; k <= 3; ++k) {
            // The buffer has to be sized for a whole record before readRecord fills it.
            std::vector<std::uint8_t> back(static_cast<std::size_t>(layout.recordLength));
            ASSERT_TRUE(readRecord(f, layout, k, back));
            EXPECT_EQ(back, written[k - 1]);
            EXPECT_EQ(back.back(), EndMarkByte);
        }
        f.close();
    }
}

TEST(RoundTrip, NewDatabaseWithThreeFields) {
    auto fields = withEndMarkField({field("SEX", 'C', 1), field("CODE", 'C', 8), field("NOTES", 'C', 20)});
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(buildHeader(fields, {2003, 1, 1}, bytes), LayoutProblem::None);
    HeaderInfo info;
    ASSERT_EQ(readHeader(bytes, info), HeaderVerdict::Valid);
    // 32 + 4 * 32 + 1 = 161 with the integrity field as the fourth; the record is 1 + 1 + 8 + 20 +
    // 1 = 31.
    EXPECT_EQ(info.headerLength, 161);
    EXPECT_EQ(info.recordLength, 31);
    EXPECT_EQ(info.storedRecordCount(), 0u);
    EXPECT_EQ(bytes.size(), 161u);
    EXPECT_EQ(bytes[1], 103);
}

struct BadLayout {
    const char* what;
    // Passed to buildHeader as it stands, without an integrity field, so "none" really is an empty
    // list.
    std::vector<FieldDef> fields;
    LayoutProblem problem;
};

TEST(RoundTrip, LayoutsThatCannotBeWritten) {
    const std::vector<BadLayout> bad = {
        {"none", {}, LayoutProblem::NoFields},
        {"long name", {field("ELEVENCHARS", 'C', 1)}, LayoutProblem::BadName},
        {"lower case", {field("sex", 'C', 1)}, LayoutProblem::BadName},
        {"empty name", {field("", 'C', 1)}, LayoutProblem::BadName},
        {"duplicate", {field("A", 'C', 1), field("A", 'N', 2)}, LayoutProblem::DuplicateName},
        {"type X", {field("A", 'X', 1)}, LayoutProblem::BadType},
        {"C 241", {field("A", 'C', 241)}, LayoutProblem::BadWidth},
        {"C 0", {field("A", 'C', 0)}, LayoutProblem::BadWidth},
        {"N 21", {field("A", 'N', 21)}, LayoutProblem::BadWidth},
        {"D 6", {field("A", 'D', 6)}, LayoutProblem::BadWidth},
        {"decimals on C", {field("A", 'C', 4, 1)}, LayoutProblem::BadDecimals},
        {"decimals = width", {field("A", 'N', 4, 4)}, LayoutProblem::BadDecimals},
        {"record over 65535", [] {
             std::vector<FieldDef> v;
             // Each field is valid by itself, but 300 * 240 + 1 = 72001 does not fit the 16 bits
             // in which the header stores the record length.
             for (int i = 0; i < 300; ++i) v.push_back(field('F' + std::to_string(i), 'C', 240));
             return v;
         }(), LayoutProblem::TooLarge},
    };
    for (const BadLayout& b : bad) {
        SCOPED_TRACE(b.what);
        // Filled beforehand, so that an empty result shows buildHeader cleared it and a caller
        // cannot mistake old bytes for a header.
        std::vector<std::uint8_t> out{1, 2, 3};
        EXPECT_EQ(buildHeader(b.fields, {2000, 1, 1}, out), b.problem);
        EXPECT_TRUE(out.empty());
    }
}

TEST(RoundTrip, YearByteStaysInRange) {
    std::vector<std::uint8_t> b(8);
    stampHeader(b, 0x03, {2003, 6, 7}, 0x01020304);
    // Version, year since 1900, month, day, then the record count with its low byte first:
    // 01020304h is stored as 4, 3, 2, 1.
    EXPECT_EQ(b, (std::vector<std::uint8_t>{3, 103, 6, 7, 4, 3, 2, 1}));
    stampHeader(b, 0x83, {2200, 6, 7}, 0);
    EXPECT_EQ(b[0], 0x83);
    // 2200 - 1900 = 300 does not fit in a byte; it is held at 255 instead of wrapping round to 44.
    EXPECT_EQ(b[1], 255);
}

}  // namespace
}  // namespace qx::db
