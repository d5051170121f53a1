// Damaged and odd headers and what the reader makes of them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/header.h"
#include "db/header_writer.h"
#include "db_test_util.h"

namespace qx::db {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A database as this program creates it: SEX C 1, AGE N 3, VISIT D 8 and
// the integrity field, no records.
Bytes goodHeader() {
    Bytes out;
    // The integrity field is the fourth, one byte wide. That gives a header of 32 + 4 * 32 + 1 =
    // 161 bytes and a record of 1 + 1 + 3 + 8 + 1 = 14, the numbers the damage cases below start
    // from.
    auto fields = withEndMarkField({test::field("SEX", 'C', 1), test::field("AGE", 'N', 3), test::field("VISIT", 'D', 8)});
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(buildHeader(fields, {2003, 5, 17}, out), LayoutProblem::None);
    return out;
}

// Stores v low byte first, as the header keeps its 16-bit numbers: 161 + 32 = 193 becomes C1h 00h.
// Both bytes must already exist in b.
void set16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// One way to change a good header and the verdict it must lead to. damage may change the size of
// the bytes as well as their values.
struct HeaderCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    HeaderVerdict verdict;
    int fieldCount;       // when Valid
    bool hasEndMark;      // when Valid
};

// Offsets used below: 0 is the version, 8 the header length, 10 the record length. Descriptors
// start at 32 and take 32 bytes each, with the type letter at 11 and the width at 16 inside them.
// The integrity field's width is thus at 32 + 3 * 32 + 16 = 144. A case that changes a width and
// still expects Valid must change the record length with it: mark width 2 needs 15 instead of 14,
// or the fields would overrun the record.
const std::vector<HeaderCase> kCases = {
    {"as written", [](Bytes&) {}, HeaderVerdict::Valid, 4, true},
    {"empty", [](Bytes& b) { b.clear(); }, HeaderVerdict::TooShort, 0, false},
    {"31 bytes", [](Bytes& b) { b.resize(31); }, HeaderVerdict::TooShort, 0, false},
    {"version 83h", [](Bytes& b) { b[0] = 0x83; }, HeaderVerdict::Valid, 4, true},
    {"version 8Bh", [](Bytes& b) { b[0] = 0x8B; }, HeaderVerdict::Valid, 4, true},
    {"version 30h", [](Bytes& b) { b[0] = 0x30; }, HeaderVerdict::BadVersion, 0, false},
    {"version F5h", [](Bytes& b) { b[0] = 0xF5; }, HeaderVerdict::BadVersion, 0, false},
    {"version 00h", [](Bytes& b) { b[0] = 0x00; }, HeaderVerdict::BadVersion, 0, false},
    {"date and count garbage", [](Bytes& b) { for (int i = 1; i < 8; ++i) b[i] = 0xFF; },
     HeaderVerdict::Valid, 4, true},
    {"reserved bytes set", [](Bytes& b) { for (int i = 12; i < 32; ++i) b[i] = 0x57; },
     HeaderVerdict::Valid, 4, true},
    {"header length 0", [](Bytes& b) { set16(b, 8, 0); }, HeaderVerdict::HeaderLengthTooSmall, 0, false},
    {"header length 32", [](Bytes& b) { set16(b, 8, 32); }, HeaderVerdict::HeaderLengthTooSmall, 0, false},
    {"header length 33: no fields", [](Bytes& b) { b.resize(33); b[32] = 0x0D; set16(b, 8, 33); set16(b, 10, 1); },
     HeaderVerdict::Valid, 0, false},
    {"header length 33 over descriptors", [](Bytes& b) { set16(b, 8, 33); }, HeaderVerdict::HeaderLengthMismatch, 0, false},
    {"header length past the bytes", [](Bytes& b) { set16(b, 8, 0xFFFF); }, HeaderVerdict::DescriptorsMissing, 0, false},
    {"descriptors cut off", [](Bytes& b) { b.resize(100); }, HeaderVerdict::DescriptorsMissing, 0, false},
    // Record 1 would start on the terminator or inside the descriptors.
    {"header length one too small", [](Bytes& b) { set16(b, 8, 160); }, HeaderVerdict::HeaderLengthMismatch, 0, false},
    {"header length 32 too small", [](Bytes& b) { set16(b, 8, 161 - 32); }, HeaderVerdict::HeaderLengthMismatch, 0, false},
    // ...or 32 bytes into the first record.
    {"header length 32 too big", [](Bytes& b) { b.insert(b.end(), 32, ' '); set16(b, 8, 161 + 32); },
     HeaderVerdict::HeaderLengthMismatch, 0, false},
    {"padding after the terminator", [](Bytes& b) { b.insert(b.end(), 64, 0); set16(b, 8, 161 + 64); },
     HeaderVerdict::Valid, 4, true},
    {"terminator early, descriptors after it", [](Bytes& b) { b[32 + 2 * 32] = 0x0D; },
     HeaderVerdict::HeaderLengthMismatch, 0, false},
    {"terminator missing", [](Bytes& b) { b[160] = 0; }, HeaderVerdict::HeaderLengthMismatch, 0, false},
    {"record length 0", [](Bytes& b) { set16(b, 10, 0); }, HeaderVerdict::RecordLengthZero, 0, false},
    {"record length shorter than the fields", [](Bytes& b) { set16(b, 10, 13); },
     HeaderVerdict::FieldsOverrunRecord, 0, false},
    {"field width 255 overruns", [](Bytes& b) { b[32 + 16] = 255; }, HeaderVerdict::FieldsOverrunRecord, 0, false},
    // Every case would be read shifted and the integrity check switched off.
    {"record length one byte too big", [](Bytes& b) { set16(b, 10, 15); }, HeaderVerdict::RecordLongerThanFields, 0, false},
    {"record longer than the fields", [](Bytes& b) { set16(b, 10, 20); }, HeaderVerdict::RecordLongerThanFields, 0, false},
    {"mark field width 2", [](Bytes& b) { b[32 + 3 * 32 + 16] = 2; set16(b, 10, 15); }, HeaderVerdict::Valid, 4, false},
    {"unknown type letter", [](Bytes& b) { b[32 + 11] = 'X'; }, HeaderVerdict::Valid, 4, true},
    {"name without zero byte", [](Bytes& b) { for (int i = 0; i < 11; ++i) b[32 + i] = 'a'; },
     HeaderVerdict::Valid, 4, true},
};

