#include "select/apply_conditions.h"

#include <algorithm>
#include <iterator>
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

// Cases read from the store at a time: about 64 KB of records.
constexpr std::size_t RunBytes = 65536;

// The new StatusUnselected bit of one case after the conditions. A test
// that cannot change the bit is not made: AND IF only matters to a
// selected case and OR IF to an unselected one.
std::uint8_t unselectedAfter(const std::vector<PreparedCondition>& steps, const std::uint8_t* record,
                             std::uint8_t bit) {
    auto met = [record](const PreparedCondition& p) {
        return evaluateCondition(p, std::string_view(reinterpret_cast<const char*>(record) + p.position - 1,
                                                     static_cast<std::size_t>(p.width)));
    };
    for (const PreparedCondition& p : steps) {
        switch (p.combination) {
            case Combination::NotIf: bit ^= StatusUnselected; break;
            case Combination::If: bit = met(p) ? 0 : StatusUnselected; break;
            case Combination::AndIf:
                if (bit == 0 && !met(p)) bit = StatusUnselected;
                break;
            case Combination::OrIf:
                if (bit != 0 && met(p)) bit = 0;
                break;
        }
    }
    return bit;
}

// Works out every case's new status (statuses[n] for case n, read from
// the store) before any is stored, so that a read error part-way leaves
// the selection as it was.
SelectResult computeStatuses(db::DatabaseHandle& h, const std::vector<PreparedCondition>& steps, bool fromScratch,
                             std::vector<std::uint8_t>& statuses) {
    const std::uint32_t last = static_cast<std::uint32_t>(statuses.size() - 1);
    const bool needRecords = std::any_of(steps.begin(), steps.end(),
                                         [](const PreparedCondition& p) { return p.combination != Combination::NotIf; });
    const auto length = static_cast<std::size_t>(h.recordLength);
    const auto runLength = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
    std::vector<std::uint8_t> records(needRecords ? runLength * length + 1 : 0);
    for (std::uint32_t first = 1; first <= last; first += runLength) {
        const std::uint32_t count = std::min(runLength, last - first + 1);
        if (needRecords && !db::readCaseRun(h, first, count, records.data())) {
            devices::reportIoError(platform::lastIoResult() ? platform::lastIoResult() : 250, h.fileName);
            return SelectResult::ReadError;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t n = first + i;
            const std::uint8_t status = statuses[n];
            if (status & StatusDeleted) continue;
            const std::uint8_t bit = fromScratch ? 0 : static_cast<std::uint8_t>(status & StatusUnselected);
            const std::uint8_t after = unselectedAfter(steps, records.data() + i * length, bit);
            statuses[n] = static_cast<std::uint8_t>((status & ~StatusUnselected) | after);
            if (n % CountShownEvery == 0) showCount(n);
        }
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
    // An IF sets the bit whatever it was: what comes before the last one
    // cannot show.
    const auto lastIf = std::find_if(steps.rbegin(), steps.rend(),
                                     [](const PreparedCondition& p) { return p.combination == Combination::If; });
    if (lastIf != steps.rend()) steps.erase(steps.begin(), std::prev(lastIf.base()));

    // Cases appended after the load have no status to keep a bit in.
    const std::uint32_t last = std::min(h.caseCount, h.statusCapacity);
    std::vector<std::uint8_t> statuses(static_cast<std::size_t>(last) + 1, 0);
    if (last > 0 && !db::readCaseStatuses(h, 1, last, statuses.data() + 1)) return SelectResult::NoCases;
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    ui::showNotice("Searching");
    // The records are read past the working record, which the entry form
    // may be editing, and leave it and the current case alone.
    const SelectResult result = computeStatuses(h, steps, fromScratch, statuses);
    if (result == SelectResult::Done) showCount(last);
    ui::restoreScreen(before);
    if (result != SelectResult::Done) return result;

    if (last > 0) db::writeCaseStatuses(h, 1, last, statuses.data() + 1);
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
