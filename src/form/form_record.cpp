// Answers to and from the record: what saveCase writes and what editing
// and viewing read back.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "db/record_layout.h"
#include "db/workspace.h"
#include "form/form.h"
#include "form/form_case.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;

const db::FieldDef* fieldOf(const FormItem& it) { return formField(it.fieldNumber); }

// The part of a field an item owns: a comment piece owns its 60 characters,
// every other item the whole field.
struct Slice {
    std::size_t start = 0;
    std::size_t width = 0;
};

// Positions in a field definition count from 1, offsets in the record from 0. False means the item
// owns no bytes of this record and leaves out untouched; loading then gives a blank answer and
// saving writes nothing.
bool sliceOf(const FormItem& it, const db::FieldDef& field, std::size_t recordSize, Slice& out) {
    if (field.position < 1 || field.width < 1) return false;
    std::size_t start = static_cast<std::size_t>(field.position - 1);
    std::size_t width = static_cast<std::size_t>(field.width);
    if (it.displayKind == InputLine && it.type == sv::CommentQuestion) {
        // In a comment field at position 11 with width 150, piece 2 skips 120 characters and owns
        // the last 30, from offset 130. A piece 3 would skip 180 and own nothing.
        std::size_t skip = static_cast<std::size_t>(it.piece * CommentPiece);
        if (skip >= width) return false;
        start += skip;
        width = std::min(width - skip, static_cast<std::size_t>(CommentPiece));
    }
    // bytesOf and put do no range check of their own, so a field that would run past this record
    // is refused whole here.
    if (start + width > recordSize) return false;
    out = {start, width};
    return true;
}

std::string_view bytesOf(std::span<const std::uint8_t> record, const Slice& s) {
    return {reinterpret_cast<const char*>(record.data()) + s.start, s.width};
}

// Text padded with blanks to the slice, right-aligned or left-aligned; a
// text too long keeps its first characters.
void put(std::span<std::uint8_t> record, const Slice& s, std::string_view text, bool rightAligned) {
    text = text.substr(0, s.width);
    auto out = record.subspan(s.start, s.width);
    std::fill(out.begin(), out.end(), std::uint8_t{' '});
    // The text was cut to the width above, so the difference cannot wrap below zero. In a field of
    // 5, "42" starts at offset 3 when right-aligned.
    std::size_t at = rightAligned ? s.width - text.size() : 0;
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string codeOf(const ResponseSlot& slot) { return sv::loadItem(slot.code).name; }

// Clears the item before reading value, so an empty or unmatched value leaves nothing of the case
// shown before.
void loadItem(FormItem& it, std::string_view value) {
    it.selected = 0;
    // Assigned at its own size, so there is still one flag per response for the loop below to
    // index.
    it.checked.assign(it.checked.size(), false);
    it.text.clear();
    it.shown.clear();
    if (it.displayKind == ResponseRow) {
        if (!isChoiceType(it.type)) return;
        std::string held = ui::trimRight(std::string(value));
        for (std::size_t k = 0; k < it.responses.size(); ++k) {
            std::string code = codeOf(it.responses[k]);
            if (it.type == sv::AllThatApply) {
                // Only the first character of a code counts here, and its place in the field does
                // not matter: a stored "CA" checks the responses coded A and C.
                it.checked[k] = !code.empty() && held.find(code[0]) != std::string::npos;
            } else if (!code.empty() && code == ui::trimLeft(held)) {
                // The ordinal is set just in the row that holds the chosen response; the
                // question's other rows keep 0.
                it.selected = it.responses[k].ordinal;
            }
        }
        return;
    }
    std::string text(value);
    switch (it.type) {
        case sv::DateQuestion:
            if (!ui::hasText(text)) return;
            // text keeps the stored form, which goes back to the record unchanged on saving; the
            // display form lives in shown alone.
            it.text = text;
            it.shown = ui::parseStoredDate(text, ui::usaDates()).display;
            return;
        case sv::TimeQuestion:
            if (!ui::hasText(text)) return;
            it.text = text;
            it.shown = ui::parseStoredTime(text).display;
            return;
        // Leading blanks of a comment piece belong to its text and keep their place. The trailing
        // ones can go, since put pads the slice again on saving.
        case sv::CommentQuestion: it.text = ui::trimRight(text); return;
        default: it.text = ui::trimLeft(ui::trimRight(text)); return;
    }
}

// A stored answer that is none of the question's codes (a changed survey,
// data from elsewhere) stays with the question line, so that saving the
// case does not lose it unless the user answers the question anew.
void keepUnknownCodes(std::span<const std::uint8_t> record) {
    FormState& f = formState();
    for (std::size_t g = 1; g <= f.questions.size(); ++g) {
        const FormQuestion& q = f.questions[g - 1];
        FormItem& line = item(q.lineItem);
        // Cleared before the tests below, so that a code kept from the last case cannot be written
        // into this one.
        line.text.clear();
        const db::FieldDef* field = fieldOf(line);
        Slice s;
        if (!holdsCodes(q.type) || !field || !sliceOf(line, *field, record.size(), s)) continue;
        std::string held = ui::trimLeft(ui::trimRight(std::string(bytesOf(record, s))));
        if (held.empty()) continue;
        std::string known;
        for (int i = item(q.lineItem).next; i != NoItem && item(i).group == static_cast<int>(g); i = item(i).next) {
            const FormItem& row = item(i);
            if (row.displayKind != ResponseRow) continue;
            for (const ResponseSlot& slot : row.responses) {
                // For all that apply, known collects the first letters of the codes. For the other
                // types it only turns non-empty when the stored answer matches a whole code.
                std::string code = codeOf(slot);
                if (q.type == sv::AllThatApply && !code.empty()) known += code[0];
                else if (code == held) known = held;
            }
        }
        if (q.type != sv::AllThatApply) {
            if (known.empty()) line.text = held;
            continue;
        }
        // With codes A, B and C and a stored "AXC", the question line keeps just "X".
        for (char c : held)
            if (c != ' ' && known.find(c) == std::string::npos) line.text += c;
    }
}

}  // namespace

