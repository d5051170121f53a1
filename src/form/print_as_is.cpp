#include "devices/output_channel.h"
#include "form/print_questionnaire.h"
#include "platform/file.h"
#include "survey/open_survey.h"
#include "ui/dialogs.h"

namespace qx::form {

namespace {

// The whole file, or nothing when it cannot be read (the error was shown).
bool readWholeFile(const std::string& name, std::string& bytes) {
    platform::File file;
    if (!devices::openSharedRead(name, file)) return false;
    const std::int64_t size = file.size();
    if (size < 0 || !file.seek(0)) {
        devices::checkIo(name);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    const std::int64_t got = size == 0 ? 0 : file.read(bytes.data(), size);
    file.close();
    if (got != size) {
        if (!devices::checkIo(name)) devices::reportIoError(250, name);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> splitFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

void printSurveyAsIs() {
    if (!survey::surveyIsOpen()) return;
    const std::string name = survey::surveyState().name;
    std::string bytes;
    // Read before the destination is chosen: a file that cannot be read
    // leaves no empty printout behind.
    if (!readWholeFile(name, bytes)) return;
    std::string fileName = "test.TXT";
    bool confirmed = false;
    if (!devices::chooseOutput(0, ".TXT", fileName, confirmed)) return;
    ui::showNotice("Printing");
    if (devices::outputChannel().fileOpen) {
        // A file gets the survey's bytes as they are: its line ends, and
        // none added after a last line without one.
        devices::sendFileText(bytes);
    } else {
        for (const std::string& line : splitFileLines(bytes)) {
            if (!devices::channelOpen()) break;
            devices::sendLine(0, 0, line);
        }
    }
    devices::closeOutput();
}

}  // namespace qx::form
