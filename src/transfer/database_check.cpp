/*
 * Shows a chosen database's totals and field names, then reads its records until one is damaged, a
 * read fails or the file ends. The scan only gathers how it ended; that is judged afterwards
 * against the handle's case count. A database found in order leads back to the file choice, while
 * damage, a sharing conflict, a failed open or a cancelled choice ends the command.
 */
#include "transfer/database_check.h"

#include <vector>

#include "db/open_database.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "transfer/database_file_choice.h"
#include "transfer/read_ahead.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::transfer {

namespace {

constexpr int NameColumnWidth = 16;
// "Case OK" is brought to the terminal this often, not for every record.
constexpr std::uint32_t ProgressEvery = 256;

// The record must hold at least one byte, since front() and back() are taken unchecked.
bool recordDamaged(const db::DatabaseHandle& handle, const std::vector<std::uint8_t>& record) {
    const std::uint8_t flag = record.front();
    if (flag != db::LiveFlag && flag != db::DeletedFlag) return true;
    return handle.hasEndMarkField && record.back() != db::EndMarkByte;
}

// The integrity field has a descriptor but is not counted, so the total can be lower than the
// number of names listed under it.
int describedFields(const db::DatabaseHandle& handle) {
    int n = 0;
    for (const db::FieldDef& f : handle.fields)
        if (!db::isEndMarkName(f.name)) ++n;
    return n;
}

// The totals and every descriptor's name, five to a row.
void showDatabaseSummary(const db::DatabaseHandle& handle) {
    ui::clearWorkArea();
    const std::uint8_t colour = ui::color(ui::Role::Notes);
    ui::writeText(2, 3, colour, "Total cases = " + std::to_string(handle.caseCount));
    ui::writeText(2, 4, colour, "Total fields = " + std::to_string(describedFields(handle)));
    // Gives 5 columns: field index 7 lands in row 6 + 7 / 5 = 7, column 1 + 2 * 16 = 33. Rows 6 to
    // 23 hold 90 names, and the rest are not shown.
    const int perRow = 80 / NameColumnWidth;
    for (std::size_t k = 0; k < handle.fields.size(); ++k) {
        int row = 6 + static_cast<int>(k) / perRow;
        if (row > 23) break;
        int col = 1 + static_cast<int>(k) % perRow * NameColumnWidth;
        ui::writeAt(col, row, NameColumnWidth, colour, handle.fields[k].name);
    }
    ui::presentScreen();
}

}  // namespace

RecordScan scanRecords(platform::File& file, const db::DatabaseHandle& handle, std::int64_t fileSize,
                       const std::function<void(std::uint32_t)>& good) {
    RecordScan scan;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(handle.recordLength));
    ReadAhead reader(file);
    // The record length must be above 0 or the position would never advance. With a header of 100,
    // records of 50 and a size of 220, reads start at 100, 150 and 200; the last finds only 20
    // bytes and stops the scan with 2 counted.
    for (std::int64_t at = handle.headerLength; at < fileSize; at += handle.recordLength) {
        if (!reader.read(at, record.data(), handle.recordLength)) {
            scan.stopCode = platform::lastIoResult();
            return scan;
        }
        // Counted before the check, so a damaged record is reported under its own number; after a
        // failed read the count is that of the last sound record.
        ++scan.counted;
        if (recordDamaged(handle, record)) {
            scan.damaged = true;
            return scan;
        }
        if (good) good(scan.counted);
    }
    return scan;
}

bool scanShowsDamage(const RecordScan& scan, std::uint32_t total) {
    if (scan.damaged) return true;
    // Only a shortfall counts: with a total of 10, a partial record after the tenth is not
    // reported.
    return scan.counted < total && scan.stopCode != db::ShareViolation;
}

void checkDatabase(const std::string& dataDir) {
    for (;;) {
        db::DatabaseHandle handle;
        if (!chooseDatabaseFile(dataDir, handle)) return;
        showDatabaseSummary(handle);
        platform::File file;
        if (!devices::openSharedRead(handle.fileName, file)) return;
        const std::int64_t size = file.size();
        RecordScan scan = scanRecords(file, handle, size, [&handle](std::uint32_t n) {
            ui::writeAt(20, 25, 20, ui::color(ui::Role::Border), "Case OK " + std::to_string(n));
            if (n % ProgressEvery == 0 || n == handle.caseCount) ui::presentScreen();
        });
        // Closed before the message boxes, so the file is not held open while they wait for the
        // user.
        file.close();
        if (scanShowsDamage(scan, handle.caseCount)) {
            ui::messageBox("\aDatabase damaged Case " + std::to_string(scan.counted), "Use Transfer in UTLITIES to fix");
            return;
        }
        if (scan.counted < handle.caseCount) return;  // a sharing conflict: nothing to say
        ui::messageBox("Database is Okay", handle.fileName);
    }
}

}  // namespace qx::transfer
