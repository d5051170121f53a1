// Finding the help file: beside the program (the build directory) or in
// ../share/quorix from it (an installed program).
#include "app/program_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qx::app {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFiles, BesideTheProgramThenInstalledShareDirectory) {
    // The process id and a random number keep test runs at the same time out of each other's
    // directories.
    const fs::path root = fs::temp_directory_path() / ("qx_program_files_" + std::to_string(::getpid()) + "_" +
                                                       std::to_string(std::random_device{}()));
    // Both directories end in a slash, as the function takes and returns them.
    const std::string bin = (root / "bin").string() + "/";
    const std::string share = (root / "share" / "quorix").string() + "/";
    struct Case {
        const char* what;
        std::vector<std::string> files;  // help files to put in place
        std::string expected;
    } cases[] = {
        {"beside the program, as built", {bin + "quorix.hlp"}, bin},
        {"in ../share/quorix, as installed", {share + "quorix.hlp"}, share},
        {"beside the program wins over share", {bin + "quorix.hlp", share + "quorix.hlp"}, bin},
        {"nowhere: the program's directory", {}, bin},
    };
    for (const Case& c : cases) {
        // A help file left from the case before would change the answer: the share case would find
        // the one in bin.
        fs::remove_all(root);
        // Both directories exist in every case, so the result can depend only on where the file
        // is.
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share" / "quorix");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the search.
        for (const std::string& f : c.files) std::ofstream(f) << "help";
        EXPECT_EQ(programFilesDirectory(bin, "quorix.hlp"), c.expected) << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace qx::app
