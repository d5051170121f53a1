// The front ends of the editor: text files (with fieldname insertion) and
// survey files (with the examples of the survey language), and the session
// they share.
#include <algorithm>

#include "editor/edit_cursor.h"
#include "editor/editor.h"
#include "editor/editor_draw.h"
#include "editor/editor_files.h"
#include "help/help_viewer.h"
#include "platform/memory_info.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::editor {

namespace Scan = platform::Scan;

namespace {

// Memory the editor keeps free beside its lines, and what one line costs.
constexpr std::int64_t ReservedBytes = 16623;
constexpr std::int64_t BytesPerLine = 131;
// Taken off the capacity to give maxLines: a limit of 20010 leaves 20000 usable lines.
constexpr int SpareLines = 10;
// The item number is added to this, so the first example shows topic 100 and the sixteenth topic
// 115.
constexpr int FirstExampleTopic = 99;

// Keys for the bar titles: a function key carries its scan code with the extended mark, Esc its
// character code without it. A mouse press on the title then runs through the same key handling as
// the keyboard.
platform::KeyEvent extendedKey(std::uint8_t scan) { return platform::KeyEvent{scan, 0, true}; }
platform::KeyEvent escKey() { return platform::KeyEvent{platform::Ascii::Esc, 0, false}; }

// " .rep " becomes ".REP", the form the menu compares extensions with; a blank one becomes "*.*",
// which admits any name.
std::string normalisedExtension(const std::string& ext) {
    std::string e = ui::upperCase(ui::trimLeft(ui::trimRight(ext))).substr(0, 12);
    return e.empty() ? std::string("*.*") : e;
}

// F9: a fieldname of the open survey, confirmed, inserted at the cursor
// between two blanks.
void insertFieldName() {
    EditorState& st = editorState();
    if (!st.fieldNames) return;
    std::vector<std::string> names = st.fieldNames();
    if (names.empty()) return;
    ui::PickList list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list.entries.push_back(ui::PickEntry{false, static_cast<std::int32_t>(i), names[i]});
    int picked = ui::pickFromList("Fieldname", nullptr, ui::PickOne, list);
    redrawEditor();
    if (picked < 1) return;
    // The entry's value is the index stored with it above, counted from 0, whereas the picked
    // position counts from 1.
    const std::string& name = names[static_cast<std::size_t>(list.at(picked).value)];
    if (ui::choiceBox("@Yes", "@No", "", 2, 2, " Insert  ", name) != 1) return;
    EditBuffer& b = st.buffer;
    int col = b.textCol();
    if (insertText(b, b.current, col, " " + name + " ") == Edit::TooLong) {
        ui::messageBox("Line too long");
        return;
    }
    // The two blanks count as well: a name of 5 characters inserted at column 10 leaves the cursor
    // on column 17.
    setTextCol(b, col + static_cast<int>(name.size()) + 2);
}

// Esc in a survey file: the examples of the survey language, each a help topic.
void surveyExamples() {
    static const std::vector<std::string> items{
        "Introduction", "Multiple choice", "All that apply +", "Weighted score (W)",
        "Comment/Verbatim (C 10)", "Numbers (N 5)", "Date (D)", "Time (T)",
        "Skip by response {name}", "Skip fieldname", "Other (specify)", "Line control",
        "Field flags", "Control commands", "Import from WP/WORD", "Marker (X)",
        "@Quit",
    };
    const int quit = static_cast<int>(items.size());
    EditorState& st = editorState();
    ui::ShellHooks& hooks = ui::shellHooks();
    int* mainMenu = hooks.currentMenu;
    hooks.currentMenu = nullptr;  // Left and Right stay in this list
    for (;;) {
        ui::buildMenu(items);
        int r = ui::pullDownMenu(10, 2, st.lastExample, ui::ChooseOne, true);
        if (r < 1 || r >= quit) break;
        // Kept in the editor state and handed to the menu on the next round, and again at the next
        // Esc.
        st.lastExample = r;
        help::showHelpTopic(FirstExampleTopic + r, true);
    }
    hooks.currentMenu = mainMenu;
}

// With 82123 bytes free, 65500 remain after the reserve, enough for 500 lines. Less free memory
// than the reserve gives a negative number, which is raised to 0.
int lineCapacity(int lineLimit) {
    std::int64_t byMemory = (platform::freeMemory() - ReservedBytes) / BytesPerLine;
    return static_cast<int>(std::clamp<std::int64_t>(byMemory, 0, lineLimit));
}

}  // namespace

