/*
 * Turns a compile error into its message and help topic and asks the user whether to go on.
 * Messages and topics come from one table, searched by kind through infoOf. DialogSink::report
 * shows them with the offending line and turns the button chosen into Continue or Quit.
 */
#include "survey/compile_errors.h"

#include "help/help_viewer.h"
#include "ui/dialogs.h"

namespace qx::survey {

namespace {

struct ErrorInfo {
    CompileErrorKind kind;
    const char* message;
    int topic;
};

// Looked up by kind, so the order is free except for the first entry, which infoOf falls back on
// for a kind not listed here.
constexpr ErrorInfo Errors[] = {
    {CompileErrorKind::NotValidCommand, "Not a valid command", 113},
    {CompileErrorKind::CodeNotAppropriate, "Code not appropriate", 116},
    {CompileErrorKind::ErrorInCodeValue, "Error in code value", 117},
    {CompileErrorKind::CodeResponseExpected, "Code = Response expected", 118},
    {CompileErrorKind::NameNotAllowed, "+-*/^=.;:()[] are not allowed in a name", 119},
    {CompileErrorKind::DuplicateCode, "Duplicate code not allowed", 120},
    {CompileErrorKind::MaxWidth240, "Max width allowed = 240", 122},
    {CompileErrorKind::MaxWidth20, "Max width allowed = 20", 122},
    {CompileErrorKind::NumberExpected, "Number expected for code", 124},
    {CompileErrorKind::SkipFieldError, "Skip field error - missing (})", 125},
    {CompileErrorKind::TooManyCodes, "Too many codes", 0},
    {CompileErrorKind::CodeWiderThanField, "Code longer than field width", 121},
    {CompileErrorKind::NulByte, "NUL byte: this is no text", 126},
};

// The reference points into the constant table, so message pointers taken from it stay valid for
// the whole run.
const ErrorInfo& infoOf(CompileErrorKind kind) {
    for (const ErrorInfo& e : Errors)
        if (e.kind == kind) return e;
    return Errors[0];
}

// The box is at most 76 columns inside; the line stands above the message.
constexpr std::size_t LineTextRoom = 70;

}  // namespace

const char* errorMessage(CompileErrorKind kind) { return infoOf(kind).message; }
int errorHelpTopic(CompileErrorKind kind) { return infoOf(kind).topic; }

std::string errorBoxText(const CompileError& error) {
    if (error.kind == CompileErrorKind::NotValidCommand) return errorMessage(error.kind);
    return "Line " + std::to_string(error.line) + " " + errorMessage(error.kind);
}

ErrorAnswer DialogSink::report(const CompileError& error) {
    std::string shown = error.lineText.substr(0, LineTextRoom);
    // This kind has help topic 0, so the box offers no Help or Quit and compiling goes on.
    if (error.kind == CompileErrorKind::TooManyCodes) {
        ui::messageBox(shown, errorBoxText(error));
        return ErrorAnswer::Continue;
    }
    // Help shows the topic and compiling goes on, as Continue and Esc do.
    int answer = help::helpChoice(3, errorHelpTopic(error.kind), shown, errorBoxText(error));
    return answer == 3 ? ErrorAnswer::Quit : ErrorAnswer::Continue;
}

}  // namespace qx::survey
