// make_example_data SURVEY.sur OUT.dat [--cases N] [--seed S]
//
// Compiles the survey without the screen and writes a database of made-up
// cases for it. Exit status 0 when the file was written, 1 otherwise (the
// old file, if any, is then left as it was).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/output_channel.h"
#include "example_database.h"
#include "file_output.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "survey/batch_check.h"
#include "tool_options.h"

namespace {

using namespace qx;

int refuse(const std::string& message) {
    std::fprintf(stderr, "make_example_data: %s\n", message.c_str());
    return 1;
}

// Writing the data over the survey it comes from would lose the survey.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(platform::resolvePath(a), platform::replaceTarget(b), ec) && !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    example::ToolOptions options;
    std::string message;
    if (!example::parseToolOptions(args, options, message)) return refuse(message + "\n" + example::Usage);

    survey::BatchResult compiled = survey::compileSurveyQuietly(options.survey);
    if (compiled.ioError != 0) return refuse(options.survey + ": " + devices::ioErrorMessage(compiled.ioError));
    if (!compiled.errors.empty()) {
        for (const survey::CompileError& e : compiled.errors)
            std::fprintf(stderr, "%s:%d: %s\n", options.survey.c_str(), e.line, survey::errorMessage(e.kind));
        return refuse(options.survey + ": the survey has errors; no database written");
    }
    if (sameFile(options.survey, options.output)) return refuse(options.output + ": is the survey file itself");

    std::vector<std::uint8_t> bytes;
    example::ExampleSummary summary;
    if (!example::buildExampleDatabase(compiled.model, options.cases, options.seed, bytes, message, &summary))
        return refuse(options.survey + ": " + message);
    if (!example::writeWholeFile(options.output, bytes, message)) return refuse(message);
    std::printf("%s: %d cases (%d marked deleted), %zu bytes\n", options.output.c_str(), summary.cases,
                summary.deleted, bytes.size());
    return 0;
}
