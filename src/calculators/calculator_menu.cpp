// The menus that lead to the calculators: Tools > "s@Tats..." and the
// calculators menu with its tests and tables.
#include "calculators/calculator_help.h"
#include "calculators/calculator_items.h"
#include "calculators/calculator_screen.h"
#include "calculators/calculator_state.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::calculators {

namespace {

constexpr int MenuCol = 46, MenuRow = 4;  // the widest item ends at column 80

// "@Coded responses" / "@Number values" beside the calculators menu's item
// `row`; the kind chosen, 0 for none.
int chooseValues(int row, int coded, int numbers) {
    ui::buildMenu({"@Coded responses", "@Number values"});
    ui::setHelpTopics({calculatorHelpTopic(coded), calculatorHelpTopic(numbers)});
    // Opens ten columns left of the calculators menu and one row further down for each item: row 6
    // beside item 1, row 7 beside item 2.
    int r = ui::pullDownMenu(MenuCol - 10, MenuRow + row + 1, 1, ui::ChooseOne, true);
    // Leaving without a choice gives 0, which runCalculatorMenu takes as "show the menu again".
    return r == 1 ? coded : r == 2 ? numbers : 0;
}

}  // namespace

int calculatorHelpTopic(int kind) {
    switch (kind) {
        case SampleSize: return SampleSizeTopic;
        case SingleCoded:
        case SingleNumbers: return SingleGroupTopic;
        case DifferenceCoded:
        case DifferenceNumbers: return DifferenceTopic;
        case Correlation: return CorrelationTopic;
        case CorrelationTwoGroups: return CorrelationGroupsTopic;
        case VarianceTwoGroups: return VarianceTopic;
        case NormalTable:
        case TTable: return NormalTTopic;
        case BinomialTable:
        case PoissonTable: return BinomialPoissonTopic;
        default: return CalculatorsTopic;
    }
}

int itemHelpTopic(int kind, int item) {
    switch (item) {
        case QuitItem:
        case ConfidenceItem:
        case PrintItem:
        case EditConclusionItem:
        case LabelsItem: return ScreenItemsTopic;
        // Items specific to a calculator, such as its hypothesis or sample size, are explained in
        // that calculator's own topic.
        default: return calculatorHelpTopic(kind);
    }
}

void runCalculatorMenu() {
    // Indexed by the menu position, which counts from 1, so entry 0 is filler. The zeros at 6 and
    // 11 stand for the separator lines and the one at 12 for Quit; the order must match the menu
    // texts below.
    static const int kinds[] = {0, SingleCoded, DifferenceCoded, Correlation, CorrelationTwoGroups, VarianceTwoGroups,
                                0, NormalTable, TTable, BinomialTable, PoissonTable, 0, 0};
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    int current = 1;
    for (;;) {
        // Built anew on each pass, because the value menu and the calculator screens set up their
        // own menus through the same ui calls.
        ui::buildMenu({"@Single group...", "@Difference between groups...", "@Correlation", "correlation - two groups",
                       "@Variance - two groups", "", "@Normal table", "@T-table ", "@Binomial table", "@Poisson table",
                       "", "@Quit"});
        std::vector<int> topics;
        for (int i = 1; i <= 12; ++i) topics.push_back(kinds[i] ? calculatorHelpTopic(kinds[i]) : CalculatorsTopic);
        ui::setHelpTopics(topics);
        int r = ui::pullDownMenu(MenuCol, MenuRow, current, ui::ChooseOne, false);
        if (r < 1 || r == 12) break;
        // Remembered so that the menu reopens on the item just used.
        current = r;
        int kind = kinds[r];
        // For items 1 and 2 the kind in the table serves only for the help topic; the real kind
        // depends on coded or number values.
        if (r == 1) kind = chooseValues(r, SingleCoded, SingleNumbers);
        if (r == 2) kind = chooseValues(r, DifferenceCoded, DifferenceNumbers);
        // A cancelled value menu ends up here with 0 and simply leads to another pass.
        if (kind) runCalculator(kind);
    }
    ui::restoreScreen(saved);
}

void runStatsMenu(int x) {
    const std::vector<std::string> items{"@Sample size: Show minimum sample size required", "@Test hypothesis...", "",
                                         "@Quit"};
    // One topic per menu line, with 0 for the separator and Quit.
    const std::vector<int> topics{SampleSizeTopic, CalculatorsTopic, 0, 0};
    ui::buildMenu(items);
    ui::setHelpTopics(topics);
    int r = ui::pullDownMenu(x, 12, 1, ui::ChooseOne, true);
    if (r == 1) runSampleSizeCalculator();
    if (r == 2) {
        // The sub-menu stays on screen, its second item marked, under the calculators menu.
        ui::buildMenu(items);
        // Menu lines count from 1, so this marks "@Test hypothesis...". The mark has to be set
        // between building the menu and drawing it, as pullDownMenu is not passed the menu itself.
        ui::menuSpec().marked[2] = true;
        ui::pullDownMenu(x, 12, 2, ui::DrawOnly, false);
        // Saves the screen on entry, so the sub-menu just drawn is part of what it restores on
        // leaving.
        runCalculatorMenu();
    }
}

}  // namespace qx::calculators
