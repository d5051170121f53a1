// Pick lists: up to 60 names a page in five columns of twelve.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx::ui {

struct PickEntry {
    bool marked = false;
    std::int32_t value = 0;  // the caller's own
    std::string name;        // shown cut to the cell
};

struct PickList {
    int current = 1;  // kept so the next display starts there
    std::vector<PickEntry> entries;
    int count() const { return static_cast<int>(entries.size()); }
    PickEntry& at(int index) { return entries[static_cast<std::size_t>(index - 1)]; }  // 1-based
};

// Ascending by name (plain byte comparison), Shell sort with halving gaps.
void sortPickList(PickList& list);

enum PickMode { PickOne = 0, PickMarks = 1, PickOrType = 2 };
// Result: 1..count, 0 when cancelled, -1 when the user asked to type a name
// (PickOrType only). The result is also kept in list.current and lastPick().
int pickFromList(const std::string& prompt, const std::function<void()>& headerDrawer, int mode, PickList& list);
int& lastPick();

// Lets the user tick entries, in a pull-down for short lists (with "@Quit")
// and a pick list from 20 entries on.
int chooseMarked(const std::string& prompt, int mode, PickList& list);

}  // namespace qx::ui
