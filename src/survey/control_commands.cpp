/*
 * Runs one dot command by splitting the line into a word and an argument and storing the result in
 * the survey options or the layout. The first four letters of the word, in upper or lower case,
 * choose the command. The result tells only whether the word was known: a number argument that
 * does not read still gives true and leaves the old value.
 */
#include "survey/control_commands.h"

#include <algorithm>
#include <cmath>

#include "survey/survey_text.h"
#include "ui/text_utils.h"

namespace qx::survey {

namespace {

// A number argument; false when there is none that reads.
bool numberArgument(const std::string& arg, double& value) {
    // Only the first word has to read as a number; words after it are ignored.
    std::vector<std::string> words = splitWords(arg);
    return !words.empty() && numberValue(words[0], value);
}

}  // namespace

bool runControlCommand(const std::string& line, SurveyOptions& options, LayoutState& layout) {
    std::string rest = ui::trimLeft(line.substr(1));
    // ".margin = 5" gives the word "MARGIN" and, once the "=" and the blanks are off, the argument
    // "5".
    std::size_t end = rest.find_first_of(" =");
    std::string word = ui::upperCase(rest.substr(0, end));
    std::string arg = end == std::string::npos ? std::string() : ui::trimLeft(rest.substr(end));
    if (!arg.empty() && arg[0] == '=') arg = ui::trimLeft(arg.substr(1));
    arg = ui::trimRight(arg);
    if (word.size() < 4) return false;
    const std::string key = word.substr(0, 4);
    double n = 0;
    if (key == "FIEL") {
        options.fieldNamesHidden = true;
    } else if (key == "MARG") {
        // The text has to start on the 80-column form.
        if (numberArgument(arg, n)) layout.margin = static_cast<int>(std::clamp(std::round(n), 1.0, 78.0));
    } else if (key == "NUMB") {
        options.checkNumbers = true;
    } else if (key == "SING") {
        // Each SING command flips the state, so a second one closes the section the first one
        // opened.
        layout.singleScreen = !layout.singleScreen;
    } else if (key == "WORL") {
        options.worldDates = true;
    } else if (key == "HIDE") {
        options.hide = true;
    } else if (key == "FIRS") {
        options.firstCaseFirst = true;
    } else if (key == "NOTO") {
        options.keyLineMenuOnly = true;
    } else if (key == "AUTO") {
        options.restampOnEdit = true;
    } else if (key == "TITL") {
        options.title = arg.substr(0, 80);
    } else if (key == "HELP") {
        std::string name;
        for (char c : arg)
            if (c != ' ') name += c;
        options.helpFile = name.substr(0, 144);
    } else if (key == "LOGO") {
        options.sleepText = arg.substr(0, 80);
    } else if (key == "DELA") {
        // The clamp comes before the cast, so 40000 gives 32767 and no value is too large for int;
        // 2.6 gives 3.
        if (numberArgument(arg, n)) options.sleepDelay = static_cast<int>(std::clamp(std::round(n), 0.0, 32767.0));
    } else {
        return false;
    }
    return true;
}

}  // namespace qx::survey
