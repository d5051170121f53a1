// The active cases of a database a run of records at a time, as the
// tallies read them: the records and statuses of about 64 KB of cases
// moved at once, the active ones handed on together.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "analysis/tally_cases.h"
#include "db/database_handle.h"

namespace qx::analysis {

// Hands `visit` the records of the active cases (status 0; cases appended
// past the statuses count as active), in case order, one run at a time;
// each points at a whole record, valid during the call. NoCases without
// loaded cases; ReadError when a run could not be read (what was handed
// on before stays).
TallyResult visitActiveRuns(db::DatabaseHandle& handle, const std::function<void(std::span<const char* const>)>& visit);
// The same with each record's case number (from 1) beside it.
TallyResult visitActiveCases(
    db::DatabaseHandle& handle,
    const std::function<void(std::span<const char* const>, std::span<const std::uint32_t>)>& visit);

}  // namespace qx::analysis
