// Condition operands in their stored form: checking what the user typed
// or a query file held, and the pieces the value is made of.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx::select {

// The words of a text separated by blanks (blanks only: "1,000" is one word).
std::vector<std::string> blankWords(std::string_view text);

// The value of chosen responses: one character per ordinal, in the order given.
std::string responsesValue(const std::vector<int>& ordinals);
// The ordinals a value of chosen responses holds.
std::vector<int> valueOrdinals(std::string_view value);

// YYYYMMDD naming a real day; HHMMSS naming a time of day.
bool isStoredDate(std::string_view text);
bool isStoredTime(std::string_view text);

// Brings an operand to the form a condition with this question type and
// operator stores: responses each once and within 1..responseCount, words
// separated by single blanks, comment words upper-cased. False when it is
// not such an operand (the caller says "Error in the line"): an operator
// the type does not offer, a word that is not a number, date or time, the
// wrong number of values, an operand where none is taken or none where
// one is, a value too long to keep.
bool normaliseValue(int questionType, int op, int responseCount, std::string& value);

}  // namespace qx::select
