// Whatever file the compiler is given: long lines, every line end, tabs,
// NUL bytes, binary data, an empty file, a file that ends inside a skip.
// Read from memory and from a file, the results are the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "survey/batch_check.h"
#include "survey_test_util.h"

namespace qx::survey {
namespace {

using testing::compileText;
using testing::describeAll;
using testing::errorLines;

namespace fs = std::filesystem;

// Puts the bytes into a file of their own for as long as the object lives, so the object must
// outlive any compile that reads its path.
class TempSurvey {
public:
    explicit TempSurvey(const std::string& bytes) {
        static int serial = 0;
        // The counter keeps files of one run apart, and the random number keeps runs going on at
        // the same time apart.
        path_ = (fs::temp_directory_path() /
                 ("qx_survey_" + std::to_string(std::random_device{}()) + "_" + std::to_string(++serial) + ".sur"))
                    .string();
        // Binary mode matters: in text mode some platforms change line ends, which are the very
        // thing under test. The stream is a temporary, so the file is written and closed before
        // the constructor returns.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempSurvey() { fs::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Every string and count stays within what the model promises its readers.
void expectWithinLimits(const SurveyModel& m, int lineCount, const std::string& what) {
    // Checked for binary data as well, where no exact items can be expected; these bounds are then
    // all that is known about the result.
    for (const SurveyItem& it : m.items) {
        EXPECT_LE(it.name.size(), 30u) << what;
        EXPECT_LE(it.text.size(), 255u) << what;
        EXPECT_LE(it.skip.size(), 250u) << what;
        EXPECT_LE(it.labelLength, 60) << what;
        // The label is the start of the text, so a longer length would make a reader run past its
        // end.
        EXPECT_LE(static_cast<std::size_t>(it.labelLength), it.text.size()) << what;
        EXPECT_LE(it.ordinal, MaxCodes) << what;
        EXPECT_LE(it.codeCount, MaxCodes) << what;
        EXPECT_GE(it.width, 0) << what;
        // The bound is 250 and not 240, because a question with all that apply is as wide as its
        // number of codes, and 250 codes are allowed.
        EXPECT_LE(it.width, 250) << what;
        EXPECT_GE(it.line, 1) << what;
        EXPECT_LE(it.line, lineCount) << what;
        // This is an index into the same list. Only the upper end is checked here.
        EXPECT_LT(it.question, static_cast<int>(m.items.size())) << what;
    }
}

// A fixed seed makes this generator give the same bytes in each run, so a failure can be repeated.
std::string binaryData(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

TEST(SurveyRobustness, BadInputGivesMessagesAndLosesNothing) {
    // Long enough to pass column 255 from any start: the ten characters before it leave room for
    // 245, the number of x's expected in the item.
    const std::string longText(300, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;   // empty with anyItems: only the limits are checked
        std::vector<std::string> errors;
        // Needed because an empty list is also a real expectation, as for the empty file; without
        // the flag the two could not be told apart.
        bool anyItems = false;
    } cases[] = {
        {"a line over 255 characters is cut", "Q1 (C 10) " + longText + "\n1 = a\n",
         {"0|Q1|1|10|" + std::string(245, 'x') + "|", "2|1|1|0|a|"}, {}},
        {"a skip past column 255 is not seen", "Q1 x\n1 = " + std::string(260, 'y') + "{Q5}\n",
         {"0|Q1|1|2|x|", "2|1|1|0|" + std::string(251, 'y') + "|"}, {}},
        {"LF line ends", "Q1 x\n1 = a\n\n&h\nQ2 (C 2) y\n", {"0|Q1|1|2|x|", "2|1|1|0|a|", "15||31|0|h|", "0|Q2|31|2|y|"},
         {}},
        {"CR line ends", "Q1 x\r1 = a\r\r&h\rQ2 (C 2) y\r", {"0|Q1|1|2|x|", "2|1|1|0|a|", "15||31|0|h|", "0|Q2|31|2|y|"},
         {}},
        {"CR LF line ends", "Q1 x\r\n1 = a\r\n\r\n&h\r\nQ2 (C 2) y\r\n",
         {"0|Q1|1|2|x|", "2|1|1|0|a|", "15||31|0|h|", "0|Q2|31|2|y|"}, {}},
        {"mixed line ends count each line once", "Q1 x\r\n1 = a\rQ2 y\n2 = b\n\rQ3 z",
         {"0|Q1|1|2|x|", "2|1|1|0|a|", "0|Q2|1|2|y|", "2|2|1|0|b|", "0|Q3|1|0|z|"}, {"6: Code = Response expected"}},
        {"tabs count as blanks", "\tQ1\t(C\t10)\tName\n\t1\t=\tYes\t{Q2}\n",
         {"0|Q1|1|10|Name|", "2|1|1|0|Yes|Q2"}, {}},
        {"NUL bytes are kept as characters, and each line holding one is named",
         std::string("Q1 Na\0me\n1\0 = a\n", 16),
         {std::string("0|Q1|1|2|Na\0me|", 15), std::string("2|1\0|1|0|a|", 11)},
         {"1: NUL byte: this is no text", "2: NUL byte: this is no text"}},
        {"a Ctrl-Z inside the text is a character", "Q1 (C 1) x\n\x1aQ2 y\n", {"0|Q1|31|1|x|", "0|\x1aQ2|1|0|y|"},
         {"2: Code = Response expected"}},
        {"a Ctrl-Z as the last byte ends the text", "Q1 (C 1) x\n\x1a", {"0|Q1|31|1|x|"}, {}},
        {"an empty file", "", {}, {}},
        {"only blank lines", "\n\n   \r\n\t\n", {}, {}},
        {"a file ending inside a response skip", "Q1 x\n1 = Yes {Q5",
         {"0|Q1|1|0|x|"}, {"2: Skip field error - missing (})", "1: Code = Response expected"}},
        {"a file ending inside a skip over lines", "Q1 x\n1 = a\n2 = Yes {Q5\n&Q6\r\n",
         {"0|Q1|1|2|x|", "2|1|1|0|a|"}, {"3: Skip field error - missing (})"}},
        {"binary data", binaryData(64 * 1024, 7), {}, {}, true},
        {"binary data with many line ends", binaryData(64 * 1024, 8) + std::string(500, '\n') + binaryData(999, 9), {},
         {}, true},
    };
    for (const Case& c : cases) {
        auto fromMemory = compileText(c.bytes);
        // Declared inside the loop, so the file is removed at the end of each round.
        TempSurvey file(c.bytes);
        BatchResult fromFile = compileSurveyQuietly(file.path());
        EXPECT_EQ(fromFile.ioError, 0) << c.what;
        EXPECT_EQ(fromMemory.result.outcome, CompileOutcome::Compiled) << c.what;
        // The file is read as the text in memory is.
        EXPECT_EQ(describeAll(fromFile.model), describeAll(fromMemory.model)) << c.what;
        EXPECT_EQ(errorLines(fromFile.errors), errorLines(fromMemory.errors)) << c.what;
        int lines = 0;
        std::string line;
        // Lines are counted with the compiler's own reader, so the upper bound for line numbers
        // follows the same rules for CR, LF and CR LF.
        TextLines counter(c.bytes);
        while (counter.nextLine(line)) ++lines;
        expectWithinLimits(fromMemory.model, lines, c.what);
        for (const CompileError& e : fromMemory.errors) {
            EXPECT_GE(e.line, 1) << c.what;
            EXPECT_LE(e.line, lines) << c.what;
            EXPECT_LE(e.lineText.size(), 255u) << c.what;
        }
        // Binary cases stop here, after the comparison of the two readings and the limits have
        // been applied to them.
        if (c.anyItems) continue;
        EXPECT_EQ(describeAll(fromMemory.model), c.items) << c.what;
        EXPECT_EQ(errorLines(fromMemory.errors), c.errors) << c.what;
    }
}

TEST(SurveyRobustness, LinesSplitAcrossTheReadBufferReadWhole) {
    // The file reader's buffer holds 4000 bytes: lines and CR LF pairs
    // around that edge must come out as in memory.
    for (std::size_t pad : {3990u, 3995u, 3996u, 3997u, 3998u, 3999u, 4000u, 4001u}) {
        // The first line is a comment of pad characters. With pad = 3999 the CR is the last byte
        // of the first 4000 and the LF opens the next block; with 3990 the edge falls inside the
        // question line.
        std::string text = '*' + std::string(pad - 1, 'p') + "\r\nQ1 (C 5) x\r\n1 = a\r\n";
        TempSurvey file(text);
        BatchResult r = compileSurveyQuietly(file.path());
        EXPECT_EQ(describeAll(r.model), describeAll(compileText(text).model)) << pad;
        ASSERT_EQ(r.model.items.size(), 2u) << pad;
        EXPECT_EQ(r.model.items[1].line, 3) << pad;
    }
}

// A missing folder, a missing file and a path that is a folder must stay distinguishable, so each
// has its own code.
TEST(SurveyRobustness, UnreadableFilesAreReportedNotCompiled) {
    struct Case {
        std::string path;
        int code;
    } cases[] = {
        {"/nonexistent_qx_dir/x.sur", 3},
        {(fs::temp_directory_path() / "qx_no_such_survey.sur").string(), 2},
        {fs::temp_directory_path().string(), 5},
    };
    for (const Case& c : cases) {
        BatchResult r = compileSurveyQuietly(c.path);
        EXPECT_EQ(r.ioError, c.code) << c.path;
        // A failed read must also leave no items, so that a caller who looks at the model first
        // does not take it for a compiled survey.
        EXPECT_TRUE(r.model.items.empty()) << c.path;
    }
}

}  // namespace
}  // namespace qx::survey
