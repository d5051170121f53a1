#include "colors/color_schemes.h"
#include "devices/output_channel.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

namespace qx::colors {

void saveColors(const std::string& path) {
    if (ui::choiceBox("@Yes", "@No", "", 2, 2, "Save colors", "") != 1) return;
    // The file's other lines (WorldDate, the Linux settings) stay as they are.
    std::string old;
    platform::readWholeFile(path, old);
    const int code = platform::replaceWithText(path, ui::settingsFileText(ui::colors(), old));
    if (code != 0) {
        devices::reportIoError(code, path);
        return;
    }
    ui::messageBox("File saved", "Quorix.INI");
}

}  // namespace qx::colors
