// The Query screen: the database's fields in a pick list with their marks,
// the highlighted field's question above it, and the keys of the bar.
#include <string>
#include <vector>

#include "db/workspace.h"
#include "query/query_screens.h"
#include "query/screen_messages.h"
#include "select/condition_commands.h"
#include "select/condition_fields.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace qx::query {

namespace {

constexpr char HintText[] = "Use Mark to select fieldnames and selectIf to select cases";

ui::MenuBar& keyBar() {
    static ui::MenuBar bar;
    if (bar.count == 0) {
        const char* titles[] = {"F1-e@Xit",     "select_@If",    "@Clear_if",  "mark_@All",
                                "@Mark/unmark", "@Reverse_mark", "clear_mar@K"};
        for (const char* t : titles) bar.title[++bar.count] = t;
    }
    return bar;
}

ui::PickList fieldList() {
    ui::PickList list;
    const db::DatabaseHandle& h = db::workspace().main;
    for (const select::QueryScreenField& f : select::queryScreenFields(h)) {
        const bool marked = h.fields[static_cast<std::size_t>(f.fieldIndex - 1)].marked != 0;
        list.entries.push_back({marked, f.fieldIndex, f.label});
    }
    return list;
}

int fieldOf(const ui::PickList& list, int entry) { return list.entries[static_cast<std::size_t>(entry - 1)].value; }

// Drawn again each time the highlight moves.
void drawScreen(const ui::PickList& list) {
    ui::drawMenuBar(2, keyBar());
    const std::uint8_t text = ui::color(ui::Role::Screen);
    const db::FieldDef* field = select::conditionField(db::workspace().main, fieldOf(list, list.current));
    std::string question = field ? select::fieldQuestionText(*field) : std::string();
    ui::writeAt(4, 4, 76, ui::color(ui::Role::Choice), question.substr(0, 76));
    if (question.size() > 76) ui::writeAt(4, 5, 76, text, question.substr(76, 76));
    ui::writeText(4, 6, ui::color(ui::Role::Border), "Select fieldnames, ESC=Quit");
    ui::writeAt(4, 22, 76, text, HintText);
}

// The key the pick list ended on, with a click on the bar as its letter.
char commandKey() {
    const ui::InputState& in = ui::input();
    if (in.mouseEvent) {
        // A title of the bar is its letter; a click on the current field
        // chooses it; clicks elsewhere are passed over.
        if (in.mouseRow == 2) {
            const int title = in.commandBar.titleAt(in.mouseCol);
            return title > 0 ? keyBar().hotKey[title] : 0;
        }
        return in.mouseRow >= 8 && in.mouseRow <= 19 ? '\r' : 0;
    }
    if (in.key.extended) return 0;
    const char c = static_cast<char>(in.key.code);
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void markAll(ui::PickList& list, bool on) {
    for (ui::PickEntry& e : list.entries) e.marked = on;
}

// The marks go back to the fields; false (the screen stays) when none is marked.
bool leaveWithMarks(ui::PickList& list) {
    bool any = false;
    for (const ui::PickEntry& e : list.entries) any = any || e.marked;
    if (!any) {
        ui::messageBox("No marked fieldnames", "Press A to mark all fieldnames");
        if (ui::isKey('A') || ui::isKey('a')) markAll(list, true);
        return false;
    }
    auto& fields = db::workspace().main.fields;
    for (const ui::PickEntry& e : list.entries) fields[static_cast<std::size_t>(e.value - 1)].marked = e.marked ? 1 : 0;
    return true;
}

// Acts on one key; false when the screen is to close.
bool onKey(char key, ui::PickList& list) {
    ui::PickEntry& current = list.at(list.current);
    switch (key) {
        case '\r':
        case ' ':
        case 'I': editConditions(static_cast<int>(current.value)); break;
        case 'M': current.marked = !current.marked; break;
        case 'A': markAll(list, true); break;
        case 'K': markAll(list, false); break;
        case 'R':
            for (ui::PickEntry& e : list.entries) e.marked = !e.marked;
            break;
        case 'C':
            select::clearIf();
            drawQueryStatus();
            break;
        case 'X': return !leaveWithMarks(list);
        default: break;
    }
    return true;
}

}  // namespace

void queryScreen() {
    ui::PickList list = fieldList();
    if (list.count() == 0) return;
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    drawQueryStatus();
    for (;;) {
        const int r = ui::pickFromList("", [&] { drawScreen(list); }, ui::PickOne, list);
        // Esc, F1, X, Q and the right button end the list: all leave the screen.
        const char key = r == 0 ? 'X' : commandKey();
        if (!onKey(key, list)) break;
    }
    ui::input().commandBar = ui::BarZones{};
    ui::restoreScreen(before);
}

}  // namespace qx::query
