// Randomised groups: runs of consecutive questions flagged "<" or ">",
// shuffled for every case while entering and editing.
#pragma once

namespace qx::form {

// Finds the groups of a new layout (at most 40; later runs keep their order).
void findRandomGroups();

}  // namespace qx::form
