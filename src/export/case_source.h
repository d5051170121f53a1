// The records of a database read for export: opened for reading while
// other stations work on it, under their locks, in runs of whole records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/header.h"
#include "platform/file.h"

namespace qx::exporter {

class CaseSource {
public:
    // False with `ioCode` (2 missing, 252 not a valid database) on failure.
    bool open(const std::string& fileName, int& ioCode);
    const db::HeaderInfo& header() const { return header_; }
    std::uint32_t caseCount() const { return caseCount_; }
    // Cases first.. (from 1) into `out`, at most `limit`, whole records end
    // to end; how many, 0 at the end, -1 on a read error (ioCode set).
    long readRun(std::uint32_t first, std::uint32_t limit, std::vector<std::uint8_t>& out, int& ioCode);

private:
    platform::File file_;
    db::HeaderInfo header_;
    std::uint32_t caseCount_ = 0;
};

}  // namespace qx::exporter
