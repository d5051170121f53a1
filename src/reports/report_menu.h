// The Report and Mailmerge commands: one menu for report scripts (".REP")
// and mailmerge templates (".MAI"), to preview, print, pick, edit, create
// and browse them, and to select the cases.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qx::reports {

enum class ScriptKind { Report, Mailmerge };

struct ReportMenuHooks {
    std::string dataDir;                                // where the pick lists look, ending in "/"
    std::function<void(const std::string&)> viewFile;  // shows a text file read-only
};

// Needs an open survey and database, the cases loaded and one active case
// at least ("No active cases"). The menu repeats until "e@Xit" or Esc.
void reportMenu(ScriptKind kind, const ReportMenuHooks& hooks);

// The help topics of the menu's items, in item order.
std::vector<int> reportMenuTopics(ScriptKind kind);

// The script each command remembers for the run: its full name, and
// whether one was picked or created yet.
struct ChosenScript {
    std::string name;
    bool chosen = false;
};
ChosenScript& chosenScript(ScriptKind kind);
void resetChosenScripts();

}  // namespace qx::reports
