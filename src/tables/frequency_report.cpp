/*
 * Prints the tables of fields counted on their own: the question, a header row, the coded rows, a
 * statistics block where one applies, then the stamps. The tallies arrive already counted, a batch
 * at a time; the figures, the expected height and the label width are worked out here.
 * printQuestionHeading and endTable frame a table and serve other reports too. A false from the
 * output is passed straight up, so nothing more is sent after a stop.
 */
#include "tables/frequency_report.h"

#include <algorithm>

#include "analysis/frequency_text.h"
#include "analysis/number_stats.h"
#include "analysis/number_summary_text.h"
#include "analysis/table_cells.h"
#include "survey/survey_model.h"
#include "tables/table_stamps.h"

namespace qx::tables {

namespace {

using analysis::AnalysisOptions;
using analysis::FieldTally;

constexpr int CombinedLabelMin = 12;

// The types with coded rows that can have a statistics block below them; a number question prints
// its block alone and never gets as far as this test.
bool weighted(int type) { return type == survey::WeightedScore || type == survey::NumberRanges; }

// The single values go along only if the tally was told to keep them and still holds them;
// otherwise the pointer is null and the sums are all there is to work from. The tally is not const
// because the values are handed over as a modifiable vector.
analysis::NumberStats describe(FieldTally& t, const AnalysisOptions& o) {
    analysis::NumberStats stats;
    std::vector<double>* values = t.keepValues && t.values.kept() ? &t.values.values() : nullptr;
    analysis::describeNumbers(t.sums, values, analysis::statsOptions(o), stats);
    return stats;
}

int shownRowCount(const FieldTally& t, const AnalysisOptions& o) {
    return static_cast<int>(analysis::shownCategories(t, analysis::rowOptions(o)).size());
}

// How many lines the table (or block) of a field is expected to take, its stamps included.
int heightEstimate(const FieldTally& t, const analysis::NumberStats* stats, const AnalysisOptions& o, int memoLength) {
    int h = o.dateStamp ? 7 : 5;
    // Whole division: a memo of 130 characters adds 130 / 60 + 2 = 4 lines.
    if (o.memoStamp) h += memoLength / 60 + 2;
    if (t.type == survey::NumberQuestion) {
        int block = stats && stats->hasMedian ? 12 : 8;
        if (stats && stats->hasMoments) block += 2;
        return h + block;
    }
    if (analysis::isNumberLike(t.type)) h += 3;
    const int rows = shownRowCount(t, o);
    // A choice field with six rows, double spaced and without stamps, comes to 5 + 12 = 17 lines.
    return h + (o.doubleSpace ? 2 * rows : rows);
}

bool printStatsBlock(const TableRun& run, const analysis::NumberStats& stats, TableOutput& out) {
    const bool csv = analysis::writeCommaSeparated(run.opt(), out.toFile());
    return out.lines(analysis::numberStatsLines(stats, run.opt(), csv));
}

}  // namespace

bool printQuestionHeading(const TableRun& run, int field, TableOutput& out) {
    const std::vector<std::string> lines = questionLines(*run.handle, field);
    // Comma-separated, the question is one quoted cell, so a comma in it
    // does not split it.
    const bool csv = analysis::writeCommaSeparated(run.opt(), out.toFile());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // For a question of two lines, a batch run sends both as Body; other runs send the first
        // as Title and the second as ChannelOnly.
        LineKind kind = run.batch() ? LineKind::Body : i == 0 ? LineKind::Title : LineKind::ChannelOnly;
        const std::string text = csv ? analysis::TableCells(true).text(lines[i], 0, false).line() : ' ' + lines[i];
        if (!out.line(text, kind)) return false;
    }
    return out.line("", run.batch() ? LineKind::Body : LineKind::ChannelOnly);
}

bool endTable(const TableRun& run, TableOutput& out) {
    return printTableStamps(run, out) && out.line("") && out.line("");
}

