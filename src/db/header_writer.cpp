/*
 * Turns a field list into the header bytes of an empty database and refuses lists that would not
 * read back the same. buildHeader calls checkLayout before it allocates anything, so its narrowing
 * casts work on values already known to fit. The first eight bytes come from stampHeader, which
 * also stands alone for restamping an existing header. Field positions are not stored in the
 * header: layOutFields derives them from the widths, the same way readHeader does.
 */
#include "db/header_writer.h"

#include <algorithm>
#include <set>
#include <string>

#include "db/bytes.h"

namespace qx::db {

namespace {

// The end mark is let through first because its single byte AFh lies outside the printable ASCII
// range demanded below.
bool nameAllowed(const std::string& name) {
    if (isEndMarkName(name)) return true;
    // Ten characters leave a zero in the 11-byte name slot, which is where readDescriptor stops.
    if (name.empty() || name.size() > 10) return false;
    // A name that reads back as another one would break matching by name.
    if (normaliseFieldName(name) != name) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && !(c >= 'a' && c <= 'z');
    });
}

// The upper limits also keep every width within the single byte that buildHeader stores it in.
bool widthAllowed(const FieldDef& f) {
    switch (f.dbType) {
        case 'C': return f.width >= 1 && f.width <= 240;
        case 'N': return f.width >= 1 && f.width <= 20;
        case 'D': return f.width == 8;
        case 'L': return f.width == 1;
        case 'M': return f.width == 10;
        default: return false;
    }
}

// The year byte holds year - 1900; years it cannot hold are kept at its ends.
std::uint8_t yearByte(int year) { return static_cast<std::uint8_t>(std::clamp(year - 1900, 0, 255)); }

}  // namespace

// Byte 1 of a record is the deletion flag, so the first field starts at 2. Widths 8 and 1 give
// positions 2 and 10, and a returned record length of 10.
int layOutFields(std::vector<FieldDef>& fields) {
    int position = 2;
    for (FieldDef& f : fields) {
        f.position = position;
        position += f.width;
    }
    return position - 1;
}

// Works on its own copy, so the caller's list is unchanged. The mark has to go last: readHeader
// recognises it only where its position equals the record length. Adding it to a list that already
// has one makes checkLayout report DuplicateName.
std::vector<FieldDef> withEndMarkField(std::vector<FieldDef> fields) {
    FieldDef mark;
    mark.name.assign(1, static_cast<char>(EndMarkByte));
    mark.dbType = 'C';
    mark.width = 1;
    mark.questionType = 0;
    fields.push_back(mark);
    layOutFields(fields);
    return fields;
}

LayoutProblem checkLayout(const std::vector<FieldDef>& fields, int* badField) {
    auto fail = [&](LayoutProblem p, int i) {
        if (badField) *badField = i;
        return p;
    };
    if (fields.empty()) return fail(LayoutProblem::NoFields, -1);
    std::set<std::string> seen;
    // Starts at 1 for the deletion flag.
    long long recordLength = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        int at = static_cast<int>(i);
        if (!nameAllowed(f.name)) return fail(LayoutProblem::BadName, at);
        if (!seen.insert(f.name).second) return fail(LayoutProblem::DuplicateName, at);
        if (std::string_view("CNDLM").find(f.dbType) == std::string_view::npos)
            return fail(LayoutProblem::BadType, at);
        if (!widthAllowed(f)) return fail(LayoutProblem::BadWidth, at);
        // Decimals must leave room in the width: an N field of width 8 takes 0 to 7, one of width
        // 20 stops at 15.
        bool decimalsOk = f.dbType == 'N' ? f.decimals >= 0 && f.decimals < f.width && f.decimals <= 15
                                          : f.decimals == 0;
        if (!decimalsOk) return fail(LayoutProblem::BadDecimals, at);
        recordLength += f.width;
    }
    // Both lengths are stored in 16 bits. With 32 bytes for the header and for each descriptor,
    // 2046 fields give 65505 and pass, while 2047 give 65537 and fail.
    long long headerLength = HeaderSize + DescriptorSize * static_cast<long long>(fields.size()) + 1;
    if (headerLength > 0xFFFF || recordLength > 0xFFFF) return fail(LayoutProblem::TooLarge, -1);
    if (badField) *badField = -1;
    return LayoutProblem::None;
}

LayoutProblem buildHeader(const std::vector<FieldDef>& fields, DateStamp today, std::vector<std::uint8_t>& out) {
    out.clear();
    LayoutProblem p = checkLayout(fields);
    if (p != LayoutProblem::None) return p;
    std::size_t n = fields.size();
    // The zero fill also pads the names and sets the bytes that are not written below; the extra
    // byte is for the terminator.
    std::vector<std::uint8_t> bytes(HeaderSize + DescriptorSize * n + 1, 0);
    std::span<std::uint8_t> all(bytes);
    stampHeader(all.first(8), VersionWritten, today, 0);
    int recordLength = 1;
    for (const FieldDef& f : fields) recordLength += f.width;
    // The stored length counts the terminator, so two fields give 32 + 64 + 1 = 97. readHeader
    // rejects a length that ends before it.
    putLe16(all, 8, static_cast<std::uint32_t>(bytes.size()));
    putLe16(all, 10, static_cast<std::uint32_t>(recordLength));
    for (std::size_t i = 0; i < n; ++i) {
        auto d = all.subspan(HeaderSize + DescriptorSize * i, DescriptorSize);
        const FieldDef& f = fields[i];
        std::copy(f.name.begin(), f.name.end(), d.begin());  // byte 10 stays zero
        d[11] = static_cast<std::uint8_t>(f.dbType);
        d[16] = static_cast<std::uint8_t>(f.width);
        d[17] = static_cast<std::uint8_t>(f.decimals);
    }
    bytes.back() = HeaderTerminator;
    out = std::move(bytes);
    return LayoutProblem::None;
}

// Touches bytes 0 to 7 only, leaving the lengths and descriptors alone. Out-of-range dates are
// clamped, not refused: 2024 is stored as 124, a year after 2155 as 255, month 0 as 1. The day is
// not checked against the month.
void stampHeader(std::span<std::uint8_t> first8, std::uint8_t version, DateStamp today, std::uint32_t recordCount) {
    first8[0] = version;
    first8[1] = yearByte(today.year);
    first8[2] = static_cast<std::uint8_t>(std::clamp(today.month, 1, 12));
    first8[3] = static_cast<std::uint8_t>(std::clamp(today.day, 1, 31));
    putLe32(first8, 4, recordCount);
}

std::string_view layoutProblemText(LayoutProblem p) {
    switch (p) {
        case LayoutProblem::None: return "";
        case LayoutProblem::NoFields: return "Not enough fieldnames";
        case LayoutProblem::BadName: return "field name not allowed";
        case LayoutProblem::DuplicateName: return "Duplicate fieldname not allowed";
        case LayoutProblem::BadType: return "field type not allowed";
        case LayoutProblem::BadWidth: return "field width not allowed";
        case LayoutProblem::BadDecimals: return "number of decimals not allowed";
        case LayoutProblem::TooLarge: return "too many fields";
    }
    return "";
}

}  // namespace qx::db
