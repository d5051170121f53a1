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
    bool commaSeparated = false;      // "EXCEL/LOTUS ouput": comma-separated when writing a file
    bool dateStamp = false;           // "Date stamp": a stamp line after each table
    bool memoStamp = false;           // "Memo stamp": the memo after each table
    int percentDecimals = 2;          // "Decimals in %": 0, 1 or 2
    int statsDecimals = 2;            // "Decimals in stats": 0 to 8
    // Second page.
    bool nameInHeading = false;       // "Name in heading": field names in combined tables
    bool responses = true;            // "Responses": the count column
    bool skewnessKurtosis = false;    // "Skewness & Kurtosis"
    bool excludeOutliers = false;     // "Exclude outliers": the figures again within 2 sigma
    bool zeroIsNotFilled = false;     // "Zero is Not Filled": a 0 is not counted
    // Third page.
    bool statsForWeighted = false;    // "Stats for (W)": the statistics block for coded numbers
};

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
