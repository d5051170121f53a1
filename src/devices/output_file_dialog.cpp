// The output file-name dialog, the "File present" choice, and the check
// made before a file is written in place.
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/path_split.h"
#include "ui/text_utils.h"

namespace qx::devices {

namespace {

// Names compare as full paths, ignoring case as DOS names do.
std::string comparablePath(const std::string& name) { return ui::upperCase(ui::fullPath(name)); }

bool createEmpty(const std::string& name) {
    platform::File f;
    if (!f.open(name, platform::File::Mode::Create)) {
        reportIoError(platform::lastIoResult(), name);
        return false;
    }
    if (!f.close()) {
        reportIoError(platform::lastIoResult(), name);
        return false;
    }
    return true;
}

}  // namespace

std::string& viewedFileName() {
    static std::string name;
    return name;
}

bool askOutputFileName(std::string& name, int buttons, const std::string& requiredExt) {
    std::string typed = name;
    for (;;) {
        if (!ui::inputLine(typed, 10, 10, 3, 60, true, "Filename") || ui::isBlank(typed)) return false;
        typed = ui::trimLeft(typed);
        if (!viewedFileName().empty() && comparablePath(typed) == comparablePath(viewedFileName())) return false;
        bool otherExtension = ui::splitPath(typed).extension != ui::upperCase(requiredExt);
        if (otherExtension && platform::fileExists(typed)) {
            ui::messageBox("File present", "Give new name or delete old file");
            continue;
        }
        if (!confirmReplace(typed, buttons)) return false;
        name = typed;
        return true;
    }
}

bool confirmReplace(const std::string& name, int buttons) {
    buttons = buttons >= 3 ? 3 : 2;
    platform::File f;
    if (f.open(name, platform::File::Mode::Read)) {
        f.close();
        int choice = ui::choiceBox("@Cancel", "@Replace", "@Append", buttons, buttons, "File present", name);
        if (choice == 2) return createEmpty(name);
        return choice == 3;
    }
    int code = platform::lastIoResult();
    if (code != 2) {
        reportIoError(code, name);
        return false;
    }
    return createEmpty(name);
}

bool checkWritable(const std::string& name, std::int64_t bytesNeeded) {
    if (!platform::fileExists(name)) return true;  // lastIoResult is 2
    std::int64_t free = platform::freeSpace(platform::resolvePath(name));
    if (free >= 0 && free < bytesNeeded) {
        platform::lastIoResult() = 251;
        return true;
    }
    platform::File f;
    if (!f.open(name, platform::File::Mode::ReadWrite)) return true;
    f.close();
    platform::lastIoResult() = 0;
    return false;
}

}  // namespace qx::devices
