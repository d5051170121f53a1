#include "app/app_state.h"

namespace qx::app {

AppState& appState() {
    static AppState state;
    return state;
}

void resetAppState() { appState() = AppState{}; }

}  // namespace qx::app
