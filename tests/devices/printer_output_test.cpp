// Printing on LPT ports (files, device nodes) and COM ports (a
// pseudo-terminal as the far end): opening, "not ready" and retries.
#include <string>

#include "device_fixture.h"
#include "platform/pseudo_terminal.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
namespace fs = std::filesystem;
using PrinterOutputTest = DeviceTest;
using ui::Ascii::Enter;

bool openPrinterChannel() {
    std::string name = "test.TXT";
    bool confirmed = false;
    return chooseOutput(3, ".TXT", name, confirmed);
}

TEST_F(PrinterOutputTest, PrintBeforeAnyTypeOpensTheSetupFirst) {
    std::string name = "test.TXT";
    bool confirmed = false;
    key('r');  // p@Rint
    key('d');  // @Dot matrix
    key('2');  // LPT@2
    key('r');  // the menu again: p@Rint
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_EQ(outputChannel().printerType, DotMatrix);
    EXPECT_EQ(outputChannel().port, Lpt2);
    EXPECT_EQ(outputChannel().deviceKind, DotMatrixKind);
    sendLine(0, 0, "x");
    closeOutput();
    EXPECT_EQ(slurp(dir / "lpt2.prn"), "x\r\n\f\r\n");
}

TEST_F(PrinterOutputTest, WithoutTheMenuSetupAndPageReturn) {
    std::string name = "test.TXT";
    bool confirmed = false;
    key(ui::Ascii::Esc);  // printer type menu
    EXPECT_FALSE(chooseOutput(3, ".TXT", name, confirmed));
    key('q');
    EXPECT_FALSE(chooseOutput(4, ".TXT", name, confirmed));
    key('q');
    EXPECT_FALSE(chooseOutput(5, ".TXT", name, confirmed));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(PrinterOutputTest, NotReadyAtOpen) {
    outputChannel().printerType = DotMatrix;
    platform::setPrinterTarget(0, base + "spool/lpt1.prn");
    key(' ');  // the "Printer not ready" box
    key('n');  // Try again? No
    EXPECT_FALSE(openPrinterChannel());
    EXPECT_FALSE(channelOpen());
    // The one-line box blinks in the Border colour with bit 7 inverted.
    ASSERT_GE(rec->screens.size(), 2u);
    std::uint8_t borderBlink = static_cast<std::uint8_t>(ui::color(ui::Role::Border) ^ 0x80);
    EXPECT_NE(rec->screens[0].find("Printer not ready"), std::string::npos);
    EXPECT_EQ(rec->attrs[0][platform::TextScreen::offset(30, 13) + 1], borderBlink);
    EXPECT_NE(rec->screens[1].find("Try again?"), std::string::npos);

    rec->screens.clear();
    key(' ');
    atNextKey([&] { fs::create_directories(dir / "spool"); });
    key(Enter);  // Yes is pre-selected
    ASSERT_TRUE(openPrinterChannel());
    sendLine(0, 0, "ok");
    closeOutput();
    EXPECT_EQ(slurp(dir / "spool" / "lpt1.prn"), "ok\r\n\f\r\n");
}

TEST_F(PrinterOutputTest, NotReadyWhilePrinting) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    outputChannel().printerType = LaserJet2;
    platform::setPrinterTarget(0, "/dev/full");
    ASSERT_TRUE(openPrinterChannel());
    sendLine(0, 0, "abc");  // the line end sends it: the write fails
    EXPECT_TRUE(outputChannel().printerOpen);
    key('y');  // Try again: the same character
    key('n');  // No: the printer is given up
    sendLine(0, 0, "def");
    EXPECT_FALSE(outputChannel().printerOpen);
    int asked = 0;
    for (const std::string& s : rec->screens) asked += s.find("Printer not ready") != std::string::npos &&
                                                      s.find("Try again?") != std::string::npos;
    EXPECT_EQ(asked, 2);
    sendLine(0, 0, "ghi");
    closeOutput();
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(PrinterOutputTest, BytesStillQueuedAtCloseMustGoOut) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    outputChannel().printerType = PenPlotter;
    platform::setPrinterTarget(0, "/dev/full");
    ASSERT_TRUE(openPrinterChannel());
    sendRaw("no line end", false);
    key('n');
    closeOutput();
    EXPECT_TRUE(shown("Try again?"));
    EXPECT_FALSE(channelOpen());
}

TEST_F(PrinterOutputTest, SerialPortReceivesTheBytes) {
    platform::PseudoTerminal far;
    ASSERT_TRUE(far.open());
    platform::setSerialDevice(0, far.slavePath());
    OutputChannel& ch = outputChannel();
    ch.printerType = DotMatrix;
    ch.port = Com1;
    ASSERT_TRUE(openPrinterChannel());
    EXPECT_TRUE(ch.serialOpen);
    EXPECT_EQ(ch.comIndex, 0);
    sendLine(0, 0, "hi\x1b\xff");
    closeOutput();
    EXPECT_EQ(far.readAvailable(), std::string(" hi\x1b\xff\r\n\f\r\n"));  // the test blank first
}

TEST_F(PrinterOutputTest, SerialPortNotReady) {
    OutputChannel& ch = outputChannel();
    ch.printerType = DotMatrix;
    ch.port = Com2;
    platform::setSerialDevice(1, base + "no-such-tty");
    key(' ');
    EXPECT_FALSE(openPrinterChannel());
    EXPECT_TRUE(shown("COM port not ready"));
    EXPECT_EQ(bells(), 1);

    // Failing in the middle: five waits of 5 seconds, then the message. The
    // printer has to catch up in real time, whatever clock the run keeps.
    platform::PseudoTerminal far;
    ASSERT_TRUE(far.open());
    platform::setSerialDevice(1, far.slavePath());
    ASSERT_TRUE(openPrinterChannel());
    sendLine(0, 0, "a");
    platform::setSerialDevice(1, base + "gone");
    const std::int64_t before = platform::services().clock->monotonicCs();
    const std::int64_t waitedBefore = waits->waitedCs();
    rec->screens.clear();
    key(' ');
    sendLine(0, 0, "b");
    EXPECT_EQ(waits->waitedCs() - waitedBefore, 2500);
    EXPECT_EQ(platform::services().clock->monotonicCs(), before);
    EXPECT_FALSE(ch.serialOpen);
    EXPECT_TRUE(shown("COM port not ready"));
    sendLine(0, 0, "c");
    closeOutput();
    EXPECT_EQ(far.readAvailable(), " a\r\n");
}

}  // namespace
}  // namespace qx::devices
