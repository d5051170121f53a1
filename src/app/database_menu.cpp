/*
 * Picks or creates the main database file and passes its name to the db functions that open it.
 * The directory comes from appState().dataDir and the proposed name from the open survey. Creation
 * has a fixed order: get a name with the right extension, write the file, reset the workspace,
 * then open the new file.
 */
#include "app/database_menu.h"

#include "app/app_state.h"
#include "db/create_database.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "platform/files.h"
#include "survey/open_survey.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/path_split.h"
#include "ui/pick_list.h"
#include "ui/text_utils.h"

namespace qx::app {

namespace {

constexpr char DatabaseExtension[] = ".DAT";

std::string trimmed(const std::string& s) { return ui::trimLeft(ui::trimRight(s)); }

// The survey's base name in the case of its file on disk (the survey keeps
// it upper-cased), so that tour.sur proposes tour.dat.
std::string surveyFileBaseName() {
    const std::string& name = survey::surveyState().name;
    std::size_t sep = name.find_last_of("\\/:");
    std::string file = sep == std::string::npos ? name : name.substr(sep + 1);
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    return file.substr(0, file.rfind('.'));
}

}  // namespace

bool pickAndOpenDatabase() {
    std::string file;
    std::string preselected = ui::upperCase(survey::surveyState().baseName) + DatabaseExtension;
    if (!ui::pickDatabaseFile(file, appState().dataDir, preselected, "Filename")) return false;
    // openMainDatabase closes the database that was open first.
    return db::openMainDatabase(file);
}

CreateOutcome createDatabaseFromMenu() {
    std::string name = appState().dataDir + surveyFileBaseName() + ".dat";
    for (;;) {
        // A name refused for its extension stays in the field, so the user can correct it on the
        // next round.
        if (!ui::inputLine(name, 10, 10, 2, 60, true, "Filename") || !ui::hasText(name)) return CreateOutcome::Left;
        name = trimmed(name);
        if (ui::upperCase(ui::splitPath(name).extension) == DatabaseExtension) break;
        ui::messageBox("File Extension name must be", DatabaseExtension);
    }
    std::string file = platform::resolvePath(name);
    int result = db::createDatabaseFromSurvey(file, db::CreateMode::EveryQuestion);
    // Runs before the result is tested, so the workspace is reset after a failed creation too.
    db::resetWorkspace(2);
    if (result != db::Created) return CreateOutcome::Failed;
    return db::openMainDatabase(file) ? CreateOutcome::Opened : CreateOutcome::Failed;
}

void openDatabaseAtStartUp(const std::string& fileName) {
    if (!platform::fileExists(fileName)) return;
    db::openMainDatabase(platform::resolvePath(fileName));
}

}  // namespace qx::app
