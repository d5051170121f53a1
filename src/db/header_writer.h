// Writes the header and descriptors of a new database for a field list.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/field_def.h"
#include "db/header.h"

namespace qx::db {

enum class LayoutProblem {
    None,
    NoFields,
    BadName,        // empty, over 10 characters, lower case or not printable ASCII
    DuplicateName,
    BadType,        // not C, N, D, L or M
    BadWidth,       // outside what the type allows
    BadDecimals,
    TooLarge,       // header or record length beyond 16 bits
};

// The field list with the integrity field (name AFh, "C", width 1) added
// after it, positions set.
std::vector<FieldDef> withEndMarkField(std::vector<FieldDef> fields);

// Sets the positions of the fields from their widths (the first at 2) and
// returns the record length, 1 + the sum of the widths.
int layOutFields(std::vector<FieldDef>& fields);

// Checks a field list before it is written; the first problem and the
// index of its field (-1 for the list as a whole).
LayoutProblem checkLayout(const std::vector<FieldDef>& fields, int* badField = nullptr);

// The header, descriptors and terminator of an empty database: version 03h,
// the given date, record count 0. `out` is left empty unless None is returned.
LayoutProblem buildHeader(const std::vector<FieldDef>& fields, DateStamp today, std::vector<std::uint8_t>& out);

// Header bytes 0-7 as rewritten after an append: the version as read, the
// date, the record count.
void stampHeader(std::span<std::uint8_t> first8, std::uint8_t version, DateStamp today, std::uint32_t recordCount);

std::string_view layoutProblemText(LayoutProblem p);

}  // namespace qx::db
