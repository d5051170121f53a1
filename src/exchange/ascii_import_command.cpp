/*
 * Runs the ASCII import as a dialog: file name, layout and destination are settled in that order,
 * and a cancelled name or a file that does not open ends it before a case is appended. The import
 * then runs with hooks that ask about long tokens and show the line count. Errors are reported
 * after the reader and the target have been closed.
 */
#include "exchange/ascii_import.h"
#include "exchange/exchange_commands.h"
#include "exchange/import_prompts.h"

#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::exchange {

namespace {

AsciiLayout askLayout() {
    int answer = ui::choiceBox("@Comma", "@Blank", "@Fixed", 3, 1, "Are data values separated by", "");
    if (answer == 1) return AsciiLayout::Comma;
    if (answer == 3) return AsciiLayout::Fixed;
    return AsciiLayout::Blank;  // Esc too
}

// The most of a token the question box shows on its line.
constexpr std::size_t ShownTokenLength = 70;

// The cut to 70 characters affects only the question's text. An answer other than 2 or 3
// truncates.
LongTokenChoice askTooLong(const db::FieldDef& field, const std::string& token) {
    int answer = ui::choiceBox("@Truncate", "@Skip case", "e@Xit", 3, 1, field.name + ": Not enough space to store",
                               token.substr(0, ShownTokenLength));
    if (answer == 2) return LongTokenChoice::SkipCase;
    if (answer == 3) return LongTokenChoice::Exit;
    return LongTokenChoice::Truncate;
}

void showLineCount(std::uint32_t lines) {
    ui::writeText(33, 13, ui::color(ui::Role::Border), std::to_string(lines));
    if (lines % 256 == 0) ui::presentScreen();
}

}  // namespace

void importAscii(const std::string& dataDir) {
    std::string name;
    if (!askFileName(name, "ASCII filename", "test.ASC")) return;
    platform::TextReader reader;
    if (!devices::openSharedText(name, reader)) return;
    AsciiLayout layout = askLayout();
    ImportTarget target;
    if (!openDestination(target, dataDir)) return;
    ui::showNotice("Importing");
    AsciiImportHooks hooks{askTooLong, showLineCount};
    ImportOutcome outcome = importAsciiLines(target, layout, [&](std::string& line) { return reader.readLine(line); }, hooks);
    // The read error, like the database name below, is fetched before the close so that the
    // reports do not depend on a closed object.
    int readError = reader.error();
    reader.close();
    std::string database = target.handle().fileName;
    bool closed = target.close();
    // At most one error is reported: a failed append or flush first, then a failed read, then a
    // failed close. The count is shown in each case.
    if (outcome.code != 0)
        devices::reportIoError(outcome.code, database);
    else if (readError != 0)
        devices::reportIoError(readError, name);
    else if (!closed)
        devices::reportIoError(platform::lastIoResult(), database);
    showCasesTransferred(outcome.written);
}

}  // namespace qx::exchange