int combinedLabelWidth(const db::DatabaseHandle& h, const std::vector<int>& fields) {
    int w = CombinedLabelMin;
    for (int f : fields) {
        FieldTally t;
        // Widths of 8 and 20 give 20, while 8 and 9 stay at 12. A field no tally can be made for
        // does not count.
        if (analysis::makeFieldTally(h, f, t)) w = std::max(w, t.labelWidth);
    }
    return w;
}

bool printFrequencyTables(const TableRun& run, const std::vector<CachedTally*>& tallies, bool firstOfRun,
                          TableOutput& out) {
    const AnalysisOptions& o = run.opt();
    const bool csv = analysis::writeCommaSeparated(o, out.toFile());
    const int memoLength = static_cast<int>(analysis::analysisWorkspace().memoText.size());
    const LineKind headerKind = run.displayOrPrint() ? LineKind::Body : LineKind::ColumnHeader;
    bool headerDone = !firstOfRun;
    // One label column for the whole table of marked fields.
    const int combinedWidth = run.ofMarked() ? combinedLabelWidth(*run.handle, run.fields) : 0;
    for (CachedTally* cached : tallies) {
        FieldTally& t = cached->one;
        const int type = t.type;
        const bool numberLike = analysis::isNumberLike(type);
        analysis::NumberStats stats;
        if (numberLike) stats = describe(t, o);
        if (run.displayOrPrint()) {
            const int questionCount = static_cast<int>(questionLines(*run.handle, t.field).size());
            // Asked before the question is printed, so that heading and table are reserved as one
            // piece; the estimate leaves out the question's lines, so they are added here.
            out.keepTogether(questionCount + heightEstimate(t, numberLike ? &stats : nullptr, o, memoLength));
        }
        if (!printQuestionHeading(run, t.field, out)) return false;
        // A number question has no coded rows: its block is the whole table, and the column header
        // is neither printed nor marked as done.
        if (type == survey::NumberQuestion) {
            if (!printStatsBlock(run, stats, out) || !endTable(run, out)) return false;
            continue;
        }
        analysis::TableLayout layout;
        layout.combined = run.ofMarked();
        layout.commaSeparated = csv;
        layout.labelWidth = run.ofMarked() ? combinedWidth : t.labelWidth;
        // A combined table gets its header once, above the run's first field; in other runs each
        // coded table has its own, set to that field's label width.
        if (!headerDone || !run.ofMarked()) {
            out.freezeLabelColumn(layout.labelWidth);
            if (!out.line(analysis::frequencyHeaderLine(o, layout), headerKind)) return false;
            headerDone = true;
        }
        if (run.ofMarked() && run.fields.size() > 1 && o.nameInHeading &&
            !out.line(analysis::fieldNameLine(fieldName(*run.handle, t.field), layout)))
            return false;
        if (!out.lines(analysis::frequencyTableLines(t, numberLike ? &stats : nullptr, o, layout))) return false;
        if (!run.ofMarked() && weighted(type) && o.statsForWeighted && !printStatsBlock(run, stats, out)) return false;
        if (!endTable(run, out)) return false;
    }
    return true;
}

bool printNumberSummary(const TableRun& run, const std::vector<CachedTally*>& tallies, TableOutput& out) {
    // Each field brings its cases and its sum, not a finished average, because an average over all
    // values cannot be had from the averages alone.
    std::vector<analysis::NumberSummaryField> fields;
    for (const CachedTally* t : tallies)
        fields.push_back({t->one.n, t->one.sums.total(), firstQuestionLine(*run.handle, t->field)});
    const bool csv = analysis::writeCommaSeparated(run.opt(), out.toFile());
    return out.lines(analysis::numberSummaryLines(std::move(fields), run.handle->activeCases.activeCount, run.opt(), csv)) &&
           endTable(run, out);
}

}  // namespace qx::tables
