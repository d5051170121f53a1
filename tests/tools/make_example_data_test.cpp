// make_example_data as it is run: the checked-in file from its defaults, the
// options, and bad input that gets a message and leaves every file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "database_image.h"
#include "tool_run.h"

namespace qx::example {
namespace {

using test::ScratchDirectory;

// Binary mode keeps each \n a single byte, and the temporary stream closes at the end of the
// statement, so the text is on disk before the tool is started.
void writeText(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

TEST(MakeExampleData, DefaultsRebuildTheCheckedInFile) {
    ScratchDirectory dir;
    // runTool hands its arguments to the shell unquoted, hence the quotes round the survey path.
    // It changes into dir first, so the bare output name lands there.
    test::ToolRun r = test::runTool(dir, '\'' + test::examplePath("tourism.sur") + "' tourism.dat");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("tourism.dat: 300 cases ("), std::string::npos) << r.out;
    EXPECT_TRUE(test::fileBytes(dir / "tourism.dat") == test::fileBytes(test::examplePath("tourism.dat")));
    // runTool has already removed its own .out.txt and .err.txt, so a second name here could come
    // only from the tool.
    EXPECT_EQ(test::filesIn(dir), "tourism.dat") << "no scratch file left behind";
}

TEST(MakeExampleData, CasesAndSeedChooseTheData) {
    ScratchDirectory dir;
    const std::string survey = '\'' + test::examplePath("tourism.sur") + "'";
    ASSERT_EQ(test::runTool(dir, survey + " a.dat --cases 12 --seed 99").status, 0);
    // Same seed and count as a.dat with the options moved before and between the file names; the
    // bytes must not depend on that order. The c.dat run differs from a.dat in the seed alone.
    ASSERT_EQ(test::runTool(dir, "--seed 99 " + survey + " --cases 12 b.dat").status, 0);
    ASSERT_EQ(test::runTool(dir, survey + " c.dat --cases 12 --seed 100").status, 0);
    // Read before a.dat is rebuilt below, so both comparisons use the 12-case version.
    std::vector<std::uint8_t> a = test::fileBytes(dir / "a.dat");
    EXPECT_EQ(test::readImage(a).recordCount, 12u);
    EXPECT_TRUE(a == test::fileBytes(dir / "b.dat")) << "options in any order";
    EXPECT_FALSE(a == test::fileBytes(dir / "c.dat"));
    // Rebuilding replaces the old file.
    ASSERT_EQ(test::runTool(dir, survey + " a.dat --cases 3").status, 0);
    EXPECT_EQ(test::readImage(test::fileBytes(dir / "a.dat")).recordCount, 3u);
}

TEST(MakeExampleData, BadInputGetsAMessageAndChangesNothing) {
    ScratchDirectory dir;
    // One error for each line: width 300 is over the limit of 240, and Q2 stands where a code line
    // is due. The expected message needs both, so compiling must go on after the first.
    writeText(dir / "bad.sur", "Q1 (C 300) Comments\nQ2 Colour\n");
    writeText(dir / "memo.sur", "A Sex\nM = Male\nF = Female\nN (M) Notes\n");
    writeText(dir / "s.sur", "SEX Sex\nM = Male\nF = Female\n");
    // Not a database at all: the text only has to survive, so a run that opened the file for
    // writing too early would show.
    writeText(dir / "old.dat", "the old file");
    // The CASE field here is 5 wide and holds up to 99999. A count of 100000 is within the
    // option's own limit of 1000000, so only the survey can rule it out.
    const std::string tourism = '\'' + test::examplePath("tourism.sur") + "'";
    struct Case {
        const char* what;
        std::string args;
        std::string message;  // a line of standard error
    } cases[] = {
        {"no arguments", "", "make_example_data: a survey file and an output file are needed\n"
                             "usage: make_example_data SURVEY.sur OUT.dat [--cases N] [--seed S]\n"},
        {"an unknown option", "s.sur old.dat --case 3", "make_example_data: unknown option --case\n"},
        {"a count that is no number", "s.sur old.dat --cases ten", "make_example_data: --cases needs a whole number\n"},
        {"no cases", "s.sur old.dat --cases 0", "make_example_data: --cases must be 1 to 1000000\n"},
        {"a missing seed", "s.sur old.dat --seed", "make_example_data: --seed needs a whole number\n"},
        {"three files", "s.sur old.dat more.dat", "make_example_data: too many file names\n"},
        {"no such survey", "nothere.sur old.dat", "make_example_data: nothere.sur: File not found\n"},
        {"compile errors", "bad.sur old.dat",
         "bad.sur:1: Max width allowed = 240\nbad.sur:2: Code = Response expected\n"
         "make_example_data: bad.sur: the survey has errors; no database written\n"},
        {"a memo question", "memo.sur old.dat", "make_example_data: memo.sur: Memo fields not allowed N (line 4)\n"},
        {"more cases than CASE holds", tourism + " old.dat --cases 100000",
         "case numbers up to 100000 do not fit the CASE field (width 5)\n"},
        {"the survey as output", "s.sur S.SUR", "make_example_data: S.SUR: is the survey file itself\n"},
        {"a directory as output", "s.sur .", "make_example_data: .: Access denied\n"},
        {"a missing directory", "s.sur nodir/x.dat", "make_example_data: nodir/x.dat: Path not found\n"},
    };
    for (const Case& c : cases) {
        test::ToolRun r = test::runTool(dir, c.args);
        // runTool gives -1 when the program did not exit normally, so a crash fails here too and
        // is not taken for a refusal.
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(test::slurp(dir / "old.dat"), "the old file") << c.what;
        // The row with S.SUR as output names this file in other letter case, and must neither
        // overwrite it nor create a second file.
        EXPECT_EQ(test::slurp(dir / "s.sur"), "SEX Sex\nM = Male\nF = Female\n") << c.what;
        // The rows share one directory, and this check keeps each starting from the same four
        // files. Names that begin with a dot are listed as well.
        EXPECT_EQ(test::filesIn(dir), "bad.sur memo.sur old.dat s.sur") << c.what;
    }
}

}  // namespace
}  // namespace qx::example
