// Where records lie in a database file and what their bytes hold: the
// deletion flag, the fields in descriptor order and, in files this program
// creates, the integrity byte AFh last. No end-of-file byte is written.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/field_def.h"
#include "db/header.h"

namespace qx::db {

inline constexpr std::uint8_t LiveFlag = ' ';
inline constexpr std::uint8_t DeletedFlag = '*';
inline constexpr std::uint8_t EndOfFileByte = 0x1A;

struct RecordLayout {
    int headerLength = 0;
    int recordLength = 1;
    bool hasEndMarkField = false;
};

RecordLayout layoutOf(const HeaderInfo& header);

// Record n (from 1) starts at header length + (n - 1) * record length.
std::int64_t recordOffset(const RecordLayout& layout, std::uint32_t n);
// Whole records after the header; trailing bytes that make no whole record
// are not counted. 0 for a file shorter than its header.
std::uint32_t recordCount(const RecordLayout& layout, std::int64_t fileSize);
// The bytes after the last whole record.
std::int64_t trailingBytes(const RecordLayout& layout, std::int64_t fileSize);

// Whether an append may overwrite `trailing` bytes after the last whole
// record, given the last byte of that record (or of the header) and the
// first trailing byte: a lone 1Ah, or anything after an intact integrity byte.
bool tailAcceptable(const RecordLayout& layout, std::int64_t trailing, std::uint8_t lastOfRecord,
                    std::uint8_t firstTrailing);

// A deletion flag as it may be found on disk before a record is rewritten.
inline bool flagAcceptable(std::uint8_t flag) { return flag == LiveFlag || flag == DeletedFlag || flag == 0; }
// Whether a record read from disk may be rewritten: its flag acceptable and
// its integrity byte there (else another program changed the file).
inline bool recordSound(const RecordLayout& layout, std::span<const std::uint8_t> record) {
    return !record.empty() && flagAcceptable(record.front()) && (!layout.hasEndMarkField || record.back() == EndMarkByte);
}

// A live record of spaces, ending in AFh for files with the integrity field.
std::vector<std::uint8_t> blankRecord(const RecordLayout& layout);
// Puts AFh into the last byte of files with the integrity field.
void markRecordEnd(const RecordLayout& layout, std::span<std::uint8_t> record);

// A field's bytes in a record; empty when the field does not lie inside it.
std::string_view fieldText(std::span<const std::uint8_t> record, const FieldDef& field);
// Stores text in a field: "N" fields right-aligned, all others left-aligned,
// padded with spaces. False (record unchanged) when it does not fit.
bool putFieldText(std::span<std::uint8_t> record, const FieldDef& field, std::string_view text);

}  // namespace qx::db
