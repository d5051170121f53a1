/*
 * Describes the calculator items as data and writes their figures as text. An item number is the
 * common key: it indexes the names, decimals and suffixes, appears in each calculator's input and
 * result lists, and selects the state field that itemValue reads. resultLines brings these
 * together by walking a kind's result list and formatting a line per item. A new item number
 * therefore has to be carried through all of these tables.
 */
#include "calculators/calculator_items.h"

#include <array>

#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::calculators {

namespace {

// Indexed by CalculatorItem, so the order is fixed; the empty entry holds the place of item 10.
// The array is static, which lets itemName hand out references that stay valid.
const std::array<std::string, 20>& names() {
    static const std::array<std::string, 20> n{
        "@Quit", "@Hypothesis value", "test value", "cri@Tical value", "@Confidence level",
        "significance 2-sides", "significance 1-side", "@Accuracy level", "p@Rint", "edit conclusion",
        "", "@Sample size", "r@Esponse in favor", "@Average value", "standard @Error",
        "standard @Deviation", "@Correlation", "@Degrees of freedom", "@Labels", "Minimum required"};
    return n;
}

// Per item 1 to 19: the decimals written and the character after the figure.
constexpr char Decimals[] = "4442222000024444000";
// Both strings are read at item - 1. Items 4 to 7 and 12 are percentages; item 12, for example,
// has "2" in Decimals and "%" here, so 45 is written as 45.00%.
constexpr char Suffix[] = "   %%%%    %       ";

int decimalsOf(int item) { return item >= 1 && item <= 19 ? Decimals[item - 1] - '0' : 0; }
char suffixOf(int item) { return item >= 1 && item <= 19 ? Suffix[item - 1] : ' '; }

// Relies on the enum order: items 11 to 19 are the ones that can differ between groups, and the
// lower numbers are single figures.
bool isGroupItem(int item) { return item >= SampleSizeItem && item <= MinimumItem; }

// A figure right-aligned in 10 characters with the item's decimals.
std::string figure(double v, int item) {
    // A critical value of 1.96 has four decimals and becomes "1.9600" behind four blanks. The
    // fixed width is what lines up the columns in resultLines.
    std::string t = ui::realText(v, decimalsOf(item), 10);
    t.pop_back();  // the blank realText puts after it
    return t;
}

}  // namespace

const std::string& itemName(int item) {
    static const std::string none;
    return item >= 0 && item < 20 ? names()[static_cast<std::size_t>(item)] : none;
}

std::string itemTitle(int item) {
    // Item 10 has an empty menu name, so its title is given here. The others come from the menu
    // text: "cri@Tical value" becomes "Critical value".
    if (item == FreedomShownItem) return "Degrees of freedom";
    return ui::menuLabelText(itemName(item));
}

const CalculatorLayout& calculatorLayout(int kind) {
    static const CalculatorLayout none;
    static const struct {
        // Each row holds the kind, the input menu, the results and whether two groups are shown. A
        // 0 means Quit among the inputs but the line of group names among the results. The
        // position in the input list is also the menu position, which runCalculator uses to find
        // the item chosen.
        int kind;
        CalculatorLayout layout;
    } table[] = {
        {SampleSize, {{4, 7, 12, 8, 9, 0}, {4, 5, 7, 12, 11}, false}},
        {SingleCoded, {{4, 1, 11, 12, 8, 9, 0}, {1, 12, 2, 3, 4, 5, 11}, false}},
        {SingleNumbers, {{4, 1, 11, 13, 14, 15, 8, 18, 9, 0}, {1, 13, 2, 3, 4, 5, 6, 11, 14, 15, 17}, false}},
        {DifferenceCoded, {{4, 1, 11, 12, 8, 18, 9, 0}, {1, 2, 3, 4, 5, 0, 12, 11}, true}},
        {DifferenceNumbers, {{4, 1, 11, 13, 14, 15, 8, 18, 9, 0}, {1, 2, 3, 4, 5, 10, 0, 13, 11, 14, 15}, true}},
        {Correlation, {{4, 1, 11, 16, 8, 18, 9, 0}, {1, 16, 11, 2, 3, 4, 5, 17}, false}},
        {CorrelationTwoGroups, {{4, 11, 16, 8, 18, 9, 0}, {2, 3, 4, 5, 0, 16, 11}, true}},
        {VarianceTwoGroups, {{4, 11, 14, 15, 8, 18, 9, 0}, {2, 17, 5, 6, 0, 11, 14, 15}, true}},
        {NormalTable, {{4, 3, 5, 6, 8, 10, 0}, {3, 4, 5, 6}, false}},
        {TTable, {{4, 3, 5, 6, 8, 10, 0}, {3, 4, 5, 6, 17}, false}},
        {BinomialTable, {{3, 11, 1, 8, 18, 9, 0}, {3, 4, 6, 1, 11}, false}},
        {PoissonTable, {{13, 3, 18, 9, 0}, {13, 3, 4, 6}, false}},
    };
    for (const auto& t : table)
        if (t.kind == kind) return t.layout;
    // An unknown kind gets empty lists, so callers need no check of their own.
    return none;
}

