// Checking a survey without the screen: the errors as FILE:LINE: message,
// then the database fields, and the exit status.
#include "survey/batch_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "survey_test_util.h"

namespace qx::survey {
namespace {

namespace fs = std::filesystem;

// The field lines of Q1..Qn, (C 1) questions.
std::string oneWideFields(int n) {
    std::string s;
    // The char plus the std::string from to_string makes a string, so n = 2 gives "Q1 C 1" and "Q2
    // C 1", each ending in a newline.
    for (int i = 1; i <= n; ++i) s += 'Q' + std::to_string(i) + " C 1\n";
    return s;
}

TEST(CheckSurvey, PrintsErrorsThenFieldsAndTellsByItsStatus) {
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because some cases hold NUL bytes. Those literals
        // are built with an explicit length (11 and 38), which must change along with their text.
        std::string text;
        // Survey errors and fields share this one output. Fields are still listed after errors,
        // and an error about the survey as a whole has no line number.
        std::string out;
        // A single error makes it 1, even when every field could be listed.
        int status;
    } cases[] = {
        {"a clean survey", "SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nVISIT (D) Visit\n",
         "SEX C 1\nAGE N 3\nVISIT D 8\n", 0},
        {"compile errors come first, with the dialog's message",
         "Q1 (C 300) Comments\n.MAR 2\nV (D) Date\n1 = x\nQ2 Colour\n",
         "s.sur:1: Max width allowed = 240\ns.sur:2: Not a valid command\ns.sur:4: Code not appropriate\n"
         "s.sur:5: Code = Response expected\nQ1 C 20\nV D 8\nQ2 C 1\n",
         1},
        {"what keeps a database from being made", "A (C 1) a\na (C 2) b\nN (M) notes\n",
         "s.sur:2: Duplicate fieldname not allowed A\ns.sur:3: Memo fields not allowed N\nA C 1\n", 1},
        {"an empty file", "", "s.sur: Not enough fieldnames\n", 1},
        {"surveys that compile but make no database: bytes a name cannot hold, a marker's repeated name",
         "\xEF\xBB\xBFQ1 (C 1) a\nQ\xC3\xA9 (C 2) b\n" + std::string("Z\0 (C 1) z\n", 11) + "Q1 (X) mark\n",
         "s.sur:3: NUL byte: this is no text\n"
         "s.sur:2: Not a valid database fieldname Q\\xC3\\xA9\ns.sur:3: Not a valid database fieldname Z\\x00\n"
         "s.sur:4: Duplicate fieldname not allowed Q1\nQ1 C 1\n",
         1},
        {"a name carried through a compile error", "Q.3 (C 1) a\n",
         "s.sur:1: +-*/^=.;:()[] are not allowed in a name\ns.sur:1: Not a valid database fieldname Q.3\n"
         "s.sur: Not enough fieldnames\n",
         1},
        {"a NUL in the text of a question", std::string("Q1 (C 1) Sex\0 of the visitor\nM = Male\n", 38),
         "s.sur:1: NUL byte: this is no text\nQ1 C 1\n", 1},
        {"a code longer than its fixed width", "Q (C 1) q\n12 = Twelve\n", "s.sur:1: Code longer than field width\nQ C 1\n", 1},
        {"more fields than a database holds", testing::numberedQuestions(3000, "(C 1)"),
         std::string("s.sur:2046: Too many fields: a database holds at most 2045\n").append(oneWideFields(2045)), 1},
    };
    fs::path dir = fs::temp_directory_path() / ("qx_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    fs::path old = fs::current_path();
    // Working inside the directory lets the survey be named plainly s.sur, so the expected
    // messages need no temporary path.
    fs::current_path(dir);
    for (const Case& c : cases) {
        // Binary mode keeps the NUL and UTF-8 bytes and line ends as given. The temporary stream
        // closes at the end of this statement, so the text is on disk before checkSurvey reads it,
        // and each case replaces the file of the one before.
        std::ofstream("s.sur", std::ios::binary) << c.text;
        std::string out, err;
        EXPECT_EQ(checkSurvey("s.sur", out, err), c.status) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(err, "") << c.what;
    }
    std::string out, err;
    // A file that cannot be found is reported through err with the program's name in front, and
    // out stays empty, unlike errors within a survey.
    EXPECT_EQ(checkSurvey("nothere.sur", out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "quorix: nothere.sur: File not found\n");
    // The working directory belongs to the whole process, so it is restored before the directory
    // is removed; later tests would otherwise start in one that no longer exists.
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qx::survey
