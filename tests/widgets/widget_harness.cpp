// Plays a key script to one widget at a time, so scenario files can show the
// widgets as a user meets them: geometry, keys, mouse, wrapping.
//
//   widget_harness --script FILE --snap FILE [--snap-attrs] WIDGET [ARGS...]
//
// WIDGET is one of
//   pulldown               the Survey pull-down at column 2, row 2
//   multimark              "Male", "Female", "Other", "@Quit" in multi-mark mode
//   choice MSG [LINE2]     "@Yes" / "@No" / "@Cancel", the second pre-selected
//   yesno MSG              "@Yes" / "@No", No pre-selected
//   message MSG [LINE2]
//   input TEXT             an input line "Filename" at column 10, row 10, 60 wide
//   picklist N [MODE]      names FILE001.SUR .. FILEnnn.SUR
//   marked N               chooseMarked over N names
// The widget runs again and again; after each run the harness prints
// "result: ..." on standard output. The script's end ends the run (status 3).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menu_tables.h"
#include "platform/key_script.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

using namespace qx;

namespace {

ui::PickList names(int n) {
    ui::PickList list;
    for (int i = 1; i <= n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FILE%03d.SUR", i);
        list.entries.push_back(ui::PickEntry{false, i, name});
    }
    return list;
}

void say(const std::string& s) {
    std::printf("result: %s\n", s.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string script, snap;
    bool attrs = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) script = argv[++i];
        else if (a == "--snap" && i + 1 < argc) snap = argv[++i];
        else if (a == "--snap-attrs") attrs = true;
        else rest.push_back(a);
    }
    if (script.empty() || rest.empty()) {
        std::fputs("usage: widget_harness --script FILE --snap FILE [--snap-attrs] WIDGET [ARGS...]\n", stderr);
        return 2;
    }
    platform::resetServices();
    platform::ScriptError err;
    auto input = platform::loadKeyScript(script, platform::ScriptOptions{snap, attrs, ""}, err);
    if (!input) {
        std::fprintf(stderr, "widget_harness: %s\n", platform::scriptErrorText(script, err).c_str());
        return 2;
    }
    platform::Services& svc = platform::services();
    svc.input = std::move(input);
    svc.scripted = true;
    svc.endRun = [](int status) {
        std::fflush(nullptr);
        std::exit(status);
    };
    platform::LocalTime start;
    if (const char* t = std::getenv("QUORIX_START_TIME")) platform::parseLocalTime(t, start);
    svc.clock = std::make_unique<platform::VirtualClock>(start);

    int currentMenu = 1;
    ui::shellHooks().currentMenu = &currentMenu;
    ui::shellHooks().helpAvailable = true;
    ui::shellHooks().showHelp = [](int topic) { say("help " + std::to_string(topic)); };
    ui::colors() = ui::colourDefaults();
    ui::clearWorkArea(0);
    ui::fillRow(24, ui::color(ui::Role::Status));
    ui::fillRow(25, ui::color(ui::Role::Border));

    const std::string& widget = rest[0];
    auto arg = [&](std::size_t i, const char* fallback) { return i < rest.size() ? rest[i] : std::string(fallback); };
    bool listed = widget == "picklist" || widget == "marked";
    ui::PickList list = names(listed ? std::atoi(arg(1, "61").c_str()) : 0);
    int last = 1;
    for (;;) {
        if (widget == "pulldown") {
            ui::buildMenu(app::surveyTable().items);
            ui::setHelpTopics(app::surveyTable().topics);
            int r = ui::pullDownMenu(2, 2, last, ui::ChooseOne, true);
            if (r > 0) last = r;
            say(std::to_string(r) + " menu " + std::to_string(currentMenu));
        } else if (widget == "multimark") {
            ui::buildMenu({"Male", "Female", "Other", "@Quit"});
            int r = ui::pullDownMenu(41, 8, 1, ui::MultiMark, true);
            std::string marks;
            for (int i = 1; i <= 3; ++i) marks += ui::menuSpec().marked[i] ? '1' : '0';
            say(std::to_string(r) + " marks " + marks);
        } else if (widget == "choice") {
            say(std::to_string(ui::choiceBox("@Yes", "@No", "@Cancel", 3, 2, arg(1, "File present"), arg(2, ""))));
        } else if (widget == "yesno") {
            say(ui::yesNo(arg(1, "Exit program and return to DOS?"), "", 2) ? "yes" : "no");
        } else if (widget == "message") {
            ui::messageBox(arg(1, "File saved"), arg(2, ""));
            say("shown");
        } else if (widget == "input") {
            std::string buffer = arg(1, "");
            bool ok = ui::inputLine(buffer, 10, 10, 1, 60, true, "Filename");
            say(std::string(ok ? "ok" : "cancelled") + " [" + buffer + "]");
        } else if (widget == "picklist") {
            int mode = std::atoi(arg(2, "0").c_str());
            int r = ui::pickFromList("Filename", nullptr, mode, list);
            say(std::to_string(r));
        } else if (widget == "marked") {
            int r = ui::chooseMarked("Responses", ui::PickMarks, list);
            std::string marks;
            for (const ui::PickEntry& e : list.entries) marks += e.marked ? '1' : '0';
            say(std::to_string(r) + " marks " + marks);
        } else {
            std::fprintf(stderr, "widget_harness: unknown widget %s\n", widget.c_str());
            return 2;
        }
    }
}
