// The totals of summary mode: every active case counted into the form's
// response counters, question counts and number sums.
#pragma once

namespace qx::form {

// Clears the totals and adds every active case, showing "Computing" and the
// case number; Esc stops early (the totals then hold the cases so far).
// True when every active case was counted.
bool computeSummary();

}  // namespace qx::form
