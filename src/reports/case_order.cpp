/*
 * Builds the list of case numbers a report prints. One pass over the active cases drops those
 * whose check fields are all blank; for the rest it appends the number to the list and the key
 * bytes to one long string. The two grow in step, so the key of entry i starts at i times the key
 * length, which the sort relies on. Memory is checked before the pass: too little for the list
 * ends the run, too little for the keys only gives up the sorting.
 */
#include "reports/case_order.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/active_runs.h"
#include "db/open_database.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "select/condition_fields.h"
#include "ui/dialogs.h"
#include "ui/memory_check.h"

namespace qx::reports {

namespace {

// Memory left free beside the list and the keys.
constexpr std::int64_t SpareBytes = 5000;

struct KeyField {
    std::size_t offset = 0;  // in the record
    std::size_t width = 0;
};

// Numbers that conditionField does not accept are left out. Positions count from 1, so position 11
// becomes offset 10.
std::vector<KeyField> keyFields(const db::DatabaseHandle& h, const std::vector<int>& fields) {
    std::vector<KeyField> out;
    for (int n : fields)
        if (const db::FieldDef* f = select::conditionField(h, n))
            out.push_back({static_cast<std::size_t>(f->position - 1), static_cast<std::size_t>(f->width)});
    return out;
}

// One character other than a blank in any of the fields is enough for false. With no fields the
// answer is true.
bool allBlank(const char* record, const std::vector<KeyField>& fields) {
    for (const KeyField& f : fields)
        for (std::size_t i = 0; i < f.width; ++i)
            if (record[f.offset + i] != ' ') return false;
    return true;
}

// Sorts indices, since a key is found by its entry's place. Cases 4, 7, 9 with keys B, A, C give
// the order 1, 0, 2 and so the cases 7, 4, 9.
void sortByKeys(std::vector<std::uint32_t>& cases, const std::string& keys, std::size_t keyLength, bool descending) {
    std::vector<std::uint32_t> order(cases.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    const char* base = keys.data();
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const int c = std::memcmp(base + a * keyLength, base + b * keyLength, keyLength);
        // Descending turns the comparison round instead of reversing the sorted list, which would
        // also reverse cases with equal keys.
        return descending ? c > 0 : c < 0;
    };
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<std::uint32_t> sorted(cases.size());
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = cases[order[i]];
    cases.swap(sorted);
}

}  // namespace

bool orderCasesForOutput(db::DatabaseHandle& h, ReportOptions& options, std::vector<std::uint32_t>& cases) {
    cases.clear();
    // Counted in 64 bits so the products below do not overflow. It covers the whole database, an
    // upper bound for the active cases.
    const auto count = static_cast<std::int64_t>(h.caseCount);
    // The list, and the order the sort works on beside it.
    if (!ui::ensureMemory(2 * count * static_cast<std::int64_t>(sizeof(std::uint32_t)) + SpareBytes)) return false;
    std::vector<KeyField> keys = keyFields(h, options.sortFields);
    std::size_t keyLength = 0;
    for (const KeyField& k : keys) keyLength += k.width;
    if (!keys.empty() && platform::freeMemory() < (count + 1) * static_cast<std::int64_t>(keyLength) + SpareBytes) {
        ui::messageBox(db::NotEnoughMemoryMessage, "To SORT");
        // Without keys the pass collects no key text and the sort is skipped; the caller's options
        // are cleared to agree.
        keys.clear();
        options.sortFields.clear();
    }
    const std::vector<KeyField> checks = keyFields(h, options.checkFields);
    std::string keyTexts;
    cases.reserve(h.activeCases.activeCount);
    const analysis::TallyResult r = analysis::visitActiveCases(
        h, [&](std::span<const char* const> records, std::span<const std::uint32_t> numbers) {
            for (std::size_t i = 0; i < records.size(); ++i) {
                // The test for no check fields must come first, as allBlank would then be true and
                // drop every case.
                if (!checks.empty() && allBlank(records[i], checks)) continue;
                cases.push_back(numbers[i]);
                for (const KeyField& k : keys) keyTexts.append(records[i] + k.offset, k.width);
            }
        });
    if (r == analysis::TallyResult::ReadError) {
        devices::reportIoError(platform::lastIoResult(), h.fileName);
        // A list cut short by a read error is not handed on.
        cases.clear();
        return false;
    }
    if (!keys.empty()) {
        ui::showNotice("Sorting");
        if (cases.size() >= 2) sortByKeys(cases, keyTexts, keyLength, options.descending);
    }
    return true;
}

}  // namespace qx::reports
