// The database side of the global workspace: the main database handle, the
// database name shown to the user ("Noname" when none is open), the default
// companion files and the run's memory handles. resetWorkspace closes what
// a level asks for.
#pragma once
#include <string>

#include "db/database_handle.h"

namespace qx::db {

struct Workspace {
    DatabaseHandle main;
    std::string databaseName = "Noname";
    std::string mailmergeFile = "Noname.MAI";
    std::string reportFile = "Noname.REP";
    bool formLayoutBuilt = false;  // the entry form is laid out for this survey and database
    bool caseAppended = false;     // set by every append; the entry loop looks at it
    int unmatchedQuestions = 0;    // questions that need a field and found none
};

Workspace& workspace();
// Puts the whole workspace back as at start-up (tests; resetWorkspace(0) does
// the same for the program).
void resetWorkspaceState();

// 3: free the case store and the statuses; 2: also close the database;
// 1 and 0: also close the survey.
void resetWorkspace(int level);

// True when a database is open as the main database.
bool databaseIsOpen();

}  // namespace qx::db
