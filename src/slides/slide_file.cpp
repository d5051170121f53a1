/*
 * Appends single slide records to a shared file and loads them back in batches. An append holds
 * the region lock from finding the end until the bytes are written or cut off again. loadBatch
 * keeps its place in the caller's position, so repeated calls walk through the file.
 */
#include "slides/slide_file.h"

#include <algorithm>

#include "db/bytes.h"
#include "db/shared_file.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "plotcode/graph_records.h"

namespace qx::slides {

namespace {


}  // namespace

bool appendSlideRecord(const std::string& fileName, const std::uint8_t* record, std::size_t size) {
    platform::File file;
    if (!db::openShared(file, fileName)) return false;
    db::RegionLock lock;
    if (!db::lockRecordRegion(file, 0, db::ThroughAnyEnd, lock)) {
        file.close();
        // Set after the close, so that the close cannot replace it.
        platform::lastIoResult() = db::LockViolation;
        return false;
    }
    // The end is taken only now that no other station can move it.
    const std::int64_t end = file.size();
    int code = platform::lastIoResult();
    if (end >= 0) {
        code = db::writeAtPosition(file, record, end, static_cast<std::int64_t>(size)) ? 0 : platform::lastIoResult();
        if (code != 0) file.truncate(end);  // no half record is left behind
    }
    db::unlockRecordRegion(file, lock);
    // The first failure is the one reported: a close error counts only when the write went well.
    if (!file.close() && code == 0) code = platform::lastIoResult();
    platform::lastIoResult() = code;
    return code == 0;
}

BatchEnd loadBatch(platform::File& file, std::int64_t& position, std::int64_t fileSize, SlideBatch& batch) {
    batch.clear();
    // Measured once: what the batch takes is counted here, whether or not
    // the figure would show it.
    const std::int64_t freeAtStart = platform::freeMemory();
    std::int64_t held = 0;
    while (position < fileSize && static_cast<int>(batch.size()) < kBatchRecords) {
        std::uint8_t lead[kRecordLead];
        if (!db::lockedRead(file, lead, position, kRecordLead)) return BatchEnd::Damaged;
        const std::uint32_t size = db::le16(lead, 2);
        // The lower bound also keeps the copy of the lead inside the record and the length still
        // to read positive, at least 16 - 4 = 12.
        if (db::le16(lead, 0) != plotcode::kSlideMarker || size < kSmallestRecord || size > plotcode::kSlideBufferSize)
            return BatchEnd::Damaged;
        // The position has not moved yet, so the next call reads this record again; an empty batch
        // here means it did not fit even alone.
        if (freeAtStart - held < size) return BatchEnd::OutOfMemory;
        std::vector<std::uint8_t> record(size);
        std::copy(lead, lead + kRecordLead, record.begin());
        if (!db::lockedRead(file, record.data() + kRecordLead, position + kRecordLead, size - kRecordLead))
            return BatchEnd::Damaged;
        held += size;
        position += size;
        batch.push_back(std::move(record));
    }
    return BatchEnd::Full;
}

}  // namespace qx::slides
