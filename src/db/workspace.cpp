/*
 * Keeps the single workspace, created on first use, and resets it in cumulative steps, a lower
 * level clearing more.
 */
#include "db/workspace.h"

#include "db/case_store.h"
#include "survey/open_survey.h"

namespace qx::db {

Workspace& workspace() {
    static Workspace ws;
    return ws;
}

void resetWorkspaceState() {
    releaseCaseStore(workspace().main);
    workspace() = Workspace{};
}

void resetWorkspace(int level) {
    Workspace& ws = workspace();
    DatabaseHandle& db = ws.main;
    // Released before anything below overwrites the handle; level 1 replaces it whole, and its
    // store could then no longer be reached through it.
    releaseCaseStore(db);
    db.casesLoaded = false;
    if (level <= 2) {
        db.fields.clear();
        db.isOpen = false;
        ws.formLayoutBuilt = false;
        ws.databaseName = "Noname";
        ws.unmatchedQuestions = 0;
    }
    if (level <= 1) {
        survey::resetSurveyState();
        db = DatabaseHandle{};
    }
}

bool databaseIsOpen() { return workspace().main.isOpen; }

}  // namespace qx::db
