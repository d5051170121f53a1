/*
 * Moves whole files between disk and a string in binary mode, so line endings pass unchanged. A
 * write goes to NAME.tmp, which then takes the target's name by a rename.
 */
#include "tool_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx::tools {

bool readWholeFile(const std::string& name, std::string& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file sets failbit on s, not on in, and so still reads as success.
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

bool writeFileReplacing(const std::string& name, const std::string& bytes) {
    std::string temp = name + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);  // no half file left beside the target
            return false;
        }
    }
    std::filesystem::rename(temp, name, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace qx::tools
