#include <cstring>
#include <string>

#include "db/bytes.h"
#include "db/header.h"

namespace qx::db {

DateStamp HeaderInfo::lastUpdate() const {
    return {1900 + image[1], image[2], image[3]};
}

std::uint32_t HeaderInfo::storedRecordCount() const { return le32(image, 4); }

int claimedHeaderLength(std::span<const std::uint8_t> first32) {
    if (first32.size() < HeaderSize) return -1;
    return static_cast<int>(le16(first32, 8));
}

namespace {

// The 0Dh right after the last of `fields` descriptors, then nothing but
// zero bytes up to the header length.
bool terminatorEndsHeader(std::span<const std::uint8_t> bytes, int fields, int headerLength) {
    const std::size_t term = static_cast<std::size_t>(HeaderSize + fields * DescriptorSize);
    const auto end = static_cast<std::size_t>(headerLength);
    if (term >= end || bytes[term] != HeaderTerminator) return false;
    for (std::size_t i = term + 1; i < end; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

FieldDef readDescriptor(std::span<const std::uint8_t> d) {
    FieldDef f;
    std::size_t len = 0;
    while (len < 11 && d[len] != 0) ++len;
    std::string raw(reinterpret_cast<const char*>(d.data()), len);
    f.name = isEndMarkName(raw) ? raw : normaliseFieldName(raw);
    f.dbType = static_cast<char>(d[11]);
    f.width = d[16];
    f.decimals = d[17];
    f.questionType = questionTypeForLetter(f.dbType);
    return f;
}

}  // namespace

HeaderVerdict readHeader(std::span<const std::uint8_t> bytes, HeaderInfo& out) {
    out = HeaderInfo{};
    if (bytes.size() < HeaderSize) return HeaderVerdict::TooShort;
    std::memcpy(out.image.data(), bytes.data(), HeaderSize);
    if (!versionAccepted(bytes[0])) return HeaderVerdict::BadVersion;
    out.headerLength = static_cast<int>(le16(bytes, 8));
    out.recordLength = static_cast<int>(le16(bytes, 10));
    if (out.headerLength < HeaderSize + 1) return HeaderVerdict::HeaderLengthTooSmall;
    if (bytes.size() < static_cast<std::size_t>(out.headerLength)) return HeaderVerdict::DescriptorsMissing;
    if (out.recordLength < 1) return HeaderVerdict::RecordLengthZero;

    // Other writers may pad the header after the terminator; a descriptor
    // slot that starts with 0Dh ends the list, as other readers take it.
    int slots = (out.headerLength - (HeaderSize + 1)) / DescriptorSize;
    int position = 2;
    for (int i = 0; i < slots; ++i) {
        auto d = bytes.subspan(static_cast<std::size_t>(HeaderSize + i * DescriptorSize), DescriptorSize);
        if (d[0] == HeaderTerminator) break;
        FieldDef f = readDescriptor(d);
        f.position = position;
        position += f.width;
        out.fields.push_back(std::move(f));
    }
    out.fieldCount = static_cast<int>(out.fields.size());
    // A header length that does not end at the terminator (32 too small, say)
    // would put record 1 over the descriptors or over another record.
    if (!terminatorEndsHeader(bytes, out.fieldCount, out.headerLength)) return HeaderVerdict::HeaderLengthMismatch;
    // A record length that is not 1 + the widths would read every case shifted
    // and write over the neighbouring record.
    if (position - 1 > out.recordLength) return HeaderVerdict::FieldsOverrunRecord;
    if (position - 1 < out.recordLength) return HeaderVerdict::RecordLongerThanFields;

    // The integrity checks rely on the mark being the record's last byte, so
    // a field of that name anywhere else does not count as one.
    if (!out.fields.empty()) {
        const FieldDef& last = out.fields.back();
        out.hasEndMarkField = isEndMarkName(last.name) && last.width == 1 &&
                              last.position == out.recordLength;
    }
    return HeaderVerdict::Valid;
}

HeaderVerdict checkFileSize(const HeaderInfo& header, std::int64_t fileSize) {
    return fileSize < header.headerLength ? HeaderVerdict::DataAreaMissing : HeaderVerdict::Valid;
}

std::string_view verdictText(HeaderVerdict v) {
    switch (v) {
        case HeaderVerdict::Valid: return "valid";
        case HeaderVerdict::TooShort: return "shorter than a header";
        case HeaderVerdict::BadVersion: return "unknown version byte";
        case HeaderVerdict::HeaderLengthTooSmall: return "header length below 33";
        case HeaderVerdict::DescriptorsMissing: return "field descriptors cut off";
        case HeaderVerdict::RecordLengthZero: return "record length 0";
        case HeaderVerdict::HeaderLengthMismatch: return "header length does not end at the descriptors";
        case HeaderVerdict::FieldsOverrunRecord: return "fields longer than the record";
        case HeaderVerdict::RecordLongerThanFields: return "record longer than its fields";
        case HeaderVerdict::DataAreaMissing: return "file shorter than its header";
    }
    return "unknown";
}

}  // namespace qx::db
