// The program's environment variables.
#pragma once
#include <optional>
#include <string>

namespace qx::platform {

// The value of an environment variable; nothing when it is not set.
std::optional<std::string> environmentValue(const char* name);

}  // namespace qx::platform
