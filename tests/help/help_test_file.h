// Help files for the tests: compiled from source text with the build's own
// compiler, damaged on purpose where a test needs it, and written to a
// fresh temporary file that the viewer is pointed at.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "help/help_viewer.h"
#include "help_source.h"

namespace qx::help::testing {

inline std::string compileHelp(const std::string& source) {
    std::vector<helpc::SourceTopic> topics;
    std::vector<std::string> errors;
    helpc::parseHelpSource(source, "test.txt", topics, errors);
    std::string image;
    if (errors.empty()) helpc::buildHelpImage(std::move(topics), image, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return image;
}

// A topic of `count` numbered lines "line 1" ... after its title.
inline std::string numberedTopic(int number, const std::string& title, int count) {
    std::string s = "@topic " + std::to_string(number) + " " + title + "\n";
    for (int i = 1; i <= count; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

inline void putLe32(std::string& image, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        image[at + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

inline std::int32_t offsetOf(const std::string& image, int topic) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(image[4 * static_cast<std::size_t>(topic - 1) + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

class TempHelpFile {
public:
    explicit TempHelpFile(const std::string& bytes) {
        static int serial = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("qx_help_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
                  std::to_string(++serial) + ".hlp"))
                    .string();
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        setHelpFilePath(path_);
    }
    ~TempHelpFile() { std::remove(path_.c_str()); }
    TempHelpFile(const TempHelpFile&) = delete;
    TempHelpFile& operator=(const TempHelpFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace qx::help::testing
