/*
 * Looks for a file beside the executable, then in the installed share directory, and falls back to
 * the first, so getting a directory back does not prove that the file exists.
 */
#include "app/program_files.h"

#include "platform/files.h"

namespace qx::app {

namespace {

// "/usr/local/bin/" gives "/usr/local/share/quorix/".
std::string installedShareDirectory(const std::string& programDir) {
    std::size_t end = programDir.find_last_not_of('/');
    if (end == std::string::npos) return "/share/quorix/";
    std::size_t slash = programDir.rfind('/', end);
    // A relative "bin/" has no earlier slash and becomes "bin/../".
    std::string parent = slash == std::string::npos ? programDir + "../" : programDir.substr(0, slash + 1);
    return parent + "share/quorix/";
}

}  // namespace

std::string programFilesDirectory(const std::string& programDir, const std::string& fileName) {
    if (platform::fileExists(programDir + fileName)) return programDir;
    std::string share = installedShareDirectory(programDir);
    return platform::fileExists(share + fileName) ? share : programDir;
}

}  // namespace qx::app
