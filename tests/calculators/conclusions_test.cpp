// The conclusion sentences and the results panel as the calculators write
// them, at the calculators' defaults.
#include "calculators/conclusions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/calculations.h"
#include "calculators/calculator_items.h"
#include "calculators/calculator_screen.h"
#include "ui/text_utils.h"
#include "calculators/calculator_state.h"

namespace qx::calculators {
namespace {

// Gives the tests a state of their own with the defaults of `kind` and the results calculated from
// them. It works on a local copy, so tests built on it need not reset the shared
// calculatorState().
CalculatorState workedOut(int kind) {
    CalculatorState s = defaultState(kind);
    calculate(kind, s);
    return s;
}

TEST(Conclusions, TemplatesFilledAtTheDefaults) {
    // `number` is the template, counted apart from the calculator kinds. `reject` picks between
    // "Reject" and "Do not reject" and is given by the row, not taken from the calculated result.
    // The blanks at the end of a sentence belong to the expected text.
    const struct {
        int kind, number;
        bool reject;
        std::string want;
    } cases[] = {
        {SampleSize, 1, false,
         "If the population response in favor is 50% and data are collected on 270 cases, then the chances of the "
         "sample response in favor falling in the range of 45% to 55% is 90%."},
        {SingleCoded, 2, false,
         "Conclusion: Do not reject the null hypothesis that the population response in favor is 45% with a "
         "confidence level of 90%. "},
        {DifferenceCoded, 6, true,
         "Conclusion: Reject the null hypothesis that the difference of responses in favor (Group_A minus Group_B) "
         "is 0%, with a confidence level of 90%.  "},
        {Correlation, 10, false,
         "Conclusion: Do not reject the null hypothesis that the correlation between X and Y is 0 with a confidence "
         "level of 90%.  "},
        {BinomialTable, 13, false,
         "If 20% of products are defectives in the population, then the chances of finding 25 or more defectives in "
         "a group of 100 randomly selected products is 13.14%.   "},
        {PoissonTable, 14, false,
         "If the average number of phone calls is 4 then the chances of having 5 or more phone calls is 37.12%.   "},
    };
    for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.number, c.reject, workedOut(c.kind)), c.want) << c.number;
}

// Inserted names must not be scanned again: a second pass would take the name "[X]" for a
// placeholder, and the lone bracket in "a]" could upset the matching.
TEST(Conclusions, NamesHoldingBracketsAreNotReadAsPlaceholders) {
    CalculatorState s = workedOut(Correlation);
    s.names[0] = "[X]";
    s.names[1] = "a]";
    EXPECT_EQ(fillTemplate(10, false, s),
              "Conclusion: Do not reject the null hypothesis that the correlation between [X] and a] is 0 with a "
              "confidence level of 90%.  ");
}

// Long names make a sentence past the 240 characters a user may type; the
// sentence made is shown whole.
TEST(Conclusions, ALongSentenceMadeIsShownWhole) {
    resetCalculatorState(CorrelationTwoGroups);
    // calculatorPage takes no state argument, so the long names have to go into the shared state.
    for (std::string& name : calculatorState().names) name = std::string(30, 'n');
    const CalculatorPage page = calculatorPage(CorrelationTwoGroups);
    std::string joined;
    for (const std::string& l : page.conclusion) joined += l + " ";
    EXPECT_GT(joined.size(), MaxConclusion);
    // The sentence ends in "%.", so finding it shows that the tail was not cut off.
    EXPECT_NE(joined.find("%."), std::string::npos) << joined;
    // Puts the default names back for later tests; the EXPECT checks above do not return on
    // failure, so this line is still reached.
    resetCalculatorState(CorrelationTwoGroups);
}

