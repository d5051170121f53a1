/*
 * Turns the tally of one field into plot statements and shows the graph. buildTableGraph first
 * refuses what cannot be drawn, gets the counts through tallyBatch, then opens the graph with
 * beginGraph, lets buildPie, buildBars or buildStackedBars add its statements, and closes it with
 * finishGraph. The statements go out in sequence: colours, shades and label sizes are sent ahead
 * of the plot they belong to, so the order of the calls matters. prepareTableGraph turns a refusal
 * into a message, and renderTableGraph draws from the slide buffer without counting again.
 */
#include "tables/table_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/row_order.h"
#include "analysis/table_cells.h"
#include "db/workspace.h"
#include "devices/graph_setup.h"
#include "devices/output_channel.h"
#include "graph_output/graph_output.h"
#include "platform/files.h"
#include "plotcode/graph_builder.h"
#include "plotcode/plot_keywords.h"
#include "plotdraw/render_graph.h"
#include "select/condition_fields.h"
#include "survey/survey_model.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"
#include "ui/dialogs.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::tables {

namespace {

using analysis::RunKind;
using namespace plotcode;

constexpr int PageUnits = 1000;        // page units per inch
constexpr std::size_t LabelListLimit = 240;
constexpr std::size_t PieLabelWidth = 20;
constexpr int LastColour = 15;
constexpr std::size_t ColumnNoteWidth = 30;

// Rounds instead of cutting, so a product that falls just short, such as 699.9999, still gives
// 700.
int units(double inches) { return static_cast<int>(std::lround(inches * PageUnits)); }

// A share as the lists write it: `decimals` decimals, trailing zeros
// (and then the point) removed.
std::string shareText(double x, int decimals) {
    // Text without a point goes back untouched, since zeros there are part of the number: 40 must
    // not become 4. With two decimals 12.50 gives 12.5 and 40.00 gives 40.
    const std::string s = ui::fixedText(x, decimals);
    return s.find('.') == std::string::npos ? s : ui::stripZeros(s);
}

// Colour and shade of the items in turn: both rise by one; past colour 15
// the colour starts again at 1 and the shade skips one value.
struct ColourShade {
    int colour = 0;
    int shade = 0;
    // Called before an item is drawn, not after: the first item gets colour 1 and shade 1, the
    // fifteenth 15 and 15, the sixteenth colour 1 and shade 17.
    void next() {
        ++colour;
        ++shade;
        if (colour > LastColour) {
            colour = 1;
            ++shade;
        }
    }
};

// The field's question text on one line, else its name.
std::string graphTitle(const db::DatabaseHandle& h, int field) {
    std::string text;
    // A field number out of range leaves the text empty, and fieldName answers it with an empty
    // name, so the title is then blank.
    if (field >= 1 && field <= static_cast<int>(h.fields.size()))
        text = ui::collapseBlanks(select::fieldQuestionText(h.fields[static_cast<std::size_t>(field - 1)]));
    return text.empty() ? ui::collapseBlanks(fieldName(h, field)) : text;
}

// The table's row order, with no bar or slice for a category without cases.
analysis::RowOptions graphRows(const analysis::AnalysisOptions& o) {
    analysis::RowOptions rows = analysis::rowOptions(o);
    rows.zeroTotals = false;
    return rows;
}

void add(int code, int x, int y, const std::string& text = {}) { addPlotStatement(code, x, y, text); }
void note(double x, double y, const std::string& text) { add(CodeNote, units(x), units(y), text); }
void list(int code, const std::string& text) { add(code, 0, 0, text); }

// What the bar graphs share: the bars' categories and the layout.
struct BarLayout {
    std::vector<int> bars;  // the categories that get a bar, in order
    // In percent and unrounded; layBars derives the top of the value axis from it.
    double largestShare = 0;
    bool gaps = false;      // a gap of 0.1 inch before every bar
};

// The value axis, margins and bar slots of the settings, then the "%"
// note, the gap list and the slanted category labels.
void layBars(const BarLayout& b, const analysis::FieldTally& side, bool narrowRight) {
    GraphSettings& s = graphBuilder().settings();
    const int count = static_cast<int>(b.bars.size());
    const long m = std::lround(b.largestShare);
    s.minimum = 0;
    // The axis ends at the next full ten, with one label per ten and one for zero. A largest share
    // of 43 gives 42 / 10 = 4, so a maximum of 50 and 6 labels; exactly 40 stays at 40 with 5
    // labels. A share that rounds to 0 still gets an axis to 10, because -1 / 10 is 0 in integer
    // division.
    s.maximum = static_cast<double>(10 * ((m - 1) / 10 + 1));
    s.yLabels = static_cast<std::uint8_t>((m - 1) / 10 + 2);
    const double left = 1.0, bottom = 2.0;
    // From 11 bars on, a graph without a legend gives up most of its right margin, so that the
    // bars and their slanted labels get more room.
    const double right = narrowRight && count >= 11 ? 0.5 : 4.0;
    s.leftMargin = static_cast<std::int16_t>(units(left));
    s.rightMargin = static_cast<std::int16_t>(units(right));
    s.bottomMargin = static_cast<std::int16_t>(units(bottom));
    s.topMargin = static_cast<std::int16_t>(units(2.0));
    // The setting holds one byte, so a larger count is capped instead of wrapping round to a small
    // one.
    s.barSlots = static_cast<std::uint8_t>(std::min(count, 255));
    note(0.6, 6.0, "%");
    if (b.gaps) {
        std::string gapList;
        for (int k = 0; k < count; ++k) gapList += "1 ";
        list(CodeWedge, gapList);
    }
    add(CodeSlant, -45, 0);
    // Width of one bar's slot. Five bars with a right margin of 4.0 get (10.5 - 1.0 - 4.0) / 5 =
    // 1.1 inches each, and the first label stands at the middle of its slot, 1.55 inches. The
    // callers come here with at least one bar, as buildTableGraph turns an empty list away.
    const double w = (10.5 - left - right) / count;
    for (int k = 0; k < count; ++k) {
        const std::string label =
            ui::trimRight(analysis::labelText(side.categories[static_cast<std::size_t>(b.bars[k] - 1)].label));
        add(CodeSNote, units(left + w / 2 + k * w), units(bottom - 0.2), label);
    }
}

// With one bar the colour and shade lists get a second entry, so they
// are read as lists of one value per bar.
void perItem(std::string& colours, std::string& shades, std::size_t bars) {
    if (bars != 1) return;
    colours += " 1";
    shades += " 1";
}

void buildPie(const analysis::FieldTally& t, const analysis::AnalysisOptions& o) {
    note(0.5, 6.8, graphTitle(db::workspace().main, t.field));
    add(CodeCenter, units(5.0), units(3.0));
    add(CodeRadius, units(2.0), 0);
    const analysis::RowOptions rows = graphRows(o);
    // Both label lists open with the separator, and each label then adds its own closing one.
    std::string counts, colours, shades, first(1, '/'), second(1, '/');
    std::string* labels = &first;  // past 240 characters the labels go on in the second list
    ColourShade cs;
    for (int c : analysis::shownCategories(t, rows)) {
        cs.next();
        const analysis::TallyCategory& cat = t.categories[static_cast<std::size_t>(c - 1)];
        counts += std::to_string(cat.count) + ' ';
        colours += std::to_string(cs.colour) + ' ';
        shades += std::to_string(cs.shade) + ' ';
        std::string label = ui::trimRight(analysis::labelText(cat.label.substr(0, PieLabelWidth)));
        // A slash inside a label would end it early and shift the labels after it to the wrong
        // slices. "Yes/No" with 30 of 120 cases becomes "Yes No 25%/".
        std::replace(label.begin(), label.end(), '/', ' ');
        label += ' ' + shareText(100.0 * cat.count / t.n, o.percentDecimals) + "%/";
        // The switch is made once and for good: a later, shorter label does not go back into the
        // first list even if it would fit, which keeps the labels in slice order.
        if (labels == &first && first.size() + label.size() > LabelListLimit) labels = &second;
        labels->append(label);
    }
    list(CodeColor, colours);
    list(CodeShade, shades);
    add(CodeLabelSize, units(0.8), 0);
    list(CodePieLabels, first);
    // A size of 1 means only the opening separator is there, so no second list is sent.
    if (second.size() > 1) list(CodePieLabels, second);
    list(CodePiePlot, counts);
    add(CodeLabelSize, units(1.0), 0);
}

void buildBars(const analysis::FieldTally& t, const analysis::AnalysisOptions& o) {
    note(0.5, 6.8, graphTitle(db::workspace().main, t.field));
    const bool allThatApply = t.type == survey::AllThatApply;
    // The answers of an all-that-apply field can overlap, so their shares may add up to more than
    // 100 and a running total would mean nothing.
    const bool cumulative = o.cumulativePercent && !allThatApply;
    const analysis::RowOptions rows = graphRows(o);
    BarLayout b;
    b.bars = analysis::shownCategories(t, rows);
    b.gaps = allThatApply || !o.cumulativePercent;
    // The running line starts at 0 and so has one point more than there are bars: shares of 20, 30
    // and 50 give "0 20 50 100 ".
    std::string colours, shades, data, labels = "/ ", running = "0 ";
    ColourShade cs;
    double sum = 0;
    for (int c : b.bars) {
        cs.next();
        const double p = 100.0 * t.count(c) / t.n;
        b.largestShare = std::max(b.largestShare, p);
        sum += p;
        colours += std::to_string(cs.colour) + ' ';
        shades += std::to_string(cs.shade) + ' ';
        // The bar heights keep two decimals whatever the options say; only the printed labels
        // follow percentDecimals.
        data += shareText(p, 2) + ' ';
        labels += shareText(p, o.percentDecimals) + "/ ";
        running += shareText(sum, 2) + ' ';
    }
    // The line climbs towards 100, so the axis must reach that far even when the tallest bar is
    // low.
    if (cumulative) b.largestShare = 100;
    perItem(colours, shades, b.bars.size());
    layBars(b, t, true);
    list(CodeColor, colours);
    list(CodeShade, shades);
    add(CodeLabelSize, units(0.7), 0);
    list(CodeBarLabels, labels);
    list(CodeBarPlot, data);
    add(CodeLabelSize, units(1.0), 0);
    // The line comes last and sets its own symbol and colour, replacing the list of bar colours.
    if (!cumulative) return;
    list(CodeSymbol, "+");
    list(CodeColor, "1");
    list(CodeLinePlot, running);
}

// Bars are the row categories, stacked by the column categories.
void buildStackedBars(const CachedTally& t, const analysis::AnalysisOptions& o) {
    const db::DatabaseHandle& h = db::workspace().main;
    // Here the shares are of all counted cases, not of the row, so the parts of a stack add up to
    // the row's own share.
    const analysis::CrosstabTally& x = t.cross;
    note(0.5, 6.8, graphTitle(h, t.field));
    const analysis::RowOptions rows = graphRows(o);
    const double n = static_cast<double>(x.counts.n);
    BarLayout b;
    b.bars = analysis::shownCategories(x.row, rows);
    b.gaps = fieldType(h, t.field) == survey::AllThatApply || !o.cumulativePercent;
    // The row totals set the axis, because the whole stack has to fit and not just its largest
    // part.
    for (int r : b.bars) b.largestShare = std::max(b.largestShare, 100.0 * x.row.count(r) / n);
    // The wide right margin is kept for any number of bars: the plot ends at 10.5 - 4.0 = 6.5
    // inches, and the legend starts at 7.0.
    layBars(b, x.row, false);
    std::string columnTitle = graphTitle(h, x.column.field);
    // A short title is padded on the left to 30 characters, so it ends near the same place as a
    // longer one would.
    if (columnTitle.size() < ColumnNoteWidth) columnTitle.insert(0, ColumnNoteWidth - columnTitle.size(), ' ');
    note(3.0, 6.4, columnTitle);
    ColourShade cs;
    double legendY = 6.0;
    // One plot statement per column category, holding that category's part of every bar. The
    // colour is repeated for each bar because the whole layer shares it.
    for (int e : analysis::shownCategories(x.column, rows)) {
        cs.next();
        std::string colours, shades, data;
        for (int r : b.bars) {
            colours += std::to_string(cs.colour) + ' ';
            shades += std::to_string(cs.shade) + ' ';
            // Categories count from 1 but cells from 0, hence the two subtractions. A cell of 12
            // among 60 cases gives 20.
            data += shareText(100.0 * static_cast<double>(x.counts.cell(r - 1, e - 1)) / n, 2) + ' ';
        }
        perItem(colours, shades, b.bars.size());
        list(CodeColor, colours);
        list(CodeShade, shades);
        list(CodeBarPlot, data);
        // The legend entry needs a single colour and shade, so the lists made for the bars are
        // replaced before it is added.
        list(CodeColor, std::to_string(cs.colour));
        list(CodeShade, std::to_string(cs.shade));
        const std::string label = ui::trimRight(analysis::labelText(x.column.categories[static_cast<std::size_t>(e - 1)].label));
        add(CodeLegend, units(7.0), units(legendY), label);
        legendY -= 0.5;
    }
}

// Judges the chosen field before anything is counted; the column side of a crosstab has a check of
// its own after the tally.
bool notForGraph(int type) {
    return type == survey::NumberQuestion || type == survey::CommentQuestion || type == survey::DateQuestion;
}

}  // namespace

