// The small dialog in which the user sets a date or a time with three
// spinner fields (arrows, typed pairs of digits, mouse clicks on the arrows).
#pragma once
#include <string>

#include "ui/dates.h"

namespace qx::ui {

enum class DateTimeKind { Date = 1, Time = 2 };

// What the dialog starts from and what it leaves. `stored` is the starting
// value for both kinds (a stored date, or a stored time for a time dialog);
// when its first character is a blank the dialog starts from today or the
// current time. A date dialog leaves its result in stored and display, a
// time dialog in timeStored and timeDisplay.
struct DateTimeFields {
    std::string stored = EmptyStoredDate;
    std::string display = "  /  /    ";
    std::string timeStored = EmptyStoredTime;
    std::string timeDisplay = EmptyDisplayTime;
};

// The box's top-left corner is (col, row); the top row is at most 21 and the
// box is kept on the screen. A date's day and month stand in the run's date
// order (ui/date_order.h). Esc empties a date (8 blanks) and leaves a time
// blank; an impossible date shows "Not a valid date" and the dialog goes on.
// True when the user confirmed a value, false for Esc. The mouse zones are
// always put back, the screen when `restore`.
bool pickDateTime(int col, int row, DateTimeKind kind, bool restore, DateTimeFields& fields);

}  // namespace qx::ui
