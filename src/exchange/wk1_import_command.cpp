/*
 * Runs a worksheet import from the first prompt to the closing message. The sheet is read whole
 * and checked before a destination is asked for, so an unusable sheet leaves the open database
 * alone. The cells then go through importWk1Cells with two hooks, one asking about unknown
 * headings and one showing progress, and the outcome code selects the final message.
 */
#include "exchange/exchange_commands.h"
#include "exchange/import_prompts.h"
#include "exchange/wk1_import.h"
#include "exchange/wk1_records.h"

#include <vector>

#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/memory_check.h"
#include "ui/screen.h"

namespace qx::exchange {

namespace {

// The whole worksheet; false with the error reported.
bool readWorksheet(const std::string& name, std::vector<std::uint8_t>& bytes) {
    platform::File file;
    if (!devices::openSharedRead(name, file)) return false;
    std::int64_t size = file.size();
    // The whole sheet is held while it is read.
    if (size >= 0 && !ui::ensureMemory(size)) {
        file.close();
        return false;
    }
    // A negative size means the length could not be had; the seek is skipped then and the error is
    // reported below.
    bool ok = size >= 0 && file.seek(0);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = file.read(bytes.data(), size) == size;
        // A short read can leave the I/O result at 0, so a code is set to give the report
        // something to show.
        if (!ok && platform::lastIoResult() == 0) platform::lastIoResult() = 250;
    }
    // Taken before the close, so that the report does not depend on what closing leaves there.
    int code = platform::lastIoResult();
    file.close();
    if (!ok) devices::reportIoError(code, name);
    return ok;
}

// Scans the records before anything is written; false with the reason shown.
bool worksheetUsable(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Wk1Check check = checkWk1(bytes);
    if (check == Wk1Check::NotWk1) {
        ui::messageBox("Not a WK1 file", name);
        return false;
    }
    ui::showNotice("Scanning WK1");
    // The cell walk skips formula records, so their cells would be missing from the cases without
    // a word.
    if (check == Wk1Check::HasFormulas) {
        ui::messageBox("WK1 file contains formulas.", "Convert formulas to values");
        return false;
    }
    if (check == Wk1Check::Damaged) {
        ui::messageBox("\aWK1 file is damaged", name);
        return false;
    }
    return true;
}

bool continueWithoutName(int column, const std::string& name) {
    int answer = ui::choiceBox("@Cancel", "c@Ontinue", "", 2, 1, "Fieldname not found",
                               "Col " + std::to_string(column) + " =" + name);
    // Any answer other than 1 goes on without the column.
    return answer != 1;
}

void showCaseAdded(std::uint32_t count) {
    ui::writeText(10, 12, ui::color(ui::Role::Screen), "Case added : " + std::to_string(count));
    // The text is written for each case but presented only at counts 256, 512 and so on.
    if (count % 256 == 0) ui::presentScreen();
}

}  // namespace

void importWk1(const std::string& dataDir) {
    std::string name;
    if (!askFileName(name, "WK1 filename", "test.WK1")) return;
    std::vector<std::uint8_t> bytes;
    // Both functions show their own reason, so nothing is reported here.
    if (!readWorksheet(name, bytes) || !worksheetUsable(name, bytes)) return;
    ImportTarget target;
    if (!openDestination(target, dataDir)) return;
    ImportOutcome outcome = importWk1Cells(target, bytes, {continueWithoutName, showCaseAdded});
    // Copied before close gives up the handle; the messages below still need the name.
    std::string database = target.handle().fileName;
    bool closed = target.close();
    // At most one of these is shown: a mismatch or a write error hides a failed close, while a
    // cancelled import still reports it.
    if (outcome.code == Wk1NoMatch)
        ui::messageBox("WK1 file does not match database");
    else if (outcome.code > 0)
        ui::messageBox("\aDisk write error", database);
    else if (!closed)
        devices::reportIoError(platform::lastIoResult(), database);
    // After a write error the count still appears; it covers the runs that went in, not the one
    // that failed.
    if (outcome.code != Wk1Cancelled && outcome.code != Wk1NoMatch) showCasesTransferred(outcome.written);
    // Survey and database are opened afresh after a worksheet came in.
    db::resetWorkspace(1);
}

}  // namespace qx::exchange
