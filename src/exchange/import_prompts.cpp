/*
 * Prompts for file names and turns a picked destination into an opened ImportTarget whose tail has
 * been checked. The steps keep a fixed order: pick, reset the workspace, open, check the tail. A
 * cancelled pick leaves the workspace as it was, while a failure after the reset closes the target
 * again before false is returned.
 */
#include "exchange/import_prompts.h"

#include "db/record_io.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/file_prompts.h"
#include "ui/path_split.h"
#include "ui/pick_list.h"
#include "ui/text_utils.h"

namespace qx::exchange {

bool askFileName(std::string& name, const std::string& prompt, const std::string& defaultName) {
    name = defaultName;
    if (!ui::inputLine(name, 10, 10, 2, 60, true, prompt) || !ui::hasText(name)) return false;
    name = ui::trimLeft(ui::trimRight(name));
    return true;
}

bool openDestination(ImportTarget& target, const std::string& dataDir) {
    // Read before the reset below, which closes the database this name comes from.
    std::string current = ui::splitPath(db::workspace().databaseName).baseName + ".dat";
    std::string picked;
    if (!ui::pickFile(picked, dataDir + "*.dat", current, "Destination database", ui::PickOrType)) return false;
    // A typed name may carry its own path and is resolved as it stands; a picked one gets dataDir
    // in front, so dataDir has to end in a separator.
    std::string fileName = ui::filePrompts().typedIn ? platform::resolvePath(picked) : dataDir + picked;
    // The open database and all that depends on it make way for the import.
    db::resetWorkspace(2);
    if (!target.open(fileName)) {
        target.close();
        return false;
    }
    int code = target.checkTail();
    if (code == 0) return true;
    if (code == db::DatabaseDamaged)
        ui::messageBox("\aDatabase damaged", target.handle().fileName);
    else
        devices::reportIoError(code, target.handle().fileName);
    target.close();
    return false;
}

void showCasesTransferred(std::uint32_t count) { ui::messageBox("Cases transferred " + std::to_string(count)); }

}  // namespace qx::exchange
