/*
 * Runs the menu bar until an exit is confirmed. runMainMenu picks a handler by
 * AppState::currentMenu; the handler opens its pull-down, runs the chosen command and, except for
 * the Exit menu, offers the pull-down again until the result is below 1 or a command ends the
 * loop. A handler can send the user to another title by setting currentMenu before it returns.
 * lastChoice holds one item number per title, and handlers overwrite it to steer the next
 * pre-selection. The case numbers must stay in step with the items in the menu tables.
 */
#include "analysis_screen/analysis_screen.h"
#include "app/main_menu.h"

#include <array>

#include "app/app_state.h"
#include "app/database_menu.h"
#include "app/file_tools.h"
#include "app/help_hook.h"
#include "app/menu_tables.h"
#include "calculators/calculator_screen.h"
#include "devices/printer_setup.h"
#include "devices/output_channel.h"
#include "db/case_store.h"
#include "db/status_text.h"
#include "db/workspace.h"
#include "editor/editor.h"
#include "exchange/exchange_commands.h"
#include "form/entry_loop.h"
#include "form/print_questionnaire.h"
#include "help/help_viewer.h"
#include "query/query_screens.h"
#include "colors/color_schemes.h"
#include "graph_editor/graph_editor.h"
#include "graph_editor/graph_templates.h"
#include "platform/files.h"
#include "reports/report_menu.h"
#include "savers/screen_saver.h"
#include "slides/demo_playback.h"
#include "slides/slide_show.h"
#include "survey/open_survey.h"
#include "transfer/database_check.h"
#include "transfer/field_layout.h"
#include "transfer/rename_fields.h"
#include "transfer/transfer_cases.h"
#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/settings.h"
#include "ui/status_line.h"
#include "ui/text_utils.h"

