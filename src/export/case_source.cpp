/*
 * Validates a database file in stages and then hands out its records in runs. open checks the
 * version and the claimed header length before it reads the rest of the header, then settles the
 * case count from the file size. readRun works from that header and count, so it needs a
 * successful open first, and cases added later are not seen.
 */
#include "export/case_source.h"

#include <algorithm>

#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/shared_file.h"
#include "platform/files.h"

namespace qx::exporter {

bool CaseSource::open(const std::string& fileName, int& ioCode) {
    if (!db::openSharedForReading(file_, fileName)) {
        // A failed open that left no code is reported as a missing file.
        ioCode = platform::lastIoResult() != 0 ? platform::lastIoResult() : 2;
        return false;
    }
    std::vector<std::uint8_t> bytes(db::HeaderSize);
    if (!db::lockedReadWithoutScreen(file_, bytes.data(), 0, db::HeaderSize)) {
        // A file too short for the fixed header counts as damaged; other failures keep their own
        // code.
        ioCode = platform::lastIoResult() == db::ShortTransfer ? db::DatabaseDamaged : platform::lastIoResult();
        return false;
    }
    const int length = db::claimedHeaderLength(bytes);
    const std::int64_t size = file_.size();
    // The claimed length sets the buffer size and the second read, so it is held between one byte
    // past the fixed part and the size of the file.
    if (!db::versionAccepted(bytes[0]) || length < db::HeaderSize + 1 || length > size) {
        ioCode = db::DatabaseDamaged;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // resize kept the fixed part, so only the bytes after it are read.
    if (!db::lockedReadWithoutScreen(file_, bytes.data() + db::HeaderSize, db::HeaderSize, length - db::HeaderSize)) {
        ioCode = platform::lastIoResult() == db::ShortTransfer ? db::DatabaseDamaged : platform::lastIoResult();
        return false;
    }
    db::HeaderVerdict verdict = db::readHeader(bytes, header_);
    if (verdict == db::HeaderVerdict::Valid) verdict = db::checkFileSize(header_, size);
    if (verdict != db::HeaderVerdict::Valid) {
        ioCode = db::DatabaseDamaged;
        return false;
    }
    caseCount_ = db::recordCount(db::layoutOf(header_), size);
    return true;
}

long CaseSource::readRun(std::uint32_t first, std::uint32_t limit, std::vector<std::uint8_t>& out, int& ioCode) {
    if (first > caseCount_) return 0;
    // Cases count from 1 and both ends are included: with 1000 cases, first 901 and limit 500 this
    // is 1000 - 901 + 1 = 100.
    const std::uint32_t count = std::min(limit, caseCount_ - first + 1);
    const std::int64_t length = header_.recordLength;
    out.resize(static_cast<std::size_t>(count * length));
    // Widened to 64 bits before multiplying, so offsets past 4 GB do not overflow.
    const std::int64_t at = header_.headerLength + static_cast<std::int64_t>(first - 1) * length;
    if (!db::lockedReadWithoutScreen(file_, out.data(), at, count * length)) {
        ioCode = platform::lastIoResult() != 0 ? platform::lastIoResult() : db::ShortTransfer;
        return -1;
    }
    return count;
}

}  // namespace qx::exporter
