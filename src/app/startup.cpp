#include "app/startup.h"

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/database_menu.h"
#include "app/extra_settings.h"
#include "app/help_hook.h"
#include "app/main_menu.h"
#include "app/program_files.h"
#include "db/workspace.h"
#include "help/help_viewer.h"
#include "devices/output_channel.h"
#include "editor/editor.h"
#include "form/form.h"
#include "graphics_terminal/graphics_mode.h"
#include "platform/fault_injection.h"
#include "platform/file_kind.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "query/query_screens.h"
#include "select/selection_state.h"
#include "slides/render_slide.h"
#include "slides/save_slide.h"
#include "slides/title_slide.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/settings.h"
#include "ui/shell_hooks.h"

namespace qx::app {

using ui::Role;

namespace {

// A file named on the command line that is not there is passed over
// quietly, unless a blank split the name it was given as; one that is there
// but is no file to read (a directory, a FIFO) is refused with a message.
bool commandLineFileUsable(const std::string& file, const CommandLineWords& w) {
    switch (platform::fileKind(file)) {
        case platform::FileKind::Regular: return true;
        case platform::FileKind::Missing:
            if (!w.nameWithBlank.empty()) ui::messageBox("\aA name on the command line cannot hold a blank", w.nameWithBlank);
            return false;
        default: devices::reportIoError(5, platform::resolvePath(file)); return false;
    }
}

void processCommandLine(const std::vector<std::string>& words) {
    CommandLineWords w = splitCommandLine(words);
    if (w.first.empty()) return;
    if (w.skipTitle) {
        appState().currentMenu = 1;
        return;
    }
    std::string surveyFile = commandLineSurvey(w);
    if (!commandLineFileUsable(surveyFile, w)) return;
    // Kept as the file is named on disk, for the editor and the status line.
    if (!survey::compileSurvey(platform::resolvePath(surveyFile))) return;
    appState().currentMenu = 2;
    std::string databaseFile = commandLineDatabase(w);
    if (commandLineFileUsable(databaseFile, w)) openDatabaseAtStartUp(databaseFile);
}

// Closing the survey closes the database matched with it.
void closeSurveyAndDatabase() { db::resetWorkspace(1); }

}  // namespace

void startUp(const StartOptions& options) {
    AppState& app = appState();
    // Screen set-up with the default colours.
    app.monochrome = options.monochrome;
    ui::monochromeScreen() = options.monochrome;
    ui::colors() = options.monochrome ? ui::monochromeDefaults() : ui::colourDefaults();
    app.mousePresent = ui::input().mousePresent;
    ui::clearMouseZones();
    // Directories.
    app.dataDir = platform::currentDirectory();
    app.startDir = app.dataDir;
    app.programDir = platform::executableDirectory();
    app.slideFileName = "Test.vcr";
    // Banner, help, readme and demo files.
    app.menuCount = 6;
    app.helpDir = programFilesDirectory(app.programDir, app.helpFileName);
    help::setHelpFilePath(app.helpDir + app.helpFileName);
    app.helpAvailable = platform::fileExists(app.helpDir + app.helpFileName);
    if (app.helpAvailable) {
        app.menuCount = 7;
        app.readmePresent = platform::fileExists(app.helpDir + "readme.doc");
        if (platform::fileExists(app.helpDir + app.demoFileName)) app.menuCount = 8;
    }
    // Settings, read before anything is drawn.
    ui::AppSettings settings;
    settings.colors = ui::colors();
    settings.usaDates = ui::usaDates();
    ui::loadSettings(app.startDir + ui::SettingsFileName, settings);
    ui::colors() = settings.colors;
    ui::setUsaDates(settings.usaDates);
    applyExtraSettings(settings);
    // Clear_if and the bulk case commands empty the condition list too.
    select::installSelectionHooks();
    // Loading the cases lays the entry form out when it is not.
    form::installFormHooks();
    // The Query screen and F8 on the form open the select-if screens.
    query::installQueryHooks();
    platform::configurePorts(settings.extras, app.dataDir);
    platform::loadFaultsFromEnvironment();
    app.exitRequested = false;
    // The widgets' links upwards.
    ui::ShellHooks& hooks = ui::shellHooks();
    hooks.showHelp = showHelpTopic;
    hooks.currentMenu = &app.currentMenu;
    hooks.helpAvailable = app.helpAvailable;
    hooks.saveScreenSlide = slides::saveScreenSlide;
    // F9 in the editor offers the fieldnames of the open survey.
    editor::setFieldNameSource(survey::surveyFieldNames);
    survey::surveyHooks().closeSurvey = closeSurveyAndDatabase;
    // Workspace and command line.
    db::resetWorkspace(0);
    app.currentMenu = 0;
    processCommandLine(options.words);
    // The title graph, unless the command line opened a survey or asked
    // for none.
    if (app.currentMenu == 0) {
        app.currentMenu = 1;
        if (graphics::Graphics::detect() != graphics::Adapter::None && slides::loadTitleSlide()) slides::renderSlide();
        graphics::leaveGraphics();
    }
    // The first screen.
    ui::textColour() = ui::color(Role::Screen);
    ui::screen().bytes.fill(0);
    ui::clearWorkArea(0);
    ui::fillRow(1, ui::color(Role::Screen));
    ui::fillRow(25, ui::color(Role::Border));
    ui::fillRow(24, ui::color(Role::Status));
    ui::drawClock();
}

void shutDown() {
    // A run ended while a picture is up (a signal, the end of a key script)
    // gives the terminal its text screen back first.
    graphics::leaveGraphics();
    // A print command still running gets its last bytes and is waited for.
    devices::closeOutput();
    // Survey, database and the memory they hold.
    db::resetWorkspace(0);
    ui::showCursor(true);
}

}  // namespace qx::app
