// `quorix --check-survey FILE` as a user runs it: the built program, its
// standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "app/run_options.h"
#include "platform/files.h"
#include "program_under_test.h"

namespace qx::app {
namespace {

namespace fs = std::filesystem;

using testing::binary;
using testing::slurp;

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

ProgramRun runCheck(const fs::path& dir, const std::string& args) {
    std::string cmd = "cd '" + dir.string() + "' && '" + binary() + "' " + args + " >out.txt 2>err.txt </dev/null";
    int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "out.txt");
    r.err = slurp(dir / "err.txt");
    return r;
}

class CheckSurveyRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(binary())) GTEST_SKIP() << "no program at " << binary();
        dir = fs::temp_directory_path() / ("qx_checkrun_" + std::to_string(std::rand()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CheckSurveyRun, ErrorsAndFieldsOnStdoutStatusByErrors) {
    std::ofstream(dir / "good.sur") << "SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\n";
    std::ofstream(dir / "bad.sur") << "Q1 (N 30) n\nQ2+ all\nA=a\nA=b\n";
    // Compiles, but no database can be made of it; the mark before the first line is skipped.
    std::ofstream(dir / "refused.sur") << "\xEF\xBB\xBFQ1 (C 1) a\nQ\xC3\xA9 (C 2) b\n";
    // A name on disk in UTF-8 whose characters CP437 has (ê, ∞): the program
    // holds it in CP437 and writes it back for the terminal in UTF-8.
    std::ofstream(dir / "enqu\u00eate_\u221e.sur") << "Q1 (N 30) n\n";
    // What a key script holds that is not UTF-8 is shown, not passed on.
    std::ofstream(dir / "bad.keys") << "\"\xFF\"\n";
    struct Case {
        std::string args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"--check-survey good.sur", 0, "SEX C 1\nAGE N 3\n", ""},
        {"--check-survey bad.sur", 1, "bad.sur:1: Max width allowed = 20\nbad.sur:4: Duplicate code not allowed\nQ1 N 8\nQ2 C 2\n",
         ""},
        {"--check-survey refused.sur", 1, "refused.sur:2: Not a valid database fieldname Q\\xC3\\xA9\nQ1 C 1\n", ""},
        {"--check-survey missing.sur", 1, "", "quorix: missing.sur: File not found\n"},
        {"--check-survey enqu\u00eate_\u221e.sur", 1, "enqu\u00eate_\u221e.sur:1: Max width allowed = 20\nQ1 N 8\n", ""},
        {"--check-survey manqu\u00e9e.sur", 1, "", "quorix: manqu\u00e9e.sur: File not found\n"},
        {"--script bad.keys", 2, "", "quorix: bad.keys:1: \"\\xFF\": the text is not UTF-8\n"},
        {"--check-survey", 2, "", "quorix: --check-survey needs a value\n"},
    };
    for (const Case& c : cases) {
        ProgramRun r = runCheck(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        if (c.status == 2) EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        else EXPECT_EQ(r.err, c.err) << c.args;
    }
}

TEST(CheckSurveyOption, TakesOneFileAndNothingElse) {
    const char* ok[] = {"quorix", "--check-survey", "t.sur"};
    RunOptions o;
    std::string err;
    ASSERT_TRUE(parseRunOptions(3, ok, o, err)) << err;
    EXPECT_EQ(o.checkSurveyPath, "t.sur");
    const char* extra[] = {"quorix", "--check-survey", "t.sur", "db"};
    EXPECT_FALSE(parseRunOptions(4, extra, o, err));
    EXPECT_EQ(err, "--check-survey takes only the survey file");
    const char* script[] = {"quorix", "--script", "k", "--check-survey", "t.sur"};
    EXPECT_FALSE(parseRunOptions(5, script, o, err));
    EXPECT_NE(std::string(usageText()).find("--check-survey FILE"), std::string::npos);
}

}  // namespace
}  // namespace qx::app
