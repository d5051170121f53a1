// The questions asked before cases are printed, and the range of cases
// they choose.
#pragma once
#include <cstdint>
#include <optional>

#include "form/print_cases.h"

namespace qx::form {

struct PrintOptions {
    bool fieldNames = false;
    bool filledOnly = false;       // questions whose field is blank are left out
    int copies = 1;                // blank forms with randomised groups
    bool range = false;            // the cases are read from the database
    std::uint32_t from = 0, to = 0;  // the cases printed (range, or the one on the form)
    bool pageBreaks = false;       // after each case
};

// Yes/No boxes, the copies and the view-mode range menu; nothing when the
// user leaves any of them with Esc or Quit.
std::optional<PrintOptions> askPrintOptions(const PrintRequest& request);

// Copies as typed: rounded, nothing below 1.
std::optional<int> copiesFrom(double typed);

}  // namespace qx::form
