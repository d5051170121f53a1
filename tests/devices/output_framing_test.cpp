// Byte-exact printer framing through LPT1 mapped to a file.
#include <string>
#include <vector>

#include "device_fixture.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
using FramingTest = DeviceTest;

// Builds the expected text for a run of numbered lines, with the left margin as prefix: lines(1,
// 2, "  ") is "  L1\r\n  L2\r\n". A range with `from` above `to` gives an empty string.
std::string lines(int from, int to, const std::string& prefix = "") {
    std::string s;
    for (int i = from; i <= to; ++i) s += prefix + "L" + std::to_string(i) + "\r\n";
    return s;
}

// The cases below fill this by position, so the order of the fields matters. An empty {} means dot
// matrix, orientation 1, normal characters and no margins.
struct Layout {
    int printerType = DotMatrix;
    int orientation = 1;
    int charSize = 1;
    double top = 0, left = 0, bottom = 0;
    bool ejectAtEnd = true;
};

class PrintedBytes : public DeviceTest {
protected:
    // Prints L1..Ln to LPT1 and returns what the port wrote.
    std::string print(const Layout& l, int n) {
        OutputChannel& ch = outputChannel();
        ch.printerType = l.printerType;
        ch.orientation = l.orientation;
        ch.charSize = l.charSize;
        ch.topMargin = l.top;
        ch.leftMargin = l.left;
        ch.bottomMargin = l.bottom;
        std::string name = "test.TXT";
        bool confirmed = false;
        // No key is queued, so the choice 3 has to open LPT1 without showing the menu.
        EXPECT_TRUE(chooseOutput(3, ".TXT", name, confirmed));
        EXPECT_TRUE(ch.printerOpen);
        // closeOutput() puts the flag back to true, which is checked below, so switching it off
        // lasts for one output only.
        ch.ejectAtEnd = l.ejectAtEnd;
        for (int i = 1; i <= n; ++i) sendLine(0, 0, 'L' + std::to_string(i));
        closeOutput();
        EXPECT_FALSE(channelOpen());
        EXPECT_TRUE(ch.ejectAtEnd);
        return slurp(dir / "lpt1.prn");
    }
};

TEST_F(PrintedBytes, DotMatrixAndLaserJetFraming) {
    const std::string FF = "\f", ESC = "\x1b";
    // Margins are in inches, six lines to an inch: a bottom margin of 1 cuts the page from 59 to
    // 53 lines, and a top margin of 0.5 gives three empty lines. Left margins of 0.35 and 0.25
    // come out as three and two blanks.
    struct Case {
        const char* what;
        Layout layout;
        int lines;
        std::string expected;
    } cases[] = {
        {"portrait page holds 59 lines, the form feed follows the 59th", {}, 60,
         lines(1, 59) + FF + lines(60, 60) + FF + "\r\n"},
        {"exactly one page: the page break was the eject", {}, 59, lines(1, 59) + FF},
        {"nothing printed: no eject", {}, 0, ""},
        {"small characters: condensed on, margins, condensed off", {DotMatrix, 1, 2, 0.5, 0.35, 0}, 2,
         "\x0f\r\n" + std::string("\r\n\r\n\r\n") + lines(1, 2, "   ") + "\x12\r\n" + FF + "\r\n"},
        {"top margin lines after every form feed", {DotMatrix, 1, 1, 1.0 / 6 + 0.01, 0, 0}, 59,
         "\r\n" + lines(1, 58) + FF + "\r\n" + lines(59, 59) + FF + "\r\n"},
        {"bottom margin of an inch shortens the page to 53", {DotMatrix, 1, 1, 0, 0, 1}, 54,
         lines(1, 53) + FF + lines(54, 54) + FF + "\r\n"},
        {"labels: no eject while ejectAtEnd is off", {DotMatrix, 1, 1, 0, 0, 0, false}, 61, lines(1, 61)},
        {"LaserJet portrait", {LaserJet2, 1, 1, 0, 0, 0}, 60, ESC + "E" + lines(1, 59) + FF + lines(60, 60) + ESC + "E"},
        {"LaserJet landscape small: 44 lines", {LaserJet34, 2, 2, 0, 0, 0}, 45,
         ESC + "E" + ESC + "&l1O" + ESC + "&k2S" + lines(1, 44) + FF + lines(45, 45) + ESC + "E"},
        {"LaserJet with a left margin", {LaserJet34, 1, 1, 0, 0.25, 0}, 1, ESC + "E" + "  L1\r\n" + ESC + "E"},
        {"pen plotter: raw lines", {PenPlotter, 1, 1, 0, 1, 0}, 2, lines(1, 2)},
    };
    for (const Case& c : cases) {
        resetOutputChannel();
        // Each case compares the whole port file, so what the case before printed has to go first.
        std::filesystem::remove(dir / "lpt1.prn");
        EXPECT_EQ(print(c.layout, c.lines), c.expected) << c.what;
    }
}

TEST_F(PrintedBytes, RawLinesSkipMarginsAndPostScript) {
    OutputChannel& ch = outputChannel();
    ch.printerType = PostScript;
    ch.leftMargin = 1;
    std::string name = "test.TXT";
    bool confirmed = false;
    ASSERT_TRUE(chooseOutput(3, ".TXT", name, confirmed));
    // A first argument of -1 sends the line as it stands, without the blanks of the one-inch left
    // margin. It still counts: lineCounter reaches 2 after this line, and the PostScript opening
    // lines are not included.
    sendLine(-1, 0, "\x1b(raw)");
    EXPECT_EQ(ch.lineCounter, 2);
    closeOutput();
    EXPECT_EQ(slurp(dir / "lpt1.prn"), "%! Postscript BEGIN\r\n save\r\n /Courier findfont 12 scalefont setfont\r\n"
                                       "\x1b(raw)\r\n stroke \r\n restore  showpage\r\n");
}

// The first two arguments are column and row, so the text lands at column 5 of row 7 and the
// cursor moves to the start of row 8. Row 0 means the cursor's row, which puts "next" there.
TEST_F(PrintedBytes, ScreenCopyOfALine) {
    sendLine(5, 7, "on screen");
    EXPECT_EQ(testing::screenText().substr(6 * 81 + 4, 9), "on screen");
    EXPECT_EQ(ui::screen().cursorRow, 8);
    EXPECT_EQ(ui::screen().cursorCol, 1);
    sendLine(1, 0, "next");
    EXPECT_EQ(ui::screen().charAt(1, 8), 'n');
}

}  // namespace
}  // namespace qx::devices
