// For platform code only: the path handed to the system for a program name.
#pragma once
#include <string>

namespace qx::platform {

// The name resolved as resolvePath resolves it (drive letters, "\", case),
// in its on-disk (UTF-8) form.
std::string diskPath(const std::string& programName);
// Whether an on-disk path names a directory (links followed).
bool isDiskDirectory(const std::string& diskName);

}  // namespace qx::platform
