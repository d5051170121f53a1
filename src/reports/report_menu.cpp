/*
 * Runs the menu shared by report scripts and mailmerge templates; the script kind selects the file
 * extension, help topics, remembered name and runner. Each pass restores the saved screen, takes a
 * choice and carries it out, then returns to the menu. Preview, print, open and edit share one
 * remembered script per kind, which outlives the menu until it is reset.
 */
#include "reports/report_menu.h"

#include "db/case_store.h"
#include "db/status_text.h"
#include "db/workspace.h"
#include "editor/editor.h"
#include "platform/files.h"
#include "query/query_screens.h"
#include "reports/mailmerge_run.h"
#include "reports/report_run.h"
#include "ui/dialogs.h"
#include "ui/file_prompts.h"
#include "ui/menus.h"
#include "ui/path_split.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace qx::reports {

namespace {

// The values are item positions in the menu, so this order must match the texts in chooseItem and
// the lists in reportMenuTopics.
enum MenuItem { Preview = 1, Print, OpenFile, EditFile, CreateFile, BrowseFile, Query, Exit };


struct KindTraits {
    const char* ext;       // ".REP"
    const char* newName;   // the name a new file starts under
};

KindTraits traits(ScriptKind kind) {
    return kind == ScriptKind::Report ? KindTraits{".REP", "noname.REP"} : KindTraits{".MAI", "Test.MAI"};
}

void drawTitleBar() {
    static ui::MenuBar bar;
    // The bar is static and gets its title on the first call only; without the test each redraw
    // would add another.
    if (bar.count == 0) bar.title[++bar.count] = "F1-File";
    ui::drawMenuBar(2, bar);
}

int chooseItem(ScriptKind kind, int initial) {
    ui::buildMenu({"pre@View", "p@Rint", "@Open file", "@Edit file", "@Create file", "@Browse file",
                   "@Query:Select fields and cases for a specified subgroup", "e@Xit"});
    ui::setHelpTopics(reportMenuTopics(kind));
    drawTitleBar();
    return ui::pullDownMenu(3, 3, initial, ui::ChooseOne, true);
}

// A script of the data directory (or a typed name), the remembered one
// offered first. False when the pick was cancelled.
bool pickScript(ScriptKind kind, const std::string& dataDir, std::string& name) {
    const KindTraits t = traits(kind);
    const ChosenScript& c = chosenScript(kind);
    const std::string offered = c.chosen ? ui::withoutDirectory(c.name) : std::string();
    std::string picked;
    if (!ui::pickFile(picked, dataDir + "*" + t.ext, offered, "Filename", ui::PickOrType)) return false;
    // A typed name is used as it stands, while one from the list lacks its directory. dataDir must
    // end in "/" for the join to work.
    name = ui::filePrompts().typedIn ? picked : dataDir + picked;
    return true;
}

void remember(ScriptKind kind, const std::string& name) { chosenScript(kind) = {name, true}; }

void run(ScriptKind kind, const ReportMenuHooks& hooks, int mode) {
    std::string name;
    if (!pickScript(kind, hooks.dataDir, name)) return;
    // Remembered before the run, so the script is offered again even if the run stops early.
    remember(kind, name);
    if (kind == ScriptKind::Report) runReportScript(name, mode);
    else runMailmergeTemplate(name, mode);
}

// Editing goes straight to the remembered script and asks only when there is none. Creating starts
// from the default name in the data directory.
void edit(ScriptKind kind, const ReportMenuHooks& hooks, bool create) {
    const KindTraits t = traits(kind);
    std::string name;
    if (create) name = hooks.dataDir + t.newName;
    else if (chosenScript(kind).chosen) name = chosenScript(kind).name;
    else if (!pickScript(kind, hooks.dataDir, name)) return;
    // Mode 2 is used only when editing a file that exists; creating, or editing a name with no
    // file behind it, uses 1.
    const int load = !create && platform::fileExists(name) ? 2 : 1;
    // The name the editor returns is the one remembered, not the one passed in.
    remember(kind, editor::editFile(load, name, t.ext, 1));
}

}  // namespace

std::vector<int> reportMenuTopics(ScriptKind kind) {
    // The run, the files (four items), the Query screen's topic, and the Data-menu item's.
    if (kind == ScriptKind::Report) return {180, 180, 186, 186, 186, 186, 174, 29};
    return {183, 183, 186, 186, 186, 186, 174, 30};
}

// Returns a reference into static storage, so assigning through it changes what the later menu
// passes offer.
ChosenScript& chosenScript(ScriptKind kind) {
    static ChosenScript scripts[2];
    return scripts[kind == ScriptKind::Report ? 0 : 1];
}

void resetChosenScripts() {
    chosenScript(ScriptKind::Report) = {};
    chosenScript(ScriptKind::Mailmerge) = {};
}

void reportMenu(ScriptKind kind, const ReportMenuHooks& hooks) {
    if (!db::ensureCasesLoaded()) return;
    if (db::workspace().main.activeCases.activeCount == 0) {
        ui::messageBox("No active cases");
        return;
    }
    // The screen each pass starts from: the main bar and an empty work area;
    // the status line gives the mode word and the active cases of the moment.
    ui::clearWorkArea(160);
    ui::ScreenSnapshot start;
    // Saved once before the loop, so each pass clears whatever the previous command left on the
    // screen.
    ui::saveScreen(start);
    const std::string mode = kind == ScriptKind::Report ? "Report" : "MailmerGe";
    // Kept across passes, so the menu reopens on the item chosen last.
    int item = Preview;
    for (;;) {
        ui::restoreScreen(start);
        ui::drawStatusLine(mode, db::statusDetail(mode));
        item = chooseItem(kind, item);
        if (item < 1 || item == Exit) return;
        switch (item) {
            case Preview: run(kind, hooks, PreviewRun); break;
            case Print: run(kind, hooks, PrintRun); break;
            case OpenFile: {
                std::string name;
                if (pickScript(kind, hooks.dataDir, name)) remember(kind, name);
                break;
            }
            case EditFile: edit(kind, hooks, false); break;
            case CreateFile: edit(kind, hooks, true); break;
            case BrowseFile: {
                std::string name;
                // Browsing leaves the remembered script unchanged, and does nothing after the pick
                // when no viewer hook is set.
                if (pickScript(kind, hooks.dataDir, name) && hooks.viewFile) hooks.viewFile(name);
                break;
            }
            case Query: query::queryScreen(); break;
            default: break;
        }
    }
}

}  // namespace qx::reports