void loadCaseIntoForm(std::span<const std::uint8_t> record) {
    FormState& f = formState();
    if (!f.built) return;
    // Editing with AUTO keeps the DATE and TIME just stamped for this case.
    const bool keepStamps = f.stampsPending && restampsLoadedCase();
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        FormItem& it = f.items[i];
        if (it.displayKind != ResponseRow && it.displayKind != InputLine) continue;
        const int index = static_cast<int>(i);
        if (keepStamps && (index == f.dateItem || index == f.timeItem)) continue;
        const db::FieldDef* field = fieldOf(it);
        Slice s;
        if (!field || !sliceOf(it, *field, record.size(), s)) {
            // An item without a field in this record is still loaded, with an empty value, to drop
            // the former case's answer.
            loadItem(it, {});
            continue;
        }
        loadItem(it, bytesOf(record, s));
    }
    // The loop above passes over question lines, so until this call their text is still that of
    // the case loaded before.
    keepUnknownCodes(record);
    f.caseLoaded = true;
    // The stamps are kept for one load; the next record read brings its own DATE and TIME.
    f.stampsPending = false;
}

// Walks the list in form order, because a question line must blank its field before the rows below
// it write their codes. Bytes of disabled items, and of items without a field, stay as the caller
// handed them in.
void buildRecordFromForm(std::span<std::uint8_t> record) {
    FormState& f = formState();
    if (!f.built) return;
    // All that apply: where the next checked code goes, and the stored codes
    // the survey does not have, which follow the question's checked ones.
    std::size_t applyAt = 0;
    Slice applySlice;
    std::string unknown;
    int unknownGroup = 0;
    auto flushUnknown = [&] {
        // With B and D checked and a kept X, a field of width 4 ends as "BDX "; with width 2 there
        // is no room and X is dropped.
        for (char c : unknown)
            if (applyAt < applySlice.width) record[applySlice.start + applyAt++] = static_cast<std::uint8_t>(c);
        unknown.clear();
    };
    for (int i = f.items[0].next; i != NoItem; i = item(i).next) {
        const FormItem& it = item(i);
        // Must run before the next question line resets applyAt and applySlice, or the kept codes
        // would land in the wrong field.
        if (!unknown.empty() && it.group != unknownGroup) flushUnknown();
        if (!it.enabled) continue;
        const db::FieldDef* field = fieldOf(it);
        Slice s;
        if (!field || !sliceOf(it, *field, record.size(), s)) continue;
        switch (it.displayKind) {
            case QuestionLine:
                if (holdsCodes(it.type)) {
                    // For a single choice this writes the kept unknown code, or blanks. A response
                    // chosen in a row below then overwrites the whole field.
                    put(record, s, it.type == sv::AllThatApply ? std::string() : it.text, false);
                    applyAt = 0;
                    applySlice = s;
                    unknown = it.type == sv::AllThatApply ? it.text : std::string();
                    unknownGroup = it.group;
                }
                break;
            case ResponseRow:
                if (it.type == sv::AllThatApply) {
                    for (std::size_t k = 0; k < it.responses.size(); ++k) {
                        std::string code = codeOf(it.responses[k]);
                        // applyAt runs on over all rows of the question, so checked codes stand
                        // side by side whichever row they come from.
                        if (!it.checked[k] || code.empty() || applyAt >= s.width) continue;
                        record[s.start + applyAt++] = static_cast<std::uint8_t>(code[0]);
                    }
                } else if (it.type == sv::MultipleChoice || it.type == sv::WeightedScore) {
                    for (const ResponseSlot& slot : it.responses)
                        if (slot.ordinal == it.selected) put(record, s, codeOf(slot), false);
                }
                break;
            case InputLine:
                if (it.type == sv::NumberQuestion || it.type == sv::NumberRanges) {
                    // A number field holds a number, whatever was typed around it:
                    // other readers of the file take nothing else.
                    std::optional<std::string> number;
                    // When this gives no number, or the field is of another type, the typed text
                    // goes in trimmed.
                    if (field->dbType == 'N' && i != f.caseItem) number = numberAnswerText(it);
                    // The case number is stored left-aligned, as saveCase writes it.
                    put(record, s, number ? *number : ui::trimLeft(ui::trimRight(it.text)), i != f.caseItem);
                } else {
                    put(record, s, it.text, false);
                }
                break;
            default: break;
        }
    }
    // The last question has no later group to trigger the flush inside the loop.
    flushUnknown();
}

// Gives a copy of the definition, or nothing when there is no layout, no case number item or no
// field behind it.
std::optional<db::FieldDef> caseField() {
    const FormState& f = formState();
    if (!f.built || f.caseItem == NoItem) return std::nullopt;
    const db::FieldDef* field = fieldOf(item(f.caseItem));
    if (!field) return std::nullopt;
    return *field;
}

}  // namespace qx::form
