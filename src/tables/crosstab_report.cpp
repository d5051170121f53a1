/*
 * Prints crosstabs from cached tallies, either one table per field or marked fields side by side
 * in one table. printCrosstabs copies the tallies and settles the label width; printTable then
 * writes titles, headings, body, the statistics asked for and the stamps, stopping as soon as one
 * of these returns false. Both it and selectColumns work on the same CrosstabColumnChoices, so
 * columns marked in the pick list decide what a later printing shows.
 */
#include "tables/crosstab_report.h"

#include <algorithm>

#include "analysis/crosstab_summary_text.h"
#include "analysis/table_cells.h"
#include "survey/survey_model.h"
#include "tables/table_stamps.h"
#include "ui/pick_list.h"

namespace qx::tables {

namespace {

using analysis::AnalysisOptions;
using analysis::CrosstabTally;

// Columns are worked out only when a field list is first met; later calls return the stored entry,
// which keeps the user's marks. The lists must match in order too, so {3, 5} and {5, 3} have
// separate entries. The result refers into choices, so use it before another entry is added.
std::vector<analysis::CrosstabColumn>& columnsOf(CrosstabColumnChoices& choices, const std::vector<int>& fields,
                                                 std::span<const CrosstabTally> table, const AnalysisOptions& o) {
    for (CrosstabColumnChoice& c : choices)
        if (c.fields == fields) return c.columns;
    choices.push_back({fields, analysis::crosstabColumns(table, o)});
    return choices.back().columns;
}

// Rows and columns have different conditions: the row field must have one of three coded types,
// the column field must be number-like. If either fails, the table is printed without its variance
// lines.
bool anovaApplies(const CrosstabTally& t) {
    const int rowType = t.row.type;
    return (rowType == survey::MultipleChoice || rowType == survey::WeightedScore || rowType == survey::NumberRanges) &&
           analysis::isNumberLike(t.column.type);
}

// One table: a tally, or the tallies of marked fields side by side, its
// label column `labelWidth` wide. The copies are shown and hidden as the
// options and the user's columns say; the cached tallies stay as counted.
bool printTable(const TableRun& run, std::vector<CrosstabTally> table, const std::vector<int>& fields, bool singleTally,
                int labelWidth, CrosstabColumnChoices& choices, TableOutput& out) {
    const AnalysisOptions& o = run.opt();
    // Must come before columnsOf, which works out a new entry from the tallies as they stand after
    // this step.
    for (CrosstabTally& t : table) analysis::showAsTables(t, analysis::rowOptions(o));
    std::vector<analysis::CrosstabColumn>& columns = columnsOf(choices, fields, table, o);
    // k is the tally's place in the table, the same number that column.tally uses to find its
    // field.
    for (std::size_t k = 0; k < table.size(); ++k)
        analysis::hideUnshownColumns(columns, table[k].counts, static_cast<int>(k));

    const bool csv = analysis::writeCommaSeparated(o, out.toFile());
    analysis::TableLayout layout;
    layout.labelWidth = labelWidth;
    layout.combined = table.size() > 1;
    layout.commaSeparated = csv;
    // The table must hold at least one tally; printCrosstabs sees to this before it calls.
    const CrosstabTally& first = table.front();
    const std::vector<std::string> titles =
        analysis::crosstabTitleLines(firstQuestionLine(*run.handle, first.column.field),
                                     firstQuestionLine(*run.handle, first.row.field), o, csv);
    if (!run.ofMarked() && o.columnLabels) {
        const int memoLength = static_cast<int>(analysis::analysisWorkspace().memoText.size());
        const int rows = static_cast<int>(analysis::crosstabShownRows(table, o).size());
        // Asked before the first line goes out, since the titles count too: 4 title lines and an
        // estimate of 20 make 24.
        out.keepTogether(static_cast<int>(titles.size()) +
                         analysis::crosstabHeightEstimate(o, rows, analysis::isNumberLike(first.row.type), memoLength));
    }
    std::vector<std::string> columnNames;
    for (const CrosstabTally& t : table) columnNames.push_back(fieldName(*run.handle, t.column.field));
    out.freezeLabelColumn(layout.labelWidth);
    if (!out.lines(titles, run.displayOrPrint() ? LineKind::Body : LineKind::Title)) return false;
    const LineKind headerKind = run.displayOrPrint() ? LineKind::Body : LineKind::ColumnHeader;
    if (!out.lines(analysis::crosstabHeadingLines(table, columns, o, layout, columnNames), headerKind)) return false;
    if (!out.lines(analysis::crosstabBodyLines(table, columns, o, layout, fieldName(*run.handle, first.row.field))))
        return false;
    if (o.chiSquareTest && !out.lines(analysis::chiSquareLines(analysis::crosstabChiSquare(table, columns, o), csv)))
        return false;
    // The analysis reads only the first tally, so a table with several side by side gets none.
    if (o.analysisOfVariance && singleTally && table.size() == 1 && anovaApplies(first) &&
        !out.lines(analysis::anovaLines(analysis::analyseCrosstabVariance(first), o.statsDecimals, csv)))
        return false;
    return printTableStamps(run, out) && out.line("") && out.line("");
}

}  // namespace

bool printCrosstabs(const TableRun& run, const std::vector<CachedTally*>& tallies, bool singleTally,
                    CrosstabColumnChoices& choices, TableOutput& out) {
    // A table of marked fields with the crosstab field down the side is one
    // table; otherwise each field has its own.
    std::vector<CrosstabTally> all;
    std::vector<int> fields;
    // Both lists are filled in step, so fields[k] is the field of all[k].
    for (const CachedTally* t : tallies) {
        all.push_back(t->cross);
        fields.push_back(t->field);
    }
    // In a table of marked codes or numbers every table's label column is
    // as wide as the widest of the run, so that their columns line up.
    const int labelWidth =
        analysis::crosstabLabelWidth(all, run.opt(), run.ofMarked() && (run.group == 1 || run.group == 2));
    // No tallies counts as success with nothing printed. The label width is taken above because
    // all is moved away here.
    if (run.ofMarked() && !run.opt().crosstabIsColumn)
        return all.empty() || printTable(run, std::move(all), fields, singleTally, labelWidth, choices, out);
    for (const CachedTally* t : tallies)
        if (!printTable(run, {t->cross}, {t->field}, singleTally, labelWidth, choices, out)) return false;
    return true;
}

bool selectColumns(const std::function<const CrosstabTally*(int field)>& tallyOf, CrosstabColumnChoices& choices) {
    ui::PickList list;
    for (const CrosstabColumnChoice& c : choices)
        for (const analysis::CrosstabColumn& column : c.columns) {
            // tallyOf may give null; the entry is then added with an empty label, because leaving
            // it out would shift the marks of the columns after it.
            const CrosstabTally* t = tallyOf(c.fields[static_cast<std::size_t>(column.tally)]);
            list.entries.push_back({column.shown, 0, t ? analysis::labelText(analysis::crosstabColumnLabel(*t, column)) : std::string()});
        }
    // Without any stored columns there is nothing to pick, and the list is not opened.
    if (list.count() == 0) return false;
    ui::pickFromList("columns", nullptr, ui::PickMarks, list);
    // Walks the choices in the same order as the loop that filled the list, so entry and column
    // stay paired. With choices of 3 and 2 columns, entry 3 (counted from 0) is the first column
    // of the second choice.
    std::size_t at = 0;
    for (CrosstabColumnChoice& c : choices)
        for (analysis::CrosstabColumn& column : c.columns) column.shown = list.entries[at++].marked;
    return true;
}

}  // namespace qx::tables