TEST(HeaderVerdicts, EachDamageHasItsVerdict) {
    for (const HeaderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new header for each case, so that one damage does not carry over into the next.
        Bytes b = goodHeader();
        c.damage(b);
        HeaderInfo info;
        HeaderVerdict v = readHeader(b, info);
        EXPECT_EQ(v, c.verdict) << verdictText(v);
        // Valid needs a text too, as the table runs through it as well.
        EXPECT_FALSE(verdictText(v).empty());
        // After a refusal the contents of info are not checked, so nothing here says what they
        // hold.
        if (v == HeaderVerdict::Valid) {
            EXPECT_EQ(info.fieldCount, c.fieldCount);
            EXPECT_EQ(static_cast<int>(info.fields.size()), c.fieldCount);
            EXPECT_EQ(info.hasEndMarkField, c.hasEndMark);
            // Positions count from 1, so a field ends at position - 1 + width. VISIT at 6 with
            // width 8 ends at 13, and the integrity field at 14 with width 1 ends at 14, the last
            // byte of the record.
            for (const FieldDef& f : info.fields) EXPECT_LE(f.position - 1 + f.width, info.recordLength);
        }
    }
}

TEST(HeaderVerdicts, LongForeignNameIsCutAndUpperCased) {
    Bytes b = goodHeader();
    // Fills all 11 bytes of the name, leaving no zero byte to end it. The type letter follows at
    // offset 11 and stays 'C', which is why the question type is still 31.
    for (int i = 0; i < 11; ++i) b[32 + i] = 'a';
    HeaderInfo info;
    ASSERT_EQ(readHeader(b, info), HeaderVerdict::Valid);
    // Ten characters: the eleventh byte is dropped even when it holds a letter.
    EXPECT_EQ(info.fields[0].name, "AAAAAAAAAA");
    EXPECT_EQ(info.fields[0].questionType, 31);
}

TEST(HeaderVerdicts, FileShorterThanItsHeaderIsRefused) {
    Bytes b = goodHeader();
    HeaderInfo info;
    ASSERT_EQ(readHeader(b, info), HeaderVerdict::Valid);
    // The header takes 161 bytes. One byte less is refused, while exactly 161 is a database with
    // no records.
    EXPECT_EQ(checkFileSize(info, 160), HeaderVerdict::DataAreaMissing);
    EXPECT_EQ(checkFileSize(info, 161), HeaderVerdict::Valid);
}

// The wording matters beyond this test: the open tests look for the same words on the screen.
TEST(HeaderVerdicts, RefusalsShowOneMessage) { EXPECT_STREQ(NotValidMessage, "Not a valid database"); }

}  // namespace
}  // namespace qx::db
