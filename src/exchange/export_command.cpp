#include "exchange/exchange_commands.h"
#include "exchange/import_prompts.h"

#include "db/workspace.h"
#include "devices/output_channel.h"
#include "reports/field_value.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::exchange {

namespace {

// A coded response's name from the field's question in the open survey.
std::string codeNameFromSurvey(const db::FieldDef& field, const std::string& code) {
    const std::vector<survey::SurveyItem>& items = survey::surveyState().model.items;
    if (field.question < 1 || static_cast<std::size_t>(field.question) > items.size()) return {};
    return reports::formatFieldValue(items[static_cast<std::size_t>(field.question - 1)], 0, 0, code);
}

}  // namespace

void exportCases(ExportFormat format) {
    db::DatabaseHandle& handle = db::workspace().main;
    if (handle.activeCases.activeCount == 0) {
        ui::messageBox("Not enough data");
        return;
    }
    if (exportedFields(handle).empty()) {
        ui::messageBox("Not enough fieldnames");
        return;
    }
    const bool wk1 = format == ExportFormat::Wk1;
    std::string name;
    if (!askFileName(name, "Filename", wk1 ? "test.WK1" : "test.ASC")) return;
    // The file is replaced only once the export is whole: an Esc below or a
    // failed write leaves an old one as it was.
    if (!devices::confirmReplace(name, 2, false)) return;
    ExportOptions options;
    options.format = format;
    options.codeName = codeNameFromSurvey;
    options.codeNames = ui::choiceBox("@Yes", "@No", "", 2, 2, "For coded responses fields",
                                      "print names instead of codes?") == 1;
    ui::showNotice("Writing: " + name);
    if (!wk1) {
        int answer = ui::choiceBox("@Yes", "@No", "", 2, 2, "Write fieldnames as row #1?", "");
        if (answer == 0) return;
        options.nameRow = answer == 1;
    }
    ExportOutcome outcome = writeExport(handle, name, options);
    if (outcome.code != 0) {
        devices::reportIoError(outcome.code, name);
        return;
    }
    showCasesTransferred(outcome.written);
}

}  // namespace qx::exchange
