/*
 * Copies cases from one database file to another and reports how many were written. A run settles
 * the source first, either the open database for the query modes or a file the user picks, and
 * then copyInto settles the source field marks, the destination and the field plan. The layout,
 * name and room checks come before copyRecords, so a refusal leaves the destination without new
 * cases. The marks on the source fields carry the user's choice of fields into the copy. Creating
 * a query database ends, if the user agrees, in the same path with the destination already named.
 */
#include "transfer/transfer_cases.h"

#include <cstdint>
#include <string>

#include "db/create_database.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/services.h"
#include "transfer/copy_plan.h"
#include "transfer/record_copy.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::transfer {

using db::DatabaseHandle;
using db::FieldDef;

namespace {

constexpr char UseQueryMessage[] = "Use Query to select";
constexpr char FieldsDoNotMatch[] = "Fields do not match";
constexpr int MatchedNamePauseCs = 5;

// Both query modes read the open database, so they skip the source prompt and need its cases
// loaded.
bool isQueryMode(TransferMode mode) { return mode == TransferMode::QueryCopy || mode == TransferMode::QueryCopyInto; }

// The selection is in effect once the open database's cases are loaded.
bool querySelectionInEffect() {
    const DatabaseHandle& main = db::workspace().main;
    if (main.isOpen && main.casesLoaded) return true;
    ui::messageBox(UseQueryMessage);
    return false;
}

// Proposes a file name for the prompts: an open database with base name "survey" gives
// "SURVEY.DAT".
std::string defaultDatabaseName(TransferMode mode) {
    if (mode == TransferMode::Transfer) return "TEST.DAT";
    return ui::upperCase(db::workspace().main.baseName) + ".DAT";
}

// Mode 2: the user highlights the fields to copy; the others arrive blank.
void chooseMaskedFields(DatabaseHandle& source) {
    ui::PickList list;
    // Each entry carries the field's own index, because skipping end marks makes list positions
    // differ from field positions.
    for (std::size_t k = 0; k < source.fields.size(); ++k)
        if (!db::isEndMarkName(source.fields[k].name)) list.entries.push_back({true, static_cast<std::int32_t>(k), source.fields[k].name});
    ui::writeAt(1, 24, 80, ui::color(ui::Role::Status), "Mark (highlight) fields to be copied");
    ui::writeAt(1, 25, 72, ui::color(ui::Role::Border), "Enter = Mark/Unmark    ESC = End");
    ui::pickFromList("Fieldname", nullptr, ui::PickMarks, list);
    // Marks go back through the stored index; skipped end-mark fields keep the mark they had.
    for (const ui::PickEntry& e : list.entries) source.fields[static_cast<std::size_t>(e.value)].marked = e.marked ? 1 : 0;
}

// Append needs identical layouts; the reason shown when they are not.
bool layoutsFitAppend(const DatabaseHandle& source, const DatabaseHandle& destination) {
    AppendCheck check = checkAppendLayouts(source.fields, destination.fields);
    switch (check.kind) {
        case AppendMismatch::None: return true;
        case AppendMismatch::FieldCount: ui::messageBox(FieldsDoNotMatch, "Not valid for Append"); return false;
        case AppendMismatch::FieldName: {
            // One index serves both lists, since Append compares the layouts position by position.
            auto k = static_cast<std::size_t>(check.field);
            ui::messageBox(std::string(FieldsDoNotMatch) + " " + source.fields[k].name + " <> " + destination.fields[k].name,
                           "Not valid for Append");
            return false;
        }
        case AppendMismatch::FieldWidth:
            ui::messageBox("Field lengths do not match " + source.fields[static_cast<std::size_t>(check.field)].name,
                           "Use Transfer command");
            return false;
    }
    // Reached only by a kind outside the cases above, which counts as a misfit.
    return false;
}

// Fields matched by name, each pair shown; a narrower destination field
// asks whether its values may be cut. False when the user cancels or no
// field besides the integrity field matches.
bool planFields(const DatabaseHandle& source, const DatabaseHandle& destination, std::vector<FieldCopy>& plan) {
    // The plan runs parallel to the destination: plan[d] describes destination.fields[d], and a
    // negative sourceField means that no source field has its name.
    plan = matchFieldsByName(source.fields, destination.fields);
    for (std::size_t d = 0; d < plan.size(); ++d) {
        if (plan[d].sourceField < 0) continue;
        const FieldDef& to = destination.fields[d];
        ui::writeAt(20, 12, 40, ui::color(ui::Role::Notes),
                    source.fields[static_cast<std::size_t>(plan[d].sourceField)].name + "  " + to.name);
        ui::presentScreen();
        // The pause is taken once for each matched pair, so a wide layout delays the start of the
        // copy accordingly.
        platform::services().clock->sleepCs(MatchedNamePauseCs);
        // Answer 2 is the second button, Cancel; it drops the whole plan, not just this field.
        if (plan[d].narrowed &&
            ui::choiceBox("@Ok", "@Cancel", "", 2, 1, to.name + " Field length reduced", "Truncate data if needed?") == 2)
            return false;
    }
    if (matchedNameCount(plan) <= 1) {
        ui::messageBox(FieldsDoNotMatch);
        return false;
    }
    return true;
}

// Room for every source record and a few more, before a byte is written.
bool destinationHasRoom(const DatabaseHandle& source, const DatabaseHandle& destination) {
    // Widened to 64 bits before multiplying, as large files would overflow 32. For 100 cases of 50
    // bytes this asks for 105 * 50 = 5250 bytes. A query copy is measured by the full case count
    // too, even if it selects fewer.
    std::int64_t needed = (static_cast<std::int64_t>(source.caseCount) + 5) * destination.recordLength;
    // A true result means trouble here, and the I/O result is read straight afterwards for the
    // report.
    if (!devices::checkWritable(destination.fileName, needed)) return true;
    devices::reportIoError(platform::lastIoResult(), destination.fileName);
    return false;
}

// Everything after the choice of the source; the number of cases written.
std::uint32_t copyInto(TransferMode mode, const std::string& dataDir, std::string& name, DatabaseHandle& source,
                       DatabaseHandle* selection) {
    // These modes take the whole record, so marks left on the source are overridden. A query copy
    // keeps the marks already set in the open database.
    if (mode == TransferMode::Append || mode == TransferMode::Transfer)
        for (FieldDef& f : source.fields) f.marked = 1;
    if (mode == TransferMode::MaskCopy) chooseMaskedFields(source);
    if (mode != TransferMode::QueryCopyInto &&
        !ui::pickDatabaseFile(name, dataDir, defaultDatabaseName(mode), "Destination database"))
        return 0;
    // Tested before the destination is opened; it also keeps a query copy from writing into the
    // database it is reading.
    if (platform::sameFile(name, source.fileName)) {
        ui::messageBox("Source and Destination must be different");
        return 0;
    }
    DatabaseHandle destination;
    if (!db::openDatabase(destination, name, db::OpenMode::Secondary)) return 0;
    ui::clearWorkArea();
    CopyJob job;
    job.source = &source;
    job.destination = &destination;
    job.selection = selection;
    // Append has to pass the strict layout test first, then goes through the same name matching as
    // the other modes.
    if (mode == TransferMode::Append && !layoutsFitAppend(source, destination)) return 0;
    if (!planFields(source, destination, job.plan) || !destinationHasRoom(source, destination)) return 0;
    std::uint32_t written = copyRecords(job);
    db::closeDatabase(destination);
    return written;
}

}  // namespace

