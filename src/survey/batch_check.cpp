/*
 * Compiles a survey file with its errors gathered in a list, then writes them out as text.
 * checkSurvey compiles first, and the resulting model serves both the field problems and the field
 * list. An I/O error ends the check before either is written.
 */
#include "survey/batch_check.h"

#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "survey/database_fields.h"
#include "survey/line_source.h"
#include "survey/survey_compiler.h"

namespace qx::survey {

BatchResult compileSurveyQuietly(const std::string& fileName) {
    BatchResult result;
    platform::TextReader reader;
    // A directory opens for reading on Linux but reads nothing.
    if (platform::directoryExists(fileName)) {
        result.ioError = 5;
        return result;
    }
    if (!reader.open(fileName)) {
        // An ioError of 0 means the file was read, so a failed open that gives no code is reported
        // as 2.
        result.ioError = reader.error() != 0 ? reader.error() : 2;
        return result;
    }
    ReaderLines lines(reader);
    CollectingSink sink;
    CompileResult compiled = compileLines(lines, sink, result.model);
    result.errors = std::move(sink.errors);
    // Errors gathered before a read failure are kept beside its code.
    if (compiled.outcome == CompileOutcome::ReadError) result.ioError = compiled.ioError;
    return result;
}

std::string batchErrorLines(const std::string& fileName, const BatchResult& r) {
    const std::string prefix = fileName + ":";
    std::string out;
    for (const CompileError& e : r.errors)
        out += prefix + std::to_string(e.line) + ": " + errorMessage(e.kind) + "\n";
    std::vector<FieldProblem> problems;
    databaseFields(r.model, &problems);
    for (const FieldProblem& p : problems) {
        // A problem without a line number gives "FILE: message" in place of "FILE:12: message".
        out += p.line > 0 ? prefix + std::to_string(p.line) + ": " : prefix + " ";
        out += fieldProblemMessage(p.kind);
        if (fieldProblemShowsName(p.kind)) {
            out += ' ';
            out += shownFieldName(p.name);
        }
        out += "\n";
    }
    return out;
}

int checkSurvey(const std::string& fileName, std::string& out, std::string& err) {
    BatchResult r = compileSurveyQuietly(fileName);
    if (r.ioError != 0) {
        err = "quorix: " + fileName + ": " + devices::ioErrorMessage(r.ioError) + "\n";
        return 1;
    }
    // Kept apart from out, which also receives the field list, because the exit status depends on
    // the errors alone.
    const std::string errors = batchErrorLines(fileName, r);
    out += errors;
    for (const DatabaseField& f : databaseFields(r.model)) out += f.name + " " + f.type + " " + std::to_string(f.width) + "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace qx::survey
