/*
 * Offers the open database's name in capitals and opens the chosen file in Secondary mode on the
 * caller's handle; true only when both the choice and the opening succeed.
 */
#include "transfer/database_file_choice.h"

#include "db/open_database.h"
#include "db/workspace.h"
#include "ui/file_prompts.h"
#include "ui/text_utils.h"

namespace qx::transfer {

bool chooseDatabaseFile(const std::string& dataDir, db::DatabaseHandle& handle) {
    std::string name;
    std::string preselected = ui::upperCase(db::workspace().main.baseName) + ".DAT";
    if (!ui::pickDatabaseFile(name, dataDir, preselected, "Filename")) return false;
    return db::openDatabase(handle, name, db::OpenMode::Secondary);
}

}  // namespace qx::transfer
