// The analysis options that frequency tables, the statistics block and the
// counting behind them follow. They are set to these defaults at program
// start and last for the run; they are not saved in the settings file.
#pragma once

#include "analysis/number_stats.h"
#include "analysis/row_order.h"
#include "analysis/tally_cases.h"

namespace qx::analysis {

struct AnalysisOptions {
    // First page.
    bool sortResponses = false;       // "Sort responses": rows by count, largest first
    bool zeroTotals = true;           // "Zero totals": codes with no count keep their row
    bool cumulativePercent = false;   // "Cumulative %": the running sum column
    bool notFilledAnswers = false;    // "Not filled answers": blank answers counted
    bool miscodedAnswers = false;     // "Miscoded answers": answers matching no code counted
    bool doubleSpace = false;         // "Double space": a line of one space before every row
    bool outlineGraphs = false;       // "Outline graphs": graphs drawn as outlines, no shade fill
    bool commaSeparated = false;      // "EXCEL/LOTUS ouput": comma-separated when writing a file
    bool dateStamp = false;           // "Date stamp": a stamp line after each table
    bool memoStamp = false;           // "Memo stamp": the memo after each table
    int percentDecimals = 2;          // "Decimals in %": 0, 1 or 2
    int statsDecimals = 2;            // "Decimals in stats": 0 to 8
    // Second page.
    bool crosstabIsColumn = false;    // "Crosstab is column": the crosstab field across, not down
    bool nameInHeading = false;       // "Name in heading": field names in combined tables
    bool responses = true;            // "Responses": the count column, the crosstab's count line
    bool columnPercent = true;        // "Column %": crosstab cells as a % of their column
    bool rowPercent = false;          // "Row %": crosstab cells as a % of their row
    bool totalPercent = false;        // "% of total": crosstab cells as a % of the cases
    bool expected = false;            // "Expected": the count expected if row and column are independent
    bool chiSquareTest = false;       // "Chisquare test": the test of independence below a crosstab
    bool analysisOfVariance = false;  // "Analysis of Variance": a number column field's ANOVA by row
    bool caseNumberInComments = false;  // "Case number in Comments": listings show the case number
    bool skewnessKurtosis = false;    // "Skewness & Kurtosis"
    bool excludeOutliers = false;     // "Exclude outliers": the figures again within 2 sigma
    bool zeroIsNotFilled = false;     // "Zero is Not Filled": a 0 is not counted
    // Third page.
    bool statsForWeighted = false;    // "Stats for (W)": the statistics block for coded numbers
    bool columnLabels = true;         // "Column Labels": a crosstab's headings and column labels
    bool responseNameWidth = false;   // "Response name width": labelWidth is the crosstab label column
    int labelWidth = 0;               // the label column asked for with "Response name width"; 0 = off
    bool printColumnDoc = true;       // "print column doc": the column field's question above a crosstab
    bool printRowDoc = true;          // "print row doc": the row field's question above a crosstab
    bool rowTotalPercent = true;      // "row total %": each column's share of the cases below the totals
    bool colTotalPercent = true;      // "col total %": a "Percent" column when "Column %" is off
};

// The options of the program run: the defaults at start, changed only
// through the options menu; the reset puts the defaults back.
AnalysisOptions& analysisOptions();
void resetAnalysisOptions();

// The parts of the options that the counting, the rows and the statistics take.
TallyOptions tallyOptions(const AnalysisOptions& options);
RowOptions rowOptions(const AnalysisOptions& options);
StatsOptions statsOptions(const AnalysisOptions& options);

// Whether tables come out comma-separated: only into a file, never on the
// screen or a printer.
inline bool writeCommaSeparated(const AnalysisOptions& options, bool outputIsFile) {
    return options.commaSeparated && outputIsFile;
}

}  // namespace qx::analysis
