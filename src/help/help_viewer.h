// Help topics from quorix.hlp (beside the program, or in ../share/quorix from
// it when installed): F1 on menu items, the Help menu's index, and the
// Help / Continue / Quit choice of dialogs.
#pragma once
#include <string>

namespace qx::help {

// Where the help file is (the directory it was found in + "quorix.hlp"); set at start-up.
void setHelpFilePath(const std::string& path);
const std::string& helpFilePath();

// Shows a topic in pages of 18 lines; with noPrint false F2 prints it.
void showHelpTopic(int topic, bool noPrint);
// The alphabetical index of the visible topics 1..200.
void helpIndex();
// A choice box with the first `count` of "@Help", "c@Ontinue", "@Quit",
// "@Help" pre-selected; "@Help" shows the topic with printing offered.
// Returns the answer (1..count, 0 for Esc).
int helpChoice(int count, int topic, const std::string& message, const std::string& line2);

}  // namespace qx::help
