// Surveys and databases named on the command line of the built program that
// cannot be opened: something there that is no file to read (a directory, a
// FIFO) is refused with a message, as is a name split by a blank; a name
// that is simply not there is passed over quietly.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "program_under_test.h"

namespace qx::app {
namespace {

namespace fs = std::filesystem;

using testing::binary;
using testing::slurp;

class CommandLineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(binary())) GTEST_SKIP() << "no program at " << binary();
        dir = fs::temp_directory_path() / ("qx_cmdfiles_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "dirsurvey.sur");
        fs::create_directories(dir / "dirbase.dat");
        ASSERT_EQ(::mkfifo((dir / "fifosurvey.sur").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((dir / "fifobase.dat").c_str(), 0600), 0);
        std::ofstream(dir / "small.sur") << "SEX Sex of respondent\nM = Male\nF = Female\n";
        // Enter takes a message away, or opens the first item of the menu;
        // the waits let the title graph's pause pass where it comes.
        std::ofstream(dir / "start.qks") << "<Wait 250> <Snap start> <Enter> <Wait 250> <Snap after>\n";
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // The snapshots of a run with these words on its command line; a run
    // that waits on a FIFO is killed and leaves none.
    std::string run(const std::string& words) {
        std::string cmd = "cd '" + dir.string() + "' && TERM=dumb HOME=. QUORIX_START_TIME='2026-01-15 10:00:00' timeout 30 '" +
                          binary() + "' --script start.qks --snap snaps.txt " + words + " </dev/null >/dev/null 2>&1";
        fs::remove(dir / "snaps.txt");
        int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3) << words << ": status " << raw;
        return slurp(dir / "snaps.txt");
    }
    fs::path dir;
};

TEST_F(CommandLineFiles, WhatCannotBeOpenedSaysSo) {
    struct Case {
        std::string words;
        std::string message;  // empty: no message at all
        std::string name;     // on the message's second line
        bool surveyOpen;
    } cases[] = {
        {"dirsurvey", "Access denied", "/dirsurvey.sur", false},
        {"fifosurvey", "Access denied", "/fifosurvey.sur", false},
        {"'my survey'", "A name on the command line cannot hold a blank", "my survey", false},
        {"small dirbase", "Access denied", "/dirbase.dat", true},
        {"small fifobase", "Access denied", "/fifobase.dat", true},
        {"small 'my base'", "A name on the command line cannot hold a blank", "my base", true},
        {"nosuchsurvey", "", "", false},
        {"small nosuchbase", "", "", true},
    };
    for (const Case& c : cases) {
        const std::string snaps = run(c.words);
        const std::size_t after = snaps.find("--- snap after");
        ASSERT_NE(after, std::string::npos) << c.words << "\n" << snaps;
        const std::string start = snaps.substr(0, after), then = snaps.substr(after);
        if (c.message.empty()) {
            EXPECT_EQ(start.find("Press any key"), std::string::npos) << c.words << "\n" << start;
        } else {
            EXPECT_NE(start.find(c.message), std::string::npos) << c.words << "\n" << start;
            EXPECT_NE(start.find(c.name), std::string::npos) << c.words << "\n" << start;
        }
        // The run goes on (once the message is gone): in the Data menu with
        // the survey open, else in the Survey menu.
        const std::string& menu = c.message.empty() ? start : then;
        EXPECT_NE(menu.find(c.surveyOpen ? " Open database" : " Open survey"), std::string::npos) << c.words << "\n"
                                                                                                  << menu;
    }
}

}  // namespace
}  // namespace qx::app
