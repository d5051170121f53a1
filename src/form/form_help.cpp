/*
 * Shows help topics from a text file that belongs to the survey. The first request scans the file
 * into one list of lines in the form state, with a start and a count for each topic number, and
 * later requests cut their lines out of that list. Showing help picks a topic for the highlighted
 * item, fetches its lines and pages through them until they end or Esc is pressed; it beeps when
 * there is nothing to show.
 */
#include "form/form_help.h"

#include <algorithm>

#include "devices/output_channel.h"
#include "form/form_state.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/path_split.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;
constexpr std::size_t TopicLimit = 65535;

// The help file as named, else beside the survey file.
std::string helpFilePath(const std::string& name) {
    if (platform::fileExists(name)) return name;
    const std::string& surveyFile = sv::surveyState().name;
    std::size_t cut = surveyFile.find_last_of("/\\:");
    if (cut == std::string::npos) return name;
    std::string beside = surveyFile.substr(0, cut + 1) + name;
    return platform::fileExists(beside) ? beside : name;
}

// ".HELP" and a whole number start topic n.
int topicStart(const std::string& line) {
    std::string head = ui::upperCase(line.substr(0, 5));
    if (head != ".HELP") return 0;
    // The comparison above has ruled out lines shorter than five characters, for which substr(5)
    // would throw.
    std::string rest = ui::trimLeft(ui::trimRight(line.substr(5)));
    // The limit of five digits keeps stoi from overflowing. ".HELP 12" gives 12, while ".HELP 1a"
    // starts no topic and counts as ordinary text.
    if (rest.empty() || rest.size() > 5 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(rest);
}

// Scans the file once: where each topic starts and how many lines it has.
void scanHelpFile() {
    HelpText& help = formState().help;
    // Set before the early returns, so an empty name or a file that cannot be opened is not tried
    // again at the next request.
    help.scanned = true;
    const std::string& name = sv::surveyState().model.options.helpFile;
    if (name.empty()) return;
    platform::TextReader reader;
    if (!devices::openSharedText(helpFilePath(name), reader)) return;
    std::string line;
    int topic = 0;
    while (reader.readLine(line)) {
        if (int n = topicStart(line); n > 0 && static_cast<std::size_t>(n) <= TopicLimit) {
            topic = n;
            if (help.topics.size() <= static_cast<std::size_t>(n)) help.topics.resize(static_cast<std::size_t>(n) + 1);
            // A topic number that comes twice starts again here with no lines, so the later text
            // replaces the earlier.
            help.topics[static_cast<std::size_t>(n)] = {static_cast<int>(help.lines.size()), 0};
            continue;
        }
        // Text ahead of the first topic belongs to none and is dropped.
        if (topic == 0) continue;
        help.lines.push_back(line);
        ++help.topics[static_cast<std::size_t>(topic)].lineCount;
    }
    if (reader.error() != 0) devices::reportIoError(reader.error(), name);
}

int topicUnderHighlight() {
    const FormState& f = formState();
    if (!f.built || f.current == NoItem) return 0;
    const FormItem& it = f.items[static_cast<std::size_t>(f.current)];
    if (it.displayKind == ResponseRow && f.currentResponse < static_cast<int>(it.responses.size())) {
        int own = sv::loadItem(it.responses[static_cast<std::size_t>(f.currentResponse)].code).helpTopic;
        if (own > 0) return own;
    }
    return it.question == NoSurveyItem ? 0 : sv::loadItem(it.question).helpTopic;
}

}  // namespace

std::vector<std::string> questionHelpLines(int topic) {
    HelpText& help = formState().help;
    if (!help.scanned) scanHelpFile();
    if (topic < 1 || static_cast<std::size_t>(topic) >= help.topics.size()) return {};
    const HelpTopic& t = help.topics[static_cast<std::size_t>(topic)];
    std::vector<std::string> lines(help.lines.begin() + t.firstLine, help.lines.begin() + t.firstLine + t.lineCount);
    while (!lines.empty() && !ui::hasText(lines.back())) lines.pop_back();
    return lines;
}

void showQuestionHelp() {
    int topic = topicUnderHighlight();
    std::vector<std::string> lines = topic > 0 ? questionHelpLines(topic) : std::vector<std::string>{};
    if (lines.empty()) {
        ui::beep();
        return;
    }
    for (std::size_t first = 0; first < lines.size(); first += HelpPageLines) {
        std::size_t last = std::min(lines.size(), first + HelpPageLines);
        ui::showLines(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                               lines.begin() + static_cast<std::ptrdiff_t>(last)),
                      ui::color(ui::Role::F1));
        if (ui::isKey(ui::Ascii::Esc)) break;
    }
}

}  // namespace qx::form
