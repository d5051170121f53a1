/*
 * Holds one destination database during an import and gathers cases in memory, so that many of
 * them share one locked append. After open, checkTail should return 0 before the first append.
 * append collects records and calls flush once a run is full; a last flush is needed before close,
 * which drops what is still pending. The free functions at the end match headings to fields and
 * place text in a record.
 */
#include "exchange/import_target.h"

#include <algorithm>

#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/record_io.h"
#include "db/save_case.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/text_utils.h"

namespace qx::exchange {

using platform::lastIoResult;

namespace {

// Cases gathered before they go in as one append.
constexpr std::size_t RunBytes = 64 * 1024;

}  // namespace

bool ImportTarget::open(const std::string& fileName) {
    if (!db::openDatabase(handle_, fileName, db::OpenMode::Secondary)) return false;
    fields_.clear();
    pending_.clear();
    appended_ = 0;
    // The end mark field is left out, so an index into fields_ need not fit handle_.fields.
    for (const db::FieldDef& f : handle_.fields)
        if (!db::isEndMarkName(f.name)) fields_.push_back(f);
    if (!db::openShared(file_, handle_.fileName)) {
        devices::reportIoError(lastIoResult(), handle_.fileName);
        return false;
    }
    return true;
}

int ImportTarget::checkTail() {
    int code = db::checkHeaderMatches(file_, handle_);
    if (code != 0) return code;
    std::int64_t size = file_.size();
    if (size < 0) return lastIoResult();
    std::int64_t trailing = db::trailingBytes(handle_.layout(), size);
    if (trailing == 0) return 0;
    // Only the first trailing byte decides: with 3 bytes after the last whole record it is read at
    // size - 3.
    std::uint8_t first = 0;
    if (!db::lockedRead(file_, &first, size - trailing, 1)) return lastIoResult();
    return first == db::EndOfFileByte ? 0 : db::DatabaseDamaged;
}

std::vector<std::uint8_t> ImportTarget::blankRecord() const { return db::blankRecord(handle_.layout()); }

int ImportTarget::append(std::span<const std::uint8_t> record) {
    pending_.insert(pending_.end(), record.begin(), record.end());
    // The size is tested after the insert, so a run can pass 64 KB by less than one record. With
    // records of 100 bytes the 656th makes 65600 bytes and sets off the flush.
    return pending_.size() >= RunBytes ? flush() : 0;
}

int ImportTarget::flush() {
    if (pending_.empty()) return 0;
    // Exact only while each record given to append was recordLength bytes long.
    const auto count = static_cast<std::uint32_t>(pending_.size() / static_cast<std::size_t>(handle_.recordLength));
    std::uint32_t last = 0;
    int code = db::appendUnderLock(file_, handle_.layout(), pending_, nullptr, last);
    if (code == 0) appended_ += count;
    // Cleared after a failure too, so a later flush does not try the lost run again.
    pending_.clear();
    return code;
}

bool ImportTarget::close() {
    pending_.clear();
    // A file that is not open counts as closed, so close also serves after a failed open.
    bool ok = !file_.isOpen() || file_.close();
    db::closeDatabase(handle_);
    return ok;
}

int fieldNamed(const std::vector<db::FieldDef>& fields, const std::string& heading) {
    constexpr std::size_t NameLength = 10;
    // Longer headings that agree in their first 10 characters find the same field.
    const std::string name = ui::upperCase(heading).substr(0, NameLength);
    auto it = std::find_if(fields.begin(), fields.end(), [&](const db::FieldDef& f) { return f.name == name; });
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

void storeLeftAligned(std::span<std::uint8_t> record, const db::FieldDef& field, std::string_view text) {
    if (db::fieldText(record, field).empty()) return;  // the field lies outside the record
    // Positions count from 1: a field at position 5 with width 3 covers bytes 4 to 6.
    auto out = record.subspan(static_cast<std::size_t>(field.position - 1), static_cast<std::size_t>(field.width));
    std::fill(out.begin(), out.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), out.size()), out.begin());
}

}  // namespace qx::exchange