namespace qx::app {

using ui::Role;

namespace {

// The item each pull-down chose last, pre-selected on its next opening.
std::array<int, 9>& lastChoice() {
    // Titles count from 1 to 8, so slot 0 is unused. A stored 0 means nothing was chosen yet.
    static std::array<int, 9> choice{};
    return choice;
}

ui::MenuBar& mainBar() {
    // One bar shared by the handlers. Its startCol values are read here but not set here, so
    // drawMainBar has to run before a column is used.
    static ui::MenuBar bar;
    return bar;
}

// Opens the pull-down of `title` with the table's items; the result as
// pullDownMenu gives it. `initial` 0 pre-selects the item chosen last.
int openPullDown(int title, const PullDownTable& table, const char* modeWord, int initial = 0) {
    AppState& app = appState();
    app.currentMenu = title;
    drawMainBar();
    ui::buildMenu(table.items);
    ui::setHelpTopics(table.topics);
    // A null modeWord leaves the status line as it was.
    if (modeWord) ui::drawStatusLine(modeWord, db::statusDetail(modeWord));
    ui::MenuBar& bar = mainBar();
    // Has to follow drawMainBar, which would paint over the highlighted title.
    ui::drawLabel(bar.startCol[title], 1, ui::color(Role::Choice), bar.title[title]);
    int& last = lastChoice()[static_cast<std::size_t>(title)];
    // With `initial` 0 and a stored 6 this gives 6; with both 0 it gives 1; an `initial` of 1 wins
    // over a stored 2.
    int pre = initial > 0 ? initial : (last > 0 ? last : 1);
    // The pull-down stays on screen under the dialogs its item opens.
    int result = ui::pullDownMenu(bar.startCol[title], 2, pre, ui::ChooseOne, false);
    // A result below 1 is not stored, so leaving the menu keeps the earlier pre-selection.
    if (result > 0) last = result;
    return result;
}

// A sub-menu; items as in a pull-down.
int openSubMenu(int x, int y, const std::vector<std::string>& items, int initial) {
    // The item list is shared with the pull-down, so this replaces the parent's items.
    // openPullDown builds them again on its next pass.
    ui::buildMenu(items);
    return ui::pullDownMenu(x, y, initial, ui::ChooseOne, true);
}

// Takes back the highlight that openPullDown gave the title.
void titleBackInMenuColour(int title) {
    ui::MenuBar& bar = mainBar();
    ui::drawLabel(bar.startCol[title], 1, ui::color(Role::Menu), bar.title[title]);
}

// Clears the work area between two passes of a handler's loop, so the next pull-down does not open
// over what the last command left.
void nextPass() { ui::clearWorkArea(160); }

// A survey just compiled: "Open database now?". True when a database was
// opened and the Data menu is next; No pre-selects "preView survey".
bool surveyOpened() {
    int answer = ui::choiceBox("@Yes", "@No", "", 2, 1, "Survey file opened", "Open database now?");
    // Any answer but the first counts as No, leaving the dialog included.
    if (answer != 1) {
        lastChoice()[SurveyMenu] = 6;
        return false;
    }
    // If the pick is cancelled or the file does not open, the caller stays in the Survey menu and
    // the pre-selection is unchanged.
    if (!pickAndOpenDatabase()) return false;
    // Takes effect when runSurveyMenu returns, as runMainMenu then dispatches on the new title.
    appState().currentMenu = DataMenu;
    return true;
}

// Returns when the user leaves the menu, when a database was opened after a survey, or when the
// exit is confirmed. Other results go on to nextPass and show the pull-down again.
void runSurveyMenu() {
    for (;;) {
        int r = openPullDown(SurveyMenu, surveyTable(), "Survey");
        if (r < 1) return;
        switch (r) {
            case 1:
                // The order of the two calls matters: the database question is asked only once the
                // survey has opened.
                if (survey::openSurveyFromMenu(appState().dataDir) && surveyOpened()) return;
                break;
            case 2: {
                // The open survey, else a picked one; compiled again after editing.
                std::string name = survey::hasOpenSurvey() ? survey::surveyState().name : std::string();
                if (name.empty()) {
                    const std::string& dataDir = appState().dataDir;
                    std::string picked;
                    // This break leaves the switch, so a cancelled pick starts neither the editor
                    // nor the compiler.
                    if (!ui::pickFile(picked, dataDir + "*.sur", "tourism.sur", "Filename", ui::PickOrType)) break;
                    // A typed name is used as given, while a name from the list needs the data
                    // directory in front.
                    name = ui::filePrompts().typedIn ? picked : dataDir + picked;
                }
                // Mode 2 goes with a file that exists, mode 1 with one that does not. The name
                // compiled next is the one the editor returns, not the one passed in.
                std::string edited = editor::editSurveyFile(platform::fileExists(name) ? 2 : 1, name, ".SUR");
                if (survey::compileSurvey(edited) && surveyOpened()) return;
                break;
            }
            case 3: {
                // This reset happens before the editor starts, whatever the user then does there.
                // The second one, with 1, depends on the returned file being on disk.
                db::resetWorkspace(2);
                std::string name = appState().dataDir + "NONAME.SUR";
                std::string edited = editor::editSurveyFile(platform::fileExists(name) ? 2 : 1, name, ".SUR");
                // A new survey was written: the old one is no longer the one to work on.
                if (platform::fileExists(edited)) db::resetWorkspace(1);
                break;
            }
            case 4: browseSurvey(); break;
            case 6: form::previewSurvey(); break;
            case 7: {
                if (!survey::surveyIsOpen()) break;
                int how = openSubMenu(20, 8,
                                      {"@Formatted:Format questionnaire before printing",
                                       "@As is:Print the survey file as is", "@Quit"},
                                      1);
                // Quit gives 3 and leaving gives less than 1; neither matches, so nothing is
                // printed.
                if (how == 1) form::printFormattedQuestionnaire();
                if (how == 2) form::printSurveyAsIs();
                break;
            }
            case 9:
                // A new data directory: the next pass offers "Open survey" there.
                if (selectDataDirectory()) lastChoice()[SurveyMenu] = 1;
                break;
            case 10: showAboutBox(); break;
            case 11: showHelpTopic(17); break;
            case 12:
                // The return lets runMainMenu test the flag. If the user declines, the Survey menu
                // is offered again.
                if (confirmExit()) {
                    appState().exitRequested = true;
                    return;
                }
                break;
            default: break;  // the survey and file commands connect here
        }
        nextPass();
    }
}

void runStatsMenu() { calculators::runStatsMenu(mainBar().startCol[ToolsMenu] + 10); }

// Two checks come before the switch: items up to 12 need an open survey, and items 3 to 12 need an
// open database too. The cases below rely on this and do not test again.
void runDataMenu() {
    for (;;) {
        int r = openPullDown(DataMenu, dataTable(), "Database");
        if (r < 1) return;
        if (r <= 12 && !survey::surveyIsOpen()) {
            // No message is shown; the user is moved to the Survey menu, where a survey can be
            // opened.
            appState().currentMenu = SurveyMenu;
            return;
        }
        // Items 1 and 2 are left out because they are the ones that open or create a database.
        if (r >= 3 && r <= 12 && !db::databaseIsOpen()) {
            ui::messageBox("Please open a database");
            lastChoice()[DataMenu] = 1;
            // Needed here because continue skips the call at the end of the loop.
            nextPass();
            continue;
        }
        switch (r) {
            case 1:
                // openPullDown has just stored 1; a successful pick replaces it with 4, so viewing
                // the cases is offered next.
                if (pickAndOpenDatabase()) lastChoice()[DataMenu] = 4;
                break;
            case 2: {
                CreateOutcome outcome = createDatabaseFromMenu();
                // currentMenu still names this menu, so runMainMenu clears the work area and opens
                // it again.
                if (outcome == CreateOutcome::Left) return;
                if (outcome == CreateOutcome::Opened) {
                    lastChoice()[DataMenu] = 3;
                    // A new database is filled at once.
                    form::runEntryLoop(form::AppendMode);
                }
                break;
            }
            case 3: form::runEntryLoop(form::AppendMode); break;
            case 4: form::runEntryLoop(form::ViewMode); break;
            case 5: form::runEntryLoop(form::EditMode); break;
            // The analysis screen receives these commands as callables. The lambda reads dataDir
            // when it is called, so it uses the directory current at that time.
            case 7: analysis_screen::openAnalysis(
                    {viewTextFileTool, calculators::runCalculatorMenu,
                     [] { slides::runSlideShow(appState().dataDir, 14, 11); }}); break;
            case 8: form::runEntryLoop(form::SummaryMode); break;
            case 9:
                // The select-if screens work on the loaded cases.
                if (db::ensureCasesLoaded()) query::queryScreen();
                break;
            // Reports and mail merge share one menu function and differ in the script kind passed.
            case 11: reports::reportMenu(reports::ScriptKind::Report, {appState().dataDir, viewTextFile}); break;
            case 12: reports::reportMenu(reports::ScriptKind::Mailmerge, {appState().dataDir, viewTextFile}); break;
            default: break;
        }
        nextPass();
    }
}

void runGraphMenu() {
    for (;;) {
        int r = openPullDown(GraphMenu, graphTable(), nullptr);
        if (r < 1) return;
        if (r == 1) grapheditor::editGraph(grapheditor::GraphEditMode::EditFile, appState().dataDir);
        if (r == 2) grapheditor::editGraph(grapheditor::GraphEditMode::NewFile, appState().dataDir);
        if (r == 3) {
            // A reference into the graph editor's own setting: assigning to it changes the level
            // there, and resetAppState puts it back to 1.
            int& skill = grapheditor::templateSkillLevel();
            int level = openSubMenu(mainBar().startCol[GraphMenu] + 10, 6,
                                    {"@Beginner", "@Intermediate", "@Advanced"}, skill);
            // Results below 1 become 1, which keeps the stored level within 1 to 3.
            skill = level < 1 ? 1 : level;
        }
        if (r == 4) slides::runSlideShow(appState().dataDir, mainBar().startCol[GraphMenu] + 10, 7);
        nextPass();
    }
}

// Makes a single pass without a loop of its own; afterwards the Tools loop shows its pull-down
// again.
void runSetupMenu() {
    int r = openSubMenu(33, 7, {"@Date format:Set USA or WORLD date formats", "@Printer:Set LPT1, LPT2, LPT3 "}, 1);
    if (r == 2) devices::choosePrinterType();
    if (r == 1) {
        // The format in force is pre-selected. Leaving the sub-menu matches neither test below, so
        // the date order stays as it is.
        int d = openSubMenu(38, 9, {"@USA     Month/Day/Year", "@World   Day/Month/Year"}, ui::usaDates() ? 1 : 2);
        if (d == 1) ui::setUsaDates(true);
        if (d == 2) ui::setUsaDates(false);
    }
}

void runToolsMenu() {
    for (;;) {
        int r = openPullDown(ToolsMenu, toolsTable(), "Database");
        if (r < 1) return;
        switch (r) {
            case 1: viewTextFileTool(); break;
            case 2: {
                // An existing file is loaded; a new name starts an empty text.
                std::string name = "test.TXT";
                if (ui::inputLine(name, 10, 10, 2, 60, true, "Edit filename") && ui::hasText(name)) {
                    name = ui::trimLeft(name);
                    editor::editFile(platform::fileExists(name) ? 2 : 1, name, "*.*", 0);
                }
                break;
            }
            case 3: slides::runSlideShow(appState().dataDir, mainBar().startCol[ToolsMenu] + 10, 5); break;
            case 5:
                // A negative result leaves the Tools handler at once, and runMainMenu does the
                // clearing that nextPass would have done.
                if (colors::chooseColors() < 0) return;
                break;
            case 6: runSetupMenu(); break;
            // The file goes to the start directory, so choosing another data directory does not
            // change where the colours are saved.
            case 7: colors::saveColors(appState().startDir + ui::SettingsFileName); break;
            case 9: runStatsMenu(); break;
            case 10: {
                AppState& app = appState();
                savers::screenSaver(app.nextScreenSaver == 1 ? savers::SaverKind::Bars : savers::SaverKind::Pies);
                // Flips between 0 and 1 after the saver was chosen from the old value: 0 shows
                // Pies and stores 1, then 1 shows Bars and stores 0.
                app.nextScreenSaver = 1 - app.nextScreenSaver;
                break;
            }
            case 12: renameFile(); break;
            case 13: listDirectoryTool(); break;
            default: break;
        }
        nextPass();
    }
}

void runUtilitiesMenu() {
    for (;;) {
        int r = openPullDown(UtilitiesMenu, utilitiesTable(), nullptr);
        // Uses break where other handlers return, so that row 24 is filled below on the way out.
        if (r < 1) break;
        const std::string& dataDir = appState().dataDir;
        switch (r) {
            case 1: transfer::transferCases(transfer::TransferMode::Append, dataDir); break;
            case 2: transfer::transferCases(transfer::TransferMode::MaskCopy, dataDir); break;
            case 3: transfer::transferCases(transfer::TransferMode::QueryCopy, dataDir); break;
            case 4: transfer::transferCases(transfer::TransferMode::Transfer, dataDir); break;
            case 6: transfer::renameFields(dataDir); break;
            case 7: transfer::listDatabaseLayout(dataDir); break;
            case 8: showHelpTopic(59); break;
            case 10: exchange::importWk1(dataDir); break;
            case 11:
                // Exports work on the loaded cases, so they are skipped when loading fails. The
                // imports take the data directory and need no such test.
                if (db::ensureCasesLoaded()) exchange::exportCases(exchange::ExportFormat::Wk1);
                break;
            case 13: exchange::importAscii(dataDir); break;
            case 14:
                if (db::ensureCasesLoaded()) exchange::exportCases(exchange::ExportFormat::Ascii);
                break;
            case 16: transfer::checkDatabase(dataDir); break;
            case 17: transfer::createQueryDatabase(dataDir); break;
            default: break;
        }
        nextPass();
    }
    ui::fillRow(24, ui::color(Role::Status));
}

void runExitMenu() {
    // The fixed 1 overrides the remembered item, so someone who chose item 2 and then declined
    // starts from item 1 again.
    int r = openPullDown(ExitMenu, exitTable(), nullptr, 1);
    if (r == 2) appState().exitRequested = confirmExit();
    titleBackInMenuColour(ExitMenu);
}

void runHelpMenu() {
    AppState& app = appState();
    for (;;) {
        // The table is built on each pass from readmePresent, the same flag that guards case 5.
        int r = openPullDown(HelpMenu, helpTable(app.readmePresent), nullptr);
        if (r < 1) return;
        switch (r) {
            case 1: help::helpIndex(); break;
            case 2: showHelpTopic(152); break;
            case 3: showHelpTopic(17); break;
            case 4: showHelpTopic(72); break;
            case 5:
                if (app.readmePresent) viewTextFile(app.helpDir + "readme.doc");
                break;
            default: break;
        }
        devices::closeOutput();
        // openPullDown gets no mode word from this menu, so the status line is drawn again here
        // after each topic.
        ui::drawStatusLine("Database", db::statusDetail("Database"));
        titleBackInMenuColour(HelpMenu);
        nextPass();
    }
}

void runDemoMenu() {
    for (;;) {
        int r = openPullDown(DemoMenu, demoTable(), nullptr);
        if (r < 1) return;
        // A click that ended the demonstration leaves the menu as Esc does.
        const bool clicked = slides::playDemo(appState().helpDir + appState().demoFileName, r);
        // Comes before the test of clicked, so the title loses its highlight whether the menu
        // closes or is offered again.
        titleBackInMenuColour(DemoMenu);
        if (clicked) return;
        nextPass();
    }
}

}  // namespace

// With zeros stored, each title's next opening falls back to item 1 unless openPullDown is given
// an `initial`.
void resetMenuMemory() { lastChoice().fill(0); }

void drawMainBar() {
    AppState& app = appState();
    ui::MenuBar& bar = mainBar();
    bar.count = app.menuCount;
    // Bar titles count from 1 and BarTitles from 0, so title 1 takes BarTitles[0]. menuCount must
    // not exceed the number of entries; at 6, the Help and Demo titles are left out.
    for (int i = 1; i <= bar.count; ++i) bar.title[i] = BarTitles[i - 1];
    ui::drawMenuBar(1, bar);
    // Drawn after the bar because both use row 1; the banner has 20 columns from column 60.
    ui::writeAt(60, 1, 20, ui::color(Role::Border), app.productBanner);
}

bool confirmExit() { return ui::yesNo("Exit program and return to DOS?", "", 2); }

void showAboutBox() {
    AppState& app = appState();
    // versionText begins with its own blanks, so no separator is added between the two.
    ui::showLines({app.productBanner + app.versionText, "Kelvane, Inc.", "Questionnaire and survey software",
                   "Help menu > Tech support tells how to reach us", "",
                   "Copyright (c) Kelvane, Inc.", "All rights reserved"},
                  ui::color(Role::Notes));
}

// The exit flag is tested after a handler has run, so at least one menu is shown even if the flag
// was set beforehand.
void runMainMenu() {
    AppState& app = appState();
    do {
        // Wraps at both ends: with six titles, 7 becomes 1 and 0 becomes 6. A currentMenu still at
        // its initial 0 would therefore open the last title.
        if (app.currentMenu > app.menuCount) app.currentMenu = 1;
        if (app.currentMenu < 1) app.currentMenu = app.menuCount;
        drawMainBar();
        switch (app.currentMenu) {
            case SurveyMenu: runSurveyMenu(); break;
            case DataMenu: runDataMenu(); break;
            case GraphMenu: runGraphMenu(); break;
            case ToolsMenu: runToolsMenu(); break;
            case UtilitiesMenu: runUtilitiesMenu(); break;
            case ExitMenu: runExitMenu(); break;
            case HelpMenu: runHelpMenu(); break;
            case DemoMenu: runDemoMenu(); break;
            // A number without a handler goes back to title 1, so the loop cannot keep spinning on
            // it.
            default: app.currentMenu = 1; break;
        }
        ui::clearWorkArea(160);
        // Blanks the start of row 25, where listDirectoryTool writes the free space.
        ui::writeAt(1, 25, 72, ui::color(Role::Border), "");
    } while (!app.exitRequested);
}

}  // namespace qx::app
