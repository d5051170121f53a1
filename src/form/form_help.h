// The survey's own help on a question (Shift-F1, Ctrl-F1, Alt-F1): topics
// of the text file named by ".HELP".
#pragma once
#include <string>
#include <vector>

namespace qx::form {

inline constexpr int HelpPageLines = 18;

// The topic of the item under the highlight (the highlighted response's
// own topic first, then the question's), shown 18 lines at a time.
void showQuestionHelp();

// The lines of topic n of the survey's help file (read once per layout);
// empty when the file or the topic is missing.
std::vector<std::string> questionHelpLines(int topic);

}  // namespace qx::form
