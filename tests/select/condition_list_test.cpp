// Condition records and the list they are kept in: the stored bytes, the
// counts that Undo, Oops and Redo move, and the limit on its size.
#include "select/condition_list.h"

#include <gtest/gtest.h>

#include "select/operators.h"

namespace qx::select {
namespace {

// Builds a record by aggregate initialisation, so the braces must follow the member order of
// SelectCondition: field, combination, operator, type, value.
SelectCondition condition(int field, Combination c, int op, int type, std::string value) {
    return {field, c, op, type, std::move(value)};
}

// Pins the byte layout: a two-byte total length, a two-byte field number, one byte each for
// combination, operator, type and value length, then the value. Here 8 fixed bytes plus the 5 of
// "18 65" give 13. Both two-byte numbers are stored low byte first, so field 0x0203 appears as 3,
// 2; its two halves differ so that a swapped order would show.
TEST(ConditionRecord, StoredForm) {
    const SelectCondition c = condition(0x0203, Combination::AndIf, OpInRange, 21, "18 65");
    const std::vector<std::uint8_t> r = encodeCondition(c);
    const std::vector<std::uint8_t> expected = {13, 0, 0x03, 0x02, 7, 7, 21, 5, '1', '8', ' ', '6', '5'};
    EXPECT_EQ(r, expected);
    SelectCondition back;
    ASSERT_TRUE(decodeCondition(r, back));
    EXPECT_EQ(back, c);
}

TEST(ConditionRecord, NotIfHasNoFieldOperatorOrValue) {
    // With no value the record is just its 8 fixed bytes, and only the length and the combination
    // are not zero.
    const std::vector<std::uint8_t> r = encodeCondition(notIfCondition());
    EXPECT_EQ(r, (std::vector<std::uint8_t>{8, 0, 0, 0, 4, 0, 0, 0}));
}

TEST(ConditionRecord, ValuesBeyondWhatTheLengthByteHoldsAreRefused) {
    SelectCondition c = condition(1, Combination::If, OpEqual, 21, std::string(MaxValueLength, '1'));
    // The fixed 8 bytes count towards the total, so the longest value has 247 characters and its
    // record 255 bytes. One character more and the encoder returns an empty vector, which is how
    // it reports refusal.
    EXPECT_EQ(encodeCondition(c).size(), 255u);
    c.value += '1';
    EXPECT_TRUE(encodeCondition(c).empty());
}

TEST(ConditionRecord, DamagedRecordsDoNotDecode) {
    // The intact record is 9 bytes long, 8 fixed and 1 of value. It must decode first, so that
    // each failure below comes from the damage and not from the base record.
    const std::vector<std::uint8_t> good = encodeCondition(condition(1, Combination::If, OpIs, 1, "\x01"));
    SelectCondition out;
    ASSERT_TRUE(decodeCondition(good, out));
    // Each case breaks one rule: 4 bytes cannot hold the fixed part; combination 5 is not a known
    // one; a total of 10 contradicts 8 plus a value length of 1; a total of 9 is claimed where
    // only 8 bytes are present.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"too short", {9, 0, 1, 0}},
        {"unknown combination", {9, 0, 1, 0, 5, 21, 1, 1, 1}},
        {"length and value length disagree", {10, 0, 1, 0, 6, 21, 1, 1, 1}},
        {"value beyond the bytes", {9, 0, 1, 0, 6, 21, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodeCondition(c.bytes, out)) << c.what;
}

TEST(ConditionListStore, RecordsLieEndToEndAfterTheCounts) {
    ConditionList list;
    EXPECT_EQ(list.bytes().size(), 4087u);
    const SelectCondition a = condition(1, Combination::If, OpIs, 1, "\x02");
    const SelectCondition b = condition(2, Combination::OrIf, OpGreater, 21, "65");
    ASSERT_TRUE(list.append(a));
    ASSERT_TRUE(list.append(b));
    const auto& bytes = list.bytes();
    EXPECT_EQ(bytes[0], 2);  // stored count
    EXPECT_EQ(bytes[2], 2);  // active count
    const std::vector<std::uint8_t> ra = encodeCondition(a), rb = encodeCondition(b);
    EXPECT_TRUE(std::equal(ra.begin(), ra.end(), bytes.begin() + 4));
    // The first record takes 9 bytes, so the second starts at offset 4 + 9 = 13 with no gap
    // between them.
    EXPECT_TRUE(std::equal(rb.begin(), rb.end(), bytes.begin() + 4 + static_cast<std::ptrdiff_t>(ra.size())));
    // Conditions are numbered from 1, not 0.
    EXPECT_EQ(list.condition(1), a);
    EXPECT_EQ(list.condition(2), b);
    EXPECT_EQ(list.inForce(), (std::vector<SelectCondition>{a, b}));
}

TEST(ConditionListStore, UndoOopsAndRedoMoveTheCounts) {
    ConditionList list;
    const SelectCondition a = condition(1, Combination::If, OpIs, 1, "\x01");
    const SelectCondition b = condition(2, Combination::AndIf, OpLess, 21, "30");
    const SelectCondition c = condition(3, Combination::OrIf, OpIsBlank, 31, "");
    list.append(a);
    list.append(b);
    list.append(c);
    // Oops can only bring back what lies between the active and the stored count, and here both
    // are 3.
    EXPECT_FALSE(list.oops()) << "nothing undone";
    EXPECT_TRUE(list.undo());
    EXPECT_TRUE(list.undo());
    // Undo lowers only the active count. The two undone records stay stored, which is what lets
    // oops restore b.
    EXPECT_EQ(list.storedCount(), 3);
    EXPECT_EQ(list.activeCount(), 1);
    EXPECT_TRUE(list.oops());
    EXPECT_EQ(list.inForce(), (std::vector<SelectCondition>{a, b}));
    // A new condition goes after the last in force; the undone one is gone.
    const SelectCondition d = condition(4, Combination::AndIf, OpToday, 41, "");
    ASSERT_TRUE(list.append(d));
    // Before the append 3 were stored and 2 active. The new record takes place 3, where c was, so
    // the stored count is still 3 and nothing is left for oops.
    EXPECT_EQ(list.storedCount(), 3);
    EXPECT_EQ(list.activeCount(), 3);
    EXPECT_EQ(list.condition(3), d);
    EXPECT_FALSE(list.oops());
    // Redo drops the last in force, with both counts.
    EXPECT_TRUE(list.dropLast());
    EXPECT_EQ(list.storedCount(), 2);
    EXPECT_EQ(list.activeCount(), 2);
    list.undo();
    list.undo();
    EXPECT_FALSE(list.undo());
    // dropLast goes by the active count: with none in force it refuses, although two records are
    // still stored.
    EXPECT_FALSE(list.dropLast());
    EXPECT_EQ(list.storedCount(), 2);
}

TEST(ConditionListStore, SixteenOfTheLongestConditionsFitAndNoMore) {
    ConditionList list;
    // Each record is 255 bytes, so sixteen of them need 4080, the most the list can ever have to
    // hold.
    const SelectCondition longest = condition(9, Combination::OrIf, OpEqual, 21, std::string(MaxValueLength, '7'));
    for (int i = 0; i < ConditionList::MaxConditions; ++i) ASSERT_TRUE(list.append(longest)) << i;
    const ConditionList full = list;
    EXPECT_FALSE(list.append(condition(1, Combination::AndIf, OpIs, 1, "\x01")));
    EXPECT_EQ(list.bytes(), full.bytes()) << "a refused condition changes nothing";
    for (int i = 1; i <= ConditionList::MaxConditions; ++i) EXPECT_EQ(list.condition(i), longest);
    // After an undo there is room again, for one.
    list.undo();
    // Now 16 are stored but 15 active. The append succeeds because the limit applies to the
    // conditions in force, and the new record takes over the undone one's place.
    EXPECT_TRUE(list.append(notIfCondition()));
    EXPECT_EQ(list.activeCount(), ConditionList::MaxConditions);
}

TEST(ConditionListStore, AssignReplacesTheWholeList) {
    ConditionList list;
    list.append(condition(1, Combination::If, OpIs, 1, "\x01"));
    list.append(condition(2, Combination::AndIf, OpIs, 1, "\x01"));
    // Leaves 2 stored and 1 active, so assign has to reset the active count as well; the stored
    // count alone would be 2 either way.
    list.undo();
    const std::vector<SelectCondition> v = {condition(5, Combination::If, OpIsBlank, 31, ""), notIfCondition()};
    ASSERT_TRUE(list.assign(v));
    EXPECT_EQ(list.storedCount(), 2);
    EXPECT_EQ(list.inForce(), v);
    const ConditionList before = list;
    // Seventeen records of 8 bytes are only 136 bytes, so it is the number of conditions that is
    // refused here, not their size. The old list must survive.
    EXPECT_FALSE(list.assign(std::vector<SelectCondition>(17, notIfCondition())));
    EXPECT_EQ(list.bytes(), before.bytes());
}

}  // namespace
}  // namespace qx::select
