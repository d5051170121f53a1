// The form's F1 menu in each mode, item by item, with the items that come
// and go.
#include <gtest/gtest.h>

#include "form/entry_menus.h"
#include "platform/input_event.h"

namespace qx::form {
namespace {

using Items = std::vector<std::string>;

// Checks entryMenu, which turns an entry mode and three yes/no facts into parallel lists of item
// texts, help topics, commands and shortcut keys. An item's position ties its entries in these
// lists together, so whole menus are compared in order, separators included. The constants hold
// item texts for the expected menus, and the second test looks up shortcuts and commands by
// position.
const std::string Continue = "@Continue";
const std::string Save = "@Save entry: Save current entry and continue - F10";
const std::string SavePrint = "save & p@Rint - F9";
const std::string Print = "p@Rint: Save current entry & Print it on printer";
const std::string Slide = "save s@Lide: Save screen image as a slide";
// The @ stands before the letter that picks the item, here X, which is the key the entry loop
// tests press to leave the form.
const std::string Exit = "e@Xit";
const std::string Fieldnames = "@Fieldname toggle:Show fieldnames on the form - ON/OFF";
const std::string Query = "@Query: Set fields and select_if conditions for case selection";
const std::string ClearIf = "clear_if: Clear all select_if conditions";
const std::string Previous = "previous case   - F3: Go to previous matching case";
const std::string Next = "next case       - F4: Go to next matching case";
const std::string Select = "select case     - F5: Go to a specified case number";
const std::string Delete = "delete case: Delete this case from database - not needed any more";
const std::string Restore = "restore case: Restore this case which was deleted earlier by mistake";
const std::string Duplicate = "duplicate copy: Make a duplicate copy of this case and append to database";

// The rows also show which facts matter in which mode. In edit mode a deleted case gets Restore in
// the place of Delete, and single screens add a separator and "show full page" at the end. The
// view row sets all three facts and still gets none of those items, nor "Reset skip fields".
TEST(EntryMenus, EachModeHasItsItemsAtTheirNumbers) {
    struct Case {
        const char* what;
        MenuFacts facts;
        Items items;
    } cases[] = {
        {"append",
         {AppendMode, false, false, false},
         {Continue, Save, SavePrint, "show last entry: Show last data entry to database",
          "cance@L: Cancel current data entry - do not save - clear form for next case", Exit, Fieldnames,
          "sleep mode: Sleep between data entry"}},
        {"append after a list skip",
         {AppendMode, true, false, false},
         {Continue, Save, SavePrint, "show last entry: Show last data entry to database",
          "cance@L: Cancel current data entry - do not save - clear form for next case", Exit, Fieldnames,
          "sleep mode: Sleep between data entry", "Reset skip fields"}},
        {"edit",
         {EditMode, false, false, false},
         {Continue, Save, SavePrint, Duplicate, Delete, Exit, Fieldnames, Query, ClearIf, "", Previous, Next, Select, "",
          "Advanced features ...."}},
        {"edit, a deleted case, single screens",
         {EditMode, false, true, true},
         {Continue, Save, SavePrint, Duplicate, Restore, Exit, Fieldnames, Query, ClearIf, "", Previous, Next, Select, "",
          "Advanced features ....", "", "show full page"}},
        {"view",
         {ViewMode, true, true, true},
         {Continue, "", Print, Slide, "", Exit, Fieldnames, Query, ClearIf, "", Previous, Next, Select, "",
          "query deselect  - F6: remove case from query subgroup", "query select    - F7: select case for query subgroup",
          "", "Sample selection..."}},
        {"summary",
         {SummaryMode, false, false, false},
         {Continue, "", Print, Slide, "", Exit, Fieldnames, Query, ClearIf, "Decimals in %"}},
    };
    for (const Case& c : cases) {
        EntryMenu m = entryMenu(c.facts);
        EXPECT_EQ(m.items, c.items) << c.what;
        // These must stop the test on a mismatch, because the loop below indexes both lists by the
        // number of items and would run past the end of a shorter one.
        ASSERT_EQ(m.topics.size(), m.items.size()) << c.what;
        ASSERT_EQ(m.commands.size(), m.items.size()) << c.what;
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            // An empty text is a separator and must have no command and topic 0. Since the two
            // sides are compared for equality, an item with text must also have a command and a
            // topic.
            EXPECT_EQ(m.items[i].empty(), m.commands[i] == EntryCommand::None) << c.what << " item " << i + 1;
            EXPECT_EQ(m.items[i].empty(), m.topics[i] == 0) << c.what << " item " << i + 1;
        }
    }
}

TEST(EntryMenus, TheFunctionKeysTheItemsNamePickThemInTheMenuToo) {
    EntryMenu view = entryMenu({ViewMode, false, false, false});
    // Positions count from 0 and include separators. In view mode the separator at 13 lies between
    // F5 at 12 and F6 at 14.
    EXPECT_EQ(view.shortcuts[10], platform::Scan::F3);
    EXPECT_EQ(view.shortcuts[11], platform::Scan::F4);
    EXPECT_EQ(view.shortcuts[12], platform::Scan::F5);
    EXPECT_EQ(view.shortcuts[14], platform::Scan::F6);
    EXPECT_EQ(view.shortcuts[15], platform::Scan::F7);
    EntryMenu edit = entryMenu({EditMode, false, false, false});
    EXPECT_EQ(edit.shortcuts[1], platform::Scan::F10);
    EXPECT_EQ(edit.shortcuts[2], platform::Scan::F9);
    EXPECT_EQ(edit.commands[4], EntryCommand::DeleteCase);
    // Delete and Restore share position 4, so code that goes by position must read the command
    // from a menu built for the current case.
    EXPECT_EQ(entryMenu({EditMode, false, true, false}).commands[4], EntryCommand::RestoreCase);
}

}  // namespace
}  // namespace qx::form
