#include "form/advanced_features.h"

#include <optional>
#include <string>

#include "db/case_store.h"
#include "db/workspace.h"
#include "db/write_field.h"
#include "form/entry_menus.h"
#include "survey/survey_model.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

constexpr int SubMenuColumn = 30;
constexpr int SubMenuRow = 8;
constexpr int ValueColumn = 10;
constexpr int ValueRow = 12;
constexpr int ValueWidth = 60;
constexpr char SureMessage[] = "Are you sure you want to replace?";
constexpr char NotValidNumber[] = "Not a valid number";
constexpr char NotValidDate[] = "Not a valid date";
constexpr char NotValidTime[] = "Not a valid time";

enum Item { ExitItem = 1, DeleteAll, RestoreAll, DeletedOnly, Serialize, Recode };

db::DatabaseHandle& mainHandle() { return db::workspace().main; }

// Date and time fields hold a date (YYYYMMDD) or a time (HHMMSS) or
// nothing; other dBase readers refuse a file with anything else there.
bool holdsDate(const db::FieldDef& f) { return f.dbType == 'D' || f.questionType == survey::DateQuestion; }
bool holdsTime(const db::FieldDef& f) { return f.questionType == survey::TimeQuestion; }

// The field under the highlight, when it is one of the database's.
const db::FieldDef* fieldUnderHighlight() {
    const db::DatabaseHandle& h = mainHandle();
    const int n = currentFieldNumber();
    if (n < 1 || n > static_cast<int>(h.fields.size())) {
        ui::messageBox(db::NotValidCommandMessage);
        return nullptr;
    }
    return &h.fields[static_cast<std::size_t>(n - 1)];
}

// The loaded records no longer say what the file holds: load them again.
Step reloadCases() {
    db::DatabaseHandle& h = mainHandle();
    db::releaseCaseStore(h);
    return db::loadCases(h) ? Step::Restart : Step::Leave;
}

// What is written goes straight to the file and the loop starts again, so
// a change on the form is offered for saving first.
bool caseOnFormSettled(EntryLoop& loop) { return saveCurrentCase(loop, db::SaveEntry) != SaveOutcome::Failed; }

Step writeForCases(EntryLoop& loop, const std::string& text, const db::FieldDef& field, int operation) {
    if (!caseOnFormSettled(loop)) return Step::Stay;
    db::writeFieldForCases(mainHandle(), text, field.questionType, field.width, field.position, operation);
    return reloadCases();
}

// The deletion flag: the first byte of every record.
Step markAllCases(EntryLoop& loop, int operation) {
    db::DatabaseHandle& h = mainHandle();
    // Refused before anything is offered for saving when every case is active.
    if (h.activeCases.activeCount >= h.caseCount) {
        ui::messageBox(db::NotValidCommandMessage);
        return Step::Stay;
    }
    db::FieldDef flag;
    flag.width = 1;
    flag.position = 1;
    return writeForCases(loop, operation == db::DeleteActiveCases ? "*" : " ", flag, operation);
}

Step serialize(EntryLoop& loop) {
    const db::FieldDef* field = fieldUnderHighlight();
    if (!field) return Step::Stay;
    if (ui::choiceBox("@Cancel", "@Yes", "@No", 3, 1, "Store serial numbers in", field->name) != 2) return Step::Stay;
    // A case number is no date or time.
    if (holdsDate(*field) || holdsTime(*field)) {
        ui::messageBox(db::NotValidCommandMessage);
        return Step::Stay;
    }
    // A number cut to the field's width would be another number.
    if (std::to_string(mainHandle().caseCount).size() > static_cast<std::size_t>(field->width)) {
        ui::messageBox("Field too narrow for the case numbers", field->name);
        return Step::Stay;
    }
    if (!ui::yesNo(SureMessage, "", 1)) return Step::Stay;
    return writeForCases(loop, "", *field, db::SerializeActiveCases);
}

Step recode(EntryLoop& loop) {
    const db::FieldDef* field = fieldUnderHighlight();
    if (!field) return Step::Stay;
    std::string value;
    if (!ui::inputLine(value, ValueColumn, ValueRow, 1, ValueWidth, true, "Replace values for " + field->name,
                       "Value to store"))
        return Step::Stay;
    // A number field gets the number itself ("$1,200" is 1200), as the form
    // stores it: other programs reading the file take nothing else there.
    std::optional<std::string> stored = value;
    if (field->dbType == 'N' && ui::hasText(value)) {
        if (ui::parseNumber(value).errorPosition != 0) {
            ui::messageBox(NotValidNumber);
            return Step::Stay;
        }
        stored = ui::numberFieldText(value, field->width, field->decimals);
        if (stored) stored = ui::trimLeft(*stored);
    }
    // A date or time is typed as the form shows it, and stored as the form stores it.
    if ((holdsDate(*field) || holdsTime(*field)) && ui::hasText(value)) {
        const std::string typed = ui::trimLeft(ui::trimRight(value));
        ui::DateValue d;
        ui::TimeValue t;
        const bool date = holdsDate(*field);
        if (date ? !ui::parseTypedDate(typed, ui::usaDates(), d) : !ui::parseTypedTime(typed, t)) {
            ui::messageBox(date ? NotValidDate : NotValidTime);
            return Step::Stay;
        }
        stored = date ? d.stored : t.stored;
    }
    // Cutting the value to the field would store something else than was typed.
    if (!stored || stored->size() > static_cast<std::size_t>(field->width)) {
        ui::messageBox("Value too long for " + field->name,
                       "At most " + std::to_string(field->width) + " characters");
        return Step::Stay;
    }
    value = *stored;
    if (!ui::yesNo(SureMessage, "", 1)) return Step::Stay;
    return writeForCases(loop, value, *field, db::RecodeActiveCases);
}

}  // namespace

Step runAdvancedFeatures(EntryLoop& loop) {
    const int chosen = menuOverForm(SubMenuColumn, SubMenuRow,
                                    {"e@Xit", "delete ALL active cases", "restore ALL deleted cases",
                                     "edit deleted cases only", "Put case number in a field: Serialize all cases",
                                     "Recode a field value: Replace current value by supplied value for all active cases"});
    switch (chosen) {
        case DeleteAll: return markAllCases(loop, db::DeleteActiveCases);
        case RestoreAll: return markAllCases(loop, db::RestoreDeletedCases);
        case DeletedOnly: loop.deletedOnly = !loop.deletedOnly; return Step::Stay;
        case Serialize: return serialize(loop);
        case Recode: return recode(loop);
        default: return Step::Stay;
    }
}

}  // namespace qx::form
