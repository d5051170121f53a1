// The comparison of two number fields as printed: the figures of x, y and
// their difference, the correlations and the regression line, laid out to
// the column; and what is left out for too few cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/pair_tally.h"
#include "analysis/pairwise_text.h"

namespace qx::analysis {
namespace {

// The pairs counted as a tally counts them, kept for the rank correlation.
PairwiseFigures figuresOf(const std::vector<stats::ValuePair>& pairs) {
    PairTally t;
    t.compared = true;
    t.keepPairs = true;
    // The pair count is passed before the first add, and finish must run before the figures are
    // described: it finds the rank correlation from the stored pairs and then empties the store.
    // From there on only the sums and the coefficient remain.
    t.restart(static_cast<std::uint32_t>(pairs.size()));
    for (const stats::ValuePair& p : pairs) t.add(p.x, p.y);
    t.finish();
    EXPECT_TRUE(t.pairs.values().empty());  // given back once the coefficient is found
    return describePairs(t);
}

std::vector<std::string> linesOf(const std::vector<stats::ValuePair>& pairs, const char* x, const char* y) {
    return pairwiseAnalysisLines(figuresOf(pairs), x, y, AnalysisOptions{}, false);
}

TEST(PairwiseTextTest, AnExactLineReadsAsItIs) {
    // The differences are -1, -2 and -3. Std. dev. divides the squares by n, √(2 / 3) = 0.82, and
    // Std. error by n − 1, √(2 / 2) = 1, with no further division by √n. With r = 1 the
    // coefficients get no t-value, while the regression rows print 0.
    EXPECT_EQ(linesOf({{1, 2}, {2, 4}, {3, 6}}, "X", "Y"), (std::vector<std::string>{
        "                            X             Y  Pairwise difference",
        "        Average             2             4            -2",
        "      Std. dev.          0.82          1.63          0.82",
        "     Std. error             1             2             1",
        "          Cases             3             3             3",
        "",
        "               CORRELATION AND REGRESSION ANALYSIS",
        "",
        "Pearson Correlation coefficient between X and Y =  1.0000",
        "Cases =  3  Degrees of freedom =  1",
        "Spearman's Rank-Order Correlation =  1.0000",
        "",
        "Regression of  Y on X",
        "",
        "                Y =            0           +2 * X   R2 =  1.0000",
        "   Standard error =            0            0",
        "          t-value =            0            0",
    }));
}

// Figures worked out by hand: Sxx = 5, Syy = 8.75, Sxy = 5.5; the ranks of
// y are 1, 3, 2, 4, so rho = 1 − 6 × 2 ÷ 60 = 0.8.
TEST(PairwiseTextTest, AScatterGetsItsTValuesAndStandardErrors) {
    // The slope is 5.5 / 5 = 1.1 and the intercept 2.75 − 1.1 × 2.5 = 0. The residual squares are
    // 8.75 − 5.5² / 5 = 2.7, or 1.35 for each of the 2 degrees of freedom, so the slope's error is
    // √(1.35 / 5) = 0.5196. Its t-value, 1.1 / 0.5196 = 2.117, equals Pearson's, as it must with a
    // single x.
    EXPECT_EQ(linesOf({{1, 1}, {2, 3}, {3, 2}, {4, 5}}, "BEFORE", "AFTER"), (std::vector<std::string>{
        "                       BEFORE         AFTER  Pairwise difference",
        "        Average           2.5          2.75         -0.25",
        "      Std. dev.          1.12          1.48          0.83",
        "     Std. error          1.29          1.71          0.96",
        "          Cases             4             4             4",
        "",
        "               CORRELATION AND REGRESSION ANALYSIS",
        "",
        "Pearson Correlation coefficient between BEFORE and AFTER =  0.8315",
        "Cases =  4  Degrees of freedom =  2  t-value =  2.1170",
        "Spearman's Rank-Order Correlation =  0.8000  t-value =  1.8856",
        "",
        "Regression of  AFTER on BEFORE",
        "",
        "            AFTER =            0         +1.1 * BEFORE   R2 =  0.6914",
        "   Standard error =     1.423025     0.519615",
        "          t-value =            0     2.116951",
    }));
}

TEST(PairwiseTextTest, FewCasesOrNoSpreadStopAfterTheFirstBlock) {
    // Two pairs leave no degrees of freedom, so the note follows the heading and four rows of
    // figures.
    const std::vector<std::string> two = linesOf({{1, 5}, {3, 2}}, "X", "Y");
    ASSERT_EQ(two.size(), 6u);
    EXPECT_EQ(two[4], "          Cases             2             2             2");
    EXPECT_EQ(two[5], "Not enough data");
    // Three cases are enough in number, but x never varies, so no slope exists.
    const std::vector<std::string> flat = linesOf({{1, 5}, {1, 2}, {1, 7}}, "X", "Y");
    ASSERT_EQ(flat.size(), 6u);
    EXPECT_EQ(flat[5], "Not enough data");
    // A single pair prints nothing at all, not even the note.
    EXPECT_TRUE(linesOf({{1, 5}}, "X", "Y").empty());
    EXPECT_TRUE(linesOf({}, "X", "Y").empty());
}

TEST(PairwiseTextTest, WithoutTheStoredPairsThereIsNoSpearmanLine) {
    PairwiseFigures f = figuresOf({{1, 1}, {2, 3}, {3, 2}, {4, 5}});
    // Clearing the coefficient gives the figures of a tally that kept no pairs. One line goes, 16
    // instead of 17; Pearson and the regression need only the sums.
    f.rankCorrelation.reset();
    const std::vector<std::string> lines = pairwiseAnalysisLines(f, "X", "Y", AnalysisOptions{}, false);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[9], "Cases =  4  Degrees of freedom =  2  t-value =  2.1170");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Regression of  Y on X");
}

TEST(PairwiseTextTest, TheTValueOfACoefficient) {
    // t = r √((n − 2) / (1 − r²)): 0.5 × √(3 / 0.75) = 1. The text is empty where r is ±1, which
    // would divide by zero, and where n = 2 leaves no degrees of freedom. Its two leading blanks
    // let it follow directly on the text before it.
    EXPECT_EQ(tValueText(0.5, 5), "  t-value =  1.0000");
    EXPECT_EQ(tValueText(-0.8, 4), "  t-value =  -1.8856");
    EXPECT_EQ(tValueText(1, 10), "");
    EXPECT_EQ(tValueText(-1, 10), "");
    EXPECT_EQ(tValueText(0.5, 2), "");
}

TEST(PairwiseTextTest, CommaSeparatedCellsAndMoreDecimals) {
    AnalysisOptions o;
    // At four decimals √1.25 = 1.1180 is printed as 1.118, without its end zero, while √0.6875 =
    // 0.8292 shows all four.
    o.statsDecimals = 4;
    const std::vector<std::string> lines = pairwiseAnalysisLines(figuresOf({{1, 1}, {2, 3}, {3, 2}, {4, 5}}), "X", "Y", o, true);
    ASSERT_GE(lines.size(), 3u);
    // Quoted text cells 3 wider, right-aligned as in the plain table.
    EXPECT_EQ(lines[0], ",\"\"" + std::string(28, ' ') + ",\"X\"" + std::string(13, ' ') + ",\"Y\"  ,\"Pairwise difference\"");
    // Numbers stay unquoted, and the padding goes between the comma and the figure.
    EXPECT_EQ(lines[2], "      ,\"Std. dev.\",         1.118,         1.479,        0.8292");
}

}  // namespace
}  // namespace qx::analysis
