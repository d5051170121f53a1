/*
 * Reads and writes the header and whole records of an open file, refusing wrong sizes and damaged
 * bytes before anything is written. Both write paths take the same course: prepared copies the
 * caller's bytes and marks them, the bytes on disk are checked, the old bytes go to the journal,
 * and only then does writeAt touch the file. A false return goes with a code in lastIoResult(),
 * which callers pass on. No lock is taken here; appendUnderLock and rewriteInFile hold one around
 * their calls.
 */
#include "db/record_io.h"

#include <algorithm>
#include <limits>

#include "db/header_writer.h"
#include "platform/files.h"
#include "platform/write_journal.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

bool fail(int code) {
    lastIoResult() = code;
    return false;
}

// On a short read the bytes that did arrive stay in `out`, and readHeaderFromFile goes on with
// them. A failed seek or read leaves the code to the file layer.
bool readAt(File& file, std::int64_t at, std::span<std::uint8_t> out) {
    if (!file.seek(at)) return false;
    std::int64_t n = file.read(out.data(), static_cast<std::int64_t>(out.size()));
    if (n < 0) return false;
    if (n != static_cast<std::int64_t>(out.size())) return fail(ShortTransfer);
    return true;
}

bool writeAt(File& file, std::int64_t at, std::span<const std::uint8_t> bytes) {
    if (!file.seek(at)) return false;
    std::int64_t n = file.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (n == static_cast<std::int64_t>(bytes.size())) return true;
    // A short write without a code of its own becomes 250, so a caller that returns lastIoResult()
    // after false cannot report 0, which means success.
    if (lastIoResult() == 0) lastIoResult() = ShortTransfer;
    return false;
}

// The records to write, each with the integrity byte put in for files that
// carry it; `records` must be `count` whole records.
bool prepared(const RecordLayout& layout, std::span<const std::uint8_t> records, std::vector<std::uint8_t>& out,
              std::size_t count = 1) {
    const auto length = static_cast<std::size_t>(layout.recordLength);
    // A count of 0 is refused as well. The append passes 0 when the record length is not positive,
    // so its later divisions by that length are never reached.
    if (length == 0 || count == 0 || records.size() != count * length) return false;
    out.assign(records.begin(), records.end());
    for (std::size_t at = 0; at < out.size(); at += length)
        markRecordEnd(layout, std::span<std::uint8_t>(out).subspan(at, length));
    return true;
}

// Ends the journal of a write when the write's function returns (not when a
// fault abandons it: then the journal takes the write back).
struct JournalClose {
    ~JournalClose() { platform::journalEnd(); }
};

}  // namespace

// Works in two reads: the first takes at most HeaderSize bytes, enough to learn the length the
// header claims, and the second takes the whole claimed length. The size check comes last because
// it needs the fields readHeader has put into `out`.
bool readHeaderFromFile(File& file, HeaderInfo& out, HeaderVerdict* verdict) {
    auto refuse = [&](HeaderVerdict v) {
        if (verdict) *verdict = v;
        return fail(DatabaseDamaged);
    };
    std::int64_t size = file.size();
    if (size < 0) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::int64_t>(size, HeaderSize)));
    if (!readAt(file, 0, bytes)) {
        // A short read is let through so that readHeader judges what there is and the caller gets
        // a verdict, not just an I/O code.
        if (lastIoResult() != ShortTransfer) return false;
    }
    int claimed = claimedHeaderLength(bytes);
    // A claim beyond the end of the file is not followed; readHeader then sees only the bytes of
    // the first read.
    if (claimed > HeaderSize && claimed <= size) {
        bytes.resize(static_cast<std::size_t>(claimed));
        if (!readAt(file, 0, bytes)) return false;
    }
    HeaderVerdict v = readHeader(bytes, out);
    if (v == HeaderVerdict::Valid) v = checkFileSize(out, size);
    if (v != HeaderVerdict::Valid) return refuse(v);
    if (verdict) *verdict = v;
    lastIoResult() = 0;
    return true;
}

bool writeHeaderBytes(File& file, std::span<const std::uint8_t> bytes) { return writeAt(file, 0, bytes); }

bool readRecord(File& file, const RecordLayout& layout, std::uint32_t n, std::span<std::uint8_t> out) {
    // Number 0 must be stopped here, because recordOffset would give it the place of record 1.
    if (n < 1 || out.size() != static_cast<std::size_t>(layout.recordLength)) return fail(ShortTransfer);
    return readAt(file, recordOffset(layout, n), out);
}

