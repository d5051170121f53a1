// Tables saved with "EXCEL/LOTUS ouput" on, as another program reads them:
// the built program makes a frequency table and a crosstab of the example
// survey into files, and Python's csv module must find each figure and
// label in a cell of its own (skipped where no Python has the module).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "program_under_test.h"
#include "support/external_readers.h"

namespace qx::app {
namespace {

namespace fs = std::filesystem;

using testing::binary;
using testing::slurp;

class CommaSeparatedTables : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(binary())) GTEST_SKIP() << "no program at " << binary();
        python = test::pythonWithModule("csv");
        if (python.empty()) GTEST_SKIP() << "no Python with the csv module";
        dir = fs::temp_directory_path() /
              ("qx_csvtables_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        for (const char* name : {"tourism.sur", "tourism.dat"})
            fs::copy_file(fs::path(QX_EXAMPLES_DIR) / name, dir / name);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Plays the key script on the example survey and database; the exit status.
    int play(const std::string& keys) {
        std::ofstream(dir / "keys.qks") << keys;
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("/dev/null", "w", stdout) ||
                !std::freopen("/dev/null", "w", stderr))
                ::_exit(122);
            ::setenv("TERM", "dumb", 1);
            ::setenv("HOME", dir.c_str(), 1);
            ::setenv("QUORIX_START_TIME", "2026-01-15 10:00:00", 1);
            const std::string program = binary();
            ::execl(program.c_str(), program.c_str(), "--script", "keys.qks", "tourism", "tourism",
                    static_cast<char*>(nullptr));
            ::_exit(121);
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The cells of the file as csv reads them: a line a row, cells
    // without their padding, separated by "|".
    std::string cells(const std::string& name) {
        int status = 0;
        const std::string out = test::runCommand(
            python + " -c 'import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline=\"\")):\n"
                     " print(\"|\".join(c.strip() for c in r))' " + (dir / name).string(),
            &status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    fs::path dir;
    std::string python;
};

TEST_F(CommaSeparatedTables, EveryLabelAndFigureIsACellOfItsOwn) {
    // The options menu: "EXCEL/LOTUS ouput" (the eighth switch) on, Quit.
    // T on COMPARE (its question has a comma), the viewer's pRint to a
    // file; C on COUNTRY, T on FIRSTVIS, pRint to another file.
    ASSERT_EQ(play("\"a\" \"g\" <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Enter> \"q\"\n"
                   " <Right> <Right> <Down> <Down> <Down> <Down> <Down> <Down>\n"
                   " \"t\" \"r\" \"s\" <Esc> \"compare.csv\" <Enter> <Wait 10>\n"
                   " <Left> <Left> \"c\" <Down> \"t\" \"r\" \"s\" <Esc> \"cross.csv\" <Enter> <Wait 10> \"x\"\n"),
              3);
    // The counts as the example data holds them (tests/scenarios/fixtures/
    // analysis_expected.py COMPARE, --crosstab COUNTRY FIRSTVIS).
    EXPECT_EQ(cells("compare.csv"),
              "|Compared with other seaside resorts, this region is\n"
              "\n"
              "||Responses|Percent\n"
              "|Much better|86|31.27\n"
              "|Better|105|38.18\n"
              "|About the same|53|19.27\n"
              "|Worse|22|8.00\n"
              "|Much worse|9|3.27\n"
              "|Cannot say|0|0.00\n"
              "\n"
              "|Total|275|100.00\n"
              "\n"
              "|Average|0.86\n"
              "|Std. error|1.05\n"
              "\n"
              "\n");
    const std::string cross = cells("cross.csv");
    EXPECT_EQ(cross.substr(0, cross.find("|Germany")),
              "|Column: Is this your first visit to the region?\n"
              "|Row: Where do you live?\n"
              "||Yes|No|Total\n"
              "|United Kingd|38|60|98\n"
              "|Column %|38.00|32.09|34.15\n");
    EXPECT_NE(cross.find("\n|Total|100|187|287\n||34.84|65.16|100.00\n"), std::string::npos) << cross;
}

}  // namespace
}  // namespace qx::app
