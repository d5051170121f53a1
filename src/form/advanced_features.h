// Edit mode, "Advanced features ....": changes over many cases at once
// (delete every active case, restore every deleted one, serial numbers,
// recoding a field) and browsing the deleted cases only.
#pragma once

#include "form/case_commands.h"

namespace qx::form {

// The submenu. Restart after a change to the file (the cases are loaded
// again first); Leave when that load failed.
Step runAdvancedFeatures(EntryLoop& loop);

}  // namespace qx::form