double itemValue(const CalculatorState& s, int item, int group) {
    const auto g = static_cast<std::size_t>(group);
    switch (item) {
        case HypothesisItem: return s.hypothesis;
        case TestValueItem: return s.testValue;
        case CriticalItem: return s.critical;
        case ConfidenceItem: return s.confidence;
        case Significance2Item: return s.significance2;
        case Significance1Item: return s.significance1;
        case AccuracyItem: return s.accuracy;
        // The t tests leave their single df in slot A, so this item ignores the group. That is why
        // the two-group test of averages lists item 10, while the variance test lists item 17 and
        // shows two figures.
        case FreedomShownItem: return s.freedom[GroupA];
        case SampleSizeItem: return s.sampleSize[g];
        case ResponseItem: return s.response[g];
        case AverageItem: return s.average[g];
        case ErrorItem: return s.error[g];
        case DeviationItem: return s.deviation[g];
        case CorrelationItem: return s.correlation[g];
        case FreedomItem: return s.freedom[g];
        case MinimumItem: return s.minRequired[g];
        default: return 0;
    }
}

std::vector<std::string> resultLines(const CalculatorState& s, int kind, bool belowMinimum) {
    const CalculatorLayout& layout = calculatorLayout(kind);
    // A copy, because the minimum item may be added and the layout is shared by every later call.
    std::vector<int> items = layout.results;
    if (belowMinimum) items.push_back(MinimumItem);
    std::vector<std::string> lines;
    for (int item : items) {
        if (item == QuitItem) {
            std::string a = s.names[NameGroupA].substr(0, 10), b = s.names[NameGroupB].substr(0, 10);
            // Names are cut to 10 characters and padded on the left, so "Men" gets seven blanks
            // and ends above the last digit of its figures.
            lines.push_back(std::string(10 - a.size(), ' ') + a + "  " + std::string(10 - b.size(), ' ') + b);
            continue;
        }
        const std::string suffix(1, suffixOf(item));
        std::string line;
        // Either form puts 23 characters before the " = ", so the titles line up: 10 + 1 + 1 + 10
        // + 1 for two groups, 11 + 10 + 1 + 1 for one figure.
        if (layout.twoGroups && isGroupItem(item))
            // Value B stands under group B's name, " = " where a one-group line has it.
            line = figure(itemValue(s, item, GroupA), item) + suffix + " " + figure(itemValue(s, item, GroupB), item) +
                   suffix;
        else
            line = std::string(11, ' ') + figure(itemValue(s, item, GroupA), item) + " " + suffix;
        lines.push_back(line + " = " + itemTitle(item));
    }
    // Follows the minimum figures added above, so the reason stands right under the numbers it
    // refers to.
    if (belowMinimum) lines.push_back("Sample size below minimum required");
    return lines;
}

}  // namespace qx::calculators