void transferCases(TransferMode mode, const std::string& dataDir, const std::string& destinationName) {
    db::Workspace& ws = db::workspace();
    std::uint32_t written = 0;
    // A local copy, because copyInto replaces it with the file the user picks; the comparison with
    // the open database at the end needs that final name.
    std::string destination = destinationName;
    if (isQueryMode(mode)) {
        if (!querySelectionInEffect()) return;
        if (mode == TransferMode::QueryCopy &&
            ui::choiceBox("@Cancel", "@Yes", "@No", 3, 1, "Did you use query to select?", "") != 2)
            return;
        // The open database is read from its file; its marks and statuses choose.
        DatabaseHandle& main = ws.main;
        // The open database serves as both source and selection, and it stays open afterwards.
        written = copyInto(mode, dataDir, destination, main, &main);
    } else {
        std::string sourceName;
        if (!ui::pickDatabaseFile(sourceName, dataDir, defaultDatabaseName(mode), "Source database")) return;
        DatabaseHandle source;
        if (db::openDatabase(source, sourceName, db::OpenMode::Secondary)) {
            // With no selection handle, the copy is not limited by the open database's query.
            written = copyInto(mode, dataDir, destination, source, nullptr);
            db::closeDatabase(source);
        }
    }
    ui::messageBox("Cases transferred " + std::to_string(written));
    // The open database reads its cases afresh when it received them.
    if (written > 0 && ws.main.isOpen && platform::sameFile(destination, ws.main.fileName)) db::resetWorkspace(2);
}

void createQueryDatabase(const std::string& dataDir) {
    if (!querySelectionInEffect()) return;
    // Counts marked fields that belong to a survey question; without at least one there is nothing
    // to build a database from.
    int marked = 0;
    for (const FieldDef& f : db::workspace().main.fields)
        if (f.marked != 0 && f.question > 0) ++marked;
    if (marked < 1) {
        ui::messageBox("Not enough fieldnames");
        return;
    }
    std::string name = "test.DAT";
    if (!ui::inputLine(name, 10, 10, 2, 60, true, "Filename") || !ui::hasText(name)) return;
    name = ui::trimLeft(ui::trimRight(name));
    // A bare name is appended directly to dataDir, so dataDir must already end in its separator:
    // "data/" and "test.DAT" give "data/test.DAT".
    std::string file = platform::resolvePath(ui::typedNameHasLocation(name) ? name : dataDir + name);
    if (db::createDatabaseFromSurvey(file, db::CreateMode::MarkedFields) != db::Created) return;
    // Answer 1 is Yes. The resolved path is handed on, so no destination prompt appears.
    if (ui::choiceBox("@Yes", "@No", "", 2, 1, "Database created", "Transfer data now?") == 1)
        transferCases(TransferMode::QueryCopyInto, dataDir, file);
}

}  // namespace qx::transfer