// The source is called anew at each F9, so it must stay callable as long as it is set.
void setFieldNameSource(std::function<std::vector<std::string>()> source) {
    editorState().fieldNames = std::move(source);
}

bool beginSession(const std::string& name, const std::string& requiredExt, int lineLimit,
                  std::vector<BarTitle> bar) {
    EditorState& st = editorState();
    int capacity = lineCapacity(lineLimit);
    // At least one usable line is needed, so a capacity of 10 is refused and 11 accepted. The test
    // comes before anything is cleared: a refusal leaves the earlier buffer and screen alone.
    if (capacity - SpareLines < 1) {
        ui::messageBox("Not Enough Memory");
        return false;
    }
    ui::clearWorkArea(0);
    // A fresh buffer also drops the clipboard, the block marks and the list of partly read files
    // of an earlier session.
    st.buffer = EditBuffer{};
    EditBuffer& b = st.buffer;
    b.capacity = capacity;
    b.maxLines = capacity - SpareLines;
    // At most 4096 lines are reserved at the start; a longer text makes the vector grow.
    b.lines.reserve(static_cast<std::size_t>(std::min(capacity, 4096)));
    b.fileName = name;
    b.requiredExt = normalisedExtension(requiredExt);
    st.bar = std::move(bar);
    st.active = true;
    redrawEditor();
    return true;
}

void redrawEditor() {
    EditorState& st = editorState();
    drawFrame(st);
    drawText(st.buffer);
}

// Everything in the buffer is lost here, the file name too, so callers copy what they need first.
void endSession() {
    EditorState& st = editorState();
    st.buffer = EditBuffer{};
    st.buffer.lines.shrink_to_fit();
    st.active = false;
    ui::writeAt(1, 25, 72, ui::color(ui::Role::Border), "");
}

bool openSession(int loadMode, const std::string& name, const std::string& requiredExt, int lineLimit,
                 std::vector<BarTitle> bar) {
    if (!beginSession(name, requiredExt, lineLimit, std::move(bar))) return false;
    EditBuffer& b = editorState().buffer;
    if (loadMode == 2) {
        // Taken from the file so that saving keeps its kind of line end.
        b.crlf = usesCrLf(name, true);
        loadInto(b, name);
        // loadInto marks the text as modified, but a text just loaded has nothing to save. The
        // redraw replaces the empty text that beginSession showed.
        b.modified = false;
        redrawEditor();
    }
    return true;
}

// Each exit code that is not handled here just leads back into editKeys, which draws the screen
// again. If no session can be opened, the name comes back unchanged.
std::string editFile(int loadMode, const std::string& name, const std::string& requiredExt, int fieldMode) {
    std::vector<BarTitle> bar{{"F1-Menu", extendedKey(Scan::F1)}};
    if (fieldMode == 1) bar.push_back({"F9 = Fieldname", extendedKey(Scan::F9)});
    if (!openSession(loadMode, name, requiredExt, TextLineLimit, std::move(bar))) return name;
    for (;;) {
        int code = editKeys();
        if (code == LeaveEditor) break;
        if (code == F9Key && fieldMode == 1) insertFieldName();
    }
    // Copied before endSession empties the buffer; save as or loading another file may have
    // changed it.
    std::string finalName = editorState().buffer.fileName;
    endSession();
    return finalName;
}

std::string editSurveyFile(int loadMode, const std::string& name, const std::string& requiredExt) {
    if (!openSession(loadMode, name, requiredExt, TextLineLimit, {{"F1-Menu", extendedKey(Scan::F1)}, {"ESC=Example", escKey()}}))
        return name;
    for (;;) {
        // F9 and the other front-end keys have no effect here; Esc opens the examples and editing
        // then goes on.
        int code = editKeys();
        if (code == LeaveEditor) break;
        if (code == EscKey) surveyExamples();
    }
    std::string finalName = editorState().buffer.fileName;
    endSession();
    return finalName;
}

}  // namespace qx::editor
