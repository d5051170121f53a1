// The prompts around the markings files: a set's name and the file to
// append it to, or a file and the sets in it whose fields are marked.
// Esc at any prompt leaves everything as it was.
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/markings_file.h"
#include "analysis_screen/analysis_screen.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/text_utils.h"

namespace qx::analysis_screen {

namespace {

constexpr int PromptColumn = 10, PromptRow = 12;
// The output chooser's "save @As to file", without its menu.
constexpr int SaveAsChoice = 2;
// From this many entries chooseMarked shows a pick list, which every key
// that ends it leaves with 0; below, 0 is Esc.
constexpr int LongestMarkingMenu = 20;

}  // namespace

void saveMarkingsPrompt() {
    analysis::AnalysisWorkspace& ws = analysis::analysisWorkspace();
    if (ws.markedCount < 1) return;
    std::string setName = analysis::DefaultMarkingSetName;
    if (!ui::inputLine(setName, PromptColumn, PromptRow, 1, static_cast<int>(analysis::MaxMarkingSetName), true,
                       "Name"))
        return;
    std::string fileName = analysis::defaultMarkingsFile(db::workspace().main);
    bool confirmed = false;
    // The chooser asks for the name and whether to replace or append to a
    // file that is there; the set is then written as a whole, not through
    // the channel.
    if (!devices::chooseOutput(SaveAsChoice, analysis::MarkingsExtension, fileName, confirmed)) return;
    devices::closeOutput();
    const analysis::MarkingsOutcome saved = analysis::saveMarkings(fileName, setName, ws);
    if (saved.result == analysis::MarkingsResult::CannotWrite) devices::reportIoError(saved.ioCode, fileName);
}

void loadMarkingsPrompt() {
    std::string fileName;
    const std::string proposed = ui::upperCase(analysis::defaultMarkingsFile(db::workspace().main));
    if (!ui::pickFile(fileName, analysis::MarkingsMask, proposed, "Filename", ui::PickOrType)) return;
    std::vector<analysis::MarkingSetHeader> sets;
    const analysis::MarkingsOutcome read = analysis::readMarkingSets(fileName, sets);
    if (read.result == analysis::MarkingsResult::CannotRead) {
        devices::reportIoError(read.ioCode, fileName);
        return;
    }
    if (sets.empty()) return;
    ui::PickList list;
    // A set saved without a name is shown as a blank, not as a separator
    // that cannot be ticked.
    for (const analysis::MarkingSetHeader& set : sets)
        list.entries.push_back({false, set.line, set.name.empty() ? std::string(" ") : set.name});
    const int ended = ui::chooseMarked("markings", ui::MultiMark, list);
    if (ended == 0 && list.count() < LongestMarkingMenu) return;
    std::vector<int> chosen;
    for (const ui::PickEntry& e : list.entries)
        if (e.marked) chosen.push_back(static_cast<int>(e.value));
    if (chosen.empty()) return;
    const analysis::MarkingsOutcome loaded = analysis::loadMarkings(fileName, chosen, analysis::analysisWorkspace());
    if (loaded.result == analysis::MarkingsResult::CannotRead) devices::reportIoError(loaded.ioCode, fileName);
}

}  // namespace qx::analysis_screen
