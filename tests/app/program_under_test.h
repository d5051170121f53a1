// The built program the app tests run, and reading back what it wrote.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"

namespace qx::app::testing {

// The program beside this test's build: QX_BINARY names it, else the
// build's bin/quorix.
inline std::string binary() {
    if (const char* b = std::getenv("QX_BINARY")) return b;
#ifdef QX_BINARY
    return QX_BINARY;
#else
    return platform::executableDirectory() + "../bin/quorix";
#endif
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace qx::app::testing
