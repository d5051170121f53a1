#include "tables/run_analysis.h"

#include <algorithm>

#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "survey/survey_model.h"
#include "tables/crosstab_report.h"
#include "tables/frequency_report.h"
#include "tables/listing_report.h"
#include "tables/pairwise_report.h"
#include "tables/table_graph.h"
#include "tables/table_output.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"
#include "ui/dialogs.h"
#include "ui/menus.h"

namespace qx::tables {

namespace {

using analysis::RunKind;

constexpr std::size_t MaxTalliedAtOnce = 100;

bool ofGroup(int group, int type) {
    switch (group) {
        case 1:
            return type == survey::MultipleChoice || type == survey::WeightedScore || type == survey::AllThatApply ||
                   type == survey::NumberRanges || type == survey::TimeQuestion;
        case 2: return analysis::isNumberLike(type);
        case 3: return type == survey::CommentQuestion;
        case 4: return type == survey::DateQuestion;
        default: return false;
    }
}

// The group a table of marked fields is made of: the first that one of
// them chooses (coded, numbers, comments, dates); 0 for none.
int chooseGroup(const db::DatabaseHandle& h, const std::vector<int>& fields) {
    auto any = [&](std::initializer_list<int> types) {
        return std::any_of(fields.begin(), fields.end(), [&](int f) {
            return std::find(types.begin(), types.end(), fieldType(h, f)) != types.end();
        });
    };
    if (any({survey::MultipleChoice, survey::AllThatApply, survey::TimeQuestion})) return 1;
    if (any({survey::WeightedScore, survey::NumberQuestion, survey::NumberRanges})) return 2;
    if (any({survey::CommentQuestion})) return 3;
    if (any({survey::DateQuestion})) return 4;
    return 0;
}

// Whether the field and the crosstab field are two number fields, whose
// cases are compared pair by pair rather than crosstabbed.
bool pairsNumbers(const db::DatabaseHandle& h, int field, int crosstabField) {
    return crosstabField != 0 && analysis::comparesPairs(fieldType(h, field), fieldType(h, crosstabField));
}

// Outside a table of marked fields, a number field beside a number
// crosstab field prints the comparison of the two.
bool comparesPairs(const TableRun& run, int field, int crosstabField) {
    return !run.ofMarked() && pairsNumbers(*run.handle, field, crosstabField);
}

// The fields that get a table, a crosstab or the comparison of their
// pairs here; comments and dates are listed.
std::vector<int> talliedFields(const TableRun& run) {
    std::vector<int> out;
    for (int f : run.fields) {
        const int type = fieldType(*run.handle, f);
        if (!analysis::isTallied(type)) continue;
        if (run.ofMarked() && !ofGroup(run.group, type)) continue;
        out.push_back(f);
    }
    return out;
}

// The run's fields in the order they are printed: stretches of fields
// with tables and of listed fields, in marking order.
struct Stretch {
    bool listed = false;
    std::vector<int> fields;
};
std::vector<Stretch> stretches(const TableRun& run, const std::vector<int>& tallied, const std::vector<int>& listed) {
    std::vector<Stretch> out;
    for (int f : run.fields) {
        const bool isListed = std::find(listed.begin(), listed.end(), f) != listed.end();
        if (!isListed && std::find(tallied.begin(), tallied.end(), f) == tallied.end()) continue;
        if (out.empty() || out.back().listed != isListed) out.push_back({isListed, {}});
        out.back().fields.push_back(f);
    }
    return out;
}

void reportBatchFailure(BatchResult r, const db::DatabaseHandle& h) {
    if (r == BatchResult::ReadError) devices::reportIoError(platform::lastIoResult(), h.fileName);
    else if (r == BatchResult::NoCases) ui::messageBox("Not enough data");
}

bool offersSelectColumns(const TableRun& run, const std::vector<int>& fields, int crosstabField) {
    return crosstabField != 0 && !fields.empty() && (run.kind == RunKind::Table || run.ofMarked()) &&
           !run.opt().chiSquareTest && !comparesPairs(run, fields[0], crosstabField);
}

// "e@Xit" / "@Select columns" after a crosstab: true when the user chose the columns again.
bool askSelectColumns(const TableRun& run, int crosstabField,
                      CrosstabColumnChoices& choices) {
    ui::buildMenu({"e@Xit", "@Select columns"});
    if (ui::pullDownMenu(34, 10, 1, ui::ChooseOne, true) != 2) return false;
    const bool swapped = run.opt().crosstabIsColumn;
    return selectColumns(
        [&](int field) -> const analysis::CrosstabTally* {
            const CachedTally* t = tallyCache().find(field, crosstabField, swapped);
            return t ? &t->cross : nullptr;
        },
        choices);
}

// The tables of the fields, a batch of tallies at a time; `singleTally`
// says the run has only one (its analysis of variance may be shown).
void produceTables(const TableRun& run, const std::vector<int>& fields, int crosstabField, bool keepValues,
                   bool singleTally, CrosstabColumnChoices& choices, TableOutput& out) {
    std::size_t next = 0;
    while (next < fields.size() && !out.stopped()) {
        std::vector<CachedTally*> ready;
        const BatchResult r = tallyBatch(*run.handle, fields, next, crosstabField, run.opt(), keepValues, ready);
        if (r != BatchResult::Done) return;
        bool ok = true;
        if (crosstabField == 0) {
            ok = run.ofMarked() && run.group == 2 ? printNumberSummary(run, ready, out)
                                                  : printFrequencyTables(run, ready, next == 0, out);
        } else if (run.ofMarked()) {
            ok = printCrosstabs(run, ready, singleTally, choices, out);
        } else {
            // Each field of the other runs has a table of its own.
            for (std::size_t k = 0; k < ready.size() && ok; ++k)
                ok = comparesPairs(run, ready[k]->field, crosstabField)
                         ? printPairwiseAnalysis(run, *ready[k], out)
                         : printCrosstabs(run, {ready[k]}, singleTally, choices, out);
        }
        if (!ok) return;
        next += ready.size();
        if (next < fields.size()) tallyCache().clear();
    }
}

}  // namespace

void runAnalysis(RunKind kind, int field) {
    analysis::AnalysisWorkspace& ws = analysis::analysisWorkspace();
    ws.lastRunKind = RunKind::Table;
    ws.runKind = kind;
    ws.currentField = field;
    ws.runKindGroup = 0;
    ws.runFields.clear();
    const bool ofMarked =
        kind == RunKind::TableOfMarked || kind == RunKind::DisplayMarked || kind == RunKind::PrintMarked;
    if (ofMarked) {
        if (ws.markedCount < 1) {
            ui::messageBox("No marked fieldnames");
            return;
        }
        ws.runFields = analysis::markingOrder(ws);
    }
    if (ws.runFields.size() > MaxTalliedAtOnce) ui::messageBox("Limits exceeded");

    TableRun run;
    run.kind = kind;
    run.options = &analysis::analysisOptions();
    run.handle = &db::workspace().main;
    run.fields = ofMarked ? ws.runFields : std::vector<int>{field};
    if (kind == RunKind::TableOfMarked) {
        run.group = chooseGroup(*run.handle, run.fields);
        if (run.group == 0) {
            ui::messageBox("No marked fieldnames");
            return;
        }
        ws.runKindGroup = run.group;
    }
    if (kind == RunKind::Bar || kind == RunKind::Pie) {
        drawTableGraph(kind, field);
        return;
    }
    // A comment or date field cannot split a table: it is passed over.
    const int crosstabField = analysis::isTallied(fieldType(*run.handle, ws.crosstabField)) ? ws.crosstabField : 0;
    const std::vector<int> fields = talliedFields(run);
    std::vector<int> listed = listedFields(run);
    if (fields.empty() && listed.empty()) return;

    // The first batch is counted before the view opens, so that a failure
    // or a table without cases is told on the screen the user is on.
    // A run of one number field keeps its values, and one comparing two
    // number fields their pairs.
    const bool keepValues =
        fields.size() == 1 && (crosstabField == 0 ? analysis::isNumberLike(fieldType(*run.handle, fields[0]))
                                                  : comparesPairs(run, fields[0], crosstabField));
    std::vector<CachedTally*> first;
    const BatchResult r =
        fields.empty() ? BatchResult::Done : tallyBatch(*run.handle, fields, 0, crosstabField, run.opt(), keepValues, first);
    if (r != BatchResult::Done) {
        reportBatchFailure(r, *run.handle);
        return;
    }
    if (kind == RunKind::TableOfMarked && fields.size() == 1 && crosstabField == 0 && first[0]->one.n == 0) {
        ui::messageBox("Not enough data");
        return;
    }
    if (kind == RunKind::PrintMarked) {
        std::string name = run.handle->baseName + ".TXT";
        bool confirmed = false;
        if (!devices::chooseOutput(0, ".TXT", name, confirmed)) return;
    }
    // Esc in the choice of the listing leaves out the listings only.
    analysis::ListingMode listing = analysis::ListingMode::CountWords;
    if (!chooseListingMode(run, listed, listing)) listed.clear();
    if (fields.empty() && listed.empty()) {
        devices::closeOutput();
        return;
    }
    // The viewer offers to print, except in the runs that show or print the
    // marked fields' tables one after the other (one crosstab keeps it).
    const bool offerPrint = !run.displayOrPrint() || (crosstabField != 0 && fields.size() == 1);
    const std::vector<Stretch> order = stretches(run, fields, listed);
    CrosstabColumnChoices choices;
    do {
        runPasses(offerPrint, [&](TableOutput& out) {
            for (const Stretch& stretch : order) {
                if (out.stopped()) break;
                if (stretch.listed) listCharacterFields(run, stretch.fields, crosstabField, listing, out);
                else produceTables(run, stretch.fields, crosstabField, keepValues, fields.size() == 1, choices, out);
            }
        });
    } while (offersSelectColumns(run, fields, crosstabField) && askSelectColumns(run, crosstabField, choices));
}

}  // namespace qx::tables
