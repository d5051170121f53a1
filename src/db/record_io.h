// Headers and whole records through platform::File. Every operation leaves
// the result in platform::lastIoResult(): 0, a DOS code, 250 for a short
// read or write, 252 when the file is not a sound database.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "db/header.h"
#include "db/record_layout.h"
#include "platform/file.h"

namespace qx::db {

inline constexpr int ShortTransfer = 250;
inline constexpr int DatabaseDamaged = 252;

// Reads and validates the header and descriptors of an open file, and its
// size against them. False on an I/O error (its code) or a refusal (252,
// *verdict says which).
bool readHeaderFromFile(platform::File& file, HeaderInfo& out, HeaderVerdict* verdict);

// Writes a built header (buildHeader) at the start of the file; a short
// write is a failure (250 unless the file layer gave a code).
bool writeHeaderBytes(platform::File& file, std::span<const std::uint8_t> bytes);

// Reads record n (from 1) into `out`, which must be one record long.
bool readRecord(platform::File& file, const RecordLayout& layout, std::uint32_t n, std::span<std::uint8_t> out);

// Rewrites record n in place after checking the record on disk: its flag
// must be a space, "*" or 00h and, with the integrity field, its last byte
// AFh (else 252). The header is not touched.
bool rewriteRecord(platform::File& file, const RecordLayout& layout, std::uint32_t n,
                   std::span<const std::uint8_t> record);

// Appends a record after the last whole one, over a trailing 1Ah or partial
// record where that is safe (else 252), and rewrites header bytes 0-7 with
// the version as read, the date and the new count. *newNumber gets the new
// record's number.
bool appendRecord(platform::File& file, const RecordLayout& layout, std::span<const std::uint8_t> record,
                  DateStamp today, std::uint32_t* newNumber);
// The same for a run of whole records end to end: all of them are in the
// file afterwards or none, the count rises by the run's length, and
// *lastNumber gets the last one's number.
bool appendRecords(platform::File& file, const RecordLayout& layout, std::span<const std::uint8_t> records,
                   DateStamp today, std::uint32_t* lastNumber);

}  // namespace qx::db
