// The calculator screens: the input menu on the left, the results panel at
// column 32, the conclusion sentences from row 15, and the menus that lead
// to them.
#pragma once
#include <string>
#include <vector>

namespace qx::calculators {

// Tools > "s@Tats...": the sub-menu at (x, 12) with "@Sample size" and
// "@Test hypothesis...".
void runStatsMenu(int x);
// The calculators menu: the hypothesis tests and the four tables, until Quit or Esc.
void runCalculatorMenu();
void runSampleSizeCalculator();
// One calculator or table screen of `kind` (CalculatorKind), opened at its defaults.
void runCalculator(int kind);

// The lines a calculator shows and prints: the title (tables), the results
// panel and the conclusion sentences as the screen lays them out. Works
// out `kind` on the calculator state first.
struct CalculatorPage {
    std::string title;                      // column 35, row 10; "" for none
    std::vector<std::string> results;       // column 32 from row 3
    std::vector<std::string> conclusion;    // column 5 from row 15
    std::vector<std::string> note;          // column 5, row 19
    std::vector<std::string> interval;      // column 5 from row 20
    std::string message;                    // a box instead of a computation
    std::vector<std::string> badCodes;      // placeholders no code matched
};
CalculatorPage calculatorPage(int kind);

inline constexpr int ConclusionWidth = 65;

}  // namespace qx::calculators
