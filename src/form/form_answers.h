// Taking answers: choosing responses, typing into a number or comment box,
// typing a date or a time (or setting it in the picker).
#pragma once
#include <optional>

#include "form/form.h"
#include "platform/input_event.h"

namespace qx::form {

// Enter or Space on a response row: all that apply ticks or unticks the
// response; the others choose it (or clear it when it was chosen) and
// follow its skip, else the question skip, else go to the next question.
std::optional<FormExit> chooseResponse(FormSession& session);

// Edits the number or comment under the highlight in its box until a key
// the form acts on; Esc on an empty box comes back as Esc.
platform::KeyEvent editTypedAnswer(FormSession& session);

// Typing a date or time into the item under the highlight: a date takes
// eight digits (four-digit year), or six (a 19YY year) when the box is
// left after them; a time four. `answered` when a whole value was typed
// or picked and the form goes on as after an answer; else `key` is the
// key that ended the typing, for the form to act on (six digits before
// it are stored first).
struct DateTimeTyping {
    bool answered = false;
    platform::KeyEvent key;
};
DateTimeTyping typeDateOrTime(FormSession& session);

}  // namespace qx::form