GraphOutcome buildTableGraph(RunKind kind, int field) {
    if (graphics::Graphics::detect() == graphics::Adapter::None) return GraphOutcome::NoAdapter;
    db::DatabaseHandle& h = db::workspace().main;
    if (notForGraph(fieldType(h, field))) return GraphOutcome::NotValid;
    analysis::AnalysisWorkspace& ws = analysis::analysisWorkspace();
    const analysis::AnalysisOptions& o = analysis::analysisOptions();
    // Any kind other than Pie is remembered as Bar. Both values are set before counting, so they
    // stay set even when the tally then fails or finds no cases.
    ws.lastRunKind = kind == RunKind::Pie ? RunKind::Pie : RunKind::Bar;
    ws.graphField = field;
    // A comment or date crosstab field splits no table, and a pie is of the field alone.
    const int crosstabField =
        kind == RunKind::Bar && analysis::isTallied(fieldType(h, ws.crosstabField)) ? ws.crosstabField : 0;
    // A batch of one field, without kept values, since a graph needs only the counts.
    const int fields[] = {field};
    std::vector<CachedTally*> ready;
    const BatchResult r = tallyBatch(h, fields, 0, crosstabField, o, false, ready);
    if (r == BatchResult::ReadError) return GraphOutcome::ReadError;
    if (r != BatchResult::Done || ready.empty()) return GraphOutcome::NoCases;
    // The tally belongs to the cache, so this reference holds only until the cache is cleared or
    // drops it.
    const CachedTally& t = *ready[0];
    if (crosstabField != 0) {
        // Which of the two fields is the column depends on the crosstabIsColumn option, so the
        // type is read from the tally and not from the crosstab field.
        const int column = t.cross.column.type;
        if (column == survey::AllThatApply || column == survey::NumberQuestion) return GraphOutcome::ColumnNotValid;
        if (t.cross.counts.n == 0) return GraphOutcome::NoCases;
    } else if (t.one.n == 0) {
        return GraphOutcome::NoCases;
    }
    // A side without codes (a number field) has no bar or slice to draw.
    const analysis::RowOptions rows = graphRows(o);
    if (analysis::shownCategories(crosstabField != 0 ? t.cross.row : t.one, rows).empty())
        return GraphOutcome::NoCases;
    // Comes after the last check, so a refused graph never gets as far as beginning a new one.
    beginGraph(devices::printerGraphSetup());
    if (crosstabField != 0) buildStackedBars(t, o);
    else if (kind == RunKind::Pie) buildPie(t.one, o);
    else buildBars(t.one, o);
    finishGraph(0);
    return GraphOutcome::Built;
}

