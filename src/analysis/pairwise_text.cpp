/*
 * Writes the figures of a pair of number fields as lines of text, plain or comma-separated. A
 * table of averages and spreads comes first; the correlation and regression lines follow only when
 * the regression could be computed. Table rows and regression lines are built from cells, the
 * coefficients from "label = figure" pairs, and the small text helpers keep decimals and widths
 * the same throughout. Nothing is computed here except the t statistics of the two coefficients.
 */
#include "analysis/pairwise_text.h"

#include "analysis/table_cells.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int LabelWidth = 15;
constexpr int ColumnWidth = 14;
constexpr int RegressionLabelWidth = 17;
constexpr int CoefficientWidth = 12;
constexpr int CoefficientDecimals = 6;
constexpr int CorrelationDecimals = 4;
constexpr int SummaryGap = 2;

std::string correlationText(double r) { return ui::fixedText(r, CorrelationDecimals); }

// The t statistic as one more pair of a summary line.
void addTValue(SummaryLine& line, double r, std::uint64_t n) {
    // Without a t statistic the line stays as it was, so callers need no check of their own.
    if (const std::optional<double> t = stats::correlationT(r, n)) line.pair("t-value", correlationText(*t));
}

// A coefficient of the regression lines: 6 decimals at most, after one
// blank, right-aligned in 12; a slope with "+" when it is not negative.
std::string coefficientText(double v, bool withSign) {
    std::string s = figureText(v, CoefficientDecimals);
    // The sign goes on before the padding, so that it stands against the digits: "2.5" becomes
    // "+2.5", then " +2.5", then gets seven more blanks to fill 12.
    if (withSign && s.front() != '-') s.insert(0, 1, '+');
    s = blankThen(s);
    if (s.size() < CoefficientWidth) s.insert(0, CoefficientWidth - s.size(), ' ');
    return s;
}

// "label = a b": the label right-aligned in 17, then the two figures.
std::string coefficientLine(const std::string& label, const std::string& a, const std::string& b, bool commaSeparated) {
    // The 3 is the length of " = ", which leaves 17 for the label itself.
    return TableCells(commaSeparated)
        .text(label + " = ", RegressionLabelWidth + 3, true)
        .number(a, 0)
        .number(blankThen(b), 0)
        .line();
}

}  // namespace

std::string tValueText(double r, std::uint64_t n) {
    SummaryLine line(false, SummaryGap);
    // Checked before the gap is written: otherwise a missing t statistic would return two blanks
    // instead of an empty string.
    if (stats::correlationT(r, n)) addTValue(line.gap(), r, n);
    return line.line();
}

std::vector<std::string> pairwiseAnalysisLines(const PairwiseFigures& f, const std::string& xName,
                                               const std::string& yName, const AnalysisOptions& options,
                                               bool csv) {
    std::vector<std::string> lines;
    // Each pair is added to x, y and d together, so this one count holds for all three columns.
    const std::uint32_t n = f.x.n;
    if (n < 2) return lines;
    const int d = options.statsDecimals;
    // "Pairwise difference" has 19 characters, more than a column of 14. Its width of 21 keeps two
    // blanks before it, so in plain text it ends 7 characters to the right of its figures. A field
    // name over 14 is not cut and pushes the rest of the heading along.
    lines.push_back(TableCells(csv)
                        .text("", LabelWidth, false)
                        .text(xName, ColumnWidth, true)
                        .text(yName, ColumnWidth, true)
                        .text("Pairwise difference", 21, true)
                        .line());
    // The member pointer picks one figure, which is then read from x, y and d in the order of the
    // headings.
    auto row = [&](const char* label, double SpreadFigures::*figure) {
        TableCells cells(csv);
        cells.text(label, LabelWidth, true);
        for (const SpreadFigures* side : {&f.x, &f.y, &f.d}) cells.number(figureText(side->*figure, d), ColumnWidth);
        lines.push_back(cells.line());
    };
    row("Average", &SpreadFigures::mean);
    row("Std. dev.", &SpreadFigures::stdDev);
    row("Std. error", &SpreadFigures::stdError);
    TableCells cases(csv);
    cases.text("Cases", LabelWidth, true);
    for (int i = 0; i < 3; ++i) cases.number(std::to_string(n), ColumnWidth);
    lines.push_back(cases.line());

    const stats::RegressionResult& g = f.regression;
    // The table above stays in the result; only the second block is replaced by this message.
    if (g.result != stats::StatsResult::Done) {
        lines.push_back(TableCells(csv).text("Not enough data", 0, false).line());
        return lines;
    }
    lines.emplace_back();
    lines.push_back(TableCells(csv).text("", LabelWidth, false).text("CORRELATION AND REGRESSION ANALYSIS", 0, false).line());
    lines.emplace_back();
    lines.push_back(SummaryLine(csv)
                        .pair("Pearson Correlation coefficient between " + xName + " and " + yName, correlationText(g.r))
                        .line());
    SummaryLine cased(csv, SummaryGap);
    // n is unsigned: the early return for n < 2 is what keeps n - 2 from wrapping around.
    cased.pair("Cases", std::to_string(n)).pair("Degrees of freedom", std::to_string(n - 2));
    addTValue(cased, g.r, n);
    lines.push_back(cased.line());
    // Absent when the pairs were not kept to the end of the count or the coefficient is 0; the
    // line is then left out, not printed as 0.
    if (f.rankCorrelation) {
        SummaryLine rank(csv, SummaryGap);
        rank.pair("Spearman's Rank-Order Correlation", correlationText(*f.rankCorrelation));
        addTValue(rank, *f.rankCorrelation, n);
        lines.push_back(rank.line());
    }
    lines.emplace_back();
    lines.push_back(TableCells(csv).text("Regression of  " + yName + " on " + xName, 0, false).line());
    lines.emplace_back();
    // The slope brings its own sign, so the line reads as a sum: intercept 1.5 and slope 2 give
    // 1.5, then +2, then " * " and the x name.
    lines.push_back(TableCells(csv)
                        .text(yName + " = ", RegressionLabelWidth + 3, true)
                        .number(coefficientText(g.intercept, false), 0)
                        .number(blankThen(coefficientText(g.slope, true)), 0)
                        .text(" * " + xName + "   R2 = ", 0, false)
                        .number(blankThen(correlationText(g.rSquared)), 0)
                        .line());
    lines.push_back(coefficientLine("Standard error", coefficientText(g.interceptError, false),
                                    coefficientText(g.slopeError, false), csv));
    lines.push_back(coefficientLine("t-value", coefficientText(g.interceptT, false), coefficientText(g.slopeT, false), csv));
    return lines;
}

}  // namespace qx::analysis
