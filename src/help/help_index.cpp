#include "devices/output_channel.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "platform/files.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace qx::help {

namespace {

// The visible topics 1..200 as pick-list entries sorted by title; false
// when the file cannot be opened or its table read.
bool buildIndex(ui::PickList& list) {
    if (!platform::fileExists(helpFilePath())) {
        ui::messageBox("Quorix.HLP file not found", helpFilePath());
        return false;
    }
    // Other errors (and sharing conflicts after the retries) are reported there.
    platform::File file;
    if (!devices::openSharedRead(helpFilePath(), file)) return false;
    TopicTable table;
    bool ok = readTopicTable(file, table);
    std::vector<IndexEntry> entries;
    if (ok) entries = readIndexEntries(file, table);
    file.close();
    for (IndexEntry& e : entries) {
        ui::PickEntry p;
        p.value = e.topic;
        p.name = std::move(e.title);
        list.entries.push_back(std::move(p));
    }
    ui::sortPickList(list);
    return ok;
}

}  // namespace

void helpIndex() {
    ui::PickList list;
    if (!buildIndex(list)) return;
    for (;;) {
        ui::clearWorkArea(160);
        int chosen = ui::pickFromList("", nullptr, ui::PickOne, list);
        if (chosen < 1) break;
        // A click on the menu bar or just below it leaves the index.
        if (ui::input().mouseEvent && ui::input().mouseRow <= 4) break;
        showHelpTopic(list.at(chosen).value, false);
    }
}

}  // namespace qx::help
