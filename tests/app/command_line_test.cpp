/*
 * Checks how the words of a command line become a survey name and a database name, and how those
 * become file paths. The two stages are tested apart: splitCommandLine gives the names, and the
 * path test fills CommandLineWords by hand, so it does not depend on the splitting. Splitting
 * depends on which directories exist, so one test builds its own and moves the whole process into
 * it for the call.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"

namespace qx::app {
namespace {

TEST(CommandLine, WordsAndSeparators) {
    struct Case {
        std::vector<std::string> args;
        // The first name keeps the case it was typed in, the second comes back in upper case.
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
    // Only "surveys" is made, not "surveys/tour": the first slash therefore stays in the path and
    // the second one separates the names.
    fs::create_directories(dir / "surveys");
    fs::path old = fs::current_path();
    fs::current_path(dir);
    CommandLineWords w = splitCommandLine({"surveys/tour/visits"});
    // Put back before the checks and the removal, so later tests do not run in a deleted
    // directory.
    fs::current_path(old);
    fs::remove_all(dir);
    EXPECT_EQ(w.first, "surveys/tour");
    EXPECT_EQ(w.second, "VISITS");
}

TEST(CommandLine, TheFilesTheWordsName) {
    // Joined directly to the file name, so it must end in a separator.
    const std::string here = platform::currentDirectory();
    struct Case {
        std::string first, second;  // second as splitCommandLine gives it, upper case
        std::string survey, database;
    } cases[] = {
        {"tour", "", here + "TOUR.SUR", here + "TOUR.DAT"},
        {"tour.xyz", "GOTSR", here + "TOUR.SUR", here + "TOUR.DAT"},  // GOTSR: the survey's own
        {"tour", "OTHER", here + "TOUR.SUR", here + "OTHER.DAT"},
        {"/srv/q/tour.sur", "", "/SRV/Q/TOUR.SUR", "/SRV/Q/TOUR.DAT"},
        // A second word without a directory is in the current one, not the survey's.
        {"/srv/q/tour.sur", "OTHER", "/SRV/Q/TOUR.SUR", here + "OTHER.DAT"},
        {"tour", "/ELSE/OTHER.XYZ", here + "TOUR.SUR", "/ELSE/OTHER.DAT"},
        {"tour", "D:VISITS", here + "TOUR.SUR", "D:VISITS.DAT"},
    };
    for (const Case& c : cases) {
        CommandLineWords w;
        w.first = c.first;
        w.second = c.second;
        EXPECT_EQ(commandLineSurvey(w), c.survey) << c.first << " " << c.second;
        EXPECT_EQ(commandLineDatabase(w), c.database) << c.first << " " << c.second;
    }
}

}  // namespace
}  // namespace qx::app
