// Running the third-party readers of the graph files in tests: whether a
// program is installed, and what Ghostscript says about a file on a
// device, with a failure when it reports an error.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/external_readers.h"

namespace qx::test {

inline bool haveProgram(const char* program) {
    int status = 0;
    runCommand(std::string("command -v ") + program + " >/dev/null 2>&1", &status);
    return status == 0;
}

// Ghostscript's messages for `file` on `device` (nullpage, bbox ...).
inline std::string ghostscript(const std::filesystem::path& file, const char* device) {
    int status = 0;
    const std::string said = runCommand(
        std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=") + device + " '" + file.string() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << file << "\n" << said;
    EXPECT_EQ(said.find("Error"), std::string::npos) << file << "\n" << said;
    return said;
}

// Every mark of an EPS file inside the bounding box it declares (a
// landscape page, 792 by 612 points), as Ghostscript's bbox device
// measures them; and some marks at all.
inline void expectMarksInsideEpsBox(const std::filesystem::path& file) {
    const std::string said = ghostscript(file, "bbox");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(said, m, std::regex(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))"))) << said;
    EXPECT_GE(std::stoi(m[1]), 0) << file;
    EXPECT_GE(std::stoi(m[2]), 0) << file;
    EXPECT_LE(std::stoi(m[3]), 792) << file;
    EXPECT_LE(std::stoi(m[4]), 612) << file;
    EXPECT_GT(std::stoi(m[3]), std::stoi(m[1])) << file;
}

}  // namespace qx::test
