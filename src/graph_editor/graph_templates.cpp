/*
 * Fetches a ready-made graph for the F10 key: a menu choice and the stored skill level give a
 * table entry, the help file gives that entry's lines, and these go into the editor's buffer. The
 * help file is opened and closed again for each template read.
 */
#include "graph_editor/graph_templates.h"

#include <algorithm>

#include "devices/output_channel.h"
#include "editor/editor.h"
#include "graph_editor/text_insert.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "platform/files.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/shell_hooks.h"

namespace qx::grapheditor {

namespace {

// Template t at level s is entry 197 + 3t + s: 201 (text, beginner) to 218.
constexpr int FirstTemplateEntry = 197;
constexpr int Levels = 3;

}  // namespace

int& templateSkillLevel() {
    static int level = 1;
    return level;
}

int templateEntry(GraphTemplate t, int skillLevel) {
    // Bar (2) at level 3 gives 197 + 6 + 3 = 206; a level of 0 is raised to 1, so Text gives 197 +
    // 3 + 1 = 201.
    return FirstTemplateEntry + Levels * static_cast<int>(t) + std::clamp(skillLevel, 1, Levels);
}

bool readGraphTemplate(GraphTemplate t, int skillLevel, std::vector<std::string>& lines) {
    lines.clear();
    const std::string& path = help::helpFilePath();
    if (!platform::fileExists(path)) {
        ui::messageBox("Quorix.HLP file not found", path);
        return false;
    }
    // Other errors (and sharing conflicts after the retries) are reported there.
    platform::File file;
    if (!devices::openSharedRead(path, file)) return false;
    help::TopicTable table;
    // A table that cannot be read leaves lines empty and the result still true, so the caller sees
    // an empty template.
    if (help::readTopicTable(file, table)) lines = help::readTemplateLines(file, table, templateEntry(t, skillLevel));
    file.close();
    return true;
}

void insertGraphTemplate() {
    static const std::vector<std::string> items{"@Text graph",     "@Bar graph", "@Stack bar",
                                                "@Horizontal bar", "@Pie plot",  "@Line plot"};
    ui::ShellHooks& hooks = ui::shellHooks();
    int* mainMenu = hooks.currentMenu;
    hooks.currentMenu = nullptr;  // Left and Right stay in this menu
    ui::buildMenu(items);
    const int chosen = ui::pullDownMenu(2, 2, 1, ui::ChooseOne, true);
    hooks.currentMenu = mainMenu;
    std::vector<std::string> lines;
    // The range is tested before the cast, so a choice outside 1 to 6 never becomes a
    // GraphTemplate.
    if (chosen >= 1 && chosen <= kTemplateCount &&
        readGraphTemplate(static_cast<GraphTemplate>(chosen), templateSkillLevel(), lines))
        insertTextLines(editor::editorState().buffer.current, lines);
    editor::redrawEditor();
}

}  // namespace qx::grapheditor
