/*
 * Keeps the run's date order in a single flag that starts as month first.
 */
#include "ui/date_order.h"

namespace qx::ui {

namespace {
bool& runUsesUsaDates() {
    static bool usa = true;
    return usa;
}
}  // namespace

bool usaDates() { return runUsesUsaDates(); }
void setUsaDates(bool usa) { runUsesUsaDates() = usa; }
void resetDateOrder() { runUsesUsaDates() = true; }

}  // namespace qx::ui
