/*
 * Runs a modal box with three spinner fields for a date or a time. Setting up fills the fields
 * from the stored text or the clock, after which the loop draws the values, waits for an event and
 * lets the handler change the fields or end the dialog. Dates are checked only on confirmation, so
 * the fields may pass through impossible combinations. The mouse zones are shared with the rest of
 * the interface, hence they are saved before the dialog declares its own and put back at the end.
 */
#include "ui/date_dialog.h"

#include <algorithm>
#include <cstdio>

#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/numbers.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui {

namespace {
constexpr std::uint8_t UpArrow = 24, DownArrow = 25;

// One editable number. Its value stays within lo to hi, both inclusive, whether it is set, stepped
// or typed.
struct Spinner {
    int col = 0;
    int lo = 0, hi = 0;
    char letter = ' ';
    int value = 0;
    int end = 0;  // last column of the field's mouse zone
};

struct Dialog {
    bool isDate = true;
    bool usaDates = true;
    int col = 1, row = 1, width = 22;
    Spinner f[3];
    int current = 0;
    // Positions of the date parts in f, which depend on the date order. They stay -1 in a time
    // dialog, so the month and year drawing never applies there.
    int monthField = -1, dayField = -1, yearField = -1;

    void step(int by) {
        Spinner& s = f[current];
        s.value += by;
        // Wraps at either end: month 12 plus 1 becomes 1, and month 1 minus 1 becomes 12. Any
        // overshoot is dropped, which suits steps of one.
        if (s.value > s.hi) s.value = s.lo;
        if (s.value < s.lo) s.value = s.hi;
    }

    void drawFrame() const {
        std::uint8_t border = color(Role::Border);
        drawBox(col, row, col + width, row + 4, border, 1, true);
        for (const Spinner& s : f) {
            // The arrows sit one row above and below the values; the mouse handling relies on
            // these rows.
            screen().put(s.end - 1, row + 3, static_cast<std::uint8_t>(s.letter), border);
            screen().put(s.end, row + 3, DownArrow, border);
            screen().put(s.end, row + 1, UpArrow, border);
        }
    }

