// The errors of the survey compiler, and where they go: the Help / Continue
// / Quit box on the screen, or a list when a survey is checked in batch.
#pragma once
#include <string>
#include <vector>

namespace qx::survey {

enum class CompileErrorKind {
    NotValidCommand,
    CodeNotAppropriate,
    ErrorInCodeValue,
    CodeResponseExpected,
    NameNotAllowed,
    DuplicateCode,
    MaxWidth240,
    MaxWidth20,
    NumberExpected,
    SkipFieldError,
    TooManyCodes,
    CodeWiderThanField,  // a code longer than the width a (C n) or (W n) fixed
    NulByte,             // a line holding a 00h byte: the file is no text
};

// The message as the user sees it, without the "Line N " in front.
const char* errorMessage(CompileErrorKind kind);
// The help topic the Help button shows; 0 for none.
int errorHelpTopic(CompileErrorKind kind);

struct CompileError {
    CompileErrorKind kind = CompileErrorKind::NotValidCommand;
    int line = 0;          // 1-based line of the survey file
    std::string lineText;  // that line, leading blanks removed
};

// "Line N message", or the message alone where the box shows no number.
std::string errorBoxText(const CompileError& error);

enum class ErrorAnswer { Continue, Quit };

class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    virtual ErrorAnswer report(const CompileError& error) = 0;
};

// Keeps every error and always goes on.
class CollectingSink final : public ErrorSink {
public:
    ErrorAnswer report(const CompileError& error) override {
        errors.push_back(error);
        return ErrorAnswer::Continue;
    }
    std::vector<CompileError> errors;
};

// The boxes of an interactive compile: the offending line, then the
// message, with Help (shows the error's topic and goes on), Continue and Quit.
class DialogSink final : public ErrorSink {
public:
    ErrorAnswer report(const CompileError& error) override;
};

}  // namespace qx::survey
