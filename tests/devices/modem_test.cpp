// Modem dialling: the questions asked, the number as dialled, and the exact
// bytes a pseudo-terminal on COM1 or COM2 receives.
#include "devices/modem.h"

#include <string>
#include <vector>

#include "device_fixture.h"
#include "platform/pseudo_terminal.h"

namespace qx::devices {
namespace {

using testing::screenText;
using ui::Ascii::Enter;
using ui::Ascii::Esc;

// What reaches the line starts with the test blank the port must take.
constexpr const char* Dialled = " +++ATDT";

class ModemTest : public testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetModem();
        ASSERT_TRUE(com[0].open());
        ASSERT_TRUE(com[1].open());
        platform::setSerialDevice(0, com[0].slavePath());
        platform::setSerialDevice(1, com[1].slavePath());
    }
    void TearDown() override {
        resetModem();
        DeviceTest::TearDown();
    }
    // The first-time questions: COM1 (pre-selected), 9600 baud, the prefix.
    void setUpKeys(const char* prefix) {
        key(Enter);
        key(Enter);
        text(prefix);
        key(Enter);
    }

    platform::PseudoTerminal com[2];
};

TEST_F(ModemTest, DialsTheTenDigitNumberReformattedAfterThePrefix) {
    setUpKeys("9,");
    key(Enter);  // Dial phone? Yes
    dialPhone("(312) 444-0198");
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_EQ(com[0].readAvailable(), std::string(Dialled) + "9,1-312-444-0198\r");
    EXPECT_EQ(com[1].readAvailable(), "");
    EXPECT_EQ(screenText().find("ALT-H =Hang up"), 23u * 81 + 59);

    for (const char* asked : {"COM port", "com1", "com2", "Baud rate?", "Dial prefix", "Example: 9,", "Dial phone?",
                              "9,1-312-444-0198"})
        EXPECT_TRUE(shown(asked)) << asked;
    const ModemState& m = modemState();
    EXPECT_TRUE(m.modemReady);
    EXPECT_EQ(m.modemPort, 0);
    EXPECT_EQ(m.dialPrefix, "9,");

    // The hang-up hint, 20 cells of the Status colour at column 60 of row 24.
    for (int c = 60; c <= 79; ++c)
        EXPECT_EQ(ui::screen().bytes[platform::TextScreen::offset(c, 24) + 1], ui::color(ui::Role::Status)) << c;
}

TEST_F(ModemTest, CleaningTheNumber) {
    struct Case {
        const char* typed;
        const char* dialled;
    } cases[] = {
        {"(312) 444-0198", "1-312-444-0198"},
        {"3124440198", "1-312-444-0198"},
        {"5550123", "5550123"},              // seven digits: as typed
        {"555-0123", "5550123"},
        {"1 (800) 555-1212", "18005551212"},  // eleven: not reformatted
        {"9w 555 0123", "9W5550123"},
        {"abc-def-ghij", "1-ABC-DEF-GHIJ"},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanPhoneNumber(c.typed), c.dialled) << c.typed;
}

TEST_F(ModemTest, TheSecondDialAsksOnlyDialPhone) {
    key('2');  // com@2
    key(Enter);
    text("8w");
    key(Enter);
    key(Enter);
    dialPhone("5550123");
    EXPECT_EQ(com[1].readAvailable(), std::string(Dialled) + "8w5550123\r");

    rec->screens.clear();
    key(Enter);
    dialPhone("5550124");
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_EQ(com[1].readAvailable(), std::string(Dialled) + "8w5550124\r");
    EXPECT_EQ(com[0].readAvailable(), "");
    EXPECT_TRUE(shown("Dial phone?"));
    EXPECT_FALSE(shown("COM port"));
    EXPECT_FALSE(shown("Baud rate?"));
    EXPECT_FALSE(shown("Dial prefix"));
}

TEST_F(ModemTest, EditChangesTheNumberAndAClickReopensTheLine) {
    setUpKeys("");
    key('e');
    key(Esc);  // clears the line
    text("555");
    rec->queue.pushClick(5, 5);  // ends the editing without an answer
    text("1234");
    key(Enter);
    dialPhone("(312) 444-0198");
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_EQ(com[0].readAvailable(), std::string(Dialled) + "5551234\r");
}

TEST_F(ModemTest, GivingUpAnyQuestionSendsNothing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> keys;
        bool readyAfter;
    } cases[] = {
        {"COM port", {Esc}, false},
        {"Baud rate?", {Enter, Esc}, false},
        {"Dial prefix", {Enter, Enter, Esc}, true},
        {"Dial phone? Esc", {Enter, Enter, Enter, Esc}, true},
        {"Dial phone? No", {Enter, Enter, Enter, 'n'}, true},
        {"Edit: Esc", {Enter, Enter, Enter, 'e', Esc, Esc}, true},
        {"Edit: blanked", {Enter, Enter, Enter, 'e', Esc, Enter}, true},
    };
    for (const Case& c : cases) {
        resetModem();
        for (std::uint8_t k : c.keys) key(k);
        dialPhone("5550123");
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        EXPECT_EQ(modemState().modemReady, c.readyAfter) << c.what;
        EXPECT_EQ(com[0].readAvailable(), "") << c.what;
    }
}

TEST_F(ModemTest, HangingUp) {
    hangUp();  // nothing chosen yet: no question, nothing sent
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_TRUE(rec->screens.empty());

    setUpKeys("");
    key(Enter);
    const std::int64_t before = platform::services().clock->monotonicCs();
    dialPhone("5550123");
    EXPECT_EQ(com[0].readAvailable(), std::string(Dialled) + "5550123\r");
    hangUp();
    EXPECT_EQ(com[0].readAvailable(), " +++ATH0\r");
    // After each "+++" the modem hears a second of silence: real time, which
    // the run's virtual clock does not give it.
    EXPECT_EQ(waits->waitedCs(), 2 * 100);
    EXPECT_EQ(platform::services().clock->monotonicCs(), before);
}

TEST_F(ModemTest, APortThatDoesNotAnswerDialsNothing) {
    setUpKeys("");
    // The device goes away while "Dial phone?" is asked.
    atNextKey([&] { platform::setSerialDevice(0, base + "no-such-tty"); });
    key(Enter);
    key(' ');  // the message box
    dialPhone("5550123");
    EXPECT_EQ(unreadKeys(), 0u);
    EXPECT_TRUE(shown("COM port not ready"));
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(screenText().find("ALT-H ="), std::string::npos);

    platform::setSerialDevice(0, com[0].slavePath());
    EXPECT_EQ(com[0].readAvailable(), "");
    key(' ');
    platform::setSerialDevice(0, base + "no-such-tty");
    hangUp();
    EXPECT_EQ(bells(), 2);
}

}  // namespace
}  // namespace qx::devices
