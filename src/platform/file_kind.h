// What a name stands for on disk, for callers that must tell "nothing there"
// (passed over quietly) from "there, but no file to read" (a directory, a
// FIFO, a device: reading it would fail or wait for ever).
#pragma once
#include <string>

namespace qx::platform {

enum class FileKind { Missing, Regular, Directory, Other };

// Follows symbolic links; the name is resolved as resolvePath() does.
FileKind fileKind(const std::string& name);

}  // namespace qx::platform
