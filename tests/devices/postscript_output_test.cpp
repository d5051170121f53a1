// Text reports on a PostScript printer: the exact program sent, and that
// every job is a sound PostScript program with the pages it should have
// (rendered by Ghostscript when it is installed).
#include <cstdlib>
#include <string>
#include <vector>

#include "device_fixture.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
namespace fs = std::filesystem;

// Portrait at the normal character size. Landscape adds a translate and rotate line and small
// characters change the font size, so the landscape test spells out its own start.
const std::string Head = "%! Postscript BEGIN\r\n save\r\n /Courier findfont 12 scalefont setfont\r\n";
// Here a line end and restore stand between stroke and showpage, so a search for "stroke showpage"
// finds page breaks but not the end of the job.
const std::string Tail = " stroke \r\n restore  showpage\r\n";

class PostScriptTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        outputChannel().printerType = PostScript;
    }
    // Runs one whole job through output choice 3, which needs no menu keys here. The channel is
    // closed before the read so that the end of the program is in the file, and the file is
    // removed so that the next job in the same test starts without it.
    std::string print(const std::vector<std::string>& report) {
        std::string name = "test.TXT";
        bool confirmed = false;
        EXPECT_TRUE(chooseOutput(3, ".TXT", name, confirmed));
        for (const std::string& l : report) sendLine(0, 0, l);
        closeOutput();
        std::string out = slurp(dir / "lpt1.prn");
        std::filesystem::remove(dir / "lpt1.prn");
        return out;
    }
    static std::vector<std::string> numbered(int n) {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back("Line " + std::to_string(i));
        return v;
    }
    static bool haveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }
    // Renders the program; -1 when Ghostscript reports an error, else the page count.
    int renderedPages(const std::string& program, const std::string& label) {
        fs::path ps = dir / (label + ".ps");
        put(ps, program);
        fs::path pages = dir / ("pages_" + label);
        fs::create_directories(pages);
        fs::path logFile = dir / (label + ".log");
        // %03d gives each page its own PNG, which the loop below counts; a coarse resolution is
        // enough for that.
        std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -r10 -sDEVICE=png16m -o '" + (pages / "p%03d.png").string() +
                          "' '" + ps.string() + "' >'" + logFile.string() + "' 2>&1";
        int rc = std::system(cmd.c_str());
        std::string messages = slurp(logFile);
        if (rc != 0 || messages.find("Error") != std::string::npos) {
            ADD_FAILURE() << label << ": gs exit " << rc << "\n" << messages;
            return -1;
        }
        int n = 0;
        for (const auto& e : fs::directory_iterator(pages)) n += e.path().extension() == ".png";
        return n;
    }
};

TEST_F(PostScriptTest, LinesBecomeMovetoAndShow) {
    // y falls by 12 a line: 756, 744, 732 for the blank line, 720. Parentheses and backslashes are
    // escaped because they are syntax inside a PostScript string, and the blanks after x are
    // dropped.
    std::string expected = Head + "26 756 moveto\r\n(Hello) show\r\n" + "26 744 moveto\r\n(\\(a\\)\\\\b) show\r\n" +
                           // the blank line only moves down
                           "26 720 moveto\r\n(x) show\r\n" + Tail;
    EXPECT_EQ(print({"Hello", "(a)\\b", "   ", "x   "}), expected);
    // Already the place for a fifth line: 756 - 4 x 12.
    EXPECT_EQ(outputChannel().psY, 708);
}

TEST_F(PostScriptTest, LandscapeSmallCharactersAndMargins) {
    OutputChannel& ch = outputChannel();
    ch.orientation = 2;
    ch.charSize = 2;
    ch.leftMargin = 0.5;
    ch.topMargin = 1;
    // The left margin moves x from 26 to 26 + 0.5 x 72 = 62.
    std::string expected =
        "%! Postscript BEGIN\r\n save\r\n 612 0 translate 90 rotate\r\n /Courier findfont 9 scalefont setfont\r\n"
        "62 504 moveto\r\n(A) show\r\n" + Tail;
    EXPECT_EQ(print({"A"}), expected);
    EXPECT_EQ(ch.psStartY, 504);  // (8.5 - 1) x 72 - 36
}

