/*
 * Keeps one shared set of hooks, built on the first call and overwritten in place by a reset.
 */
#include "ui/shell_hooks.h"

namespace qx::ui {

ShellHooks& shellHooks() {
    static ShellHooks hooks;
    return hooks;
}

void resetShellHooks() { shellHooks() = ShellHooks{}; }

}  // namespace qx::ui
