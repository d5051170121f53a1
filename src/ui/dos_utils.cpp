/*
 * Thin helpers over the platform layer; lockRegion alone also draws, to show that it is waiting.
 */
#include "ui/dos_utils.h"

#include "platform/files.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/screen.h"

namespace qx::ui {

std::int64_t diskFree(const std::string& path) {
    return platform::freeSpace(path.empty() ? platform::currentDirectory() : path);
}

bool isLocalHandle(const platform::File& file) { return !file.isRemote(); }

int lockRegion(platform::File& file, std::int64_t offset, std::int64_t length, bool lock) {
    if (!file.isOpen()) return 0;
    int code = file.lockRange(offset, length, lock);
    // Only code 33, the DOS lock violation, is retried; other errors return at once. Twenty waits
    // of 20 hundredths make about 4 seconds before the last code is returned.
    for (int attempt = 1; code == 33 && attempt <= 20; ++attempt) {
        platform::waitForOtherProcess(20);  // real time: another station must finish
        writeText(72, 25, color(Role::Border), std::to_string(attempt) + " Net");
        presentScreen();
        code = file.lockRange(offset, length, lock);
    }
    return code;
}

}  // namespace qx::ui
