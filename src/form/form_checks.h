// The checks made when the highlight leaves a question or the form: a
// required answer, a number and its range, the double-quote verification.
#pragma once

#include "form/form.h"

namespace qx::form {

enum class Leaving {
    Forward,   // Down and the other keys that move on (PgDn, Ctrl-End, Ctrl-PgDn)
    Backward,  // Up, PgUp, Ctrl-Home, Ctrl-PgUp
    Away,      // a key that ends the form's turn (F1, F10, Esc ...)
};

// True when the answer of the question under `index` may be left this
// way; otherwise the message has been shown and the highlight stays.
bool mayLeave(int index, Leaving how, FormSession& session);

}  // namespace qx::form
