#include "form/form_answers.h"

#include <string>

#include "form/form_case.h"
#include "form/form_draw.h"
#include "form/form_items.h"
#include "form/form_navigation.h"
#include "form/form_skips.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/date_dialog.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;
using platform::KeyEvent;
namespace Ascii = platform::Ascii;
namespace Scan = platform::Scan;

constexpr char NotValidDate[] = "Not a valid date";
constexpr char NotValidTime[] = "Not a valid time";

void changed(FormSession& session, int index) {
    session.caseModified = true;
    noteAnswered(index);
}

// The question's other rows lose their choice: one response per question.
void clearOtherRows(int index) {
    const FormItem& here = item(index);
    const FormQuestion& q = question(here.group);
    for (int i = q.firstItem; i != NoItem; i = item(i).next) {
        if (i != index && item(i).displayKind == ResponseRow) item(i).selected = 0;
        if (i == q.lastItem) break;
    }
}

// The typed digits with the separators the value will have.
std::string withSeparators(const std::string& digits, char separator) {
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k == 2 || k == 4) out += separator;
        out += digits[k];
    }
    return out;
}

// A date box takes month and day (in the run's order) and then a year of
// two digits, always the 1900s, or of four.
constexpr std::size_t ShortDateDigits = 6, LongDateDigits = 8, TimeDigits = 4;

bool storeTypedDate(FormItem& it, const std::string& digits) {
    const bool usaDates = ui::usaDates();
    int first = std::stoi(digits.substr(0, 2));
    int second = std::stoi(digits.substr(2, 2));
    int year = std::stoi(digits.substr(4));
    if (digits.size() == ShortDateDigits) year += 1900;
    int month = usaDates ? first : second;
    int day = usaDates ? second : first;
    if (!ui::isValidDate(year, month, day)) return false;
    ui::DateValue d = ui::formatDate(year, month, day, usaDates);
    it.text = d.stored;
    it.shown = d.display;
    return true;
}

bool storeTypedTime(FormItem& it, const std::string& digits) {
    int hour = std::stoi(digits.substr(0, 2));
    int minute = std::stoi(digits.substr(2, 2));
    if (!ui::isValidTime(hour, minute, 0)) return false;
    ui::TimeValue t = ui::formatTime(hour, minute, 0);
    it.text = t.stored;
    it.shown = t.display;
    return true;
}

// Enter: the date or time picker under the item. True when the answer
// changed: a value was set, or Esc emptied a date (as the picker does; a
// time is left as it was).
bool pickValue(FormItem& it, int row) {
    const bool date = it.type == sv::DateQuestion;
    ui::DateTimeFields fields;
    fields.stored = it.text.empty() ? std::string(date ? ui::EmptyStoredDate : ui::EmptyStoredTime) : it.text;
    int top = row < LastFormRow - 5 ? row + 1 : row - 5;
    if (!ui::pickDateTime(it.column, top, date ? ui::DateTimeKind::Date : ui::DateTimeKind::Time, true, fields)) {
        if (!date || it.text.empty()) return false;
        it.text.clear();
        it.shown.clear();
        return true;
    }
    std::string stored = date ? fields.stored : fields.timeStored;
    if (!ui::hasText(stored)) return false;
    it.text = stored;
    it.shown = date ? fields.display : fields.timeDisplay;
    return true;
}

// Enter, Space and Down end an answer: the form then goes on as after a
// whole value.
bool endsAnswer(const KeyEvent& key) {
    return key.extended ? key.code == Scan::Down : key.code == Ascii::Enter || key.code == Ascii::Space;
}

}  // namespace

std::optional<FormExit> chooseResponse(FormSession& session) {
    FormState& f = formState();
    const int index = f.current;
    FormItem& row = item(index);
    if (row.displayKind != ResponseRow || row.responses.empty()) return std::nullopt;
    if (session.mode == ViewMode || session.mode == SummaryMode) {
        stepDown();
        return std::nullopt;
    }
    if (!canChange(index, session.mode)) {
        ui::beep();
        return std::nullopt;
    }
    const auto k = static_cast<std::size_t>(f.currentResponse);
    if (k >= row.responses.size()) return std::nullopt;
    const ResponseSlot& slot = row.responses[k];
    if (row.type == sv::AllThatApply) {
        row.checked[k] = !row.checked[k];
        changed(session, index);
        return std::nullopt;
    }
    // A new choice, or none, replaces a stored answer that was none of the codes.
    item(question(row.group).lineItem).text.clear();
    if (row.selected == slot.ordinal) {
        row.selected = 0;
        changed(session, index);
        return std::nullopt;
    }
    clearOtherRows(index);
    row.selected = slot.ordinal;
    changed(session, index);

    const sv::SurveyItem& code = sv::loadItem(slot.code);
    SkipOutcome skip;
    if (row.type == sv::TextOnly && ui::hasText(code.name)) skip = doSkip(SkipKind::SkipCode, code.name, session);
    else if (ui::hasText(code.skip)) skip = doSkip(SkipKind::Response, code.skip, session);
    if (!skip.taken) {
        const FormItem& line = item(question(row.group).lineItem);
        const std::string& target = sv::loadItem(line.question).skip;
        if (line.flag != sv::FlagVerify && line.skipWords != StarSkipWords && ui::hasText(target))
            skip = doSkip(SkipKind::Question, target, session);
    }
    if (skip.exit) return skip.exit;
    if (skip.taken) {
        setHighlight(f.current);
        return std::nullopt;
    }
    // On to the next question.
    int next = index;
    for (int i = nextStop(index); i != NoItem; i = nextStop(i)) {
        next = i;
        if (item(i).group != row.group) break;
    }
    if (next != index) setHighlight(next);
    return std::nullopt;
}

