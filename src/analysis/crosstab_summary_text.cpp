/*
 * Turns finished chi-square and variance results into text lines, without working out any
 * statistics itself. Paired labels and figures go through SummaryLine and the columns of the
 * variance table through TableCells; both are told whether the output is comma-separated, so the
 * same calls serve both forms. A result that is not Done gives an empty list, which a caller can
 * append without a check.
 */
#include "analysis/crosstab_summary_text.h"

#include <cstdint>

#include "analysis/table_cells.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int AnovaColumnWidth = 15;

}  // namespace

std::vector<std::string> chiSquareLines(const stats::ChiSquareResult& test, bool commaSeparated) {
    std::vector<std::string> lines;
    // A table with a single row or column has (rows - 1) x (columns - 1) = 0 degrees of freedom,
    // so there is nothing to test even if the result is Done.
    if (test.result != stats::StatsResult::Done || test.degreesOfFreedom <= 0) return lines;
    lines.emplace_back();
    lines.push_back(SummaryLine(commaSeparated)
                        .pair("Chi-square", ui::fixedText(test.chiSquare, 2))
                        .pair("Degrees of freedom", std::to_string(test.degreesOfFreedom))
                        .line());
    lines.push_back(SummaryLine(commaSeparated)
                        .pair("Confidence level", ui::fixedText(test.confidenceLevel, 2))
                        .pair("Significance 1-side", ui::fixedText(test.significance, 2))
                        .line());
    // The warning is left out when no cell is concerned, so the block is three lines long without
    // it and four with it, the empty one included.
    if (test.smallExpectedCells > 0)
        lines.push_back(SummaryLine(commaSeparated)
                            .pair("Warning... Cells with less than 5 responses", std::to_string(test.smallExpectedCells))
                            .line());
    return lines;
}

std::vector<std::string> anovaLines(const stats::AnovaResult& anova, int statsDecimals, bool commaSeparated) {
    std::vector<std::string> lines;
    if (anova.result != stats::StatsResult::Done) return lines;
    // The headings and the figures share this width; changing it for one alone would put the
    // columns out of line.
    const int w = AnovaColumnWidth;
    lines.emplace_back();
    lines.emplace_back(TableCells(commaSeparated).text("Analysis of Variance (ANOVA) ", 0, false).line());
    lines.emplace_back();
    lines.push_back(TableCells(commaSeparated)
                        .text("Source of", w, false)
                        .text("Degrees of", w, true)
                        .text("Sum of", w, true)
                        .text("Mean Square", w, true)
                        .line());
    // The second heading line stops after three columns because "Mean Square" fits on the first.
    lines.push_back(TableCells(commaSeparated)
                        .text("variation", w, false)
                        .text("freedom", w, true)
                        .text("squares", w, true)
                        .line());
    lines.emplace_back();
    // Degrees of freedom are whole numbers and are printed without decimals; the squares and mean
    // squares follow statsDecimals.
    auto row = [&](const char* label, std::int64_t df, double squares, double meanSquare) {
        lines.push_back(TableCells(commaSeparated)
                            .text(label, w, false)
                            .number(std::to_string(df), w)
                            .number(figureText(squares, statsDecimals), w)
                            .number(figureText(meanSquare, statsDecimals), w)
                            .line());
    };
    row("Between groups", anova.betweenDf, anova.betweenSquares, anova.betweenMeanSquare);
    row("Residual", anova.residualDf, anova.residualSquares, anova.residualMeanSquare);
    row("Total", anova.totalDf, anova.totalSquares, anova.totalMeanSquare);
    lines.emplace_back();
    // The label carries both degrees of freedom, between groups first and residual second, the
    // order in which an F distribution is named. The value keeps 4 decimals whatever statsDecimals
    // says.
    std::string f = "F-value(";
    f += blankThen(std::to_string(anova.betweenDf)) + "," + blankThen(std::to_string(anova.residualDf)) + ")";
    lines.push_back(SummaryLine(commaSeparated).pair(f, ui::fixedText(anova.f, 4)).line());
    lines.push_back(SummaryLine(commaSeparated).pair("Confidence level", ui::fixedText(anova.confidenceLevel, 2)).line());
    return lines;
}

}  // namespace qx::analysis
