// The commands that open and create the main database: Data > "Open
// database" (also offered after a survey is opened), Data > "Create new
// database", and the database named on the command line.
#pragma once
#include <string>

namespace qx::app {

// Picks a database of the data directory (the survey's base name + ".DAT"
// pre-selected, typing allowed), closes the open one, opens the chosen file
// and matches it with the survey. True when it is open. A pick made by a
// click on rows 1 to 4 opens nothing.
bool pickAndOpenDatabase();

enum class CreateOutcome {
    Left,     // Esc or a blank name: the user left
    Failed,   // refused or failed (the reason was shown)
    Opened,   // created, opened and matched: data entry comes next
};

// Asks for the new file's name (".DAT" only), creates the database from the
// open survey, closes the open database and opens the new one.
CreateOutcome createDatabaseFromMenu();

// Opens `fileName` as the main database at start-up when it exists; a
// missing one is passed over in silence, an invalid one reports itself.
void openDatabaseAtStartUp(const std::string& fileName);

}  // namespace qx::app
