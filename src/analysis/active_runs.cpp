/*
 * Reads the loaded cases in runs of consecutive records and passes the active ones to a callback.
 * Statuses and records go into buffers reused from run to run, then a filter builds the list of
 * pointers that the callback gets. The pointers lead into those buffers, so a callback that needs
 * a record later has to copy it.
 */
#include "analysis/active_runs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "db/case_store.h"

namespace qx::analysis {

namespace {
// Cases read from the store at a time: about 64 KB of records.
constexpr std::size_t RunBytes = 65536;
}  // namespace

TallyResult visitActiveRuns(db::DatabaseHandle& h, const std::function<void(std::span<const char* const>)>& visit) {
    return visitActiveCases(h, [&](std::span<const char* const> records, std::span<const std::uint32_t>) { visit(records); });
}

TallyResult visitActiveCases(
    db::DatabaseHandle& h,
    const std::function<void(std::span<const char* const>, std::span<const std::uint32_t>)>& visit) {
    if (!h.isOpen || !h.casesLoaded || h.recordLength <= 0) return TallyResult::NoCases;
    const auto length = static_cast<std::size_t>(h.recordLength);
    // With 100-byte records a run is 65536 / 100 = 655 cases. A record longer than RunBytes would
    // give 0, and the loop would never advance, so a run is at least one case.
    const auto runLength = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
    std::vector<std::uint8_t> records(runLength * length + 1);
    std::vector<std::uint8_t> statuses(runLength);
    std::vector<const char*> active(runLength);
    std::vector<std::uint32_t> numbers(runLength);
    const std::uint32_t last = h.caseCount;
    for (std::uint32_t first = 1; first <= last; first += runLength) {
        const std::uint32_t count = std::min(runLength, last - first + 1);
        // Cases appended past the statuses have none: they read as active.
        std::fill(statuses.begin(), statuses.end(), 0);
        // With 700 statuses and a run of 655 from case 656, min(655, 45) = 45 statuses are read
        // and the other 610 stay 0.
        if (first <= h.statusCapacity) {
            const std::uint32_t withStatus = std::min(count, h.statusCapacity - first + 1);
            if (!db::readCaseStatuses(h, first, withStatus, statuses.data())) return TallyResult::ReadError;
        }
        if (!db::readCaseRun(h, first, count, records.data())) return TallyResult::ReadError;
        std::size_t n = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            if (statuses[i] == 0) {
                numbers[n] = first + i;
                active[n++] = reinterpret_cast<const char*>(records.data() + i * length);
            }
        // A run with no active case makes no call, so the callback does not meet an empty span.
        if (n > 0) visit(std::span<const char* const>(active.data(), n), std::span<const std::uint32_t>(numbers.data(), n));
    }
    return TallyResult::Done;
}

}  // namespace qx::analysis
