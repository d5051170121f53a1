// The database file header: 32 bytes, then one 32-byte descriptor per field
// and a 0Dh terminator; the records follow at the header length. The reader
// works on bytes only, so damaged files can be tried without a disk.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/field_def.h"

namespace qx::db {

inline constexpr int HeaderSize = 32;
inline constexpr int DescriptorSize = 32;
inline constexpr std::uint8_t HeaderTerminator = 0x0D;
inline constexpr std::uint8_t VersionWritten = 0x03;

inline constexpr char NotValidMessage[] = "Not a valid database";

struct DateStamp {
    int year = 1900;  // four digits
    int month = 1;
    int day = 1;
};

struct HeaderInfo {
    std::array<std::uint8_t, HeaderSize> image{};  // the 32 header bytes as read
    int headerLength = 0;
    int recordLength = 0;
    int fieldCount = 0;            // the integrity field included
    bool hasEndMarkField = false;
    std::vector<FieldDef> fields;  // in record order, positions set

    std::uint8_t version() const { return image[0]; }
    DateStamp lastUpdate() const;
    std::uint32_t storedRecordCount() const;  // offset 4; never trusted for counting
};

enum class HeaderVerdict {
    Valid,
    TooShort,            // fewer than 32 bytes
    BadVersion,          // not 03h, 83h or 8Bh
    HeaderLengthTooSmall,  // below 33: no room for the terminator
    DescriptorsMissing,  // fewer bytes than the header length says
    RecordLengthZero,    // records cannot be counted
    HeaderLengthMismatch,  // the 0Dh terminator is not right after the descriptors, or
                           // the header length does not end there (zero padding aside)
    FieldsOverrunRecord, // the field widths do not fit the record length
    RecordLongerThanFields,  // the record length is more than 1 + the field widths
    DataAreaMissing,     // the file is shorter than its header
};

inline bool versionAccepted(std::uint8_t v) { return v == 0x03 || v == 0x83 || v == 0x8B; }

// Reads the header and the descriptors from the file's first bytes (at least
// the header length of them; more are ignored). Valid only when records can
// be found and written where other readers find them: the descriptors end
// with 0Dh, the header length ends there (or after zero bytes of padding
// that some writers leave), and the record length is 1 + the field widths.
// On anything but Valid `out` holds what could be read and must not be used
// to reach records.
HeaderVerdict readHeader(std::span<const std::uint8_t> bytes, HeaderInfo& out);

// The header length a file claims, or -1 when fewer than 32 bytes are given:
// how much to read before calling readHeader.
int claimedHeaderLength(std::span<const std::uint8_t> first32);

// Checks a validated header against the size of its file.
HeaderVerdict checkFileSize(const HeaderInfo& header, std::int64_t fileSize);

// What is wrong, in words, for logs and the database check; the user is
// shown NotValidMessage for every refusal.
std::string_view verdictText(HeaderVerdict v);

}  // namespace qx::db
