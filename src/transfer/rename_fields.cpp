/*
 * Collects new field names for a chosen database and writes them into the descriptors of its file.
 * Edits gather in a list parallel to the handle's fields, where an empty string means unchanged,
 * and the file is not written before the save question. Then the file is opened again, its header
 * compared with the handle, and the descriptors are read, patched in memory and put back as one
 * block.
 */
#include "transfer/rename_fields.h"

#include <algorithm>
#include <cctype>

#include "db/header.h"
#include "db/open_database.h"
#include "db/save_case.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/file.h"
#include "platform/files.h"
#include "transfer/database_file_choice.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/pick_list.h"
#include "ui/text_utils.h"

namespace qx::transfer {

namespace {

constexpr std::size_t StoredNameLength = 10;
constexpr std::size_t NameBytes = 11;

// The descriptors of the file as they are now, rewritten with the names;
// the header must still describe the layout the handle read.
int writeNames(const db::DatabaseHandle& handle, const std::vector<std::string>& names) {
    if (devices::checkWritable(handle.fileName, 0)) return platform::lastIoResult();
    platform::File file;
    if (!db::openShared(file, handle.fileName)) return platform::lastIoResult();
    int code = db::checkHeaderMatches(file, handle);
    // The last byte of the header is not part of the descriptors, hence the - 1. The header length
    // must exceed HeaderSize, or the size would wrap to a huge number.
    std::vector<std::uint8_t> descriptors(static_cast<std::size_t>(handle.headerLength - db::HeaderSize - 1));
    // Each step runs only while code is 0, so the first error is the one returned.
    if (code == 0 && !db::lockedRead(file, descriptors.data(), db::HeaderSize, static_cast<std::int64_t>(descriptors.size())))
        code = platform::lastIoResult();
    if (code == 0) {
        renameDescriptors(descriptors, names);
        if (!db::writeAtPosition(file, descriptors.data(), db::HeaderSize, static_cast<std::int64_t>(descriptors.size())))
            code = platform::lastIoResult();
    }
    bool closed = file.close();
    if (code == 0 && !closed) code = platform::lastIoResult();
    return code;
}

}  // namespace

// Returns an empty string for a name that cannot be used. The second trim is needed because the
// cut can end on a blank: "abcdefghi xyz" is cut to "ABCDEFGHI " and becomes "ABCDEFGHI".
std::string storedFieldName(const std::string& typed) {
    std::string name = ui::upperCase(ui::trimLeft(ui::trimRight(typed)));
    if (name.size() > StoredNameLength) name.resize(StoredNameLength);
    name = ui::trimRight(name);
    // A blank inside the name fails too. Bytes from 128 up are refused whether char is signed
    // (negative, so not above ' ') or unsigned (not below 127).
    bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
    return printable ? name : std::string();
}

// Name k belongs to descriptor k, and the loop stops at whichever runs out first.
void renameDescriptors(std::span<std::uint8_t> descriptors, const std::vector<std::string>& names) {
    for (std::size_t k = 0; k < names.size() && (k + 1) * db::DescriptorSize <= descriptors.size(); ++k) {
        auto d = descriptors.subspan(k * db::DescriptorSize, db::DescriptorSize);
        if (!names[k].empty()) {
            // All 11 bytes are cleared first: AGE put over ADDRESS would otherwise read AGERESS,
            // and a name of 10 characters still needs its closing zero.
            std::fill_n(d.begin(), NameBytes, 0);
            std::copy_n(names[k].begin(), std::min(names[k].size(), StoredNameLength), d.begin());
        }
        // Done for every descriptor reached, renamed or not.
        d[18] = 0;
        d[19] = 0;
    }
}

void renameFields(const std::string& dataDir) {
    db::DatabaseHandle handle;
    if (!chooseDatabaseFile(dataDir, handle)) return;
    // Unchanged descriptors keep their name bytes as stored.
    std::vector<std::string> names(handle.fields.size());
    ui::PickList list;
    // The integrity field is never offered, so its name stays as it is. Skipping it can make list
    // and field positions differ, which is why each entry carries its field index.
    for (std::size_t k = 0; k < handle.fields.size(); ++k)
        if (!db::isEndMarkName(handle.fields[k].name))
            list.entries.push_back({false, static_cast<std::int32_t>(k), handle.fields[k].name});
    bool changed = false;
    for (;;) {
        if (ui::pickFromList("Name to be changed", nullptr, ui::PickOne, list) < 1) break;
        ui::PickEntry& entry = list.at(list.current);
        std::string typed = entry.name;
        if (!ui::inputLine(typed, 10, 10, 1, 40, true, "Change name to")) continue;
        std::string name = storedFieldName(typed);
        if (name.empty()) {
            ui::messageBox("Not a valid fieldname", typed);
            continue;
        }
        if (name == entry.name) continue;
        // The list shows the new name from now on, and a further edit starts from it.
        entry.name = name;
        names[static_cast<std::size_t>(entry.value)] = name;
        changed = true;
    }
    if (!changed) return;
    if (ui::choiceBox("@Yes", "@No", "", 2, 2, "Save name changes?", "") == 2) return;
    int code = writeNames(handle, names);
    if (code != 0) devices::reportIoError(code, handle.fileName);
}

}  // namespace qx::transfer
