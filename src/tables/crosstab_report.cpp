#include "tables/crosstab_report.h"

#include <algorithm>

#include "analysis/crosstab_summary_text.h"
#include "survey/survey_model.h"
#include "tables/table_stamps.h"
#include "ui/pick_list.h"

namespace qx::tables {

namespace {

using analysis::AnalysisOptions;
using analysis::CrosstabTally;

constexpr int LabelColumn = 12;

std::vector<analysis::CrosstabColumn>& columnsOf(CrosstabColumnChoices& choices, int field, const CrosstabTally& t,
                                                 const AnalysisOptions& o) {
    for (CrosstabColumnChoice& c : choices)
        if (c.field == field) return c.columns;
    choices.push_back({field, analysis::crosstabColumns(t, o)});
    return choices.back().columns;
}

int shownRowCount(const CrosstabTally& t) {
    int rows = 0;
    for (int r = 0; r < t.counts.rows; ++r) rows += t.counts.showsRow(r) ? 1 : 0;
    return rows;
}

int labelWidth(const TableRun& run, const std::vector<CachedTally*>& tallies) {
    const AnalysisOptions& o = run.opt();
    if (o.responseNameWidth && o.labelWidth > 0) return o.labelWidth;
    int w = LabelColumn;
    if (run.ofMarked() && (run.group == 1 || run.group == 2))
        for (const CachedTally* t : tallies) w = std::max(w, t->cross.row.labelWidth);
    return w;
}

bool anovaApplies(const CrosstabTally& t) {
    const int rowType = t.row.type;
    return (rowType == survey::MultipleChoice || rowType == survey::WeightedScore || rowType == survey::NumberRanges) &&
           analysis::isNumberLike(t.column.type);
}

bool printOne(const TableRun& run, CachedTally& cached, bool singleTally, int w, CrosstabColumnChoices& choices,
              TableOutput& out) {
    const AnalysisOptions& o = run.opt();
    CrosstabTally& t = cached.cross;
    std::vector<analysis::CrosstabColumn>& columns = columnsOf(choices, cached.field, t, o);
    analysis::showAsTables(t, analysis::rowOptions(o));
    analysis::hideUnshownColumns(columns, t.counts);

    const bool csv = analysis::writeCommaSeparated(o, out.toFile());
    analysis::TableLayout layout;
    layout.labelWidth = w;
    layout.commaSeparated = csv;
    const std::string columnQuestion = firstQuestionLine(*run.handle, t.column.field);
    const std::string rowQuestion = firstQuestionLine(*run.handle, t.row.field);
    const std::vector<std::string> titles = analysis::crosstabTitleLines(columnQuestion, rowQuestion, o, csv);
    if (!run.ofMarked() && o.columnLabels) {
        const int memoLength = static_cast<int>(analysis::analysisWorkspace().memoText.size());
        out.keepTogether(static_cast<int>(titles.size()) +
                         analysis::crosstabHeightEstimate(o, shownRowCount(t), analysis::isNumberLike(t.row.type),
                                                          memoLength));
    }
    const LineKind headerKind = run.displayOrPrint() ? LineKind::Body : LineKind::ColumnHeader;
    out.freezeLabelColumn(w);
    if (!out.lines(titles, run.displayOrPrint() ? LineKind::Body : LineKind::Title)) return false;
    if (!out.lines(analysis::crosstabHeadingLines(t, columns, o, layout), headerKind)) return false;
    if (!out.lines(analysis::crosstabBodyLines(t, columns, o, layout))) return false;
    if (o.chiSquareTest && !out.lines(analysis::chiSquareLines(stats::chiSquare(t.counts), csv))) return false;
    if (o.analysisOfVariance && singleTally && anovaApplies(t) &&
        !out.lines(analysis::anovaLines(analysis::analyseCrosstabVariance(t), o.statsDecimals, csv)))
        return false;
    return printTableStamps(run, out) && out.line("") && out.line("");
}

}  // namespace

bool printCrosstabs(const TableRun& run, const std::vector<CachedTally*>& tallies, bool singleTally,
                    CrosstabColumnChoices& choices, TableOutput& out) {
    const int w = labelWidth(run, tallies);
    for (CachedTally* t : tallies)
        if (!printOne(run, *t, singleTally, w, choices, out)) return false;
    return true;
}

bool selectColumns(const std::vector<CachedTally*>& tallies, CrosstabColumnChoices& choices) {
    ui::PickList list;
    for (const CachedTally* t : tallies)
        for (CrosstabColumnChoice& c : choices) {
            if (c.field != t->field) continue;
            for (std::size_t k = 0; k < c.columns.size(); ++k)
                list.entries.push_back({c.columns[k].shown, static_cast<std::int32_t>(k),
                                        analysis::crosstabColumnLabel(t->cross, c.columns[k])});
        }
    if (list.count() == 0) return false;
    ui::pickFromList("columns", nullptr, ui::PickMarks, list);
    std::size_t at = 0;
    for (const CachedTally* t : tallies)
        for (CrosstabColumnChoice& c : choices) {
            if (c.field != t->field) continue;
            for (analysis::CrosstabColumn& column : c.columns) column.shown = list.entries[at++].marked;
        }
    return true;
}

}  // namespace qx::tables
