/*
 * Parses the arguments in one pass, taking options and file names in any order, and stops at the
 * first error with a message. The file names are stored only on success, but cases or seed may
 * already be changed when it fails.
 */
#include "tool_options.h"

#include <charconv>

namespace qx::example {

namespace {

bool wholeNumber(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "12x", "-3" and a number too big for 64 bits all fail.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& out, std::string& message) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--cases" || a == "--seed") {
            std::uint64_t v = 0;
            if (i + 1 >= args.size() || !wholeNumber(args[i + 1], v)) {
                message = a + " needs a whole number";
                return false;
            }
            // Steps over the option's value, which would otherwise count as a file name.
            ++i;
            if (a == "--seed") {
                out.seed = v;
            } else if (v < 1 || v > static_cast<std::uint64_t>(MaxCaseCount)) {
                message = "--cases must be 1 to " + std::to_string(MaxCaseCount);
                return false;
            } else {
                out.cases = static_cast<int>(v);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            message = "unknown option " + a;
            return false;
        } else {
            names.push_back(a);
        }
    }
    if (names.size() != 2) {
        message = names.size() < 2 ? "a survey file and an output file are needed" : "too many file names";
        return false;
    }
    out.survey = names[0];
    out.output = names[1];
    return true;
}

}  // namespace qx::example
