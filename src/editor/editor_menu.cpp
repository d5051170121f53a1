#include "editor/editor_menu.h"

#include <vector>

#include "editor/editor_draw.h"
#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "platform/files.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/menus.h"
#include "ui/path_split.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::editor {

namespace {

enum Item { Continue = 1, Backup, Save, SaveAs, InsertFile, LoadFile, KeyHelp, Print, Exit };

const std::vector<std::string>& menuItems() {
    static const std::vector<std::string> items{
        "@Continue",
        "@Backup: Make a backup copy of current edit file",
        "@Save: Save file to disk",
        "save @As: Change name of edit file to a new name",
        "@Insert file: Insert a text file at current cursor location",
        "@Load new file: Load a new edit file - Replace current one",
        "@Help: Help on edit function keys",
        "p@Rint: Print edit file on attached printer",
        "e@Xit",
    };
    return items;
}

bool extensionAllowed(const EditBuffer& b, const std::string& name) {
    if (b.requiredExt.empty() || b.requiredExt == "*.*") return true;
    if (ui::splitPath(name).extension == b.requiredExt) return true;
    ui::messageBox("File Extension name must be " + b.requiredExt, "To change use Rename in TOOLS");
    return false;
}

// A file the text holds only part of is replaced by it only when the user
// says so: saving would lose what was not read.
bool mayReplacePartlyRead(const EditBuffer& b, const std::string& name) {
    for (const std::string& partly : b.readInPart)
        if (platform::sameFile(name, partly))
            return ui::choiceBox("@Cancel", "@Replace", "", 2, 1, "Only part of this file was read", name) == 2;
    return true;
}

// A present file is replaced only when the user says so; so is a link,
// shown with where it points, even to nothing yet: the save would land there.
bool replaceAgreed(const std::string& name) {
    const std::string pointsTo = platform::linkTarget(name);
    if (pointsTo.empty() && !platform::fileExists(name)) return true;
    const std::string shown = pointsTo.empty() ? name : name + " -> " + pointsTo;
    return ui::choiceBox("@Cancel", "@Replace", "", 2, 1, "File present", shown) == 2;
}

// Save and save as: the name asked until it is acceptable; the text saved
// under it, which becomes the edit file's name.
bool saveAsked(bool asNewName) {
    EditBuffer& b = editorState().buffer;
    std::string name = b.fileName;
    for (;;) {
        if (!askFileName(name)) return false;
        if (!extensionAllowed(b, name)) continue;
        if (!mayReplacePartlyRead(b, name)) continue;
        // The edit file under another name ("./x.txt", a link to it) is no new name.
        if (asNewName && name != b.fileName && platform::sameFile(name, b.fileName)) {
            ui::messageBox("File in use", "It is the file being edited: use Save");
            continue;
        }
        if (asNewName && !replaceAgreed(name)) continue;
        if (!saveTo(b, name)) return false;
        b.fileName = name;
        b.modified = false;
        drawStatus(b);
        return true;
    }
}

void backup() {
    EditBuffer& b = editorState().buffer;
    std::string name = b.fileName.empty() ? std::string("$") : b.fileName.substr(0, b.fileName.size() - 1) + "$";
    if (!askFileName(name)) return;
    // The proposed name may have been planted as a link elsewhere.
    if (!platform::linkTarget(name).empty() && !replaceAgreed(name)) return;
    // The copy leaves the edit file unsaved: leaving still asks about it.
    if (mayReplacePartlyRead(b, name)) saveTo(b, name);
}

void insertFile() {
    EditBuffer& b = editorState().buffer;
    std::string name = b.fileName;
    if (!askFileName(name)) return;
    bool wasModified = b.modified;
    if (insertLines(b, b.current, {std::string()}) == Edit::NoRoom) {
        ui::messageBox("Memory full", "Please use Editor.EXE program");
        return;
    }
    // A file that cannot be read leaves the text as it was.
    if (!loadInto(b, name).opened) {
        removeLines(b, b.current, 1);
        b.modified = wasModified;
    }
}

void loadNewFile() {
    if (!saveIfModified()) return;
    EditBuffer& b = editorState().buffer;
    std::string name = b.fileName;
    if (!askFileName(name)) return;
    clearText(b);
    b.crlf = usesCrLf(name, true);
    loadInto(b, name);
    b.fileName = name;
    b.modified = false;
    drawStatus(b);
}

void keyHelp() {
    ui::showLines({"Max chars per line = 120", "F1 = Menu", "F2 = Copy", "F3 = Paste", "F4 = Cut", "F5 = Show",
                   "F6 = Mark", "F7 = Unmark", "F8 = Change case", "Ctrl - Enter = split line",
                   "Ctrl - BACKSPACE = Join lines", "Ctrl - pgup/home  = top", "Ctrl - pgdn/end  = Bottom",
                   "F6 F4  = delete line", "Ctrl -Y = delete line", "Enter Enter = insert line",
                   "Shift - ESC = ESC"},
                  ui::color(ui::Role::Notes));
}

}  // namespace

bool askFileName(std::string& name) {
    if (!ui::inputLine(name, 10, 5, 2, 60, true, "Filename")) return false;
    name = ui::trimLeft(ui::trimRight(name));
    return !name.empty();
}

bool saveIfModified() {
    if (!editorState().buffer.modified) return true;
    int answer = ui::choiceBox("@Cancel", "@Yes", "@No", 3, 2, "File modified", "Save file?");
    if (answer == 3) return true;
    if (answer == 2) return saveAsked(false);
    return false;
}

int editorMenu() {
    // Left and Right in this pull-down must not move the main menu on.
    ui::ShellHooks& hooks = ui::shellHooks();
    int* mainMenu = hooks.currentMenu;
    hooks.currentMenu = nullptr;
    int chosen = Continue;
    int result = Continue;
    for (;;) {
        ui::buildMenu(menuItems());
        int r = ui::pullDownMenu(2, 2, chosen, ui::ChooseOne, true);
        if (r < 1 || r == Continue) {
            result = r < 1 ? 0 : Continue;
            break;
        }
        chosen = r;
        if (r == Exit) {
            if (saveIfModified()) {
                result = Exit;
                break;
            }
            continue;
        }
        switch (r) {
            case Backup: backup(); break;
            case Save: saveAsked(false); break;
            case SaveAs: saveAsked(true); break;
            case InsertFile: insertFile(); break;
            case LoadFile: loadNewFile(); break;
            case KeyHelp: keyHelp(); break;
            case Print: printText(editorState()); break;
            default: break;
        }
        // The menu comes back over the text as it now is.
        drawText(editorState().buffer);
    }
    hooks.currentMenu = mainMenu;
    return result;
}

}  // namespace qx::editor
