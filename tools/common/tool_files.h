// Whole files in and out for the build-time tools.
#pragma once
#include <string>

namespace qx::tools {

// The file's bytes into `out`; false when it cannot be read.
bool readWholeFile(const std::string& name, std::string& out);

// Written beside the target and renamed, so a failed run leaves the old file.
bool writeFileReplacing(const std::string& name, const std::string& bytes);

}  // namespace qx::tools
