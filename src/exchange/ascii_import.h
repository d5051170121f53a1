// Appending the lines of an ASCII file to a database as cases, without a
// dialog: the caller answers the questions through hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/field_def.h"
#include "exchange/ascii_tokens.h"
#include "exchange/import_target.h"

namespace qx::exchange {

inline constexpr std::size_t MostColumns = 500;

enum class LongTokenChoice { Truncate, SkipCase, Exit };

struct AsciiImportHooks {
    // A token longer than its field's width.
    std::function<LongTokenChoice(const db::FieldDef& field, const std::string& token)> tooLong;
    // After each line, with the count of lines read.
    std::function<void(std::uint32_t lines)> progress;
};

struct ImportOutcome {
    std::uint32_t written = 0;  // cases appended
    int code = 0;               // the I/O code that stopped it, 0 when none did
};

// Column k of the file (from 0) -> index into `fields`, -1 to ignore.
using ColumnMap = std::vector<int>;

// The map a header line gives: a non-empty token, upper-cased and cut to
// 10 characters, maps its column to the field of that name. Empty when no
// token names a field (the line is then data).
ColumnMap columnsFromHeader(const std::vector<std::string>& header, const std::vector<db::FieldDef>& fields);
// Column k -> field k.
ColumnMap columnsInOrder(std::size_t fieldCount);

// Reads the lines and appends a case for each line that stored a token.
// Fixed files map column k to field k; the others take their first line as
// a header when it names a field. Cases are appended as the entry form
// appends (ImportTarget), so the header's count is right after the import,
// wherever it stopped.
ImportOutcome importAsciiLines(ImportTarget& target, AsciiLayout layout, LineSource lines,
                               const AsciiImportHooks& hooks);

}  // namespace qx::exchange
