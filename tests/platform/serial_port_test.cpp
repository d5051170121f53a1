/*
 * Drives the serial port layer against a pseudo-terminal in place of a real device: a port number
 * is bound to the slave path, opened with serialInit, and what is sent is read at the master side.
 * Bit 7 of a returned status means failure throughout. The port bindings outlive a test, so the
 * fixture resets them after each one.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pseudo_terminal.h"

namespace qx::platform {
namespace {

class SerialPortTest : public ::testing::Test {
protected:
    void TearDown() override { resetSerialPorts(); }
};

TEST_F(SerialPortTest, BaudRatesFromTheParameterByte) {
    PseudoTerminal far;
    ASSERT_TRUE(far.open());
    setSerialDevice(0, far.slavePath());
    struct Case {
        std::uint8_t params;
        int baud;
    } cases[] = {{0xE3, 9600}, {0xA3, 2400}, {0x83, 1200}, {0x63, 600}};
    // The rate follows the top three bits: 0xE3 is 111 00011 and gives 9600, 0xA3 starts with 101
    // and gives 2400. The low five bits are the same in each row.
    for (const Case& c : cases) {
        EXPECT_EQ(serialInit(0, c.params) & 0x80, 0) << int(c.params);
        EXPECT_EQ(serialBaud(0), c.baud) << int(c.params);
    }
}

TEST_F(SerialPortTest, BytesArriveUnchanged) {
    PseudoTerminal far;
    ASSERT_TRUE(far.open());
    setSerialDevice(1, far.slavePath());
    ASSERT_EQ(serialInit(1, 0xA3) & 0x80, 0);
    // Raw: no CR/LF translation, no signals, no 8th-bit stripping.
    std::string bytes("AT\r\n\x03\x1a\x7f\xff\n\0x", 11);
    for (char c : bytes) EXPECT_EQ(serialSendByte(1, static_cast<std::uint8_t>(c)) & 0x80, 0);
    EXPECT_EQ(far.readAvailable(), bytes);
    serialClose(1);
    // Sending opens the port again, at the rate set before.
    EXPECT_EQ(serialSendByte(1, 'z') & 0x80, 0);
    EXPECT_EQ(far.readAvailable(), "z");
    EXPECT_EQ(serialBaud(1), 2400);
}

TEST_F(SerialPortTest, AMissingDeviceFails) {
    setSerialDevice(0, "/nonexistent/tty");
    EXPECT_NE(serialInit(0, 0xE3) & 0x80, 0);
    EXPECT_NE(serialSendByte(0, 'x') & 0x80, 0);
    EXPECT_NE(serialSendByte(5, 'x') & 0x80, 0);
    setSerialDevice(1, "");
    EXPECT_NE(serialSendByte(1, 'x') & 0x80, 0);
}

}  // namespace
}  // namespace qx::platform
