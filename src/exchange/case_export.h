// Writing the marked fields of the active cases to another program's file,
// an ASCII (comma-separated) text or a WK1 worksheet, without a dialog. Both
// share the field selection, the preparation of each value and the loop over
// the cases.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "db/field_def.h"

namespace qx::exchange {

enum class ExportFormat { Wk1 = 1, Ascii = 2 };

// The fields written: every marked one except "SKIP" fields and the
// integrity field, in record order.
std::vector<db::FieldDef> exportedFields(const db::DatabaseHandle& handle);

struct ExportOptions {
    ExportFormat format = ExportFormat::Ascii;
    bool codeNames = false;   // coded responses as their names
    bool nameRow = false;     // ASCII: the field names as the first line (WK1 always has them)
    // The name of a multiple-choice field's code; empty keeps the code.
    std::function<std::string(const db::FieldDef& field, const std::string& code)> codeName;
};

// A field's value as exported: the text without leading and trailing
// blanks, a coded response's name when asked for.
std::string exportedValue(const db::FieldDef& field, std::string_view raw, const ExportOptions& options);

// One exported line of an ASCII file, CR LF included: the values joined
// with ","; an empty value is one blank; a comment is in double quotes (its
// own double quotes doubled, as CSV readers expect).
std::string asciiLine(const std::vector<db::FieldDef>& fields, const std::vector<std::string>& values);

struct ExportOutcome {
    std::uint32_t written = 0;  // cases (rows) written
    int code = 0;               // the I/O code that stopped it
};

// Writes the active cases of the main handle's store to `fileName`,
// through a scratch file beside it that takes its place only when whole:
// a failure leaves the old file (or none) and no partial one. Cases whose
// exported fields are all blank are left out. `progress` is told each case
// written.
ExportOutcome writeExport(db::DatabaseHandle& handle, const std::string& fileName, const ExportOptions& options,
                          const std::function<void(std::uint32_t)>& progress = {});

}  // namespace qx::exchange
