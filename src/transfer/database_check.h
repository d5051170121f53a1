// "check database": every record of a chosen database read in turn, the
// first damaged one reported.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "db/database_handle.h"
#include "platform/file.h"

namespace qx::transfer {

struct RecordScan {
    std::uint32_t counted = 0;  // records read (a damaged one included)
    bool damaged = false;       // the last record counted is damaged
    int stopCode = 0;           // the I/O code of the read that stopped the scan; 0 at the end
};

// Reads the records with the locked read from the header length while the
// position is below the file size. A read that fails stops the scan before
// its record is counted (a trailing partial record is a short read, 250);
// a record whose flag is neither a space nor "*", or that lacks its AFh in
// a file with the integrity field, stops it after being counted. `good` is
// told the number of each sound record.
RecordScan scanRecords(platform::File& file, const db::DatabaseHandle& handle, std::int64_t fileSize,
                       const std::function<void(std::uint32_t)>& good);

// Whether a scan's end is reported as damage: a damaged record, or a stop
// before the total other than by a sharing conflict.
bool scanShowsDamage(const RecordScan& scan, std::uint32_t total);

void checkDatabase(const std::string& dataDir);

}  // namespace qx::transfer
