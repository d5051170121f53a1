// The form's F1 menu in each mode: which items it holds, their help topics
// and the function keys that pick them, and what each item asks the loop
// to do.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "form/form.h"

namespace qx::form {

enum class EntryCommand {
    None,  // Esc, a separator, or an item number the mode does not use
    Continue,
    Save,
    SavePrint,
    Print,
    ShowLastEntry,
    Duplicate,
    Cancel,
    DeleteCase,
    RestoreCase,
    Exit,
    FieldnameToggle,
    SleepMode,
    ResetSkips,
    Query,
    ClearIf,
    Decimals,
    PreviousCase,
    NextCase,
    SelectCase,
    AdvancedFeatures,
    QueryDeselect,
    QuerySelect,
    FullPage,
    SampleSelection,
    SaveSlide,
};

// What decides the conditional items.
struct MenuFacts {
    EntryMode mode = AppendMode;
    bool listSkipUsed = false;     // append: item 9 "Reset skip fields"
    bool caseDeleted = false;      // edit: item 5 restores instead of deleting
    bool singleScreens = false;    // edit: item 17 "show full page"
};

// One menu: item i (from 1) is items[i - 1]; an empty item is a separator.
struct EntryMenu {
    std::vector<std::string> items;
    std::vector<int> topics;
    std::vector<std::uint8_t> shortcuts;  // extended key codes, 0 for none
    std::vector<EntryCommand> commands;
};

EntryMenu entryMenu(const MenuFacts& facts);

// True when some question of the open survey lies in a single-screen section.
bool surveyHasSingleScreens();

// Opens a menu of `items` over the form (at column x, row y) and returns
// the chosen item, 0 for Esc. Left and Right close it without moving the
// main bar's title from under the form.
int menuOverForm(int x, int y, const std::vector<std::string>& items);

// Shows the menu over the form and returns the chosen item's command; moving
// to a title of the main bar is not offered from here.
EntryCommand chooseEntryCommand(const MenuFacts& facts);

// Help topics of the form's items (the Data-menu topics cover the modes).
namespace topic {
inline constexpr int FormKeys = 8;
inline constexpr int SaveEntry = 153;
inline constexpr int SavePrint = 154;
inline constexpr int ShowLastEntry = 155;
inline constexpr int Cancel = 156;
inline constexpr int ExitForm = 157;
inline constexpr int Fieldnames = 158;
inline constexpr int SleepMode = 159;
inline constexpr int ResetSkips = 160;
inline constexpr int Duplicate = 161;
inline constexpr int DeleteRestore = 162;
inline constexpr int Query = 163;
inline constexpr int ClearIf = 164;
inline constexpr int CaseMoves = 165;
inline constexpr int SelectCase = 166;
inline constexpr int Advanced = 167;
inline constexpr int FullPage = 168;
inline constexpr int SaveSlide = 169;
inline constexpr int QueryMarks = 170;
inline constexpr int Sample = 171;
inline constexpr int Decimals = 172;
inline constexpr int FieldNotInFile = 173;
}  // namespace topic

}  // namespace qx::form
