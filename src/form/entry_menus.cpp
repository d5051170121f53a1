/*
 * Builds the F1 menu for the form's current mode, shows it over the form and turns the picked item
 * number into an EntryCommand. Each mode has a function that puts items into numbered slots of a
 * MenuBuilder, which then yields four parallel lists: texts, help topics, shortcuts and commands.
 * chooseEntryCommand loads these into the shared menu spec, opens the menu and looks up the answer
 * in the same command list, so shown numbers and commands cannot drift apart. Nothing is carried
 * out here: the caller acts on the command returned.
 */
#include "form/entry_menus.h"

#include "platform/input_event.h"
#include "survey/open_survey.h"
#include "ui/menus.h"
#include "ui/shell_hooks.h"

namespace qx::form {

namespace {

namespace Scan = platform::Scan;

// Where the menu opens over the form: its 18 items end above the key line.
constexpr int MenuColumn = 25;
constexpr int MenuRow = 3;
// The view menu, whose last item is number 18, is the one that reaches this limit.
constexpr std::size_t LargestMenu = 18;

// A default-made Item has null text, so a slot that no item was put into becomes a separator.
struct Item {
    const char* text = nullptr;  // null for a separator
    int topic = 0;
    EntryCommand command = EntryCommand::None;
    std::uint8_t shortcut = 0;
};

const Item ContinueItem{"@Continue", topic::FormKeys, EntryCommand::Continue};
const Item SaveItem{"@Save entry: Save current entry and continue - F10", topic::SaveEntry, EntryCommand::Save,
                    Scan::F10};
const Item SavePrintItem{"save & p@Rint - F9", topic::SavePrint, EntryCommand::SavePrint, Scan::F9};
// Shares the help topic of save & print but has no function key. The view and summary menus use it
// in slot 3, where append and edit have SavePrintItem.
const Item PrintItem{"p@Rint: Save current entry & Print it on printer", topic::SavePrint, EntryCommand::Print};
const Item SlideItem{"save s@Lide: Save screen image as a slide", topic::SaveSlide, EntryCommand::SaveSlide};
const Item ExitItem{"e@Xit", topic::ExitForm, EntryCommand::Exit};
const Item FieldnameItem{"@Fieldname toggle:Show fieldnames on the form - ON/OFF", topic::Fieldnames,
                         EntryCommand::FieldnameToggle};
const Item QueryItem{"@Query: Set fields and select_if conditions for case selection", topic::Query,
                     EntryCommand::Query};
const Item ClearIfItem{"clear_if: Clear all select_if conditions", topic::ClearIf, EntryCommand::ClearIf};
const Item PreviousItem{"previous case   - F3: Go to previous matching case", topic::CaseMoves,
                        EntryCommand::PreviousCase, Scan::F3};
const Item NextItem{"next case       - F4: Go to next matching case", topic::CaseMoves, EntryCommand::NextCase,
                    Scan::F4};
const Item SelectItem{"select case     - F5: Go to a specified case number", topic::SelectCase,
                      EntryCommand::SelectCase, Scan::F5};

// Collects items by their menu number, in whatever order they are put, and leaves separators in
// the gaps.
class MenuBuilder {
public:
    // Numbers start at 1, as 0 would index before the first slot. The list grows to the highest
    // number put: after 1, 6 and 7 it has seven slots, with 2 to 5 as separators until a later
    // call fills them. Putting the same number again replaces the item.
    void put(std::size_t number, const Item& item) {
        if (slots_.size() < number) slots_.resize(number);
        slots_[number - 1] = item;
    }
    EntryMenu done() const {
        EntryMenu m;
        for (const auto& slot : slots_) {
            // A std::string cannot be made from a null pointer, so a separator becomes an empty
            // text. All four lists grow once per slot, so one index fits them all.
            m.items.push_back(slot.text ? slot.text : "");
            m.topics.push_back(slot.text ? slot.topic : 0);
            m.shortcuts.push_back(slot.text ? slot.shortcut : 0);
            m.commands.push_back(slot.text ? slot.command : EntryCommand::None);
        }
        return m;
    }

private:
    std::vector<Item> slots_;
};

// Items 1, 6 and 7 stand in every menu.
void putCommonItems(MenuBuilder& b) {
    b.put(1, ContinueItem);
    b.put(6, ExitItem);
    b.put(7, FieldnameItem);
}

// Number 10 is left free, which separates the selection items from those that move between cases.
void putBrowsingItems(MenuBuilder& b) {
    b.put(8, QueryItem);
    b.put(9, ClearIfItem);
    b.put(11, PreviousItem);
    b.put(12, NextItem);
    b.put(13, SelectItem);
}

EntryMenu appendMenu(const MenuFacts& f) {
    MenuBuilder b;
    putCommonItems(b);
    b.put(2, SaveItem);
    b.put(3, SavePrintItem);
    b.put(4, {"show last entry: Show last data entry to database", topic::ShowLastEntry, EntryCommand::ShowLastEntry});
    b.put(5, {"cance@L: Cancel current data entry - do not save - clear form for next case", topic::Cancel,
              EntryCommand::Cancel});
    b.put(8, {"sleep mode: Sleep between data entry", topic::SleepMode, EntryCommand::SleepMode});
    // Without a list skip the menu simply ends at item 8.
    if (f.listSkipUsed) b.put(9, {"Reset skip fields", topic::ResetSkips, EntryCommand::ResetSkips});
    return b.done();
}

EntryMenu editMenu(const MenuFacts& f) {
    MenuBuilder b;
    putCommonItems(b);
    putBrowsingItems(b);
    b.put(2, SaveItem);
    b.put(3, SavePrintItem);
    b.put(4, {"duplicate copy: Make a duplicate copy of this case and append to database", topic::Duplicate,
              EntryCommand::Duplicate});
    // Both forms take slot 5, so the numbers of the other items do not depend on the case's state.
    if (f.caseDeleted)
        b.put(5, {"restore case: Restore this case which was deleted earlier by mistake", topic::DeleteRestore,
                  EntryCommand::RestoreCase});
    else
        b.put(5, {"delete case: Delete this case from database - not needed any more", topic::DeleteRestore,
                  EntryCommand::DeleteCase});
    b.put(15, {"Advanced features ....", topic::Advanced, EntryCommand::AdvancedFeatures});
    // With this item the menu has 17 entries and 16 is a separator; without it the menu ends at
    // 15.
    if (f.singleScreens) b.put(17, {"show full page", topic::FullPage, EntryCommand::FullPage});
    return b.done();
}

EntryMenu viewMenu() {
    MenuBuilder b;
    putCommonItems(b);
    putBrowsingItems(b);
    b.put(3, PrintItem);
    b.put(4, SlideItem);
    b.put(15, {"query deselect  - F6: remove case from query subgroup", topic::QueryMarks, EntryCommand::QueryDeselect,
               Scan::F6});
    b.put(16, {"query select    - F7: select case for query subgroup", topic::QueryMarks, EntryCommand::QuerySelect,
               Scan::F7});
    b.put(18, {"Sample selection...", topic::Sample, EntryCommand::SampleSelection});
    return b.done();
}

EntryMenu summaryMenu() {
    MenuBuilder b;
    putCommonItems(b);
    b.put(3, PrintItem);
    b.put(4, SlideItem);
    b.put(8, QueryItem);
    b.put(9, ClearIfItem);
    b.put(10, {"Decimals in %", topic::Decimals, EntryCommand::Decimals});
    return b.done();
}

// The preview saves nothing: it prints the blank questionnaire and clears
// the form for another try.
EntryMenu previewMenu(const MenuFacts& f) {
    MenuBuilder b;
    putCommonItems(b);
    b.put(3, {"p@Rint:Print a blank questionnaire", topic::SavePrint, EntryCommand::Print});
    b.put(5, {"cance@L:Clear the form and start again", topic::Cancel, EntryCommand::Cancel});
    if (f.listSkipUsed) b.put(9, {"Reset skip fields", topic::ResetSkips, EntryCommand::ResetSkips});
    return b.done();
}

// The menu in menuSpec(), with the main bar's title kept where it is.
int openBuiltMenu(int x, int y) {
    // The hook holds a pointer to the title number, so it is pointed at a local for the duration
    // of the menu. It must be put back before returning, or it would refer to a variable that no
    // longer exists.
    int* mainTitle = ui::shellHooks().currentMenu;
    int ignoredTitle = 0;
    ui::shellHooks().currentMenu = &ignoredTitle;
    int chosen = ui::pullDownMenu(x, y, 1, ui::ChooseOne, true);
    ui::shellHooks().currentMenu = mainTitle;
    // A negative result counts as no choice, the same as 0.
    return chosen < 0 ? 0 : chosen;
}

}  // namespace

EntryMenu entryMenu(const MenuFacts& facts) {
    EntryMenu m;
    switch (facts.mode) {
        case AppendMode: m = appendMenu(facts); break;
        case EditMode: m = editMenu(facts); break;
        case ViewMode: m = viewMenu(); break;
        case SummaryMode: m = summaryMenu(); break;
        case PreviewMode: m = previewMenu(facts); break;
    }
    // Only the texts are cut, so the numbers of the remaining items still match their commands.
    if (m.items.size() > LargestMenu) m.items.resize(LargestMenu);
    return m;
}

// Stops at the first match, and items that are not questions are ignored even if flagged. The
// result is not kept, so each call scans the survey again.
bool surveyHasSingleScreens() {
    for (std::size_t i = survey::firstItem(); i < survey::endItem(); ++i) {
        const survey::SurveyItem& item = survey::loadItem(i);
        if (item.isQuestion() && item.singleScreen) return true;
    }
    return false;
}

// Sets neither help topics nor shortcuts; the caller gets the plain item number.
int menuOverForm(int x, int y, const std::vector<std::string>& items) {
    ui::buildMenu(items);
    return openBuiltMenu(x, y);
}

EntryCommand chooseEntryCommand(const MenuFacts& facts) {
    EntryMenu m = entryMenu(facts);
    ui::buildMenu(m.items);
    ui::setHelpTopics(m.topics);
    ui::MenuSpec& spec = ui::menuSpec();
    // The spec counts shortcuts from 1 and the list from 0: in the append menu, F10 for item 2 is
    // m.shortcuts[1] and goes to spec.shortcut[2].
    for (std::size_t i = 0; i < m.shortcuts.size() && i < ui::MaxMenuItems; ++i) spec.shortcut[i + 1] = m.shortcuts[i];
    int chosen = openBuiltMenu(MenuColumn, MenuRow);
    // Rejects 0 and numbers past the end before indexing. A separator's number passes, but its
    // stored command is None as well.
    if (chosen < 1 || static_cast<std::size_t>(chosen) > m.commands.size()) return EntryCommand::None;
    return m.commands[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace qx::form
