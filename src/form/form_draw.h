// Drawing the form area (rows 3-23): which item stands on which row, and
// each item as the mode shows it.
#pragma once
#include <string>

#include "form/form.h"

namespace qx::form {

// Puts the items on the rows from the first item shown downwards (enabled
// items only) and draws them.
void drawFormRows(const FormSession& session);
// Moves the shown part so that the highlight is on it (a question of a
// single-screen section gets the screen to itself), then draws the rows.
void showCurrent(const FormSession& session);
// The row the item stands on; 0 when it is not shown.
int rowOf(int index);
// Draws one input line; `typing` (when not null) stands for its answer
// while a date or time is being typed.
void drawInputLine(int index, int row, const FormSession& session, const std::string* typing = nullptr);
// A "!" line with each "{name}" replaced by that field's current answer.
std::string fieldTextLine(const std::string& text);

}  // namespace qx::form
