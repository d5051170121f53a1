#include "app/help_hook.h"

#include "help/help_viewer.h"

namespace qx::app {

// F1 in menus and the Help menu's topics: shown without the print offer.
void showHelpTopic(int topic) { help::showHelpTopic(topic, true); }

}  // namespace qx::app
