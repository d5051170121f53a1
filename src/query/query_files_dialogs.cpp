/*
 * Moves queries between the conditions in force and query files. Saving asks for a name and a
 * documentation text, has the output channel chosen and then writes the query; loading reads the
 * picked file into memory, lists its queries and hands the chosen block to the engine. A prompt
 * left early ends either dialog before anything is saved or loaded.
 */
#include "query/query_files_dialogs.h"

#include <string>

#include "devices/output_channel.h"
#include "query/screen_messages.h"
#include "select/query_file.h"
#include "select/selection_state.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::query {

namespace {

constexpr int PromptColumn = 10, PromptRow = 12;

// The documentation of the highlighted query, above the list.
void drawBlockHeader(const ui::PickList& list, const select::QueryFile& file) {
    ui::writeText(4, 6, ui::color(ui::Role::Border), "Select query, ESC=Quit");
    // The highlight counts from 1 and the entries from 0. The check keeps an empty list or a
    // missing highlight from indexing outside them.
    const int current = list.current;
    if (current < 1 || current > list.count()) return;
    // The entry's value is the block's index, put there by loadQueryDialog.
    const auto block = static_cast<std::size_t>(list.entries[static_cast<std::size_t>(current - 1)].value);
    ui::writeAt(4, 4, 76, ui::color(ui::Role::Choice), file.blocks[block].documentation);
}

}  // namespace

void saveQueryDialog() {
    if (!select::selection().list.hasConditions()) {
        ui::messageBox(select::NoIfConditions);
        return;
    }
    std::string name = select::DefaultQueryName, documentation;
    if (!ui::inputLine(name, PromptColumn, PromptRow, 1, static_cast<int>(select::QueryNameLength), true,
                       "Query name"))
        return;
    if (!ui::inputLine(documentation, PromptColumn, PromptRow, 1,
                       static_cast<int>(select::QueryDocumentationLength), true, "Documentation for query"))
        return;
    // The survey's query file is proposed each time; the channel's menu may change it.
    std::string fileName = survey::surveyState().queryFileName;
    // fileName is a local copy, so another name chosen here does not reach the survey state.
    bool confirmed = false;
    if (!devices::chooseOutput(0, ".QUE", fileName, confirmed)) return;
    const select::SelectResult r = select::saveQuery(name, documentation);
    // Closed whether or not the save worked, and before the result is shown.
    devices::closeOutput();
    showResult(r);
}

void loadQueryDialog() {
    std::string picked;
    const std::string proposed = ui::upperCase(survey::surveyState().queryFileName);
    if (!ui::pickFile(picked, select::QueryFileMask, proposed, "Filename", ui::PickOrType))
        return;
    select::QueryFile file;
    const select::SelectResult read = select::readQueryFile(picked, file);
    if (read != select::SelectResult::Done) {
        showResult(read);
        return;
    }
    ui::PickList list;
    for (std::size_t i = 0; i < file.blocks.size(); ++i)
        list.entries.push_back({false, static_cast<std::int32_t>(i), file.blocks[i].name});
    // The header callback holds the list by reference, so it sees the highlight as it moves. A
    // return of 3 means entries[2], whose value 2 selects blocks[2].
    const int chosen = ui::pickFromList("", [&] { drawBlockHeader(list, file); }, ui::PickOne, list);
    if (chosen < 1) return;
    const select::QueryLoad load =
        select::loadQuery(file, static_cast<std::size_t>(list.entries[static_cast<std::size_t>(chosen - 1)].value));
    // A bad line gets its own box because showResult takes only the result and could not show the
    // line.
    if (load.result == select::SelectResult::BadLine) {
        ui::messageBox(select::ErrorInTheLine, load.line);
        return;
    }
    showResult(load.result);
}

}  // namespace qx::query
