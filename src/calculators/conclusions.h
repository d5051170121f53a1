// The conclusion sentences: fourteen fixed templates whose placeholders
// ("[REJECT]", "[CONFIDENCE]" ...) are filled from the calculator state.
#pragma once
#include <string>
#include <vector>

#include "calculators/calculator_state.h"

namespace qx::calculators {

inline constexpr int TemplateCount = 14;

// The template's four pieces joined, placeholders unfilled; "" outside 1..14.
std::string templateText(int number);

// A number as the sentences write it: 2 decimals, trailing zeros and point
// dropped, no blanks.
std::string conclusionNumber(double v);

// The template filled, first "[" to first "]" at a time. A placeholder is
// known by its first four characters; an unknown one is dropped, and its
// text added to badCodes when given.
std::string fillTemplate(int number, bool reject, const CalculatorState& s, std::vector<std::string>* badCodes = nullptr);

}  // namespace qx::calculators
