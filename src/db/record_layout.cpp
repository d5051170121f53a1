/*
 * Works out where records lie in a file and where fields lie in a record, without any file access:
 * callers pass in the size they measured. recordCount and trailingBytes are the quotient and the
 * remainder of the same division, so they agree only when given the same size. Field access goes
 * through one bounds check, and a field that fails it is neither read nor written.
 */
#include "db/record_layout.h"

#include <algorithm>
#include <limits>

namespace qx::db {

// A record length below 1 is raised to 1, so a layout made here never leads to a division by zero.
RecordLayout layoutOf(const HeaderInfo& header) {
    return {header.headerLength, std::max(header.recordLength, 1), header.hasEndMarkField};
}

std::int64_t recordOffset(const RecordLayout& layout, std::uint32_t n) {
    // Number 0 is treated like 1. The number is widened before the multiplication, so large files
    // do not overflow 32 bits; for example, header 321, length 50 and n 3 give 321 + 2 * 50 = 421.
    std::int64_t k = n == 0 ? 0 : static_cast<std::int64_t>(n) - 1;
    return layout.headerLength + k * layout.recordLength;
}

std::uint32_t recordCount(const RecordLayout& layout, std::int64_t fileSize) {
    if (fileSize <= layout.headerLength || layout.recordLength < 1) return 0;
    std::int64_t n = (fileSize - layout.headerLength) / layout.recordLength;
    // Case numbers are 32-bit; records beyond them cannot be reached.
    return static_cast<std::uint32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

std::int64_t trailingBytes(const RecordLayout& layout, std::int64_t fileSize) {
    if (fileSize <= layout.headerLength || layout.recordLength < 1) return 0;
    // With header 321 and length 50, a size of 472 leaves 151 bytes: three records and 1 trailing
    // byte.
    return (fileSize - layout.headerLength) % layout.recordLength;
}

bool tailAcceptable(const RecordLayout& layout, std::int64_t trailing, std::uint8_t lastOfRecord,
                    std::uint8_t firstTrailing) {
    if (trailing == 0) return true;
    return (layout.hasEndMarkField && lastOfRecord == EndMarkByte) || firstTrailing == EndOfFileByte;
}

std::vector<std::uint8_t> blankRecord(const RecordLayout& layout) {
    std::vector<std::uint8_t> r(static_cast<std::size_t>(std::max(layout.recordLength, 1)), ' ');
    markRecordEnd(layout, r);
    return r;
}

void markRecordEnd(const RecordLayout& layout, std::span<std::uint8_t> record) {
    // In a record of one byte the last byte is also the deletion flag, which the mark must not
    // overwrite.
    if (layout.hasEndMarkField && record.size() > 1) record.back() = EndMarkByte;
}

namespace {
bool inside(std::size_t size, const FieldDef& f) {
    // Positions count from 1 and position 1 is the deletion flag, so fields start at 2. Position 2
    // with width 5 needs 2 - 1 + 5 = 6 bytes.
    return f.position >= 2 && f.width >= 0 && static_cast<std::size_t>(f.position - 1 + f.width) <= size;
}
}  // namespace

// The result points into the record itself, so it must not be used after the record is freed or
// resized.
std::string_view fieldText(std::span<const std::uint8_t> record, const FieldDef& field) {
    if (!inside(record.size(), field)) return {};
    return {reinterpret_cast<const char*>(record.data()) + field.position - 1, static_cast<std::size_t>(field.width)};
}

bool putFieldText(std::span<std::uint8_t> record, const FieldDef& field, std::string_view text) {
    if (!inside(record.size(), field) || text.size() > static_cast<std::size_t>(field.width)) return false;
    auto out = record.subspan(static_cast<std::size_t>(field.position - 1), static_cast<std::size_t>(field.width));
    std::fill(out.begin(), out.end(), ' ');
    // "42" in an "N" field of width 5 starts at 5 - 2 = 3, after three spaces. Empty text leaves
    // the field blank.
    std::size_t start = field.dbType == 'N' ? out.size() - text.size() : 0;
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

}  // namespace qx::db
