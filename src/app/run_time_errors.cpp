#include "app/run_time_errors.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "graphics_terminal/graphics_mode.h"
#include "platform/large_memory.h"
#include "platform/run_time_faults.h"
#include "platform/standard_streams.h"
#include "platform/terminal_session.h"
#include "platform/write_journal.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"

namespace qx::app {

namespace {

constexpr std::size_t kEmergencyBytes = 256 * 1024;
constexpr std::uint8_t kBlink = 0x80;

std::unique_ptr<char[]>& emergencyMemory() {
    static std::unique_ptr<char[]> block;
    return block;
}

// Shows the box and ends; the run's files are closed by the system, the
// memory tiers given back first.
[[noreturn]] void endAfterBox(const std::vector<std::string>& lines, int status) {
    // A case write the fault broke off is taken back: whole records only.
    platform::undoJournal();
    graphics::leaveGraphics();
    ui::showLines(lines, static_cast<std::uint8_t>(ui::color(ui::Role::Notes) | kBlink));
    platform::resetLargeMemory();
    if (platform::terminalIsOpen()) platform::closeTerminal();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

void reserveEmergencyMemory() {
    if (!emergencyMemory()) emergencyMemory().reset(new char[kEmergencyBytes]);
}

void endWithRunTimeError(int code) {
    endAfterBox({"Run time error", platform::runTimeErrorMessage(code), "Program must be terminated"}, code);
}

void endOutOfMemory() {
    // The reserve is kept from the moment the screen comes up.
    const bool screenIsUp = emergencyMemory() != nullptr;
    emergencyMemory().reset();
    std::set_new_handler(nullptr);  // a second failure inside the box ends at once
    if (!screenIsUp) {
        platform::restoreTerminalForCrash();
        platform::writeProgramText(platform::StandardStream::Error, "quorix: Not Enough Memory\n");
        std::_Exit(1);
    }
    endAfterBox({"Not Enough Memory"}, 0);
}

}  // namespace qx::app
