// Writing the finished file in one step: into a scratch file beside it,
// then renamed over it, so a failed run leaves the old file (or none).
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace qx::example {

// False, with a message naming the file and the error, when it could not
// be written; nothing is left behind then.
bool writeWholeFile(const std::string& name, std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace qx::example
