// Control commands: "." and a command word, of which the first four letters
// count, then an argument ("=" after the word may stand for a blank).
#pragma once
#include <string>

#include "survey/survey_model.h"

namespace qx::survey {

// What the commands change beside the options: the text column of the
// following questions and whether a single-screen section is open.
struct LayoutState {
    int margin = DefaultMargin;
    bool singleScreen = false;
};

// Runs the command of a line that starts with "."; false when its word is
// not a command (the caller reports "Not a valid command").
bool runControlCommand(const std::string& line, SurveyOptions& options, LayoutState& layout);

}  // namespace qx::survey
