// The calculator screens driven by queued keys: the layout at the
// defaults, every item's limits (a refused entry keeps the old value), the
// confidence levels, an edited conclusion, printing to a file, and the
// menus that lead there.
#include "calculators/calculator_screen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calculators/calculator_items.h"
#include "calculators/calculator_state.h"
#include "calculators/item_editing.h"
#include "devices/device_fixture.h"

namespace qx::calculators {
namespace {

using ui::Ascii::Enter;
using ui::Ascii::Esc;

// Tests queue their keys first and then start a calculator, which reads them in order until an Esc
// at the input menu ends the run. The checks then look at the recorded screens, the calculator
// state or the printed file. A test names a menu item by its number and leaves the arrow keys to
// pick.
class CalculatorScreenTest : public devices::testing::DeviceTest {
public:
    // The case tables press keys through the fixture.
    using DeviceTest::ext;
    using DeviceTest::key;
    // Public because the table test calls it again before a case. The kept correlation figures
    // survive resetCalculatorState, so they have to be cleared on their own.
    void SetUp() override {
        DeviceTest::SetUp();
        resetKeptCorrelation();
        resetCalculatorState(SampleSize);
    }
    // Chooses `item` in the input menu of `kind` with the arrow keys.
    void pick(int kind, int item) {
        const std::vector<int>& inputs = calculatorLayout(kind).inputs;
        // The item's place in the input list is the number of Down presses, counted from the top,
        // hence the Home. An item the layout does not list gives the size of the list, and the
        // keys then run past the last input.
        const auto at = std::find(inputs.begin(), inputs.end(), item) - inputs.begin();
        ext(ui::Scan::Home);
        for (long i = 0; i < at; ++i) ext(ui::Scan::Down);
        key(Enter);
    }
    // Clears the offered text and types another, as in every number box.
    void retype(const char* t) {
        key(Esc);
        text(t);
        key(Enter);
    }
    // Row `row` of recorded screen `i` from column `col`.
    std::string at(std::size_t i, int col, int row) const {
        // A recorded screen is one string with 81 characters to a row: 80 columns and a separator.
        // Rows and columns count from 1, so column 32 of row 3 starts at 2 x 81 + 31 = 193, and
        // the 49 characters taken end at column 80.
        const std::string& s = rec->screens.at(i);
        return s.substr(static_cast<std::size_t>(row - 1) * 81 + static_cast<std::size_t>(col - 1),
                        static_cast<std::size_t>(81 - col));
    }
    static std::string trimmed(std::string s) {
        // For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(CalculatorScreenTest, SampleSizeOpensAtItsDefaults) {
    calculatorState().accuracy = 9;  // a run before left other figures
    key(Esc);
    runSampleSizeCalculator();
    ASSERT_GE(rec->screens.size(), 1u);
    EXPECT_EQ(trimmed(at(0, 32, 3)), "                   90 % = Confidence level");
    EXPECT_EQ(trimmed(at(0, 32, 5)), "                    5 % = Accuracy level");
    // 1.6449 squared x 50 x 50 / 5 squared = 270.55, with the fraction dropped.
    EXPECT_EQ(trimmed(at(0, 32, 7)), "                  270   = Sample size");
    EXPECT_EQ(trimmed(at(0, 5, 15)), "If the population response in favor is 50% and data are collected");
    EXPECT_EQ(trimmed(at(0, 5, 17)), "falling in the range of 45% to 55% is 90%.");
    EXPECT_EQ(trimmed(at(0, 5, 19)), "(Required sample size does not depend on population size. This is");
    // The input menu down the left.
    EXPECT_EQ(at(0, 4, 3).substr(0, 16), "Confidence level");
    EXPECT_EQ(at(0, 4, 8).substr(0, 5), "Quit ");
}

// `keys` queues input before the calculator starts; `check` sees the state that the finished run
// leaves behind.
struct EditCase {
    const char* what;
    int kind;
    std::function<void(CalculatorScreenTest&)> keys;
    std::function<void(const CalculatorState&)> check;
};

TEST_F(CalculatorScreenTest, EachItemKeepsItsLimits) {
    // Figures that a row does not type are defaults or follow from its entry: an accuracy of 3
    // gives 1.6449 squared x 2500 / 9 = 751.5, cut to 751, and a confidence of 90 leaves 5 on one
    // side (significance1) and 10 on both (significance2).
    const EditCase cases[] = {
        {"accuracy above 100 refused", SampleSize, [](CalculatorScreenTest& t) { t.pick(SampleSize, 7); t.retype("150"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.accuracy, 5); EXPECT_EQ(s.sampleSize[0], 270); }},
        {"accuracy 3", SampleSize, [](CalculatorScreenTest& t) { t.pick(SampleSize, 7); t.retype("3"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.accuracy, 3); EXPECT_EQ(s.sampleSize[0], 751); }},
        {"response 0 and 100 refused", SampleSize,
         [](CalculatorScreenTest& t) { t.pick(SampleSize, 12); t.retype("0"); t.pick(SampleSize, 12); t.retype("100"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.response[0], 50); }},
        {"confidence: the second level preselected", SampleSize,
         [](CalculatorScreenTest& t) { t.pick(SampleSize, 4); t.key(Enter); },
         [](const CalculatorState& s) { EXPECT_EQ(s.confidence, 90); EXPECT_EQ(s.significance1, 5); }},
        {"confidence other: 100 refused, 85 taken", SampleSize,
         [](CalculatorScreenTest& t) {
             // Both rounds open the list anew, since an entry, taken or refused, leads back to the
             // input menu.
             for (const char* v : {"100", "85"}) {
                 t.pick(SampleSize, 4);
                 t.ext(ui::Scan::End);
                 t.key(Enter);
                 t.retype(v);
             }
         },
         [](const CalculatorState& s) { EXPECT_EQ(s.confidence, 85); EXPECT_EQ(s.significance2, 15); }},
        {"hypothesis in percent", SingleCoded,
         [](CalculatorScreenTest& t) { t.pick(SingleCoded, 1); t.retype("101"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.hypothesis, 45); }},
        {"hypothesis any number", SingleNumbers,
         [](CalculatorScreenTest& t) { t.pick(SingleNumbers, 1); t.retype("-140"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.hypothesis, -140); }},
        {"sample size above 2, the deviation follows", SingleNumbers,
         [](CalculatorScreenTest& t) { t.pick(SingleNumbers, 11); t.retype("2"); t.pick(SingleNumbers, 11); t.retype("50"); },
         [](const CalculatorState& s) {
             EXPECT_EQ(s.sampleSize[0], 50);
             // The error is held and the deviation worked out again as error x sqrt((n - 1) / n).
             // The default deviation of 8 on 20 cases means an error of 8.208, which on 50 cases
             // gives 8.125.
             EXPECT_NEAR(s.deviation[0], 8 * std::sqrt(20.0 / 19) * std::sqrt(49.0 / 50), 1e-12);
         }},
        {"error above 0, the deviation follows", SingleNumbers,
         [](CalculatorScreenTest& t) { t.pick(SingleNumbers, 14); t.retype("0"); t.pick(SingleNumbers, 14); t.retype("10"); },
         [](const CalculatorState& s) { EXPECT_NEAR(s.deviation[0], 10 * std::sqrt(19.0 / 20), 1e-12); }},
        {"two groups ask twice, then the variances", DifferenceNumbers,
         [](CalculatorScreenTest& t) { t.pick(DifferenceNumbers, 15); t.retype("-1"); t.retype("6"); t.key('n'); },
         [](const CalculatorState& s) {
             EXPECT_EQ(s.deviation[0], 8);
             EXPECT_EQ(s.deviation[1], 6);
             // Here the error follows the typed deviation, the other way round from the
             // single-group rows: 6 x sqrt(25 / 24) = 6.124 for 25 cases.
             EXPECT_NEAR(s.error[1], 6 * std::sqrt(25.0 / 24), 1e-12);
             EXPECT_FALSE(s.equalVariances);
         }},
        {"response of two groups", DifferenceCoded,
         [](CalculatorScreenTest& t) { t.pick(DifferenceCoded, 12); t.retype("60"); t.retype("100"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.response[0], 60); EXPECT_EQ(s.response[1], 45); }},
        {"correlation inside -1 and 1", CorrelationTwoGroups,
         [](CalculatorScreenTest& t) { t.pick(CorrelationTwoGroups, 16); t.retype("1"); t.retype("-0.3"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.correlation[0], 0.4); EXPECT_EQ(s.correlation[1], -0.3); }},
        {"labels: Esc stops at the current name", CorrelationTwoGroups,
         [](CalculatorScreenTest& t) {
             t.pick(CorrelationTwoGroups, 18);
             t.retype("Income");
             // The first Esc clears the name offered, as in retype; the second, on the emptied
             // box, ends the questions. Y therefore stays, and the group names are not asked for.
             t.key(Esc);
             t.key(Esc);
         },
         [](const CalculatorState& s) {
             EXPECT_EQ(s.names, (std::array<std::string, 4>{"Income", "Y", "Group_A", "Group_B"}));
         }},
        {"binomial critical below n", BinomialTable,
         [](CalculatorScreenTest& t) { t.pick(BinomialTable, 3); t.retype("100"); t.pick(BinomialTable, 3); t.retype("30"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.critical, 30); }},
        {"Poisson critical rounded", PoissonTable,
         [](CalculatorScreenTest& t) { t.pick(PoissonTable, 3); t.retype("0"); t.pick(PoissonTable, 3); t.retype("2.6"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.critical, 3); }},
        {"normal table: a critical value gives the confidence", NormalTable,
         [](CalculatorScreenTest& t) { t.pick(NormalTable, 3); t.retype("1.96"); },
         [](const CalculatorState& s) { EXPECT_EQ(std::round(s.confidence * 100) / 100, 95); }},
        {"normal table: one side above 50 refused", NormalTable,
         [](CalculatorScreenTest& t) { t.pick(NormalTable, 6); t.retype("60"); t.pick(NormalTable, 5); t.retype("1"); },
         [](const CalculatorState& s) { EXPECT_EQ(s.confidence, 99); EXPECT_EQ(s.significance1, 0.5); }},
        {"T-table degrees of freedom", TTable,
         [](CalculatorScreenTest& t) { t.pick(TTable, 10); t.retype("0"); t.pick(TTable, 10); t.retype("5"); },
         [](const CalculatorState& s) {
             EXPECT_EQ(s.freedom[0], 5);
             // The t value with 5 % above it at 5 degrees of freedom, which fits a confidence of
             // 90 %.
             EXPECT_NEAR(s.critical, 2.015048373, 1e-6);
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once for the whole test; calling it here keeps one case's figures out
        // of the next.
        SetUp();
        c.keys(*this);
        key(Esc);
        runCalculator(c.kind);
        c.check(calculatorState());
        // A key left over means that the run ended early or a box took fewer keys than the row
        // queued.
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

// One run goes through all the levels. The check of a level is queued behind its keys, so it sees
// the state in the middle of the run, before the next level replaces it.
TEST_F(CalculatorScreenTest, TheSevenLevels) {
    for (std::size_t i = 0; i < std::size(ConfidenceLevels); ++i) {
        pick(SampleSize, 4);
        // The list opens on the level in force, so counting Down presses needs Home first.
        ext(ui::Scan::Home);
        for (std::size_t d = 0; d < i; ++d) ext(ui::Scan::Down);
        key(Enter);
        // `i` is captured by value because the check runs inside runSampleSizeCalculator, after
        // the loop is over.
        atNextKey([i] { EXPECT_EQ(calculatorState().confidence, ConfidenceLevels[i]); });
    }
    key(Esc);
    runSampleSizeCalculator();
    EXPECT_TRUE(shown("99.75 % = Confidence level"));
    EXPECT_TRUE(shown("97.5%"));
}

// The order matters: edit, print, then change the confidence. The file holds the typed words with
// 270 cases, while the later change puts a newly made sentence with 384 on the screen.
TEST_F(CalculatorScreenTest, AnEditedConclusionIsPrintedAndGoesWithTheConfidence) {
    pick(SampleSize, 9);
    retype("Own words, as the client wants them.");
    pick(SampleSize, 8);
    key('s');
    key(Enter);  // the name offered
    pick(SampleSize, 4);
    // The list opens at 90 %, so one Down reaches 95 %.
    ext(ui::Scan::Down);
    key(Enter);  // 95 %
    key(Esc);
    runSampleSizeCalculator();
    EXPECT_TRUE(shown("    Own words, as the client wants them."));
    EXPECT_TRUE(shown("    on 384 cases, then"));
    const std::string printed = slurp(dir / "test.TXT");
    EXPECT_NE(printed.find("                  270   = Sample size"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Own words, as the client wants them."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("384"), std::string::npos) << printed;
}

TEST_F(CalculatorScreenTest, TooFewCasesForTwoCorrelations) {
    pick(CorrelationTwoGroups, 11);
    retype("20");
    // The first group takes 20; 9 in the second is under the minimum of 10, and the message saying
    // so waits for a key of its own.
    retype("9");
    key(Enter);  // the message
    key(Esc);
    runCalculator(CorrelationTwoGroups);
    EXPECT_TRUE(shown("Minimum samples required = 10"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(CalculatorScreenTest, TheCorrelationTestKeepsItsFigures) {
    pick(Correlation, 11);
    retype("75");
    key(Esc);
    runCalculator(Correlation);
    // Going through another kind first shows that the 75 below comes from the kept figures, not
    // from state left standing.
    resetCalculatorState(SampleSize);
    resetCalculatorState(Correlation);
    EXPECT_EQ(calculatorState().sampleSize[0], 75);
    EXPECT_EQ(calculatorState().correlation[0], 0.5);
    // Newly kept figures replace the earlier ones at the next reset, with the name cut to ten
    // characters.
    keepCorrelation(0.25, 1000, "INCOME_OF_HOUSEHOLD", "AGE");
    resetCalculatorState(Correlation);
    EXPECT_EQ(calculatorState().names[NameX], "INCOME_OF_");
    EXPECT_EQ(calculatorState().correlation[0], 0.25);
}

TEST_F(CalculatorScreenTest, ToolsStatsLeadsToTheCalculatorsAndTables) {
    key('s');
    key(Esc);  // the sample-size calculator
    runStatsMenu(33);
    EXPECT_TRUE(shown("270   = Sample size"));
    rec->screens.clear();
    // One 't' serves all four tables: Esc in a table returns to the menu where the next letter is
    // read.
    key('t');
    for (char table : {'n', 't', 'b', 'p'}) {
        key(table);
        key(Esc);
    }
    key('s');
    key('n');  // single group, number values
    key(Esc);
    key(Esc);
    runStatsMenu(33);
    for (const char* title : {"Normal table", "T-table", "Binomial table", "Poisson table"}) {
        bool atItsPlace = false;
        // rfind(title, 0) can match at position 0 alone, so this asks whether the text from column
        // 35 of row 10 begins with the title, on whichever recorded screen that is.
        for (std::size_t i = 0; i < rec->screens.size(); ++i) atItsPlace |= at(i, 35, 10).rfind(title, 0) == 0;
        EXPECT_TRUE(atItsPlace) << title;
    }
    EXPECT_TRUE(shown(" Coded responses "));
    EXPECT_TRUE(shown("= Standard deviation"));
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::calculators
