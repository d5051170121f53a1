// Running the built make_example_data as a user does, in a scratch
// directory of its own.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/files.h"

namespace qx::example::test {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

class ScratchDirectory {
public:
    ScratchDirectory()
        : path_(fs::temp_directory_path() /
                ("qx_tools_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string slurp(const std::string& name) {
    std::string s;
    return platform::readWholeFile(name, s) ? s : std::string();
}

// Runs the program with `args` (already quoted as the shell needs) in dir.
inline ToolRun runTool(const ScratchDirectory& dir, const std::string& args) {
    std::string cmd = "cd '" + dir.path().string() + "' && '" QX_MAKE_EXAMPLE_DATA "' " + args +
                      " >.out.txt 2>.err.txt </dev/null";
    int raw = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / ".out.txt");
    r.err = slurp(dir / ".err.txt");
    fs::remove(dir.path() / ".out.txt");
    fs::remove(dir.path() / ".err.txt");
    return r;
}

// The files a run left in dir, by name, blank-separated.
inline std::string filesIn(const ScratchDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

}  // namespace qx::example::test
