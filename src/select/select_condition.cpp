/*
 * Converts conditions to and from their byte records and supplies the words and codes of their
 * combinations. encodeCondition() and decodeCondition() must agree on the layout byte for byte,
 * with 16-bit numbers stored low byte first.
 */
#include "select/select_condition.h"

namespace qx::select {

// The codes are compared one by one because they have a gap: a range test from 4 to 8 would let 5
// through.
bool isCombination(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(Combination::NotIf) || code == static_cast<std::uint8_t>(Combination::If) ||
           code == static_cast<std::uint8_t>(Combination::AndIf) || code == static_cast<std::uint8_t>(Combination::OrIf);
}

// Each word is padded to six characters, so what follows it lines up.
std::string_view combinationWord(Combination c) {
    switch (c) {
        case Combination::NotIf: return "NOTIF ";
        case Combination::If: return "   IF ";
        case Combination::AndIf: return "ANDIF ";
        case Combination::OrIf: return " ORIF ";
    }
    return "";
}

SelectCondition notIfCondition() {
    SelectCondition c;
    c.combination = Combination::NotIf;
    return c;
}

std::vector<std::uint8_t> encodeCondition(const SelectCondition& c) {
    // This limit keeps the length within one byte: 247 characters make 255. A value of 3
    // characters gives length 11, stored as 11, 0.
    if (c.value.size() > static_cast<std::size_t>(MaxValueLength)) return {};
    const auto length = static_cast<std::uint16_t>(c.value.size() + RecordHeadLength);
    const auto field = static_cast<std::uint16_t>(c.fieldIndex);
    std::vector<std::uint8_t> r;
    r.reserve(length);
    r.push_back(static_cast<std::uint8_t>(length & 0xFF));
    r.push_back(static_cast<std::uint8_t>(length >> 8));
    r.push_back(static_cast<std::uint8_t>(field & 0xFF));
    r.push_back(static_cast<std::uint8_t>(field >> 8));
    r.push_back(static_cast<std::uint8_t>(c.combination));
    r.push_back(static_cast<std::uint8_t>(c.op));
    r.push_back(static_cast<std::uint8_t>(c.questionType));
    r.push_back(static_cast<std::uint8_t>(c.value.size()));
    r.insert(r.end(), c.value.begin(), c.value.end());
    return r;
}

bool decodeCondition(std::span<const std::uint8_t> record, SelectCondition& out) {
    if (record.size() < static_cast<std::size_t>(RecordHeadLength)) return false;
    const std::size_t length = record[0];
    const std::size_t valueLength = record[7];
    // The two lengths must agree, and bytes after the record are allowed, so it may be the first
    // of several. All checks precede the first assignment, leaving out unchanged on failure.
    if (length != valueLength + RecordHeadLength || length > record.size() || !isCombination(record[4])) return false;
    out.fieldIndex = record[2] | (record[3] << 8);
    out.combination = static_cast<Combination>(record[4]);
    out.op = record[5];
    out.questionType = record[6];
    out.value.assign(reinterpret_cast<const char*>(record.data()) + RecordHeadLength, valueLength);
    return true;
}

}  // namespace qx::select
