// The copy loop of the transfer commands: record by record from the source
// file to the end of the destination file, stepping over damaged source
// records, under the append lock other stations respect.
#pragma once
#include <cstdint>
#include <vector>

#include "db/database_handle.h"
#include "transfer/copy_plan.h"

namespace qx::transfer {

inline constexpr char DatabaseDamagedMessage[] = "\aDatabase damaged";
inline constexpr char DiskWriteErrorMessage[] = "Disk write error";

struct CopyJob {
    const db::DatabaseHandle* source = nullptr;
    const db::DatabaseHandle* destination = nullptr;
    std::vector<FieldCopy> plan;  // one entry per destination field
    // Query copies: only live records whose status in this handle is 0
    // (the open database's selection); others ask about deleted records.
    db::DatabaseHandle* selection = nullptr;
};

// Copies the records and returns how many were written. The destination is
// locked from its end through any later end for the whole copy, so appends
// of other stations wait for it (and it for them, in real time). A damaged
// destination tail, a lock that cannot be had or a failed open end it
// before anything is written. Records go to the disk whole: a failed write
// takes back what part of a batch reached it and ends the copy with "Disk
// write error". The header's record count is rewritten for the records
// written, the version and date as read.
std::uint32_t copyRecords(CopyJob& job);

}  // namespace qx::transfer