// The state is not calculated, since the placeholders matter here and not their values. `bad`
// collects the unknown ones, and a bracket left in the text would betray one that was not filled.
TEST(Conclusions, EveryPlaceholderIsKnown) {
    CalculatorState s = defaultState(DifferenceNumbers);
    for (int n = 1; n <= TemplateCount; ++n) {
        std::vector<std::string> bad;
        const std::string t = fillTemplate(n, false, s, &bad);
        EXPECT_TRUE(bad.empty()) << n;
        EXPECT_EQ(t.find('['), std::string::npos) << n;
        EXPECT_FALSE(templateText(n).empty()) << n;
    }
    // A number past the last template gives an empty text. A fifteenth template would need this
    // line changed.
    EXPECT_EQ(templateText(15), "");
}

// Values are rounded to two decimals and lose trailing zeros: 1.6449 gives "1.64" and 45.0 gives
// "45". A small negative that rounds to zero must lose its sign too, so -0.001 gives "0", not
// "-0".
TEST(Conclusions, NumbersHaveTwoDecimalsAtMost) {
    const struct {
        double v;
        const char* want;
    } cases[] = {{270, "270"}, {2.5, "2.5"}, {1.6449, "1.64"}, {-1.235, "-1.24"}, {0.004, "0"}, {45.0, "45"}, {-0.001, "0"}};
    for (const auto& c : cases) EXPECT_EQ(conclusionNumber(c.v), c.want) << c.v;
}

TEST(Conclusions, WrapsAtWordsWithinTheWidth) {
    const std::string text = fillTemplate(3, false, workedOut(SingleCoded));
    // The first line stops at 62 characters, because " 50%," would bring it to 67, over the limit
    // of 65.
    const std::vector<std::string> lines = ui::wrapWords(text, 65);
    EXPECT_EQ(lines, (std::vector<std::string>{"If data are collected on 20 cases and the response in favor is",
                                               "50%, then with a confidence level of 90%, the population value is",
                                               "likely to be in the range of 32.74% to 67.26%."}));
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 65u);
        EXPECT_NE(l.back(), ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    // Joining the lines with single blanks must give back the start of the text. Comparing only
    // that prefix allows for the blanks at the template's end, which wrapping drops.
    EXPECT_EQ(joined + " ", text.substr(0, joined.size()) + " ");
    // A word longer than the line is cut.
    EXPECT_EQ(ui::wrapWords(std::string(70, 'x'), 65), (std::vector<std::string>{std::string(65, 'x'), "xxxxx"}));
    // Blank text gives no lines at all, rather than one empty line.
    EXPECT_TRUE(ui::wrapWords("   ", 65).empty());
}

TEST(ResultsPanel, OneAndTwoGroupLines) {
    EXPECT_EQ(resultLines(workedOut(SampleSize), SampleSize, false),
              (std::vector<std::string>{"                   90 % = Confidence level",
                                        "                   10 % = Significance 2-sides",
                                        "                    5 % = Accuracy level",
                                        "                   50 % = Response in favor",
                                        "                  270   = Sample size"}));
    const std::vector<std::string> two = resultLines(workedOut(DifferenceCoded), DifferenceCoded, true);
    // ASSERT, because the lines below index up to 9.
    ASSERT_EQ(two.size(), 10u);
    EXPECT_EQ(two[0], "                    0   = Hypothesis value");
    EXPECT_EQ(two[5], "   Group_A     Group_B");
    EXPECT_EQ(two[6], "        50%         45% = Response in favor");
    EXPECT_EQ(two[7], "        20          25  = Sample size");
    // The values fill the first 23 characters in both layouts, so this compares the label alone
    // and leaves the calculated minimums open.
    EXPECT_EQ(two[8].substr(23), " = Minimum required");
    EXPECT_EQ(two[9], "Sample size below minimum required");
    // The unnamed item 10 shows as the degrees of freedom.
    EXPECT_EQ(resultLines(workedOut(DifferenceNumbers), DifferenceNumbers, false)[5],
              "                   43   = Degrees of freedom");
}

}  // namespace
}  // namespace qx::calculators
