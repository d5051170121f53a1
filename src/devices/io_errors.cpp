// I/O error messages, and opening files for reading with the retries a
// shared (network) file needs.
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::devices {

namespace {

constexpr int SharingViolation = 162;

int& lastIoErrorRef() {
    static int code = 0;
    return code;
}

// Opens for reading; a sharing violation is tried 20 more times, 20
// hundredths apart, with the attempt number and " Net" on row 25. The DOS
// code of the last try (0 when the file is open).
int openRetryingShares(const std::string& name, platform::File& file) {
    if (file.open(name, platform::File::Mode::Read)) return 0;
    int code = platform::lastIoResult();
    for (int attempt = 1; code == SharingViolation && attempt <= 20; ++attempt) {
        platform::waitForOtherProcess(20);  // real time: another station must finish
        ui::writeText(72, 25, ui::color(ui::Role::Border), std::to_string(attempt) + " Net");
        ui::presentScreen();
        if (file.open(name, platform::File::Mode::Read)) return 0;
        code = platform::lastIoResult();
    }
    return code;
}

}  // namespace

const char* ioErrorMessage(int code) {
    switch (code) {
        case 0: return "File saved";
        case 2: return "File not found";
        case 3: return "Path not found";
        case 5: return "Access denied";
        case 12: return "Invalid file access";
        case 33: return "File Lock error";
        case 100: return "Disk read error";
        case 101: return "Disk write error";
        case 150: return "Disk is write protected";
        case 152: return "Drive not ready";
        case 160: return "Device write fault";
        case 162: return "File Share error";
        case 251: return "Disk full";
        case 252: return "Database damaged";
        default: return "Operation error";
    }
}

void reportIoError(int code, const std::string& fileName) {
    if (code != 0) ui::beep();
    ui::messageBox(ioErrorMessage(code), fileName);
}

bool checkIo(const std::string& fileName) {
    int code = platform::lastIoResult();
    platform::lastIoResult() = 0;
    lastIoErrorRef() = code;
    if (code != 0) reportIoError(code, fileName);
    return code != 0;
}

int lastIoError() { return lastIoErrorRef(); }

bool openSharedRead(const std::string& name, platform::File& file) {
    for (;;) {
        int code = openRetryingShares(name, file);
        if (code == 0) return true;
        if (code == SharingViolation) {
            if (ui::yesNo("Try again?", "", 1)) continue;
            return false;
        }
        reportIoError(code, name);
        return false;
    }
}

bool openSharedText(const std::string& name, platform::TextReader& reader) {
    platform::File file;
    int code = openRetryingShares(name, file);
    if (code != 0) {
        reportIoError(code, name);
        return false;
    }
    reader.attach(std::move(file));
    return true;
}

}  // namespace qx::devices
