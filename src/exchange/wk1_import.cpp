/*
 * Turns a stream of worksheet cells into database cases. Cells of row 0 build a map from column to
 * field; later cells fill a single record, which goes to the ImportTarget when the row number
 * changes and once more after the last cell. Because only one record is held, the cells of a row
 * have to come together and the headings before them. outcome.code carries the reason when the
 * walk stops early and decides whether the gathered cases are flushed.
 */
#include "exchange/wk1_import.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "exchange/wk1_records.h"
#include "ui/dates.h"

namespace qx::exchange {

std::string storedDateOf(bool isNumber, double number, const std::string& text) {
    if (isNumber) {
        // Tested before the cast, which is undefined for values that do not fit 32 bits. The
        // fraction is dropped afterwards, so 36526.75 counts as day 36526.
        if (!std::isfinite(number) || number < 1 || number > 3000000) return {};
        ui::DateValue d = ui::dayNumberToDate(static_cast<std::int32_t>(std::floor(number)), true);
        return ui::isValidDate(d.year, d.month, d.day) ? d.stored : std::string();
    }
    // A spreadsheet's own date text, as other programs write dates into labels.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
    std::string stored = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
    // 2024-03-09 has become 20240309 by now; text such as 20x4-03-09 ends here, before it is
    // parsed.
    if (!std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    ui::DateValue d = ui::parseStoredDate(stored, true);
    return ui::isValidDate(d.year, d.month, d.day) ? stored : std::string();
}

ImportOutcome importWk1Cells(ImportTarget& target, std::span<const std::uint8_t> bytes, const Wk1ImportHooks& hooks) {
    const std::vector<db::FieldDef>& fields = target.fields();
    ImportOutcome outcome;
    ColumnMap map;  // column -> index into fields, -1 for none
    bool anyMapped = false;
    int currentRow = 0;
    bool stored = false;
    std::vector<std::uint8_t> record = target.blankRecord();
    std::uint32_t taken = 0;
    auto appendRow = [&] {
        // A row without a stored cell makes no case, and the walk goes on.
        if (!stored) return true;
        outcome.code = target.append(record);
        if (outcome.code != 0) return false;
        ++taken;
        if (hooks.caseAdded) hooks.caseAdded(taken);
        // Without a fresh record, values of this row would stay in the next case wherever its
        // cells are empty.
        record = target.blankRecord();
        stored = false;
        return true;
    };
    forEachWk1Cell(bytes, [&](const Wk1Cell& cell) {
        if (cell.row == 0) {
            const int field = fieldNamed(fields, cell.text);
            if (field < 0) {
                // With no hook set, an unknown heading is passed over and its column stays
                // unmapped.
                if (hooks.unknownName && !hooks.unknownName(cell.column, cell.text)) {
                    outcome.code = Wk1Cancelled;
                    return false;
                }
                return true;
            }
            auto column = static_cast<std::size_t>(cell.column);
            // Skipped columns get -1: a first match in column 4 gives five entries, four of them
            // -1.
            if (map.size() <= column) map.resize(column + 1, -1);
            map[column] = field;
            anyMapped = true;
            return true;
        }
        if (!anyMapped) {
            outcome.code = Wk1NoMatch;
            return false;
        }
        // currentRow starts at 0, so the first data row comes through here too, with nothing
        // stored yet.
        if (cell.row != currentRow) {
            if (!appendRow()) return false;
            currentRow = cell.row;
        }
        auto column = static_cast<std::size_t>(cell.column);
        if (column >= map.size() || map[column] < 0) return true;
        const db::FieldDef& field = fields[static_cast<std::size_t>(map[column])];
        std::string text = cell.text;
        if (field.dbType == 'D') {
            std::string date = storedDateOf(cell.isNumber, cell.number, cell.text);
            // A value that gives no date goes into the field as its own text.
            if (!date.empty()) text = date;
        }
        if (text.empty()) return true;
        storeLeftAligned(record, field, text);
        stored = true;
        return true;
    });
    // No later row follows to set off the append of the last one.
    if (outcome.code == 0) appendRow();
    // What came before a cancel stays, as after a normal end.
    if (outcome.code <= 0) {
        // The cancel and no-match codes are negative and get here as well; a positive I/O code
        // does not.
        int code = target.flush();
        if (code != 0) outcome.code = code;
    }
    outcome.written = target.appended();
    return outcome;
}

}  // namespace qx::exchange
