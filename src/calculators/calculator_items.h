// The items of the calculator screens: their names, how their figures are
// written, and which items each calculator takes in and shows.
#pragma once
#include <string>
#include <vector>

#include "calculators/calculator_state.h"

namespace qx::calculators {

enum CalculatorItem {
    QuitItem = 0,
    HypothesisItem = 1,
    TestValueItem = 2,
    CriticalItem = 3,
    ConfidenceItem = 4,
    Significance2Item = 5,
    Significance1Item = 6,
    AccuracyItem = 7,
    PrintItem = 8,
    EditConclusionItem = 9,
    FreedomShownItem = 10,  // no name of its own; a result line "Degrees of freedom"
    SampleSizeItem = 11,
    ResponseItem = 12,
    AverageItem = 13,
    ErrorItem = 14,
    DeviationItem = 15,
    CorrelationItem = 16,
    FreedomItem = 17,
    LabelsItem = 18,
    MinimumItem = 19,
};

// The item's menu text, with "@" before the hot key ("" for item 10).
const std::string& itemName(int item);
// The name as the results panel writes it: no "@", lower case, first letter capital.
std::string itemTitle(int item);

struct CalculatorLayout {
    std::vector<int> inputs;   // the input menu, in order
    std::vector<int> results;  // the results panel, in order (item 0: the group names)
    bool twoGroups = false;
};
const CalculatorLayout& calculatorLayout(int kind);

// The figure of a result item for a group.
double itemValue(const CalculatorState& s, int item, int group);

// The results panel's lines: the kind's result items, then item 19 and the
// line "Sample size below minimum required" when `belowMinimum`.
std::vector<std::string> resultLines(const CalculatorState& s, int kind, bool belowMinimum);

}  // namespace qx::calculators
