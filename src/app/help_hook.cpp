#include "app/help_hook.h"

#include "app/app_state.h"
#include "ui/dialogs.h"

namespace qx::app {

void showHelpTopic(int topic) {
    if (topic <= 0) return;
    AppState& app = appState();
    if (!app.helpAvailable) {
        ui::messageBox("Quorix.HLP file not found", app.programDir + app.helpFileName);
        return;
    }
    // The help viewer reads the topic from the help file.
}

}  // namespace qx::app
