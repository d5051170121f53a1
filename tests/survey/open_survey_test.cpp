// Compiling with the error boxes on the screen, and the open survey.
#include "survey/open_survey.h"

#include <cstdint>

#include "devices/device_fixture.h"
#include "help/help_viewer.h"
#include "ui/file_prompts.h"

namespace qx::survey {
namespace {

using devices::testing::DeviceTest;
namespace Ascii = ui::Ascii;

// Overwrites four bytes in place, lowest byte first, so s must already reach at + 4. The value
// 1000 is stored as E8 03 00 00.
void le32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A help file holding one topic: the table of 250 offsets, then the topic's
// header (unused byte, hidden flag, 16-bit size) and its length-prefixed lines.
std::string helpFileWith(int topic, const std::vector<std::string>& lines) {
    // 250 entries of four bytes make 1000 zero bytes, so the topic appended right after the table
    // starts at offset 1000.
    std::string image(1000, '\0');
    // Topics are numbered from 1: topic 122 has its entry at byte 484. A topic outside 1 to 250
    // would write outside the table.
    le32(image, static_cast<std::size_t>(topic - 1) * 4, 1000);
    std::string block;
    // The length goes into a single byte, so a line may have 255 characters at most.
    for (const std::string& l : lines) block += static_cast<char>(l.size()) + l;
    // The size covers the length bytes too, low byte first: lines of 12 and 34 characters make 13
    // + 35 = 48. The braces build the string from single characters, which keeps the leading zero
    // bytes.
    image += std::string{'\0', '\0', static_cast<char>(block.size() & 0xFF), static_cast<char>(block.size() >> 8)};
    return image + block + std::string(32, '\0');
}

// Keys are queued before the call that will read them, since the boxes wait for an answer inside
// that call. The closing check for unread keys then proves that no fewer boxes came up than the
// test planned for.
class OpenSurveyTest : public DeviceTest {
protected:
    // The open survey and the file prompts are global state, so without these resets a survey
    // opened by one test would still be open in the next.
    void SetUp() override {
        DeviceTest::SetUp();
        resetSurveyState();
        ui::resetFilePrompts();
    }
    void TearDown() override {
        resetSurveyState();
        // The help test points this global path at a file in its own folder; later tests must not
        // inherit it.
        help::setHelpFilePath("quorix.hlp");
        DeviceTest::TearDown();
    }
    // A failed assertion here leaves only this helper, not the test that called it.
    void openGood() {
        put(dir / "good.sur", "Q1 (C 5) Name\n");
        ASSERT_TRUE(compileSurvey("good.sur"));
    }
};

// The code under the date question is dropped, so the items are V and Q2. That puts Q2 at index 1
// and endItem, one past the last, at 2.
TEST_F(OpenSurveyTest, ContinueGoesOnAndTheSurveyOpens) {
    put(dir / "tour.sur", "V (D) Date\n1 = one\nQ2 (C 4) x\n");
    key('o');
    EXPECT_TRUE(compileSurvey("tour.sur"));
    EXPECT_TRUE(shown("Line 2 Code not appropriate"));
    EXPECT_TRUE(shown("1 = one"));
    EXPECT_TRUE(shown(" Help "));
    EXPECT_TRUE(shown(" cOntinue "));
    EXPECT_TRUE(shown(" Quit "));
    EXPECT_TRUE(hasOpenSurvey());
    const SurveyState& s = surveyState();
    EXPECT_EQ(s.name, "tour.sur");
    EXPECT_EQ(s.baseName, "TOUR");
    EXPECT_EQ(s.queryFileName, "TOUR.QUE");
    EXPECT_EQ(endItem(), 2u);
    EXPECT_EQ(loadItem(1).name, "Q2");
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OpenSurveyTest, AnswersToTheErrorBox) {
    struct Case {
        const char* what;
        // Help needs a second key to leave the topic. After that the compile goes on without
        // asking about the same error again.
        std::vector<std::uint8_t> keys;
        bool opens;
    } cases[] = {
        {"Continue", {'o'}, true},
        {"Esc goes on", {Ascii::Esc}, true},
        {"Enter takes Help, then the topic's key", {Ascii::Enter, ' '}, true},
        {"Quit", {'q'}, false},
    };
    for (const Case& c : cases) {
        // A survey is open at the start of each round, so the Quit case also shows that quitting
        // closes the earlier survey and puts the names back to Noname.
        openGood();
        put(dir / "bad.sur", "Q1 (C 300) Comments\nQ2 (C 1) x\n");
        for (std::uint8_t k : c.keys) key(k);
        EXPECT_EQ(compileSurvey("bad.sur"), c.opens) << c.what;
        EXPECT_EQ(hasOpenSurvey(), c.opens) << c.what;
        EXPECT_EQ(surveyState().name, c.opens ? "bad.sur" : "Noname") << c.what;
        EXPECT_EQ(surveyState().baseName, c.opens ? "BAD" : "Noname") << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(OpenSurveyTest, HelpShowsTheTopicOfTheErrorAndGoesOn) {
    // Both errors in bad.sur are width errors and lead to topic 122, so one topic in the file is
    // enough.
    put(dir / "q.hlp", helpFileWith(122, {"Field widths", "C fields hold up to 240 characters"}));
    help::setHelpFilePath(base + "q.hlp");
    put(dir / "bad.sur", "Q1 (C 300) Comments\nN (N 30) Number\n");
    key('h');
    key(' ');  // leaves the help page
    key('q');  // the second error
    EXPECT_FALSE(compileSurvey("bad.sur"));
    EXPECT_TRUE(shown("C fields hold up to 240 characters"));
    EXPECT_TRUE(shown("Line 2 Max width allowed = 20"));
    EXPECT_FALSE(hasOpenSurvey());
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OpenSurveyTest, CommandBoxShowsTheMessageAloneAndTooManyCodesOnlyTellsIt) {
    std::string text = ".MAR 5\nQ1 Many\n";
    for (int i = 1; i <= 251; ++i) text += std::to_string(i) + " = r\n";
    put(dir / "s.sur", text);
    key('o');
    key(' ');
    EXPECT_TRUE(compileSurvey("s.sur"));
    EXPECT_TRUE(shown("Not a valid command"));
    EXPECT_FALSE(shown("Line 1 Not a valid command"));
    EXPECT_TRUE(shown("Line 253 Too many codes"));
    EXPECT_TRUE(shown("Press any key"));
    EXPECT_EQ(loadItem(0).codeCount, 250);
    EXPECT_EQ(unreadKeys(), 0u);
}

// Unlike Quit, a file that cannot be opened must leave good.sur open under its own name.
TEST_F(OpenSurveyTest, AFileThatCannotBeOpenedLeavesTheOpenSurvey) {
    openGood();
    key(' ');
    EXPECT_FALSE(compileSurvey("missing.sur"));
    EXPECT_TRUE(shown("File not found"));
    EXPECT_TRUE(hasOpenSurvey());
    EXPECT_EQ(surveyState().name, "good.sur");
    key(' ');
    // This is the test folder itself, and a folder is refused with another message than a missing
    // file.
    EXPECT_FALSE(compileSurvey(base));
    EXPECT_TRUE(shown("Access denied"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(OpenSurveyTest, WithoutASurveyTheUserIsAskedToOpenOne) {
    key(' ');
    EXPECT_FALSE(surveyIsOpen());
    EXPECT_TRUE(shown("Please open a survey file"));
    EXPECT_TRUE(surveyFieldNames().empty());
    EXPECT_EQ(endItem(), 0u);
    EXPECT_EQ(loadItem(5).kind, KindQuestion);  // past the end: an empty item, never a stray read
    openGood();
    // With a survey open the question must be answered silently; an added screen would mean the
    // request to open one was drawn again.
    std::size_t shownBefore = rec->screens.size();
    EXPECT_TRUE(surveyIsOpen());
    EXPECT_EQ(rec->screens.size(), shownBefore);
}

TEST_F(OpenSurveyTest, FieldNamesAndFieldNumbers) {
    put(dir / "f.sur",
        "SKIP go\nQ2=x\n\n&head\nQ1 (C 2) a\nX (X) mark\nQ2+ all\nA=a\nNOTES (M) n\n@CASE (N 5) c\n");
    ASSERT_TRUE(compileSurvey("f.sur"));
    // SKIP and the (X) marker are left out, but the memo question NOTES is listed here although a
    // database refuses it.
    EXPECT_EQ(surveyFieldNames(), (std::vector<std::string>{"Q1", "Q2", "NOTES", "CASE"}));
    ASSERT_TRUE(loadItem(2).isHeader());
    setItemFieldNumber(3, 4);
    EXPECT_EQ(loadItem(3).fieldNumber, 4);
    EXPECT_EQ(loadItem(2).fieldNumber, 4);  // the header line shares its question's field
    setItemFieldNumber(99, 1);               // nothing there
}

// A code line between a header line and its question still belongs to the
// question before; the field reaches the header only, and text after the
// question that is no header keeps none.
TEST_F(OpenSurveyTest, FieldNumberReachesOnlyTheQuestionsOwnHeaderLines) {
    // The items are Q0, its code 1, the header, code 2, Q1, the text after it, the next header and
    // Q2, at indexes 0 to 7. The expected numbers below follow that order.
    put(dir / "h.sur", "Q0 a\n1 = x\n\n& head\n2 = y\nQ1 (C 2) b\n& after\n\n& next\nQ2 (C 1) c\n");
    ASSERT_TRUE(compileSurvey("h.sur"));
    ASSERT_TRUE(loadItem(2).isHeader());
    ASSERT_TRUE(loadItem(3).isCode());
    ASSERT_EQ(loadItem(3).question, 0);
    ASSERT_TRUE(loadItem(4).isQuestion());
    setItemFieldNumber(4, 3);
    setItemFieldNumber(0, 1);
    setItemFieldNumber(7, 2);
    const int expected[] = {1, 0, 3, 0, 3, 0, 2, 2};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(loadItem(i).fieldNumber, expected[i]) << i;
}

// Enter accepts the file the list starts on, which has to be tourism.sur although a.sur comes
// before it by name. The folder passed in stays part of the survey's name.
TEST_F(OpenSurveyTest, OpenSurveyFromMenuPicksTheDefaultSurvey) {
    put(dir / "a.sur", "A1 (C 1) a\n");
    put(dir / "tourism.sur", "T1 (C 1) t\n");
    key(Ascii::Enter);
    EXPECT_TRUE(openSurveyFromMenu(base));
    EXPECT_EQ(surveyState().name, base + "tourism.sur");
    EXPECT_EQ(loadItem(0).name, "T1");
    key(Ascii::Esc);
    EXPECT_FALSE(openSurveyFromMenu(base));
    EXPECT_TRUE(hasOpenSurvey());  // a cancelled pick changes nothing
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::survey
