// The checks made when the highlight leaves a question or the form: a
// required answer, a number and its range, the double-quote verification;
// and the verifications once more before a save.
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

// Before the case is saved: every double-quote question on the form
// repeats its field's answer, a blank one too. The first that does not
// shows "Value must be", takes the highlight, and the save is refused.
bool answersVerified(FormSession& session);

// Before the case is saved: every chosen code fits the field it goes into
// (a database made for an older survey may have narrower fields, which the
// user was warned of and went on with). The first that does not shows
// "Code longer than field width", takes the highlight, and the save is
// refused: a code cut short would be another code.
bool codesFitFields();

}  // namespace qx::form
