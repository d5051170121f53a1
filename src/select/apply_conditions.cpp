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

// Works out every case's new status (statuses[n] for case n, read from
// the store) before any is stored, so that a read error part-way leaves
// the selection as it was. Each condition is applied to a run of cases in
// turn.
SelectResult computeStatuses(db::DatabaseHandle& h, const std::vector<PreparedCondition>& steps, bool fromScratch,
                             std::vector<std::uint8_t>& statuses) {
    const std::uint32_t last = static_cast<std::uint32_t>(statuses.size() - 1);
    const bool needRecords = std::any_of(steps.begin(), steps.end(),
                                         [](const PreparedCondition& p) { return p.combination != Combination::NotIf; });
    const auto length = static_cast<std::size_t>(h.recordLength);
    const auto runLength = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
    std::vector<std::uint8_t> records(needRecords ? runLength * length + 1 : 0);
    std::vector<std::uint8_t> bits(runLength);
    for (std::uint32_t first = 1; first <= last; first += runLength) {
        const std::uint32_t count = std::min(runLength, last - first + 1);
        if (needRecords && !db::readCaseRun(h, first, count, records.data())) {
            devices::reportIoError(platform::lastIoResult() ? platform::lastIoResult() : 250, h.fileName);
            return SelectResult::ReadError;
        }
        const std::uint8_t* status = statuses.data() + first;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (status[i] & StatusDeleted) bits[i] = RunSkip;
            else bits[i] = fromScratch ? 0 : static_cast<std::uint8_t>(status[i] & StatusUnselected);
        }
        for (const PreparedCondition& p : steps) applyToRun(p, records.data(), length, count, bits.data());
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t& s = statuses[first + i];
            if (!(s & StatusDeleted)) s = static_cast<std::uint8_t>((s & ~StatusUnselected) | (bits[i] & StatusUnselected));
        }
        for (std::uint32_t n = (first + CountShownEvery - 1) / CountShownEvery * CountShownEvery; n < first + count;
             n += CountShownEvery)
            showCount(n);
    }
    return SelectResult::Done;
}

}  // namespace

bool prepareConditionList(const db::DatabaseHandle& h, const std::vector<SelectCondition>& conditions,
                          const DateContext& dates, std::vector<PreparedCondition>& steps) {
    steps.clear();
    for (const SelectCondition& c : conditions) {
        if (c.combination == Combination::NotIf) {
            steps.push_back(prepareCondition(c, 0, 0, 0, {}, dates));
            continue;
        }
        const db::FieldDef* field = conditionField(h, c.fieldIndex);
        if (!field) return false;
        steps.push_back(prepareCondition(c, *field, dates));
    }
    // An IF sets the bit whatever it was: what comes before the last one
    // cannot show.
    const auto lastIf = std::find_if(steps.rbegin(), steps.rend(),
                                     [](const PreparedCondition& p) { return p.combination == Combination::If; });
    if (lastIf != steps.rend()) steps.erase(steps.begin(), std::prev(lastIf.base()));
    return true;
}

SelectResult applyConditionList(db::DatabaseHandle& h, const std::vector<SelectCondition>& conditions,
                                bool fromScratch, const DateContext& dates) {
    if (!h.isOpen || !h.casesLoaded) return SelectResult::NoCases;
    std::vector<PreparedCondition> steps;
    if (!prepareConditionList(h, conditions, dates, steps)) return SelectResult::MissingField;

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