bool rewriteRecord(File& file, const RecordLayout& layout, std::uint32_t n, std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> bytes;
    if (!prepared(layout, record, bytes)) return fail(ShortTransfer);
    std::int64_t size = file.size();
    if (size < 0) return false;
    // Only existing records are rewritten; a number past the end would grow the file.
    if (n < 1 || n > recordCount(layout, size)) return fail(DatabaseDamaged);
    std::vector<std::uint8_t> onDisk(bytes.size());
    // The old record serves twice: it is checked for soundness, then handed to the journal as the
    // bytes to put back.
    if (!readAt(file, recordOffset(layout, n), onDisk)) return false;
    if (!recordSound(layout, onDisk)) return fail(DatabaseDamaged);
    // An append passes the file's size here; a rewrite leaves the length as it is and passes -1.
    platform::journalBegin(file, -1);
    platform::journalKeep(recordOffset(layout, n), onDisk);
    JournalClose closeJournal;
    return writeAt(file, recordOffset(layout, n), bytes);
}

bool appendRecord(File& file, const RecordLayout& layout, std::span<const std::uint8_t> record, DateStamp today,
                  std::uint32_t* newNumber) {
    // appendRecords takes any whole number of records, so without this test a buffer of two would
    // be appended as two.
    if (record.size() != static_cast<std::size_t>(layout.recordLength)) return fail(ShortTransfer);
    return appendRecords(file, layout, record, today, newNumber);
}

bool appendRecords(File& file, const RecordLayout& layout, std::span<const std::uint8_t> records, DateStamp today,
                   std::uint32_t* lastNumber) {
    // The division drops a remainder, which prepared then catches: 250 bytes at length 100 give
    // count 2, and 250 is not 200, so the run is refused.
    const std::size_t count = layout.recordLength > 0 ? records.size() / static_cast<std::size_t>(layout.recordLength) : 0;
    std::vector<std::uint8_t> bytes;
    if (!prepared(layout, records, bytes, count)) return fail(ShortTransfer);
    std::int64_t size = file.size();
    if (size < 0) return false;
    // A size equal to the header length passes: that is a database without records, and the first
    // one gets number 1.
    if (size < layout.headerLength) return fail(DatabaseDamaged);
    std::uint8_t head[8];
    if (!readAt(file, 0, head)) return false;
    if (!versionAccepted(head[0])) return fail(DatabaseDamaged);
    std::int64_t trailing = trailingBytes(layout, size);
    if (trailing != 0) {
        std::uint8_t two[2];
        // Reads the byte before the tail and the tail's first byte. With header 321, record length
        // 50 and size 472 the tail is 1 byte, and the read starts at 470, the last byte of record
        // 3.
        if (!readAt(file, size - trailing - 1, two)) return false;
        if (!tailAcceptable(layout, trailing, two[0], two[1])) return fail(DatabaseDamaged);
    }
    // Counted in 64 bits and not with recordCount, which stops at the 32-bit limit and would hide
    // an overflow from the next test.
    std::int64_t whole = (size - layout.headerLength) / layout.recordLength;
    if (whole + static_cast<std::int64_t>(count) > std::numeric_limits<std::uint32_t>::max())
        return fail(DatabaseDamaged);
    auto number = static_cast<std::uint32_t>(whole + static_cast<std::int64_t>(count));
    // A case is in the file whole or not at all: a failed write puts the
    // file back as it was, header and tail included, from the journal that
    // also serves a fault breaking the write off.
    auto takeBack = [&] {
        // Undoing does file work that may change the result, so the code of the failed write is
        // kept across it.
        int code = lastIoResult();
        platform::undoJournal();
        lastIoResult() = code;
        return false;
    };
    platform::journalBegin(file, size);
    // The first eight bytes are handed over before stampHeader changes them in `head`.
    platform::journalKeep(0, head);
    JournalClose closeJournal;
    if (trailing > 0) {
        std::vector<std::uint8_t> tail(static_cast<std::size_t>(trailing));
        // A plain return is enough here, since nothing has been written yet.
        if (!readAt(file, size - trailing, tail)) return false;
        platform::journalKeep(size - trailing, tail);
    }
    // The tail is always shorter than one record, so the new bytes cover it completely. The
    // records go in before the header, so the count is not raised until they are written.
    if (!writeAt(file, size - trailing, bytes)) return takeBack();
    stampHeader(head, head[0], today, number);
    if (!writeAt(file, 0, head)) return takeBack();
    if (lastNumber) *lastNumber = number;
    lastIoResult() = 0;
    return true;
}

}  // namespace qx::db