namespace {

// Read at each drawing, not at building, so a changed outline option shows the next time the same
// graph is drawn.
plotdraw::RenderOptions tableGraphOptions() {
    plotdraw::RenderOptions options;
    options.outlineGraphs = analysis::analysisOptions().outlineGraphs;
    return options;
}

}  // namespace

void renderTableGraph(graphics::Graphics& g) { plotdraw::renderGraph(slideBuffer(), g, tableGraphOptions()); }

bool prepareTableGraph(RunKind kind, int field) {
    switch (buildTableGraph(kind, field)) {
        case GraphOutcome::NoAdapter: ui::messageBox("Graphics board required"); return false;
        case GraphOutcome::NotValid: ui::messageBox("Not valid for graph"); return false;
        case GraphOutcome::ColumnNotValid: ui::messageBox("Column", "Not valid for graph"); return false;
        case GraphOutcome::ReadError:
            // The outcome carries no error code; the reason is taken from the platform's last I/O
            // result, so no other file access should come in between.
            devices::reportIoError(platform::lastIoResult(), db::workspace().main.fileName);
            return false;
        case GraphOutcome::NoCases: return false;
        case GraphOutcome::Built: break;
    }
    return true;
}

void drawTableGraph(RunKind kind, int field) {
    if (prepareTableGraph(kind, field)) graph_output::showGraphUntilKey();
}

}  // namespace qx::tables
