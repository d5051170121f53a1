// The database that imported cases are appended to: opened and checked
// before the first case, cases appended under the lock and rules of every
// append (the header's count rewritten with them), closed at the end. Cases
// are gathered up to 64 KB and each run goes in as one append, whole or
// not at all.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "platform/file.h"

namespace qx::exchange {

class ImportTarget {
public:
    // Opens `fileName` as a secondary database (refusals are shown as
    // opening shows them; false then) and its file for appending.
    bool open(const std::string& fileName);
    // 0 when appending is safe: the header still matches, and bytes after
    // the last whole record start with 1Ah. Else the I/O code (252 for a
    // damaged tail).
    int checkTail();
    // The fields cases are imported into, in record order, without the
    // integrity field.
    const std::vector<db::FieldDef>& fields() const { return fields_; }
    const db::DatabaseHandle& handle() const { return handle_; }
    // A record of spaces to fill.
    std::vector<std::uint8_t> blankRecord() const;
    // Takes one case (one record long); 0, or the I/O code of the run it
    // completed, which is then not in the file.
    int append(std::span<const std::uint8_t> record);
    // Appends the cases taken since the last run; 0 or the I/O code.
    int flush();
    // The cases in the file.
    std::uint32_t appended() const { return appended_; }
    // Closes without appending what was not flushed; false when closing
    // failed (its code in lastIoResult).
    bool close();

private:
    db::DatabaseHandle handle_;
    std::vector<db::FieldDef> fields_;
    platform::File file_;
    std::vector<std::uint8_t> pending_;
    std::uint32_t appended_ = 0;
};

// The index into `fields` of the field a column heading names (the heading
// upper-cased and cut to 10 characters), or -1.
int fieldNamed(const std::vector<db::FieldDef>& fields, const std::string& heading);

// Copies `text` left-aligned into the field, cut to its width, padded with
// spaces.
void storeLeftAligned(std::span<std::uint8_t> record, const db::FieldDef& field, std::string_view text);

}  // namespace qx::exchange
