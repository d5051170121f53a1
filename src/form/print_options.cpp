/*
 * Turns the answers to a few dialogs into the PrintOptions that printCases works from. Which
 * questions come up depends on the mode and on whether a blank form is printed. Page breaks come
 * last because they are offered only when the copies or the range chosen before can give more than
 * one form. Leaving a question gives up the whole request instead of falling back to a default.
 */
#include "form/print_options.h"

#include <algorithm>
#include <cmath>

#include "db/workspace.h"
#include "form/case_navigation.h"
#include "form/entry_menus.h"
#include "form/form_state.h"
#include "ui/dialogs.h"

namespace qx::form {

namespace {

constexpr int RangeMenuColumn = 30;
constexpr int RangeMenuRow = 8;
// More copies than a 16-bit count holds are taken as that many.
constexpr double MostCopies = 32767;

enum Answer { Escaped = 0, Yes = 1, No = 2 };

Answer ask(const char* question, int initial) {
    return static_cast<Answer>(ui::choiceBox("@Yes", "@No", "", 2, initial, question, ""));
}

// Limits the number to 1..last before the cast, which is undefined for a double too large for the
// integer type. With 120 cases, 2.7 becomes 2, NaN becomes 1 and 500 becomes 120.
std::uint32_t wholeCase(double typed, std::uint32_t last) {
    if (!(typed >= 1)) return 1;
    if (typed >= static_cast<double>(last)) return last;
    return static_cast<std::uint32_t>(std::floor(typed));
}

// View mode: the case on the form, the active cases, or a typed range.
bool chooseCases(PrintOptions& o, std::uint32_t current) {
    const db::DatabaseHandle& h = db::workspace().main;
    const int chosen =
        menuOverForm(RangeMenuColumn, RangeMenuRow, {"@Current case only", "@All active cases", "cases @From - To", "@Quit"});
    switch (chosen) {
        // range stays false, so printCaseRange prints the answers already on the form without
        // reading a record.
        case 1: o.from = o.to = current; return true;
        case 2:
            o.range = true;
            o.from = h.activeCases.firstActive;
            o.to = h.activeCases.lastActive;
            // The span may hold inactive cases, which printCaseRange skips.
            return o.from != 0;
        case 3: {
            if (h.caseCount == 0) return false;
            std::optional<double> from = askNumber("From case number", 1.0);
            if (!from) return false;
            std::optional<double> to = askNumber("To case number", static_cast<double>(h.caseCount));
            if (!to) return false;
            o.range = true;
            o.from = wholeCase(*from, h.caseCount);
            o.to = wholeCase(*to, h.caseCount);
            return o.from <= o.to;
        }
        default: return false;
    }
}

}  // namespace

std::optional<int> copiesFrom(double typed) {
    // NaN has to go first: it would pass std::min and the test below and reach the cast. Otherwise
    // 2.5 gives 3, 0.4 gives nothing and 40000 gives 32767.
    if (std::isnan(typed)) return std::nullopt;
    const double rounded = std::round(std::min(typed, MostCopies));
    if (rounded < 1) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<PrintOptions> askPrintOptions(const PrintRequest& request) {
    PrintOptions o;
    const EntryMode mode = request.mode;
    o.fieldNames = request.fieldNamesShown;
    if (request.blank && o.fieldNames) {
        Answer a = ask("Print fieldnames?", Yes);
        if (a == Escaped) return std::nullopt;
        o.fieldNames = a == Yes;
    }
    if (!request.blank && (mode == AppendMode || mode == EditMode || mode == ViewMode)) {
        Answer a = ask("Filled questions only?", No);
        if (a == Escaped) return std::nullopt;
        o.filledOnly = a == Yes;
    }
    if (request.blank && !formState().groups.empty()) {
        std::optional<double> typed = askNumber("Number of copies?", 1.0);
        if (!typed) return std::nullopt;
        std::optional<int> copies = copiesFrom(*typed);
        if (!copies) return std::nullopt;
        o.copies = *copies;
    }
    // Summary mode keeps both at 0, which still takes printCaseRange round its loop once, for the
    // totals.
    if (!request.blank && mode != SummaryMode) o.from = o.to = request.caseNumber;
    if (!request.blank && mode == ViewMode && !chooseCases(o, request.caseNumber)) return std::nullopt;
    const bool several = o.copies > 1 || (o.range && o.to > o.from);
    if (several) {
        Answer a = ask("Page break after each case?", Yes);
        if (a == Escaped) return std::nullopt;
        o.pageBreaks = a == Yes;
    }
    return o;
}

}  // namespace qx::form
