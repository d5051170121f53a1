/*
 * Builds the text lines of a frequency table and of a number field's statistics block, and returns
 * them as strings without printing anything. Table rows and the column header are put together
 * cell by cell in TableCells, using the same width constants and the same option tests, so a
 * column added or resized in one must change in the other too. The rows follow the category
 * numbers that shownCategories returns, and the running percentage is carried from row to row in
 * that order. The statistics block takes figures that were already computed and lets their flags
 * decide which lines appear.
 */
#include "analysis/frequency_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "analysis/table_cells.h"
#include "stats/crosstab_counts.h"
#include "survey/survey_model.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int CountWidth = 10;
constexpr int PercentWidth = 14;
constexpr int StatsLabelWidth = 20;
constexpr int SecondColumnAt = 37;  // the figures without outliers follow this column

std::string rightAligned(std::string s, int width) {
    // The width is cast because size() is unsigned. Text already as wide as the column is returned
    // whole, so a long figure pushes the line out rather than losing digits.
    if (s.size() < static_cast<std::size_t>(width)) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

}  // namespace

std::string frequencyHeaderLine(const AnalysisOptions& options, const TableLayout& layout) {
    TableCells cells(layout.commaSeparated);
    cells.text("", layout.labelWidth, false);
    if (options.responses) cells.text("Responses", CountWidth, true);
    cells.text("Percent", PercentWidth, true);
    if (options.cumulativePercent) cells.text("Cumulative %", PercentWidth, true);
    return cells.line();
}

std::string fieldNameLine(const std::string& fieldName, const TableLayout& layout) {
    std::string name = fieldName;
    // toupper is undefined for negative values other than EOF, so each char passes through
    // unsigned char first; this matters for letters above 127.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!layout.commaSeparated) return name.insert(0, 2, ' ');
    return TableCells(true).text(name, 0, false).line();
}

std::vector<std::string> frequencyTableLines(const FieldTally& tally, const NumberStats* stats,
                                             const AnalysisOptions& options, const TableLayout& layout) {
    std::vector<std::string> lines;
    const int w = layout.labelWidth;
    double cumulative = 0;
    // Category numbers count from 1, hence the c - 1 when the label is looked up. A number outside
    // 1 to categories.size() would read past the vector.
    for (int c : shownCategories(tally, rowOptions(options))) {
        // The spacer line holds one blank, while the separators before the Total and the averages
        // are empty strings.
        if (options.doubleSpace) lines.emplace_back(" ");
        const std::uint32_t count = tally.count(c);
        TableCells cells(layout.commaSeparated);
        cells.text(labelText(tally.categories[static_cast<std::size_t>(c - 1)].label), w, false);
        if (options.responses) cells.number(std::to_string(count), CountWidth);
        const std::string percent = ui::fixedText(stats::percentOf(count, tally.n), options.percentDecimals);
        cells.number(percent, PercentWidth);
        if (options.cumulativePercent) {
            // The sum of the percentages as printed, so the column adds up what the reader sees.
            cumulative += std::strtod(percent.c_str(), nullptr);
            // With three rows of 1 case out of 3 and one decimal, the column reads 33.3, 66.6,
            // 99.9. The Total line below does not take this sum; it prints a fixed 100.
            cells.number(ui::fixedText(cumulative, options.percentDecimals), PercentWidth);
        }
        lines.push_back(cells.line());
    }
    lines.emplace_back();
    TableCells total(layout.commaSeparated);
    total.text("Total", w, true).number(std::to_string(tally.n), CountWidth);
    // An all-that-apply field gets no 100 here, because one case may count in several rows and the
    // percentages then need not add up to 100.
    if (tally.type != survey::AllThatApply) total.number(ui::fixedText(100, options.percentDecimals), PercentWidth);
    lines.push_back(total.line());

    const bool weighted = tally.type == survey::WeightedScore || tally.type == survey::NumberRanges;
    // The null test on stats guards the dereferences below, so a caller without statistics still
    // gets the complete rows and Total.
    if (weighted && stats && !layout.combined && tally.count(tally.notFilledCategory()) == 0 &&
        tally.count(tally.miscodeCategory()) == 0) {
        lines.emplace_back();
        const std::pair<const char*, double> figures[] = {{"Average", stats->all.mean}, {"Std. error", stats->all.stdError}};
        for (const auto& [label, x] : figures) {
            TableCells cells(layout.commaSeparated);
            // One blank, then the figure right-aligned in the count's width.
            cells.text(label, w, true).number(blankThen(rightAligned(figureText(x, options.statsDecimals), CountWidth)), 0);
            lines.push_back(cells.line());
        }
    }
    return lines;
}

std::vector<std::string> numberStatsLines(const NumberStats& stats, const AnalysisOptions& options,
                                          bool commaSeparated) {
    std::vector<std::string> lines;
    // With no cases, min and max would still hold their starting values MinStart and MaxStart;
    // returning here keeps those from being printed.
    if (stats.all.n == 0) return lines;
    const int d = options.statsDecimals;
    // All three tests are needed: hasTrimmed stays false when the values have no spread, and
    // trimmed.n can be checked only once trimmed was filled in. If one fails, the block falls back
    // to a single column.
    const bool twoColumns = options.excludeOutliers && stats.hasTrimmed && stats.trimmed.n > 0;
    if (twoColumns) {
        TableCells header(commaSeparated);
        header.text(" ", 24, false).text("All cases", 14, false).text("Excluding outliers", 20, false);
        lines.push_back(header.line());
    }
    // The quoted label cell is 3 wider in the comma-separated form.
    const int secondAt = SecondColumnAt + (commaSeparated ? 3 : 0);
    // Returns the unfinished cells instead of a string, so that pair can still add the second
    // figure to the same line.
    auto line = [&](const std::string& label, double x) {
        TableCells cells(commaSeparated);
        cells.text(label + " = ", StatsLabelWidth, true).number(blankThen(figureText(x, d)), 0);
        return cells;
    };
    // The trimmed argument is passed on every call but read only when twoColumns is set; otherwise
    // it is just the default of an unfilled SpreadFigures.
    auto pair = [&](const std::string& label, double x, double trimmed) {
        TableCells cells = line(label, x);
        if (twoColumns) cells.padTo(secondAt).number(blankThen(figureText(trimmed, d)), 0);
        lines.push_back(cells.line());
    };
    const SpreadFigures& a = stats.all;
    const SpreadFigures& t = stats.trimmed;
    pair("Cases", a.n, t.n);
    pair("Sum", a.sum, t.sum);
    pair("Average", a.mean, t.mean);
    pair("Std. error", a.stdError, t.stdError);
    pair("Std. dev.", a.stdDev, t.stdDev);
    pair("Minimum", a.min, t.min);
    pair("Maximum", a.max, t.max);
    // The figures from here on exist for all cases only, so they go through line and leave the
    // second column blank.
    if (stats.hasMoments) {
        lines.push_back(line("Skewness", stats.skewness).line());
        lines.push_back(line("Kurtosis", stats.kurtosis).line());
    }
    if (stats.hasMedian) lines.push_back(line("Median", stats.median).line());
    if (stats.hasQuartiles) {
        lines.push_back(line("Quartile (25%)", stats.quartile1).line());
        // The 50% quartile is the median itself, so the same figure shows twice when both flags
        // are set.
        lines.push_back(line("Quartile (50%)", stats.median).line());
        lines.push_back(line("Quartile (75%)", stats.quartile3).line());
    }
    return lines;
}

}  // namespace qx::analysis
