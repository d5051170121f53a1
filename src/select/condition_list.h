// The run's select-if conditions: one block of 4 087 bytes holding the
// stored and active counts (16 bits each) and the condition records laid
// end to end. The first activeCount records are in force; the ones after
// them were undone and can be brought back until a new condition is made.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "select/select_condition.h"

namespace qx::select {

class ConditionList {
public:
    static constexpr std::size_t StoreBytes = 4087;
    // Sixteen records of the longest kind (255 bytes) fit the block after
    // its counts, so a list within this limit never runs out of room.
    static constexpr int MaxConditions = 16;

    int storedCount() const;
    int activeCount() const;
    bool hasConditions() const { return activeCount() > 0; }

    // Condition i, from 1 to storedCount.
    SelectCondition condition(int i) const;
    // Conditions 1..activeCount.
    std::vector<SelectCondition> inForce() const;

    // Puts the condition after the last one in force (undone ones are
    // dropped); both counts become the new count. False, nothing changed,
    // when MaxConditions are in force or the value is too long.
    bool append(const SelectCondition& c);
    // Replaces the whole list; false, nothing changed, when the conditions
    // do not fit.
    bool assign(const std::vector<SelectCondition>& conditions);
    void clear();

    // activeCount - 1; false when none is in force.
    bool undo();
    // activeCount + 1; false when nothing was undone.
    bool oops();
    // Drops the last condition in force and the undone ones after it.
    bool dropLast();

    const std::array<std::uint8_t, StoreBytes>& bytes() const { return store_; }

private:
    static constexpr std::size_t CountsBytes = 4;
    std::size_t offsetOf(int i) const;  // where record i (from 1) starts
    void setCounts(int stored, int active);

    std::array<std::uint8_t, StoreBytes> store_{};
};

}  // namespace qx::select
