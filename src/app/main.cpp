// QUORIX: start-up, the main menu, shutdown. Runs on the terminal, or plays
// a key script headless (--script) for tests and keyboard macros.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/app_state.h"
#include "app/main_menu.h"
#include "app/run_options.h"
#include "app/run_time_errors.h"
#include "app/startup.h"
#include "export/export_command.h"
#include "platform/fault_injection.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/file_names.h"
#include "platform/key_script.h"
#include "platform/memory_info.h"
#include "platform/run_time_faults.h"
#include "platform/services.h"
#include "platform/standard_streams.h"
#include "platform/terminal_session.h"
#include "survey/batch_check.h"
#include "ui/screen.h"

namespace {

using namespace qx;

// Whatever ends the run comes through here: the exit menu, the end of a key
// script, a signal. Nothing is left half-written and the terminal is restored.
[[noreturn]] void endRun(int status) {
    static bool ending = false;
    if (!ending) {
        ending = true;
        app::shutDown();
        if (!platform::services().scripted) platform::closeTerminal();
    }
    std::fflush(nullptr);
    std::exit(status);
}

// Messages that carry what the command line, the environment or a key
// script gave, which are the terminal's text already.
void writeTerminalError(const std::string& text) {
    platform::writeTerminalText(platform::StandardStream::Error, text);
}

void outOfMemory() { app::endOutOfMemory(); }

bool setUpScripted(const app::RunOptions& opts) {
    platform::ScriptError err;
    platform::ScriptOptions so{opts.snapPath, opts.snapAttrs, opts.pngDir};
    auto script = platform::loadKeyScript(opts.scriptPath, so, err);
    if (!script) {
        writeTerminalError("quorix: " + platform::scriptErrorText(opts.scriptPath, err) + "\n");
        return false;
    }
    platform::Services& svc = platform::services();
    svc.input = std::move(script);
    svc.display = std::make_unique<platform::NullDisplay>();
    // Scripted runs keep their own time: the start comes from QUORIX_START_TIME
    // when set (tests), else from the wall clock.
    platform::LocalTime start = platform::RealClock().localTime();
    if (auto t = platform::environmentValue("QUORIX_START_TIME")) {
        if (!platform::parseLocalTime(t->c_str(), start)) {
            writeTerminalError("quorix: QUORIX_START_TIME must read YYYY-MM-DD HH:MM:SS, not \"" + *t + "\"\n");
            return false;
        }
    }
    svc.clock = std::make_unique<platform::VirtualClock>(start);
    svc.scripted = true;
    return true;
}

// `--export`: names as on disk become the program's; the clock is the
// wall clock, for queries that select by today's date.
int runExport(const app::RunOptions& opts) {
    platform::resetServices();
    platform::services().clock = std::make_unique<platform::RealClock>();
    platform::loadFaultsFromEnvironment();
    exporter::ExportRequest request;
    request.out = platform::nameFromDisk(opts.exportPath);
    request.survey = platform::nameFromDisk(opts.words[0]);
    if (opts.words.size() > 1) request.database = platform::nameFromDisk(opts.words[1]);
    if (!opts.queryPath.empty()) request.query = platform::nameFromDisk(opts.queryPath);
    request.progress = platform::standardErrorIsTerminal();
    std::string err;
    const int status = exporter::runExport(request, err);
    platform::writeProgramText(platform::StandardStream::Error, err);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int stackBase = 0;
    platform::noteStackBase(&stackBase);
    std::set_new_handler(outOfMemory);

    app::RunOptions opts;
    std::string error;
    if (!app::parseRunOptions(argc, argv, opts, error)) {
        writeTerminalError("quorix: " + error + "\n");
        platform::writeProgramText(platform::StandardStream::Error, app::usageText());
        return 2;
    }
    if (opts.showHelp) {
        platform::writeProgramText(platform::StandardStream::Output, app::usageText());
        return 0;
    }
    if (opts.showVersion) {
        platform::writeProgramText(platform::StandardStream::Output, "QUORIX" + app::appState().versionText + "\n");
        return 0;
    }

    if (!opts.checkSurveyPath.empty()) {
        // The report is the program's text, the file named as the program holds it.
        std::string out, err;
        int status = survey::checkSurvey(platform::nameFromDisk(opts.checkSurveyPath), out, err);
        platform::writeProgramText(platform::StandardStream::Output, out);
        platform::writeProgramText(platform::StandardStream::Error, err);
        return status;
    }

    if (!opts.exportPath.empty()) return runExport(opts);

    platform::resetServices();
    platform::services().endRun = endRun;
    app::StartOptions start;
    // Names on the command line are written as on disk (UTF-8); the program's are CP437.
    for (const std::string& word : opts.words) start.words.push_back(platform::nameFromDisk(word));
    if (!opts.scriptPath.empty()) {
        if (!setUpScripted(opts)) return 2;
    } else {
        if (!platform::openTerminal(error)) {
            writeTerminalError("quorix: " + error + "\n");
            return 1;
        }
        platform::services().clock = std::make_unique<platform::RealClock>();
        start.monochrome = !platform::terminalHasColours();
    }

    app::reserveEmergencyMemory();
    const int fault = platform::runGuarded([&] {
        app::startUp(start);
        app::runMainMenu();
    });
    if (fault != 0) app::endWithRunTimeError(fault);
    endRun(0);
}