    void drawValues() const {
        for (int i = 0; i < 3; ++i) {
            const Spinner& s = f[i];
            std::uint8_t c = color(i == current ? Role::Choice : Role::Menu);
            std::string text = ' ' + zeroPad(s.value, 2) + ' ';
            // Month 3 takes the three characters at offset 6. A month outside 1 to 12 would read
            // the wrong place, which the field's range prevents.
            if (i == monthField) text += '(' + std::string(MonthNames).substr(static_cast<std::size_t>(s.value - 1) * 3, 3) + ") ";
            if (i == yearField) {
                char buf[16];
                // Replaces the two-digit text built above. The fixed width of five wipes old
                // digits when the year wraps from 3000 to 1.
                std::snprintf(buf, sizeof buf, "%5d", s.value);
                text = buf;
            }
            writeText(s.col, row + 2, c, text);
        }
        gotoXY(f[current].col + 1, row + 2);
    }
};

void setField(Spinner& s, int col, int lo, int hi, char letter, int value) {
    s.col = col;
    s.lo = lo;
    s.hi = hi;
    s.letter = letter;
    // Parts that could not be read arrive as 0, so a blank month or day starts at 1.
    s.value = std::clamp(value, lo, hi);
}

void setUp(Dialog& d, const DateTimeFields& fields) {
    // The same member gives the starting value for dates and times.
    bool fromNow = fields.stored.empty() || fields.stored[0] == ' ';
    int c = d.col;
    if (d.isDate) {
        DateValue v = fromNow ? today(d.usaDates) : parseStoredDate(fields.stored, d.usaDates);
        if (d.usaDates) {
            d.monthField = 0, d.dayField = 1;
            setField(d.f[0], c + 1, 1, 12, 'M', v.month);
            setField(d.f[1], c + 11, 1, 31, 'D', v.day);
        } else {
            d.dayField = 0, d.monthField = 1;
            setField(d.f[0], c + 1, 1, 31, 'D', v.day);
            setField(d.f[1], c + 6, 1, 12, 'M', v.month);
        }
        d.yearField = 2;
        // Wider than the range isValidDate accepts, so a year such as 1500 can be set but is
        // refused on confirmation.
        setField(d.f[2], c + 16, 1, 3000, 'Y', v.year);
    } else {
        TimeValue v = fromNow ? timeNow() : parseStoredTime(fields.stored);
        setField(d.f[0], c + 1, 0, 23, 'H', v.hour);
        setField(d.f[1], c + 6, 0, 59, 'M', v.minute);
        setField(d.f[2], c + 11, 0, 59, 'S', v.second);
    }
    // Needs the columns of all three fields. Each zone ends just before the next field, the last
    // one just inside the right border; a month-first date at column 1 gives 11, 16 and 22.
    for (int i = 0; i < 3; ++i) d.f[i].end = (i < 2 ? d.f[i + 1].col : c + d.width) - 1;
}

void declareZones(const Dialog& d) {
    clearMouseZones();
    MouseZones& z = mouseZones();
    z.count = 3;
    // Zone rows count from the top border, which puts the up arrows in row 2 and the down arrows
    // in row 4.
    z.firstRow = d.row;
    z.lastRow = d.row + 4;
    z.modal = true;
    for (int i = 0; i < 3; ++i) {
        z.startCol[i] = d.f[i].col;
        z.endCol[i] = d.f[i].end;
    }
}

enum class Outcome { Going, Confirm, Cancel };

// Applies one event to the dialog. firstDigit holds the first half of a typed pair between calls,
// or -1 when none is waiting; any event other than a digit discards it.
Outcome handleEvent(Dialog& d, int& firstDigit) {
    MouseZones& z = mouseZones();
    if (input().mouseEvent) {
        firstDigit = -1;
        if (z.rightButton) return Outcome::Confirm;
        if (z.zoneHit >= 1) {
            d.current = z.zoneHit - 1;
            if (z.rowInZone == 2) d.step(-1);
            else if (z.rowInZone == 4) d.step(1);
        }
        return Outcome::Going;
    }
    const KeyEvent k = lastKey();
    if (k.extended) {
        firstDigit = -1;
        // Adding 2 modulo 3 moves left without going negative: field 0 leads to field 2.
        if (k.code == Scan::Left) d.current = (d.current + 2) % 3;
        else if (k.code == Scan::Right) d.current = (d.current + 1) % 3;
        else if (k.code == Scan::Up) d.step(-1);
        else if (k.code == Scan::Down) d.step(1);
        return Outcome::Going;
    }
    if (k.code >= '0' && k.code <= '9') {
        int digit = k.code - '0';
        if (firstDigit < 0) {
            firstDigit = digit;
            return Outcome::Going;
        }
        int n = firstDigit * 10 + digit;
        firstDigit = -1;
        Spinner& s = d.f[d.current];
        if (d.isDate && d.current == d.yearField) {
            // Typing 85 gives 1985 and confirms at once. The result lies between 1900 and 1999, so
            // it needs no range check; other years are reached by stepping.
            s.value = 1900 + n;
            return Outcome::Confirm;
        }
        // A pair outside the field's range would leave an impossible time
        // (or a month with no name); it is refused and the value kept.
        if (n < s.lo || n > s.hi) {
            beep();
            return Outcome::Going;
        }
        s.value = n;
        // Typing 07 in the first field sets 7 and moves to the second; after the last field it
        // returns to the first.
        d.current = (d.current + 1) % 3;
        return Outcome::Going;
    }
    firstDigit = -1;
    if (k.code == Ascii::Enter || k.code == Ascii::Space) return Outcome::Confirm;
    if (k.code == Ascii::Esc) return Outcome::Cancel;
    if (k.code == Ascii::ctrl('L') && shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
    return Outcome::Going;
}
}  // namespace

bool pickDateTime(int col, int row, DateTimeKind kind, bool restore, DateTimeFields& fields) {
    Dialog d;
    d.isDate = kind == DateTimeKind::Date;
    d.usaDates = usaDates();
    d.width = d.isDate ? 22 : 16;
    // The box is five rows high, so row 21 puts its bottom border on row 25. Likewise a date box
    // may start no further right than column 58.
    d.row = std::clamp(row, 1, 21);
    d.col = std::clamp(col, 1, 80 - d.width);
    if (!d.isDate) {
        // Blanked up front so that Esc leaves an empty time; the starting value is safe to read
        // afterwards because it sits in stored.
        fields.timeStored = EmptyStoredTime;
        fields.timeDisplay = EmptyDisplayTime;
    }
    setUp(d, fields);

    // Screen and zones must both be saved before the next two calls overwrite them.
    ScreenSnapshot saved;
    saveScreen(saved);
    MouseZones savedZones = mouseZones();
    declareZones(d);
    d.drawFrame();

    bool confirmed = false;
    int firstDigit = -1;
    for (;;) {
        d.drawValues();
        waitEvent(false);
        Outcome o = handleEvent(d, firstDigit);
        if (o == Outcome::Going) continue;
        if (o == Outcome::Cancel) {
            if (d.isDate) {
                // Parsing the empty date also produces a display text with its separators in
                // place.
                DateValue empty = parseStoredDate(EmptyStoredDate, d.usaDates);
                fields.stored = empty.stored;
                fields.display = empty.display;
            }
            break;
        }
        if (!d.isDate) {
            TimeValue t = formatTime(d.f[0].value, d.f[1].value, d.f[2].value);
            fields.timeStored = t.stored;
            fields.timeDisplay = t.display;
            confirmed = true;
            break;
        }
        // Read through the part indexes, since day and month swap places with the date order.
        int year = d.f[d.yearField].value, month = d.f[d.monthField].value, day = d.f[d.dayField].value;
        if (!isValidDate(year, month, day)) {
            messageBox("\aNot a valid date");
            // The typed values stay in the fields, so the user can correct them.
            continue;
        }
        DateValue v = formatDate(year, month, day, d.usaDates);
        fields.stored = v.stored;
        fields.display = v.display;
        confirmed = true;
        break;
    }
    if (restore) restoreScreen(saved);
    mouseZones() = savedZones;
    return confirmed;
}

}  // namespace qx::ui
