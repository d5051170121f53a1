/*
 * Copies the value into a string of its own; a variable set to nothing gives an empty string, not
 * nullopt.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace qx::platform {

std::optional<std::string> environmentValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace qx::platform
