// Helpers shared by the database tests: scratch files and the fixtures.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "db/field_def.h"
#include "platform/file.h"
#include "platform/files.h"

namespace qx::db::test {

// Built from __FILE__, so the fixtures are looked for next to this header in the source tree,
// which must be there when the tests run.
inline std::string fixturePath(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

inline FieldDef field(const std::string& name, char type, int width, int decimals = 0) {
    FieldDef f;
    f.name = name;
    f.dbType = type;
    f.width = width;
    f.decimals = decimals;
    f.questionType = questionTypeForLetter(type);
    return f;
}

class ScratchDir {
public:
    // The process number and a random number keep test programs running at the same time out of
    // each other's directory.
    ScratchDir() {
        dir_ = std::filesystem::temp_directory_path() /
               ("qx_db_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // With ec a failed delete is reported, not thrown; an exception leaving a destructor would
        // end the test program.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

inline bool writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    platform::File f;
    if (!f.open(name, platform::File::Mode::Create)) return false;
    bool ok = f.write(bytes.data(), static_cast<std::int64_t>(bytes.size())) == static_cast<std::int64_t>(bytes.size());
    // close() stands first so that the file is closed after a short write too.
    return f.close() && ok;
}

// A failed read gives the same empty vector as an empty file.
inline std::vector<std::uint8_t> readBytes(const std::string& name) {
    std::string s;
    if (!platform::readWholeFile(name, s)) return {};
    return {s.begin(), s.end()};
}

}  // namespace qx::db::test
