// How the records of one database become records of another: which source
// field fills each destination field and how wide, whether two layouts are
// the same for an append, and whether a source record is sound. Pure code
// over field tables and record bytes.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "db/field_def.h"
#include "db/record_layout.h"

namespace qx::transfer {

// One destination field: the source field of the same name (an index into
// the source fields, -1 for none), whether it is copied (that source
// field's `marked` flag) and how many of its characters (the smaller width).
struct FieldCopy {
    int sourceField = -1;
    bool copied = false;
    int width = 0;
    bool narrowed = false;  // the destination field is narrower than the source's
};

// One entry per destination field, in destination order.
std::vector<FieldCopy> matchFieldsByName(const std::vector<db::FieldDef>& source,
                                         const std::vector<db::FieldDef>& destination);
// How many destination fields found a source field of their name.
int matchedNameCount(const std::vector<FieldCopy>& plan);

enum class AppendMismatch { None, FieldCount, FieldName, FieldWidth };
struct AppendCheck {
    AppendMismatch kind = AppendMismatch::None;
    int field = -1;  // the first field that differs
};
// An append needs the same fields in the same order with the same widths.
AppendCheck checkAppendLayouts(const std::vector<db::FieldDef>& source, const std::vector<db::FieldDef>& destination);

// A record read from the source is damaged when its deletion flag is not a
// space, "*" or 0, or when the source carries the integrity field and the
// record does not end in AFh.
bool sourceRecordDamaged(const db::RecordLayout& layout, std::span<const std::uint8_t> record);

// The destination record: spaces (AFh last with the integrity field), the
// "*" flag when `deleted`, and each copied field's source text; a number
// field's text (types 21 and 22) is put right-aligned into the copied width,
// any other text left-aligned and cut to it.
void buildDestinationRecord(const std::vector<FieldCopy>& plan, const std::vector<db::FieldDef>& source,
                            const std::vector<db::FieldDef>& destination, const db::RecordLayout& destinationLayout,
                            std::span<const std::uint8_t> sourceRecord, bool deleted, std::span<std::uint8_t> out);

}  // namespace qx::transfer
