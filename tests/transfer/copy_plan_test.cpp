// Which source field fills each destination field, the append layout
// check and the destination record built from a source record.
#include "transfer/copy_plan.h"

#include <gtest/gtest.h>

#include "transfer_fixture.h"

namespace qx::transfer {
namespace {

using test::field;

TEST(CopyPlan, DestinationFieldsFindTheirSourceByName) {
    std::vector<db::FieldDef> source{field("NAME", 'C', 8), field("SEX", 'C', 1), field("AGE", 'N', 3)};
    // An unmarked source field is still matched by name but not copied: SEX keeps source index 1
    // and width 1 in the plan, with copied false.
    source[1].marked = 0;
    std::vector<db::FieldDef> destination{field("AGE", 'N', 2), field("CITY", 'C', 5), field("NAME", 'C', 10),
                                          field("SEX", 'C', 1)};
    std::vector<FieldCopy> plan = matchFieldsByName(source, destination);
    ASSERT_EQ(plan.size(), 4u);
    // One row for each destination field, in destination order. The width is the smaller of the
    // two: AGE goes from 3 to 2 and is narrowed, NAME from 8 into 10 stays 8 and is not. CITY has
    // no source, which gives index -1 and width 0.
    struct Expected {
        int sourceField;
        bool copied;
        int width;
        bool narrowed;
    } expected[] = {{2, true, 2, true}, {-1, false, 0, false}, {0, true, 8, false}, {1, false, 1, false}};
    for (std::size_t k = 0; k < plan.size(); ++k) {
        EXPECT_EQ(plan[k].sourceField, expected[k].sourceField) << k;
        EXPECT_EQ(plan[k].copied, expected[k].copied) << k;
        EXPECT_EQ(plan[k].width, expected[k].width) << k;
        EXPECT_EQ(plan[k].narrowed, expected[k].narrowed) << k;
    }
    // SEX counts although it is unmarked; only CITY is left out of the four.
    EXPECT_EQ(matchedNameCount(plan), 3);
}

TEST(CopyPlan, AppendNeedsTheSameFieldsInOrderWithTheSameWidths) {
    const std::vector<db::FieldDef> people{field("NAME", 'C', 8), field("SEX", 'C', 1), field("AGE", 'N', 3)};
    // The field is the zero-based index of the first mismatch, or -1 when the layouts agree or
    // differ in field count. In the reordered row, field 0 differs in both name and width, and the
    // name is what gets reported.
    struct Case {
        const char* what;
        std::vector<db::FieldDef> destination;
        AppendMismatch kind;
        int field;
    } cases[] = {
        {"same", people, AppendMismatch::None, -1},
        {"one field fewer", {field("NAME", 'C', 8), field("SEX", 'C', 1)}, AppendMismatch::FieldCount, -1},
        {"renamed", {field("NAME", 'C', 8), field("GENDER", 'C', 1), field("AGE", 'N', 3)}, AppendMismatch::FieldName, 1},
        {"wider", {field("NAME", 'C', 8), field("SEX", 'C', 2), field("AGE", 'N', 3)}, AppendMismatch::FieldWidth, 1},
        {"reordered", {field("SEX", 'C', 1), field("NAME", 'C', 8), field("AGE", 'N', 3)}, AppendMismatch::FieldName, 0},
    };
    for (const Case& c : cases) {
        AppendCheck check = checkAppendLayouts(people, c.destination);
        EXPECT_EQ(check.kind, c.kind) << c.what;
        EXPECT_EQ(check.field, c.field) << c.what;
    }
}

TEST(CopyPlan, TheDestinationRecordTakesTheCopiedFieldsAtTheirPlaces) {
    std::vector<db::FieldDef> source = db::withEndMarkField({field("NAME", 'C', 8), field("SEX", 'C', 1), field("AGE", 'N', 3)});
    // Both records come to 14 bytes with the flag and the end mark: 1+8+1+3+1 for the source and
    // 1+2+5+4+1+1 here.
    std::vector<db::FieldDef> destination =
        db::withEndMarkField({field("AGE", 'N', 2), field("CITY", 'C', 5), field("NAME", 'C', 4), field("SEX", 'C', 1)});
    const db::RecordLayout from{0, db::layOutFields(source), true};
    const db::RecordLayout to{0, db::layOutFields(destination), true};
    // The expected text reads flag, AGE in 2, CITY in 5, NAME in 4, SEX in 1, end mark. AGE 42
    // fits whole, 123 loses its last digit and leaves 12, and 7 arrives with a blank before it.
    // ALICE is cut to ALIC.
    struct Case {
        const char* what;
        const char *name, *sex, *age;
        bool sexMarked, deleted;
        const char* expected;
    } cases[] = {
        {"numbers keep their digits", "ALICE", "M", "42", true, false, " 42     ALICM\xAF"},
        {"a number too wide is cut", "BOB", "F", "123", true, false, " 12     BOB F\xAF"},
        {"an unmarked field arrives blank", "CAROLINE", "F", "7", false, false, "  7     CARO \xAF"},
        {"a deleted case keeps its flag", "DAN", "M", "", true, true, "*       DAN M\xAF"},
    };
    for (const Case& c : cases) {
        for (db::FieldDef& f : source) f.marked = 1;
        source[1].marked = c.sexMarked ? 1 : 0;
        // The plan records which fields are marked, so it is built anew for each row, after the
        // marks are set.
        std::vector<FieldCopy> plan = matchFieldsByName(source, destination);
        test::Bytes record = db::blankRecord(from);
        db::putFieldText(record, source[0], c.name);
        db::putFieldText(record, source[1], c.sex);
        db::putFieldText(record, source[2], c.age);
        // Filled with x so that a byte left unwritten shows. CITY has no source and must still
        // come out as five blanks.
        test::Bytes out(static_cast<std::size_t>(to.recordLength), 'x');
        // The deleted state is passed separately: the source record is not given a * here, yet the
        // last row must start with one.
        buildDestinationRecord(plan, source, destination, to, record, c.deleted, out);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
    }
}

TEST(CopyPlan, ARecordIsDamagedByItsFlagOrAMissingEndMark) {
    // Four bytes: a flag, two of data and a last byte that must be the end mark only where the
    // layout says it has one. That is why " abc" is damaged in the first layout and sound in the
    // second.
    const db::RecordLayout marked{0, 4, true};
    const db::RecordLayout plain{0, 4, false};
    struct Case {
        const char* bytes;
        bool markedDamaged, plainDamaged;
    } cases[] = {
        {" ab\xAF", false, false}, {"*ab\xAF", false, false}, {"Xab\xAF", true, true}, {" abc", true, false},
    };
    for (const Case& c : cases) {
        // Exactly four bytes, without the literal's closing zero, to match the record length.
        test::Bytes r(c.bytes, c.bytes + 4);
        EXPECT_EQ(sourceRecordDamaged(marked, r), c.markedDamaged) << c.bytes;
        EXPECT_EQ(sourceRecordDamaged(plain, r), c.plainDamaged) << c.bytes;
    }
    // A zero flag passes here, unlike in the database check, whose scan stops at one as damage.
    test::Bytes zeroFlag{0, 'a', 'b', 0xAF};
    EXPECT_FALSE(sourceRecordDamaged(marked, zeroFlag));
}

}  // namespace
}  // namespace qx::transfer
