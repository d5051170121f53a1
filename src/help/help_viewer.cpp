/*
 * Shows a help topic page by page and prints it on request. The file is opened, read into memory
 * and closed before the first page appears, so paging and printing both work from the same lines.
 * The path lives in one static string, which the setter must fill before a topic is shown if the
 * default name is not to be used.
 */
#include "help/help_viewer.h"

#include "devices/output_channel.h"
#include "help/help_file.h"
#include "help/help_pages.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"

namespace qx::help {

namespace {

std::string& helpPath() {
    static std::string path = "quorix.hlp";
    return path;
}

// Sends the whole topic, title included, to a channel the user chooses.
// False when no channel opened.
bool printTopic(const std::vector<std::string>& lines) {
    std::string name = "test.TXT";
    bool confirmed = false;
    if (!devices::chooseOutput(0, ".TXT", name, confirmed)) return false;
    for (const std::string& line : lines) devices::sendLine(0, 0, line);
    return true;
}

}  // namespace

void setHelpFilePath(const std::string& path) { helpPath() = path; }
const std::string& helpFilePath() { return helpPath(); }

void showHelpTopic(int topic, bool noPrint) {
    if (topic < 1) return;
    platform::File file;
    if (!file.open(helpFilePath(), platform::File::Mode::Read)) {
        ui::messageBox("Quorix.HLP file not found", helpFilePath());
        return;
    }
    TopicTable table;
    std::vector<std::string> lines;
    // The table must be read first, as it is what finds the topic's lines; a failure of either
    // ends the call silently.
    bool found = readTopicTable(file, table) && readTopicLines(file, table, topic, lines);
    file.close();
    if (!found) return;

    std::vector<HelpPage> pages = pageTopic(lines);
    if (!noPrint) ui::offerPrintOnNextBox();
    for (const HelpPage& page : pages) {
        ui::showLines(page.lines, ui::color(ui::Role::F1), page.title);
        if (ui::isKey(ui::Ascii::Esc)) break;
        // A print that opened no channel does not end the help: the loop goes on to the next page.
        if (!noPrint && ui::isExtended(ui::Scan::F2) && printTopic(lines)) break;
    }
    // Reached after Esc, after printing and after the last page alike, so a channel opened by
    // printTopic does not stay open.
    devices::closeOutput();
}

int helpChoice(int count, int topic, const std::string& message, const std::string& line2) {
    int answer = ui::choiceBox("@Help", "c@Ontinue", "@Quit", count, 1, message, line2);
    if (answer == 1) showHelpTopic(topic, false);
    return answer;
}

}  // namespace qx::help
