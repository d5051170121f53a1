// One select-if condition, and the record it is kept as in the condition
// list: record length (16 bits, value length + 8; only its low byte is read
// back), field number (16 bits), combination, operator and question type
// (a byte each), then the value as a length byte and its characters.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx::select {

// How a condition joins the ones before it.
enum class Combination : std::uint8_t {
    NotIf = 4,  // inverts the selection so far
    If = 6,     // starts a new selection
    AndIf = 7,
    OrIf = 8,
};
bool isCombination(std::uint8_t code);
// "   IF ", "ANDIF ", " ORIF " or "NOTIF ": the word lines begin with.
std::string_view combinationWord(Combination c);

struct SelectCondition {
    int fieldIndex = 0;  // the field in FieldDef order, from 1; 0 for NOTIF
    Combination combination = Combination::If;
    int op = 0;          // operator code; 0 for NOTIF
    int questionType = 0;  // the field's question type when the condition was made
    // The operand, encoded per question type: a character per chosen
    // response whose code is the response's ordinal; numbers, words, dates
    // or times separated by blanks; empty for NOTIF and operators without one.
    std::string value;

    bool operator==(const SelectCondition&) const = default;
};

inline constexpr int RecordHeadLength = 8;
// The record length must fit its low byte, which is all that is read back.
inline constexpr int MaxValueLength = 255 - RecordHeadLength;

SelectCondition notIfCondition();

// The record of a condition; empty when its value is longer than
// MaxValueLength.
std::vector<std::uint8_t> encodeCondition(const SelectCondition& c);
// The condition of a record that starts `record`; false when the bytes do
// not make a record (too short, unknown combination, value beyond it).
bool decodeCondition(std::span<const std::uint8_t> record, SelectCondition& out);

}  // namespace qx::select
