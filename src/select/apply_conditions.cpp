#include "select/apply_conditions.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "db/case_store.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "select/condition_fields.h"
#include "select/selection_state.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::select {

namespace {

using db::StatusDeleted;
using db::StatusUnselected;

// Drawing the count for every case would cost more than testing it.
constexpr std::uint32_t CountShownEvery = 1000;
constexpr int CountColumn = 35;
constexpr int CountRow = 12;

void showCount(std::uint32_t n) {
    ui::writeText(CountColumn, CountRow, ui::color(ui::Role::Border), std::to_string(n));
    ui::presentScreen();
}

// The new StatusUnselected bit of one case after the conditions.
std::uint8_t unselectedAfter(const std::vector<PreparedCondition>& steps, const std::uint8_t* record,
                             std::uint8_t bit) {
    for (const PreparedCondition& p : steps) {
        if (p.combination == Combination::NotIf) {
            bit ^= StatusUnselected;
            continue;
        }
        const std::string_view text(reinterpret_cast<const char*>(record) + p.position - 1,
                                    static_cast<std::size_t>(p.width));
        const bool met = evaluateCondition(p, text);
        switch (p.combination) {
            case Combination::If: bit = met ? 0 : StatusUnselected; break;
            case Combination::AndIf:
                if (!met) bit = StatusUnselected;
                break;
            case Combination::OrIf:
                if (met) bit = 0;
                break;
            case Combination::NotIf: break;
        }
    }
    return bit;
}

// Works out every case's new status before any is stored, so that a read
// error part-way leaves the selection as it was.
SelectResult computeStatuses(db::DatabaseHandle& h, const std::vector<PreparedCondition>& steps, bool fromScratch,
                             std::vector<std::uint8_t>& statuses) {
    const bool needRecords = std::any_of(steps.begin(), steps.end(),
                                         [](const PreparedCondition& p) { return p.combination != Combination::NotIf; });
    for (std::uint32_t n = 1; n < statuses.size(); ++n) {
        const std::uint8_t status = db::getCaseStatus(h, n);
        statuses[n] = status;
        if (status & StatusDeleted) continue;
        if (needRecords && !db::readCase(h, n)) {
            devices::reportIoError(platform::lastIoResult() ? platform::lastIoResult() : 250, h.fileName);
            return SelectResult::ReadError;
        }
        const std::uint8_t bit = fromScratch ? 0 : static_cast<std::uint8_t>(status & StatusUnselected);
        const std::uint8_t after = unselectedAfter(steps, h.recordBuffer.data(), bit);
        statuses[n] = static_cast<std::uint8_t>((status & ~StatusUnselected) | after);
        if (n % CountShownEvery == 0) showCount(n);
    }
    return SelectResult::Done;
}

}  // namespace

SelectResult applyConditionList(db::DatabaseHandle& h, const std::vector<SelectCondition>& conditions,
                                bool fromScratch, const DateContext& dates) {
    if (!h.isOpen || !h.casesLoaded) return SelectResult::NoCases;
    std::vector<PreparedCondition> steps;
    for (const SelectCondition& c : conditions) {
        if (c.combination == Combination::NotIf) {
            steps.push_back(prepareCondition(c, 0, 0, 0, {}, dates));
            continue;
        }
        const db::FieldDef* field = conditionField(h, c.fieldIndex);
        if (!field) return SelectResult::MissingField;
        steps.push_back(prepareCondition(c, *field, dates));
    }

    // Cases appended after the load have no status to keep a bit in.
    const std::uint32_t last = std::min(h.caseCount, h.statusCapacity);
    std::vector<std::uint8_t> statuses(static_cast<std::size_t>(last) + 1, 0);
    const std::vector<std::uint8_t> working = h.recordBuffer;
    const std::uint32_t current = h.currentCase;
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    ui::showNotice("Searching");
    const SelectResult result = computeStatuses(h, steps, fromScratch, statuses);
    if (result == SelectResult::Done) showCount(last);
    // The entry form may be editing the case in the working record.
    h.recordBuffer = working;
    h.currentCase = current;
    ui::restoreScreen(before);
    if (result != SelectResult::Done) return result;

    for (std::uint32_t n = 1; n <= last; ++n) db::setCaseStatus(h, n, statuses[n]);
    db::recountActiveCases(h, 0);
    return SelectResult::Done;
}

SelectResult applyConditions(bool full) {
    const ConditionList& list = selection().list;
    std::vector<SelectCondition> conditions;
    if (full) conditions = list.inForce();
    else if (list.hasConditions()) conditions.push_back(list.condition(list.activeCount()));
    else return SelectResult::NothingInForce;
    return applyConditionList(db::workspace().main, conditions, full, currentDateContext());
}

}  // namespace qx::select
