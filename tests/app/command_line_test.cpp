#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qx::app {
namespace {

TEST(CommandLine, WordsAndSeparators) {
    struct Case {
        std::vector<std::string> args;
        std::string first, second;
        bool skipTitle;
    } cases[] = {
        {{}, "", "", false},
        {{"tour"}, "tour", "", false},
        {{"tour", "visits"}, "tour", "VISITS", false},
        {{"tour/visits"}, "tour", "VISITS", false},       // a slash between the two names
        {{"tour,visits"}, "tour", "VISITS", false},
        {{"tour", "gotsr"}, "tour", "GOTSR", false},
        {{":tour", "visits"}, ":tour", "", true},         // ":" skips the title graph and stops
        {{";"}, ";", "", true},
        {{"a", "b", "c"}, "a", "B", false},
        {{"/tmp/tour"}, "/tmp/tour", "", false},  // a slash after an existing directory stays
    };
    for (const Case& c : cases) {
        CommandLineWords w = splitCommandLine(c.args);
        std::string what = c.args.empty() ? std::string("(none)") : c.args[0];
        EXPECT_EQ(w.first, c.first) << what;
        EXPECT_EQ(w.second, c.second) << what;
        EXPECT_EQ(w.skipTitle, c.skipTitle) << what;
    }
}

TEST(CommandLine, SlashAfterAnExistingDirectoryIsPartOfThePath) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "qx_cmdline_test";
    fs::create_directories(dir / "surveys");
    fs::path old = fs::current_path();
    fs::current_path(dir);
    CommandLineWords w = splitCommandLine({"surveys/tour/visits"});
    fs::current_path(old);
    fs::remove_all(dir);
    EXPECT_EQ(w.first, "surveys/tour");
    EXPECT_EQ(w.second, "VISITS");
}

}  // namespace
}  // namespace qx::app
