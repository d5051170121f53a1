// A run of one number field with a number crosstab field: the two are
// compared case by case instead of crosstabbed, printed through the viewer
// into a file.
#include "tables_fixture.h"

#include "calculators/calculator_state.h"

#include "tables/pairwise_report.h"
#include "tables/run_analysis.h"

namespace qx::tables::test {
namespace {

using analysis::RunKind;
using ui::Ascii::Enter;

constexpr char AgeIncomeSurvey[] =
    "AGE (N 3) Age in years\n"
    "INCOME (N 6) Yearly income\n"
    "REGION Region of the visitor\n1 = North\n2 = South\n";

class PairwiseRunTest : public TablesTest {
protected:
    // Four cases with both numbers, one without an income, one without an age.
    void SetUp() override {
        TablesTest::SetUp();
        compile(AgeIncomeSurvey);
        const char* answers[][2] = {{"20", "260"}, {"30", "390"}, {"", "900"}, {"40", "500"}, {"50", "660"}, {"60", ""}};
        std::vector<CaseRow> rows;
        for (const auto& [age, income] : answers) {
            CaseRow r;
            r.answers["AGE"] = age;
            r.answers["INCOME"] = income;
            r.answers["REGION"] = std::string(1, '1');
            rows.push_back(r);
        }
        openCases(rows);
        beginScreen();
    }
    // T on a field, the viewer asked to print into the file it offers.
    std::vector<std::string> printedRun(const char* field, const char* crosstabField) {
        analysis::analysisWorkspace().crosstabField = fieldNo(crosstabField);
        key('r');
        key('s');
        key(Enter);
        runAnalysis(RunKind::Table, fieldNo(field));
        return fileLines("test.TXT");
    }
};

// Worked out by hand: Sxx = 500, Syy = 86275, Sxy = 6550; b = 13.1,
// a = 452.5 − 13.1 × 35 = −6.
TEST_F(PairwiseRunTest, CrosstabOnAgeAndTOnIncomeCompareThePairs) {
    EXPECT_EQ(printedRun("INCOME", "AGE"), (std::vector<std::string>{
    " Yearly income",
    "",
    "                          AGE        INCOME  Pairwise difference",
    "        Average            35         452.5        -417.5",
    "      Std. dev.         11.18        146.86        135.72",
    "     Std. error         12.91        169.58        156.71",
    "          Cases             4             4             4",
    "",
    "               CORRELATION AND REGRESSION ANALYSIS",
    "",
    "Pearson Correlation coefficient between AGE and INCOME =  0.9973",
    "Cases =  4  Degrees of freedom =  2  t-value =  19.1083",
    "Spearman's Rank-Order Correlation =  1.0000",
    "",
    "Regression of  INCOME on AGE",
    "",
    "           INCOME =           -6        +13.1 * AGE   R2 =  0.9946",
    "   Standard error =    25.189283     0.685565",
    "          t-value =    -0.238197    19.108314",
    "",
    "",
    }));
    EXPECT_FALSE(shown("Select columns"));
    EXPECT_TRUE(shown("CORRELATION AND REGRESSION ANALYSIS"));
    // The correlation calculator starts from the correlation printed.
    const calculators::KeptCorrelation& kept = calculators::keptCorrelation();
    EXPECT_NEAR(kept.correlation, 0.99730, 5e-5);
    EXPECT_EQ(kept.sampleSize, 4);
    EXPECT_EQ(kept.x, "AGE");
    EXPECT_EQ(kept.y, "INCOME");
}

TEST_F(PairwiseRunTest, CrosstabIsColumnPutsTheRunFieldFirst) {
    analysis::analysisOptions().crosstabIsColumn = true;
    const std::vector<std::string> lines = printedRun("INCOME", "AGE");
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[2], "                       INCOME           AGE  Pairwise difference");
    EXPECT_EQ(lines[10], "Pearson Correlation coefficient between INCOME and AGE =  0.9973");
}

// A pair counted without its pairs kept (for a table of marked fields) is
// counted again for a run that prints the rank correlation.
TEST_F(PairwiseRunTest, APairCountedWithoutItsPairsIsCountedAgainForTheRankCorrelation) {
    std::vector<CachedTally*> ready;
    const std::vector<int> income{fieldNo("INCOME")};
    const analysis::AnalysisOptions& o = analysis::analysisOptions();
    ASSERT_EQ(tallyBatch(mainDb(), income, 0, fieldNo("AGE"), o, false, ready), BatchResult::Done);
    EXPECT_FALSE(ready[0]->cross.pairs.rankCorrelation);
    EXPECT_EQ(ready[0]->cross.pairs.sums.n(), 4u);
    ASSERT_EQ(tallyBatch(mainDb(), income, 0, fieldNo("AGE"), o, true, ready), BatchResult::Done);
    ASSERT_TRUE(ready[0]->cross.pairs.rankCorrelation);
    EXPECT_DOUBLE_EQ(*ready[0]->cross.pairs.rankCorrelation, 1);
    EXPECT_EQ(tallyCache().size(), 1u);
}

// What the correlation calculator is to start from: the printed r and
// cases, the names cut to 10; nothing when no correlation was printed.
TEST(PrintedCorrelationTest, TheCalculatorGetsRCasesAndShortNames) {
    analysis::PairTally t;
    t.compared = true;
    for (double x : {1.0, 2.0, 3.0, 4.0}) t.add(x, x * x);
    const std::optional<PrintedCorrelation> printed =
        printedCorrelation(analysis::describePairs(t), "ACCOMMODATION", "SPEND");
    ASSERT_TRUE(printed);
    EXPECT_NEAR(printed->r, 0.98437404, 1e-8);
    EXPECT_EQ(printed->n, 4u);
    EXPECT_EQ(printed->xName, "ACCOMMODAT");
    EXPECT_EQ(printed->yName, "SPEND");
    analysis::PairTally two;
    two.add(1, 2);
    two.add(2, 3);
    EXPECT_FALSE(printedCorrelation(analysis::describePairs(two), "X", "Y"));
}

// The marked fields printed one after the other compare a number field
// with a number crosstab field too.
TEST_F(PairwiseRunTest, PrintMarkedComparesTheMarkedNumberField) {
    analysis::analysisWorkspace().crosstabField = fieldNo("AGE");
    mark("INCOME");
    key('s');
    key(Enter);
    runAnalysis(RunKind::PrintMarked, 0);
    const std::string text = slurp(mainDb().baseName + ".TXT");
    EXPECT_NE(text.find("Pearson Correlation coefficient between AGE and INCOME =  0.9973"), std::string::npos) << text;
}

// A coded crosstab field still gives a crosstab.
TEST_F(PairwiseRunTest, ACodedCrosstabFieldIsCrosstabbed) {
    analysis::analysisOptions().chiSquareTest = true;
    const std::vector<std::string> lines = printedRun("INCOME", "REGION");
    for (const std::string& l : lines) EXPECT_EQ(l.find("CORRELATION"), std::string::npos) << l;
    EXPECT_TRUE(shown("North"));
}

}  // namespace
}  // namespace qx::tables::test