KeyEvent editTypedAnswer(FormSession& session) {
    FormState& f = formState();
    const int index = f.current;
    FormItem& it = item(index);
    const int row = rowOf(index);
    ui::startEdit(it.text, it.width);
    ui::EditState& e = ui::editState();
    // A comment's full box goes on into its next box.
    e.autoAdvance = it.type == sv::CommentQuestion && item(it.next).displayKind == InputLine &&
                    item(it.next).group == it.group && item(it.next).enabled;
    ui::editLine(it.column, row, 1, ui::color(ui::Role::Cursor), it.width);
    e.autoAdvance = false;
    ui::showCursor(false);
    if (e.text != it.text) {
        it.text = e.text;
        changed(session, index);
    }
    if (e.cancelled) return KeyEvent{Ascii::Esc, 0, false};
    return ui::lastKey();
}

DateTimeTyping typeDateOrTime(FormSession& session) {
    FormState& f = formState();
    const int index = f.current;
    FormItem& it = item(index);
    const bool date = it.type == sv::DateQuestion;
    const std::size_t needed = date ? LongDateDigits : TimeDigits;
    const char separator = date ? '/' : ':';
    std::string digits;
    for (;;) {
        const int row = rowOf(index);
        std::string typed = withSeparators(digits, separator);
        drawInputLine(index, row, session, digits.empty() ? nullptr : &typed);
        ui::gotoXY(it.column + static_cast<int>(typed.size()), row);
        ui::showCursor(true);
        ui::readKey();
        ui::showCursor(false);
        const KeyEvent key = ui::lastKey();
        if (!key.extended && key.code >= '0' && key.code <= '9') {
            digits += static_cast<char>(key.code);
            if (digits.size() < needed) continue;
            bool stored = date ? storeTypedDate(it, digits) : storeTypedTime(it, digits);
            digits.clear();
            if (!stored) {
                // The digits go; the answer stays as it was.
                ui::messageBox(date ? NotValidDate : NotValidTime);
                continue;
            }
            changed(session, index);
            return {true, key};
        }
        if (!key.extended && key.code == Ascii::Backspace) {
            if (digits.empty()) ui::beep();
            else digits.pop_back();
            continue;
        }
        if (!key.extended && key.code == Ascii::ctrl('L')) {
            if (ui::shellHooks().saveScreenSlide) ui::shellHooks().saveScreenSlide();
            continue;
        }
        if (!key.extended && key.code != Ascii::Enter && key.code != Ascii::Esc) {
            if (key.code > ' ') ui::beep();
            if (key.code != ' ') continue;
        }
        // The key leaves the box. Six digits are a whole date with a
        // two-digit year; the key then acts as on the form.
        const bool wasTyping = !digits.empty();
        if (date && digits.size() == ShortDateDigits) {
            const bool stored = storeTypedDate(it, digits);
            digits.clear();
            if (!stored) {
                ui::messageBox(NotValidDate);
                continue;
            }
            changed(session, index);
            drawInputLine(index, row, session, nullptr);
            return {endsAnswer(key), key};
        }
        digits.clear();
        // Any other number of digits is no date or time: said so, not
        // dropped unseen as the box is left (Enter opens the picker, Esc takes
        // the digits back).
        const bool leaving = key.extended || (key.code != Ascii::Enter && key.code != Ascii::Esc);
        if (wasTyping && leaving) {
            ui::messageBox(date ? NotValidDate : NotValidTime);
            continue;
        }
        if (!key.extended && key.code == Ascii::Enter) {
            if (pickValue(it, row)) {
                changed(session, index);
                if (ui::hasText(it.text)) return {true, key};
            }
            continue;
        }
        if (!key.extended && key.code == Ascii::Esc) {
            // Esc takes back what is being typed, then the answer; on an empty item it leaves.
            if (wasTyping) continue;
            if (!it.text.empty()) {
                it.text.clear();
                it.shown.clear();
                changed(session, index);
                continue;
            }
            return {false, key};
        }
        return {false, key};
    }
}

}  // namespace qx::form
