/*
 * Offers the plot keywords in a pick list and writes the chosen ones into the editor's buffer as
 * lines. The list entries carry the keyword code as their value, which leads both the hint and the
 * insertion back to the keyword table.
 */
#include "graph_editor/keyword_codes.h"

#include "editor/editor.h"
#include "graph_editor/text_insert.h"
#include "ui/color_scheme.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace qx::grapheditor {

namespace {

constexpr int HintCol = 4, HintRow = 6, HintWidth = 58;

}  // namespace

std::string keywordLine(const plotcode::PlotKeyword& k) {
    return std::string(k.name) + " " + k.templateText;
}

std::string keywordHint(const plotcode::PlotKeyword& k) {
    return std::string(" ") + k.description + ": " + keywordLine(k);
}

void insertKeywordCodes() {
    ui::PickList list;
    for (int code = 1; code <= plotcode::kKeywordCount; ++code)
        list.entries.push_back(ui::PickEntry{false, code, plotcode::keywordByCode(code)->name});
    // The hint is drawn with every move of the cursor, in the list's heading.
    auto hint = [&list] {
        const plotcode::PlotKeyword* k = plotcode::keywordByCode(list.at(list.current).value);
        ui::writeAt(HintCol, HintRow, HintWidth, ui::color(ui::Role::Border), keywordHint(*k));
    };
    const int first = editor::editorState().buffer.current;
    int at = first;
    for (;;) {
        const int picked = ui::pickFromList("", hint, ui::PickOne, list);
        if (picked < 1) break;
        if (insertTextLines(at, {keywordLine(*plotcode::keywordByCode(list.at(picked).value))})) ++at;
    }
    editor::redrawEditor();
}

}  // namespace qx::grapheditor
