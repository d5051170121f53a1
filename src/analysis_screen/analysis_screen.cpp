/*
 * Runs the field list as a loop: each round restores the saved screen, rebuilds the pick list from
 * the workspace, waits for a key or click and turns it into one character. Esc goes to the F1
 * menu, whose answer may end the loop; other characters go to onCommand, which acts on the
 * highlighted field. Both work on the shared analysis workspace, where the marks, the crosstab
 * field, the last kind of run and the recount flag outlive a round. The list itself is thrown away
 * each time, so only the highlight's position is carried over.
 */
#include "analysis_screen/analysis_screen.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis_screen/analysis_help_topics.h"
#include "analysis_screen/command_lines.h"
#include "db/case_store.h"
#include "db/status_text.h"
#include "db/workspace.h"
#include "devices/printer_setup.h"
#include "graph_output/graph_output.h"
#include "query/query_screens.h"
#include "select/condition_commands.h"
#include "select/condition_fields.h"
#include "graph_editor/graph_editor.h"
#include "tables/run_analysis.h"
#include "tables/table_graph.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace qx::analysis_screen {

namespace {

using analysis::AnalysisWorkspace;
using analysis::RunKind;

// A letter missing here is dropped by onCommand before its switch, so a new case there needs its
// letter in this string too.
constexpr char CommandKeys[] = "TBPMCIGLESR";
constexpr char EscKey = 27;
constexpr char AnalysisModeWord[] = "Analysis";
constexpr int PrintMenuCol = 40, PrintMenuRow = 10;

// Keeps the order of ws.fieldList, so list position n stands for ws.fieldList[n - 1]; the mark
// command relies on that.
ui::PickList pickListOf(const AnalysisWorkspace& ws) {
    ui::PickList list;
    for (const analysis::FieldPickEntry& e : ws.fieldList) list.entries.push_back({e.marked, e.fieldNumber, e.name});
    return list;
}

// The position counts from 1 and is used unchecked, so the list must not be empty.
int fieldAt(const ui::PickList& list) { return list.entries[static_cast<std::size_t>(list.current - 1)].value; }

std::string crosstabName(const AnalysisWorkspace& ws) {
    // A negative entry means the field is not in the list; the empty name then keeps the crosstab
    // label off the command line.
    const int entry = analysis::entryOfField(ws, ws.crosstabField);
    return entry < 0 ? std::string() : ws.fieldList[static_cast<std::size_t>(entry)].name;
}

// Drawn again each time the highlight moves.
void drawScreen(const AnalysisWorkspace& ws, const ui::PickList& list) {
    const std::uint8_t text = ui::color(ui::Role::Screen);
    const db::FieldDef* field = select::conditionField(db::workspace().main, fieldAt(list));
    const std::string question = field ? select::fieldQuestionText(*field) : std::string();
    ui::writeAt(4, 4, 76, ui::color(ui::Role::Choice), question.substr(0, 76));
    // The question gets two rows of 76 characters: one of 100 shows 76 here and 24 below, and what
    // lies past 152 is cut off. The length is tested first because substr throws when its start is
    // beyond the end.
    ui::writeAt(4, 5, 76, text, question.size() > 76 ? question.substr(76, 76) : std::string());
    ui::writeText(4, 6, ui::color(ui::Role::Border), "Select fieldnames, ESC=Menu");
    drawCommandLines(crosstabName(ws));
    ui::writeAt(1, 25, 80, ui::color(ui::Role::Status), "Select field and press ENTER");
}

// The key the pick list ended on, upper-cased; a click on a command is its
// letter, a click in the list Enter; 0 for what means nothing here.
char commandKey() {
    const ui::InputState& in = ui::input();
    if (in.mouseEvent) {
        const char hot = commandAt(in.mouseCol, in.mouseRow);
        if (hot != 0) return hot;
        return in.mouseRow >= 8 && in.mouseRow <= 19 ? '\r' : 0;
    }
    // The code of an extended key must not be taken for a letter, so such a key counts as no
    // command.
    if (in.key.extended) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(in.key.code)));
}

// What f1Menu tells the loop in openAnalysis: go round again with a fresh list, or end the screen.
enum class Menu { Stay, Leave };

Menu f1Menu(AnalysisWorkspace& ws, const AnalysisTools& tools) {
    // An item's number is its place in this list with the empty separators counted, so the
    // slideshow is 6, after the separator at 5. The help topics and the cases below use the same
    // numbering; an inserted item shifts all three.
    ui::buildMenu({"@Continue", "table of @Marked: Make a table of all marked fields",
                   "@Display marked: Display tables for all Marked variables",
                   "p@Rint marked: Print tables for all Marked variables", "",
                   "s@Lideshow:Playback a slideshow created by QUORIX", "@View a text file:View any text (ASCII) file",
                   "s@Tats...:Sample size and hypothesis test between groups", "e@Xit", "",
                   "save markings: Save field markings to a file", "load markings: Load field markings from a file",
                   "@Clear_if:Clear all IF conditions and use all data"});
    ui::setHelpTopics({AnalysisScreenTopic, TableOfMarkedTopic, DisplayMarkedTopic, PrintMarkedTopic, 0, 41, 42, 47,
                       AnalysisScreenTopic, 0, MarkingsTopic, MarkingsTopic, AnalysisScreenTopic});
    switch (ui::pullDownMenu(4, 6, 1, ui::ChooseOne, true)) {
        case 2: tables::runAnalysis(RunKind::TableOfMarked, 0); break;
        case 3: tables::runAnalysis(RunKind::DisplayMarked, 0); break;
        case 4: tables::runAnalysis(RunKind::PrintMarked, 0); break;
        case 6:
            // The tools are optional, and calling an empty std::function throws.
            if (tools.slideShow) tools.slideShow();
            break;
        case 7:
            if (tools.viewTextFile) tools.viewTextFile();
            break;
        case 8:
            if (tools.statsMenu) tools.statsMenu();
            break;
        case 9: return Menu::Leave;
        case 11:
            if (ws.markedCount > 0) saveMarkingsPrompt();
            break;
        case 12: loadMarkingsPrompt(); break;
        case 13:
            select::clearIf();
            // Dropping the conditions can change which cases are active, so earlier tallies no
            // longer count as current.
            ws.recountNeeded = true;
            break;
        default: break;
    }
    return Menu::Stay;
}

