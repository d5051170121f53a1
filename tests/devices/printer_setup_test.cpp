// The printer type, port, baud rate and page setup menus.
#include "devices/printer_setup.h"

#include <string>
#include <vector>

#include "device_fixture.h"
#include "devices/report_viewer.h"
#include "platform/pseudo_terminal.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
using PrinterSetupTest = DeviceTest;
using ui::Ascii::Enter;
using ui::Ascii::Esc;
namespace Scan = ui::Scan;

// One key press of a menu script. Keys such as Scan::Down set extended and are queued with ext();
// plain characters leave it out and go through key().
struct Key {
    std::uint8_t code;
    bool extended = false;
};

TEST_F(PrinterSetupTest, TypeThenPortThenBaudRate) {
    // Both COM ports get a terminal of their own, so that a baud rate set on one can be checked
    // not to touch the other.
    platform::PseudoTerminal com1, com2;
    ASSERT_TRUE(com1.open());
    ASSERT_TRUE(com2.open());
    platform::setSerialDevice(0, com1.slavePath());
    platform::setSerialDevice(1, com2.slavePath());
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int type, port, baud1, baud2;
    } cases[] = {
        {"dot matrix on LPT1", {{'d'}, {'1'}}, DotMatrix, Lpt1, 9600, 9600},
        {"PostScript on LPT3", {{'p'}, {'3'}}, PostScript, Lpt3, 9600, 9600},
        {"quit changes nothing", {{'q'}}, NoPrinter, Lpt1, 9600, 9600},
        {"Esc changes nothing", {{Esc}}, NoPrinter, Lpt1, 9600, 9600},
        {"Esc in the port menu keeps the port", {{'h'}, {Esc}}, LaserJet2, Lpt1, 9600, 9600},
        {"the plotter has no hot key",
         {{Scan::Down, true}, {Scan::Down, true}, {Scan::Down, true}, {Scan::Down, true}, {Enter}, {'2'}},
         PenPlotter, Lpt2, 9600, 9600},
        {"COM1 at 2400", {{'l'}, {Scan::Down, true}, {Scan::Down, true}, {Scan::Down, true}, {Enter}, {'2'}},
         LaserJet34, Com1, 2400, 9600},
        {"COM2 at 1200", {{'d'}, {Scan::End, true}, {Scan::Up, true}, {Enter}, {'1'}},
         DotMatrix, Com2, 9600, 1200},
        {"Esc at the baud rate leaves the port as it was but takes COM2",
         {{'d'}, {Scan::End, true}, {Scan::Up, true}, {Enter}, {Esc}}, DotMatrix, Com2, 9600, 9600},
    };
    for (const Case& c : cases) {
        // The type menu opens on the current type, so the numbers of Down presses in the cases
        // hold only from a fresh channel.
        resetOutputChannel();
        // Puts both ports back to the 9600 baud that the cases expect where no rate is chosen.
        // Without it the 2400 set on COM1 would still be there in the COM2 cases.
        platform::serialInit(0, 0xE3);
        platform::serialInit(1, 0xE3);
        for (const Key& k : c.keys) k.extended ? ext(k.code) : key(k.code);
        choosePrinterType();
        // A key left over means a menu closed too early or did not open, and it would also run
        // into the next case.
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        EXPECT_EQ(outputChannel().printerType, c.type) << c.what;
        EXPECT_EQ(outputChannel().port, c.port) << c.what;
        EXPECT_EQ(platform::serialBaud(0), c.baud1) << c.what;
        EXPECT_EQ(platform::serialBaud(1), c.baud2) << c.what;
    }
    EXPECT_TRUE(shown("Baud rate?"));
    EXPECT_TRUE(shown("hp7475 pen plotter"));
    EXPECT_TRUE(shown("COM1 - serial port"));
}

TEST_F(PrinterSetupTest, TheTypeMenuPreSelectsTheCurrentType) {
    outputChannel().printerType = LaserJet34;
    // Enter takes whatever is selected, so the type survives only if the menu opened on it; Esc
    // then leaves the port menu.
    key(Enter);
    key(Esc);
    choosePrinterType();
    EXPECT_EQ(outputChannel().printerType, LaserJet34);
}

TEST_F(PrinterSetupTest, PageSetup) {
    OutputChannel& ch = outputChannel();
    ch.leftMargin = 0.5;
    ch.printerType = DotMatrix;
    // This flag is not part of the channel, so the test sets it for each visit and clears it at
    // the end.
    reportShownSinceGraph() = false;
    // An invalid margin keeps the old one; a valid one replaces it.
    key('l');
    // In a margin prompt Esc does not end the entry: the text and Enter after it still belong to
    // the prompt, as the 1.25 below shows. In the character size menu further down, Esc leaves
    // without a change.
    key(Esc);
    text("abc");
    key(Enter);
    key('l');
    key(Esc);
    text("1.25");
    key(Enter);
    key('t');  // not offered: nothing happens
    key('o');  // not for a dot-matrix printer
    key('b');
    key(Esc);
    text("0.5");
    key(Enter);
    key('c');
    key('s');
    key('q');
    pageSetup();
    // Shows that the keys for the two items not offered were read and passed over, without opening
    // a prompt that would have swallowed the keys after them.
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_DOUBLE_EQ(ch.leftMargin, 1.25);
    EXPECT_DOUBLE_EQ(ch.bottomMargin, 0.5);
    EXPECT_EQ(ch.charSize, 2);
    EXPECT_TRUE(shown("Left margin in inches"));
    EXPECT_TRUE(shown("Bottom margin in inches"));
    EXPECT_TRUE(shown("Character size?"));
    EXPECT_FALSE(shown("Top margin"));
    EXPECT_FALSE(shown("Orientation"));

    rec->screens.clear();
    // On this second visit the printer is PostScript and a report has been shown, and the top
    // margin and orientation missing from the first visit are offered.
    ch.printerType = PostScript;
    reportShownSinceGraph() = true;
    key('t');
    key(Esc);
    text("2");
    key(Enter);
    key('o');
    key('l');
    key('c');
    key(Esc);  // keeps the small characters
    // The Esc before this one closed the character size menu; this one leaves the page setup.
    key(Esc);
    pageSetup();
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_DOUBLE_EQ(ch.topMargin, 2);
    EXPECT_EQ(ch.orientation, 2);
    EXPECT_EQ(ch.charSize, 2);
    EXPECT_TRUE(shown("Top margin in inches"));
    EXPECT_TRUE(shown("Print paper orientation?"));
    reportShownSinceGraph() = false;
}

// The first q leaves the page setup and the second the output menu, which returns false as no
// output was chosen. If the setup did not come back to the menu, the second q would stay unread.
TEST_F(PrinterSetupTest, PrinterPageFromTheOutputMenuComesBackToIt) {
    std::string name = "test.TXT";
    bool confirmed = false;
    key('g');  // printer pa@Ge
    key('c');
    key('s');
    key('q');
    key('q');  // the output menu again
    EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_EQ(outputChannel().charSize, 2);
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::devices
