/*
 * Tests the platform's free-memory figure against a request and reports a shortfall on screen.
 */
#include "ui/memory_check.h"

#include "platform/memory_info.h"
#include "ui/dialogs.h"

namespace qx::ui {

bool ensureMemory(std::int64_t bytes) {
    if (platform::freeMemory() > bytes) return true;
    messageBox("Not Enough Memory");
    return false;
}

}  // namespace qx::ui
