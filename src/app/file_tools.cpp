#include "app/file_tools.h"

#include <algorithm>
#include <system_error>

#include "app/app_state.h"
#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "ui/color_scheme.h"
#include "ui/dos_utils.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/pick_list.h"
#include "ui/report_line.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::app {

using ui::Role;

namespace {

std::string trimmed(const std::string& s) { return ui::trimLeft(ui::trimRight(s)); }

// A name without its directory: what follows the last "\", "/" or ":".
std::string nameOnly(const std::string& name) {
    std::string t = trimmed(name);
    std::size_t sep = t.find_last_of("\\/:");
    return sep == std::string::npos ? t : t.substr(sep + 1);
}

// Renames a file of the current directory. An existing file of the new name
// is never replaced (DOS refused that too); only the file itself may take
// its own name in another case. False with the DOS code in lastIoResult().
// One pass over the file into the viewer; false when it could not be opened.
bool showFileOnce(const std::string& name) {
    platform::TextReader reader;
    if (!devices::openSharedText(name, reader)) return false;
    devices::viewerStep(devices::ViewerStartWithPrint);
    ui::writeAt(1, 24, 80, ui::color(Role::Status), "View " + name);
    std::string line;
    bool stopped = false;
    while (!stopped && reader.readLine(line)) {
        ui::lineClear();
        ui::lineAddText(line, 0, false);
        stopped = devices::viewerStep(devices::ViewerBody);
    }
    int error = reader.error();
    reader.close();
    if (error != 0) devices::reportIoError(error, name);
    if (!stopped) devices::viewerStep(devices::ViewerEndClose);
    return true;
}

}  // namespace

void viewTextFile(const std::string& name) {
    devices::closeOutput();
    devices::viewedFileName() = name;
    ui::filePrompts().lastTextFile = name;
    // A print request reads the file once more, now into the chosen channel.
    while (showFileOnce(name) && devices::viewerState() == devices::ViewerPrintRequested &&
           devices::channelOpen()) {
    }
    devices::viewedFileName().clear();
    devices::closeOutput();
}

void viewTextFileTool() {
    std::string name = ui::filePrompts().lastTextFile;
    if (!ui::inputLine(name, 10, 10, 2, 60, true, "Filename") || !ui::hasText(name)) return;
    viewTextFile(trimmed(name));
}

void renameFile() {
    ui::clearWorkArea(160);
    std::string picked;
    if (!ui::pickFile(picked, "*.*", "test", "Filename", ui::PickOne)) return;
    std::string old = nameOnly(picked);
    std::string renamed = old;
    if (!ui::inputLine(renamed, 10, 10, 1, 40, true, "Change to")) return;
    renamed = nameOnly(renamed);
    if (renamed.empty() || renamed == old) return;
    if (!platform::renameFile(old, renamed)) devices::reportIoError(platform::lastIoResult(), renamed);
}

void listDirectoryTool() {
    std::string directory;
    if (!ui::selectDirectory(directory, "Directory")) return;
    if (!platform::directoryExists(directory)) {
        devices::reportIoError(3, directory);
        return;
    }
    std::int64_t freeBytes = std::max<std::int64_t>(0, ui::diskFree(directory));
    ui::writeText(1, 25, ui::color(Role::Border), "  " + std::to_string(freeBytes) + " bytes free  ");
    std::string picked;
    ui::pickFile(picked, directory + "*.*", "test", "Filename", ui::PickOne);
}

void browseSurvey() {
    const std::string& dataDir = appState().dataDir;
    std::string name;
    if (!ui::pickFile(name, dataDir + "*.sur", "", "Filename", ui::PickOrType)) return;
    viewTextFile(ui::filePrompts().typedIn ? name : dataDir + name);
}

bool selectDataDirectory() {
    std::string directory;
    if (!ui::selectDirectory(directory, "Database directory")) return false;
    // A directory that is not there would leave every pick list empty.
    if (!platform::directoryExists(directory)) {
        devices::reportIoError(3, directory);
        return false;
    }
    appState().dataDir = directory;
    return true;
}

}  // namespace qx::app
