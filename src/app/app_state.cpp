#include "app/app_state.h"

#include "graph_editor/graph_templates.h"

namespace qx::app {

AppState& appState() {
    static AppState state;
    return state;
}

// The graph editor keeps the template skill level chosen in the Graph menu.
void resetAppState() {
    appState() = AppState{};
    grapheditor::templateSkillLevel() = 1;
}

}  // namespace qx::app
