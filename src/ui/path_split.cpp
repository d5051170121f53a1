/*
 * Cuts typed paths at their last separator and flattens the command line into one text, where the
 * argc/argv form skips argument 0 and hands the rest to the vector form.
 */
#include "ui/path_split.h"

#include "platform/files.h"
#include "ui/text_utils.h"

namespace qx::ui {

std::string withoutDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PathParts splitPath(const std::string& path) {
    std::string p = removeChars(path, " ");
    PathParts parts;
    std::size_t sep = p.find_last_of("\\/:");
    std::string name;
    if (sep == std::string::npos) {
        parts.directory = platform::currentDirectory();
        name = p;
    } else {
        parts.directory = p.substr(0, sep + 1);
        name = p.substr(sep + 1);
    }
    // The dot is sought in the name alone, so one in a directory does not count. Without a dot,
    // the npos length keeps the whole name; ".ini" gives an empty baseName.
    std::size_t dot = name.rfind('.');
    parts.baseName = name.substr(0, dot);
    if (dot != std::string::npos) parts.extension = name.substr(dot);
    return parts;
}

std::string commandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ' ';
        text += args[i];
    }
    return blankChars(text, ",/");
}

std::string commandLineText(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return commandLineText(args);
}

}  // namespace qx::ui
