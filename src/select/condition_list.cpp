/*
 * Keeps the conditions as packed records in one fixed byte store, behind two 16-bit counts:
 * records stored and records in force. The count in force is never above the stored one, and
 * records between the two are undone but can come back. undo and oops therefore move only the
 * second count, while append and dropLast set both and so give up the undone records.
 */
#include "select/condition_list.h"

#include <algorithm>

namespace qx::select {

namespace {

int read16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

void write16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

int ConditionList::storedCount() const { return read16(store_.data()); }
int ConditionList::activeCount() const { return read16(store_.data() + 2); }

void ConditionList::setCounts(int stored, int active) {
    write16(store_.data(), stored);
    write16(store_.data() + 2, active);
}

std::size_t ConditionList::offsetOf(int i) const {
    // Records vary in length, so the place is found by walking: after records of 12 and 20 bytes,
    // the third starts 32 bytes past the counts.
    std::size_t at = CountsBytes;
    for (int k = 1; k < i; ++k) at += store_[at];  // the low byte of the record length
    return at;
}

SelectCondition ConditionList::condition(int i) const {
    SelectCondition c;
    if (i < 1 || i > storedCount()) return c;
    const std::size_t at = offsetOf(i);
    decodeCondition(std::span<const std::uint8_t>(store_).subspan(at), c);
    return c;
}

std::vector<SelectCondition> ConditionList::inForce() const {
    std::vector<SelectCondition> out;
    for (int i = 1; i <= activeCount(); ++i) out.push_back(condition(i));
    return out;
}

bool ConditionList::append(const SelectCondition& c) {
    const int n = activeCount();
    if (n >= MaxConditions) return false;
    const std::vector<std::uint8_t> record = encodeCondition(c);
    if (record.empty()) return false;
    // The place just after the last condition in force, so a new record overwrites the first
    // undone one. With 3 stored and 2 in force, the new one becomes the third.
    const std::size_t at = offsetOf(n + 1);
    std::copy(record.begin(), record.end(), store_.begin() + static_cast<std::ptrdiff_t>(at));
    setCounts(n + 1, n + 1);
    return true;
}

bool ConditionList::assign(const std::vector<SelectCondition>& conditions) {
    // Everything is checked before the list is cleared, so a refusal leaves the old conditions as
    // they were.
    if (conditions.size() > static_cast<std::size_t>(MaxConditions)) return false;
    for (const SelectCondition& c : conditions)
        if (c.value.size() > static_cast<std::size_t>(MaxValueLength)) return false;
    clear();
    for (const SelectCondition& c : conditions) append(c);
    return true;
}

void ConditionList::clear() { store_.fill(0); }

bool ConditionList::undo() {
    const int n = activeCount();
    if (n == 0) return false;
    setCounts(storedCount(), n - 1);
    return true;
}

bool ConditionList::oops() {
    const int n = activeCount();
    if (n >= storedCount()) return false;
    setCounts(storedCount(), n + 1);
    return true;
}

bool ConditionList::dropLast() {
    const int n = activeCount();
    if (n == 0) return false;
    // With 3 stored and 2 in force both counts become 1, so oops has nothing to bring back.
    setCounts(n - 1, n - 1);
    return true;
}

}  // namespace qx::select
