// The loaded cases: records in the memory tiers and one status byte per
// case. No case has an object of its own; a case is its record and its byte.
#pragma once
#include <cstdint>

#include "db/database_handle.h"

namespace qx::db {

inline constexpr char PleaseOpenDatabaseMessage[] = "Please open a database";

// Needs an open survey ("Please open a survey file") and an open database
// ("Please open a database"); lays out the form when it is not, and loads
// the cases once per open.
bool ensureCasesLoaded();

// Fills the case store and the statuses of a handle (without one, the main
// handle); on failure the store is freed (resetWorkspace(3) for the main
// handle), the reason shown and false returned.
bool loadCases();
bool loadCases(DatabaseHandle& handle);

// Copy one case between the store and recordBuffer; true when it was
// moved. Outside 1..caseCount (or before the load) readCase gives a record
// of spaces and currentCase 0, and so does a failed read of the file
// behind the cache (its code in lastIoResult). storeCase outside the range
// leaves the record and currentCase alone. A store into the cache changes
// only the cache: the file is written by saving the case.
bool readCase(DatabaseHandle& handle, std::uint32_t n);
bool storeCase(DatabaseHandle& handle, std::uint32_t n);

// Cases first..first+count-1 end to end into `out`, which has room for
// count * recordLength + 1 bytes (a move from extended memory is of even
// length). For whoever reads every case: the working record and
// currentCase are not touched. False outside 1..caseCount, before the
// load, or on a failed read of the file behind the cache (its code in
// lastIoResult).
bool readCaseRun(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, std::uint8_t* out);

// Through the window of 102. Outside 1..statusCapacity, or before the load,
// a status reads 0 and is not kept.
std::uint8_t getCaseStatus(DatabaseHandle& handle, std::uint32_t n);
void setCaseStatus(DatabaseHandle& handle, std::uint32_t n, std::uint8_t status);
// Statuses first..first+count-1 in one move past the window (which is
// written back first, and emptied by a write). False, nothing moved,
// outside 1..statusCapacity or before the load.
bool readCaseStatuses(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, std::uint8_t* out);
bool writeCaseStatuses(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, const std::uint8_t* statuses);

// 0 recount; 1 clear every StatusUnselected bit and the select-if
// conditions; 2 invert every StatusUnselected bit; 4 clear the bits only.
// Then activeCount, firstActive and lastActive are computed again; cases
// appended past statusCapacity have no status byte and count as active.
void recountActiveCases(DatabaseHandle& handle, int operation);

// Frees the records and statuses; the handle stays open.
void releaseCaseStore(DatabaseHandle& handle);

// Whoever lays out the entry form registers it here (ensureCasesLoaded
// calls it when the workspace says the layout is not built), and whoever
// keeps select-if conditions registers how to clear them.
struct CaseStoreHooks {
    bool (*buildFormLayout)() = nullptr;
    void (*clearConditions)() = nullptr;
};
CaseStoreHooks& caseStoreHooks();

}  // namespace qx::db