TEST_F(PostScriptTest, PageBreaks) {
    // Each case prints one line more than its page holds, so the break falls inside the job.
    struct Case {
        const char* what;
        int orientation;
        double top, bottom;
        int lines;
        int breakAfter;  // the line after which "stroke showpage" comes first
        int lastY;       // y of that line
    } cases[] = {
        {"portrait: the line counter reaches 59", 1, 0, 0, 60, 59, 756 - 58 * 12},
        {"landscape: 44 lines", 2, 0, 0, 45, 44, 576 - 43 * 12},
        {"a short page bottom: after the line at y = 12", 1, 0, -1, 64, 63, 12},
        {"top margin of an inch: 53 lines", 1, 1, 0, 54, 53, 684 - 52 * 12},
    };
    for (const Case& c : cases) {
        resetOutputChannel();
        OutputChannel& ch = outputChannel();
        ch.printerType = PostScript;
        ch.orientation = c.orientation;
        ch.topMargin = c.top;
        ch.bottomMargin = c.bottom;
        std::string out = print(numbered(c.lines));
        std::string last = std::to_string(ch.psX) + " " + std::to_string(c.lastY) + " moveto\r\n(Line " +
                           std::to_string(c.breakAfter) + ") show\r\nstroke showpage";
        EXPECT_NE(out.find(last), std::string::npos) << c.what << "\n" << out.substr(0, 400);
        std::size_t first = out.find("stroke showpage");
        // The 15 characters are "stroke showpage" at the end of the expected text, so a break that
        // came any earlier fails here.
        EXPECT_EQ(first, out.find(last) + last.size() - 15) << c.what;
        // showpage resets the coordinate system, so the next landscape page must be moved and
        // turned again.
        if (c.orientation == 2) {
            EXPECT_NE(out.find("stroke showpage 612 0 translate 90 rotate\r\n"), std::string::npos);
        }
    }
}

TEST_F(PostScriptTest, LongLinesAreCutWithoutBreakingAnEscape) {
    // The expected lines are appended to, not added up: GCC 12 at -O3 warns
    // wrongly about a string added to a short literal.
    auto shownLine = [](std::size_t count, char c) { return std::string("(").append(count, c).append(") show\r\n"); };
    // The limit is 245 characters after escaping. The escaped parenthesis would take places 245
    // and 246, so it is dropped whole; its backslash alone would escape the closing parenthesis
    // and leave the string open.
    std::string text = std::string(244, 'x') + "()";
    std::string out = print({text});
    EXPECT_NE(out.find(shownLine(244, 'x')), std::string::npos);
    std::string plain(300, 'y');
    out = print({plain});
    EXPECT_NE(out.find(shownLine(245, 'y')), std::string::npos);
}

TEST_F(PostScriptTest, EveryJobIsASoundProgramWithItsPages) {
    if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    // The page counts follow from the limits in PageBreaks: 89 landscape lines are 44 + 44 + 1, so
    // three pages, and exactly 59 portrait lines must not add an empty second one. In
    // escapes_at_the_cut, 243 + 2 characters just fit, while 250 parentheses are cut after 122
    // pairs, at 244.
    struct Case {
        const char* label;
        int orientation;
        double top;
        std::vector<std::string> report;
        int pages;
    } cases[] = {
        {"empty", 1, 0, {}, 0},
        {"one_line", 1, 0, {"Hello (world) \\ back"}, 1},
        {"exact_page", 1, 0, numbered(59), 1},
        {"two_pages", 1, 0, numbered(60), 2},
        {"top_margin_exact_page", 1, 1, numbered(53), 1},
        {"top_margin_empty", 1, 1, {}, 0},
        {"landscape_three_pages", 2, 0, numbered(89), 3},
        {"escapes_at_the_cut", 1, 0, {std::string(243, 'x') + "(()))\\\\", std::string(250, '(')}, 1},
        {"blank_lines_only", 1, 0, {"", "  "}, 1},
    };
    for (const Case& c : cases) {
        resetOutputChannel();
        OutputChannel& ch = outputChannel();
        ch.printerType = PostScript;
        ch.orientation = c.orientation;
        ch.topMargin = c.top;
        EXPECT_EQ(renderedPages(print(c.report), c.label), c.pages) << c.label;
    }
}

}  // namespace
}  // namespace qx::devices