// Carries out one command on the highlighted field. It may move list.current, which the caller has
// to read back.
void onCommand(char key, AnalysisWorkspace& ws, ui::PickList& list) {
    const int field = fieldAt(list);
    ws.currentField = field;
    // Enter and Space repeat the last kind of run on this field; a click in the list arrives here
    // as Enter.
    if (key == '\r' || key == ' ') {
        tables::runAnalysis(ws.lastRunKind, field);
        return;
    }
    // Zero is tested on its own because strchr would find it as the string's terminator and let it
    // through.
    if (key == 0 || std::strchr(CommandKeys, key) == nullptr) return;
    if (ws.lastRunKind == RunKind::Table && (key == 'E' || key == 'S' || key == 'R')) {
        ui::messageBox("Not valid for Table");
        return;
    }
    switch (key) {
        case 'T': tables::runAnalysis(RunKind::Table, field); break;
        case 'B': tables::runAnalysis(RunKind::Bar, field); break;
        case 'P': tables::runAnalysis(RunKind::Pie, field); break;
        case 'M':
            // toggleMark takes an index from 0, the list counts from 1. The highlight then steps
            // down, stopping at the last entry, so that repeated M marks a row of fields.
            analysis::toggleMark(ws, list.current - 1);
            if (list.current < list.count()) ++list.current;
            break;
        case 'C': analysis::toggleCrosstabField(ws, field); break;
        case 'I':
            query::editConditions(field);
            ws.recountNeeded = true;
            break;
        case 'G': editAnalysisOptions(); break;
        case 'L': ui::messageBox("To save as a slide press CTL+L", "after a graph/table is displayed"); break;
        case 'E': grapheditor::editGraph(grapheditor::GraphEditMode::CurrentGraph, ""); break;
        // The last graph is built again first, so that a file or printer
        // is opened only for a graph there is to write.
        case 'S': {
            if (!tables::prepareTableGraph(ws.lastRunKind, ws.graphField)) break;
            const plotdraw::PlotDestination d = graph_output::graphSaveMenu();
            if (d != plotdraw::PlotDestination::None) graph_output::showGraphUntilKey(d);
            break;
        }
        case 'R':
            if (!tables::prepareTableGraph(ws.lastRunKind, ws.graphField)) break;
            if (devices::printGraphMenu(PrintMenuCol, PrintMenuRow))
                graph_output::showGraphUntilKey(graph_output::printDestination());
            break;
        default: break;
    }
}

}  // namespace

void openAnalysis(const AnalysisTools& tools) {
    db::DatabaseHandle& h = db::workspace().main;
    if (!db::ensureCasesLoaded()) return;
    // Tested before beginAnalysis, so a refused start leaves the workspace as it was.
    if (analysis::analysisFieldList(h).empty() || h.activeCases.activeCount == 0) {
        ui::messageBox("Not enough data");
        return;
    }
    AnalysisWorkspace& ws = analysis::analysisWorkspace();
    analysis::beginAnalysis(ws, h);
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    int current = 1;
    for (;;) {
        // What a run or a menu left on the screen goes; the list comes back.
        ui::restoreScreen(before);
        ui::writeAt(1, 2, 80, ui::color(ui::Role::Screen), "");
        // Built anew each round because commands and the F1 menu can change the marks.
        ui::PickList list = pickListOf(ws);
        list.current = current;
        ui::drawStatusLine(AnalysisModeWord, db::statusDetail(AnalysisModeWord));
        // The lambda holds the list by reference, so each redraw sees the highlight's present
        // position and shows that field's question.
        const int r = ui::pickFromList("", [&] { drawScreen(ws, list); }, ui::PickOne, list);
        current = list.current;
        ui::writeAt(1, 25, 80, ui::color(ui::Role::Status), "");
        // Esc, F1 and a click on "F1-Menu" open the menu; so do X and Q,
        // which end every pick list.
        const char key = r == 0 ? EscKey : commandKey();
        if (key == EscKey) {
            if (f1Menu(ws, tools) == Menu::Leave) break;
            continue;
        }
        onCommand(key, ws, list);
        // Read a second time because the mark command moves the highlight after the pick list has
        // ended.
        current = list.current;
    }
    ui::restoreScreen(before);
}

}  // namespace qx::analysis_screen
