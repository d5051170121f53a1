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

// The file is made empty. Only a link the user was shown and agreed to is
// followed; anything else that is a link by now is refused.
bool createEmpty(const std::string& name, platform::File::Links links) {
    platform::File f;
    if (!f.open(name, platform::File::Mode::Create, links)) {
        reportIoError(platform::lastIoResult(), name);
        return false;
    }
    if (!f.close()) {
        reportIoError(platform::lastIoResult(), name);
        return false;
    }
    return true;
}

bool nameTaken(const std::string& name) { return platform::fileExists(name) || !platform::linkTarget(name).empty(); }

}  // namespace

std::string& viewedFileName() {
    static std::string name;
    return name;
}

bool refuseViewedFile(const std::string& name) {
    if (viewedFileName().empty() || !platform::sameFile(name, viewedFileName())) return false;
    ui::messageBox("\aFile in use", "The output comes from this file: give another name");
    return true;
}

bool askOutputFileName(std::string& name, int buttons, const std::string& requiredExt) {
    std::string typed = name;
    for (;;) {
        if (!ui::inputLine(typed, 10, 10, 3, 60, true, "Filename") || ui::isBlank(typed)) return false;
        typed = ui::trimLeft(typed);
        if (refuseViewedFile(typed)) return false;
        bool otherExtension = ui::splitPath(typed).extension != ui::upperCase(requiredExt);
        if (otherExtension && nameTaken(typed)) {
            ui::messageBox("File present", "Give new name or delete old file");
            continue;
        }
        if (!confirmReplace(typed, buttons)) return false;
        name = typed;
        return true;
    }
}

bool confirmReplace(const std::string& name, int buttons, bool emptyNow) {
    buttons = buttons >= 3 ? 3 : 2;
    using Links = platform::File::Links;
    std::string& linkAllowed = outputChannel().linkAllowed;
    linkAllowed.clear();
    // A link is a present file, shown with what it points to, even when
    // nothing is there yet: the output would land where it points.
    const std::string pointsTo = platform::linkTarget(name);
    if (!pointsTo.empty()) {
        int choice = ui::choiceBox("@Cancel", "@Replace", "@Append", buttons, buttons, "File present",
                                   name + " -> " + pointsTo);
        if (choice != 2 && choice != 3) return false;
        linkAllowed = ui::fullPath(name);
        if (choice == 3 && platform::fileExists(name)) return true;
        return !emptyNow || createEmpty(name, Links::Follow);
    }
    platform::File f;
    if (f.open(name, platform::File::Mode::Read)) {
        f.close();
        int choice = ui::choiceBox("@Cancel", "@Replace", "@Append", buttons, buttons, "File present", name);
        if (choice == 2) return !emptyNow || createEmpty(name, Links::Refuse);
        return choice == 3;
    }
    int code = platform::lastIoResult();
    if (code != 2) {
        reportIoError(code, name);
        return false;
    }
    return !emptyNow || createEmpty(name, Links::Refuse);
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
