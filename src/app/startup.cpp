#include "app/startup.h"

#include <cctype>
#include <cstdlib>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/help_hook.h"
#include "app/main_menu.h"
#include "help/help_viewer.h"
#include "devices/output_channel.h"
#include "editor/editor.h"
#include "platform/environment.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "platform/printer_port.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/path_split.h"
#include "ui/screen.h"
#include "ui/settings.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::app {

using ui::Role;

namespace {

bool isYes(const std::string& v) {
    std::string u = ui::upperCase(v);
    return u == "1" || u == "YES" || u == "ON" || u == "TRUE";
}

// Lines of quorix.ini that only this build reads.
void applyExtraSettings(const ui::AppSettings& s) {
    for (const auto& [key, value] : s.extras) {
        // DRIVED = /srv/survey maps D: to that directory.
        if (key.size() == 6 && key.compare(0, 5, "DRIVE") == 0 && std::isalpha(static_cast<unsigned char>(key[5])))
            platform::mapDrive(key[5], value);
        if (key == "MEMORYBUDGET") platform::setMemoryBudget(std::atoll(value.c_str()));
        if (key == "SHAREDMODE") platform::setForceShared(isYes(value));
    }
    // Several stations on one machine share databases as on a network drive.
    if (auto env = platform::environmentValue("QUORIX_SHARED")) platform::setForceShared(isYes(*env));
}

void processCommandLine(const std::vector<std::string>& words) {
    CommandLineWords w = splitCommandLine(words);
    if (w.first.empty()) return;
    if (w.skipTitle) {
        appState().currentMenu = 1;
        return;
    }
    // The survey: directory + base name + ".SUR"; the extension typed is ignored.
    ui::PathParts parts = ui::splitPath(w.first);
    std::string surveyFile = parts.directory + parts.baseName + ".SUR";
    if (!platform::fileExists(surveyFile)) return;
    // Kept as the file is named on disk, for the editor and the status line.
    if (!survey::compileSurvey(platform::resolvePath(surveyFile))) return;
    adoptSurveyOptions();
    appState().currentMenu = 2;
    // The database named by the second word (or the survey's) opens here
    // with the database layer.
}

}  // namespace

void startUp(const StartOptions& options) {
    AppState& app = appState();
    // 1. Screen set-up with the default colours.
    app.monochrome = options.monochrome;
    ui::monochromeScreen() = options.monochrome;
    ui::colors() = options.monochrome ? ui::monochromeDefaults() : ui::colourDefaults();
    app.mousePresent = ui::input().mousePresent;
    ui::clearMouseZones();
    // 2. Directories.
    app.dataDir = platform::currentDirectory();
    app.startDir = app.dataDir;
    app.programDir = platform::executableDirectory();
    app.slideFileName = "Test.vcr";
    // 5-6. Banner, help, readme and demo files.
    app.menuCount = 6;
    help::setHelpFilePath(app.programDir + app.helpFileName);
    app.helpAvailable = platform::fileExists(app.programDir + app.helpFileName);
    if (app.helpAvailable) {
        app.menuCount = 7;
        app.readmePresent = platform::fileExists(app.programDir + "readme.doc");
        if (platform::fileExists(app.programDir + app.demoFileName)) app.menuCount = 8;
    }
    // 7. Settings, read before anything is drawn.
    ui::AppSettings settings;
    settings.colors = ui::colors();
    settings.usaDates = app.usaDates;
    ui::loadSettings(app.startDir + ui::SettingsFileName, settings);
    ui::colors() = settings.colors;
    app.usaDates = settings.usaDates;
    applyExtraSettings(settings);
    platform::configurePorts(settings.extras, app.dataDir);
    platform::loadFaultsFromEnvironment();
    app.exitRequested = false;
    // 8. The widgets' links upwards.
    ui::ShellHooks& hooks = ui::shellHooks();
    hooks.showHelp = showHelpTopic;
    hooks.currentMenu = &app.currentMenu;
    hooks.helpAvailable = app.helpAvailable;
    // F9 in the editor offers the fieldnames of the open survey.
    editor::setFieldNameSource(survey::surveyFieldNames);
    // 11-12. Workspace and command line.
    app.currentMenu = 0;
    processCommandLine(options.words);
    // 13. The title graph needs a graphics adapter; none is found yet.
    if (app.currentMenu == 0) app.currentMenu = 1;
    // 14. The first screen.
    ui::textColour() = ui::color(Role::Screen);
    ui::screen().bytes.fill(0);
    ui::clearWorkArea(0);
    ui::fillRow(1, ui::color(Role::Screen));
    ui::fillRow(25, ui::color(Role::Border));
    ui::fillRow(24, ui::color(Role::Status));
    ui::drawClock();
}

void shutDown() {
    // A print command still running gets its last bytes and is waited for.
    devices::closeOutput();
    // The workspace (survey, database, memory tiers) is released here once
    // those layers exist.
    ui::showCursor(true);
}

}  // namespace qx::app
