// Help topics as the shell shows them (F1 and the Help menu).
#pragma once

namespace qx::app {

// Shows help topic `topic`; without the help file it says so.
void showHelpTopic(int topic);

}  // namespace qx::app
