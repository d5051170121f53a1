#include "ui/dialogs.h"

#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;
using DialogTest = WidgetTest;

TEST_F(DialogTest, ExitQuestionGeometryAndDefaultNo) {
    key(Ascii::Enter);
    bool yes = true;
    // Snapshot the box while it waits: the queue's end would unwind it, so
    // draw-check through a hook on the next event instead.
    yes = yesNo("Exit program and return to DOS?", "", 2);
    EXPECT_FALSE(yes);
    // Buttons: " @Yes " and " @No " => width 3*2-1+11 = 16, raised to the
    // 31-character message plus one: 32. Left edge 40 - 16 = 24.
    key(Ascii::Esc);
    choiceBox("@Yes", "@No", "", 2, 2, "Exit program and return to DOS?", "");
    // The box is gone again after the call.
    EXPECT_EQ(screen().charAt(24, 10), 0);
}

TEST_F(DialogTest, ChoiceBoxDrawsButtonsAndFramesWhileWaiting) {
    // Look at the screen from inside the wait through the slide hook (Ctrl-L).
    std::string boxRow, msgRow, buttonRow;
    std::uint8_t yesAttr = 0, noAttr = 0;
    shellHooks().saveScreenSlide = [&] {
        boxRow = row(10, 24, 57);
        msgRow = row(11, 25, 55);
        buttonRow = row(14, 26, 41);
        yesAttr = attr(27, 14);
        noAttr = attr(36, 14);
    };
    key(12);
    key('y');
    EXPECT_TRUE(yesNo("Exit program and return to DOS?", "", 2));
    EXPECT_EQ(static_cast<std::uint8_t>(boxRow.front()), 201);
    EXPECT_EQ(static_cast<std::uint8_t>(boxRow.back()), 187);
    EXPECT_EQ(msgRow, "Exit program and return to DOS?");
    EXPECT_EQ(buttonRow.substr(1, 5), " Yes ");
    EXPECT_EQ(buttonRow.substr(10, 4), " No ");
    EXPECT_EQ(static_cast<std::uint8_t>(buttonRow[0]), 179);
    EXPECT_EQ(noAttr, color(Role::Choice));
    EXPECT_EQ(yesAttr, color(Role::Menu));
}

TEST_F(DialogTest, ChoiceBoxKeys) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, bool>> keys;
        int initial;
        int expected;
    } cases[] = {
        {"enter takes the pre-selected", {{Ascii::Enter, false}}, 2, 2},
        {"space too", {{Ascii::Space, false}}, 1, 1},
        {"hot key in lower case", {{'n', false}}, 1, 2},
        {"right wraps to the first", {{Scan::Right, true}, {Ascii::Enter, false}}, 3, 1},
        {"left wraps to the last", {{Scan::Left, true}, {Ascii::Enter, false}}, 1, 3},
        {"M is no hot key: Right", {{'m', false}, {Ascii::Enter, false}}, 1, 2},
        {"esc", {{Ascii::Esc, false}}, 1, 0},
    };
    for (const Case& c : cases) {
        for (auto [code, extended] : c.keys) queue().pushKey(code, extended);
        EXPECT_EQ(choiceBox("@Yes", "@No", "@Cancel", 3, c.initial, "File present", ""), c.expected) << c.what;
    }
}

TEST_F(DialogTest, ChoiceBoxMouseIsModal) {
    // Buttons of "@Yes"/"@No" with a short message: s = 16+1, left = 32.
    // Button 1 text at 35..40, its zone 34..39; button 2 from 44.
    click(10, 5);   // outside: ignored with a beep
    click(45, 14);  // makes No current
    click(45, 14);  // chooses it
    EXPECT_EQ(choiceBox("@Yes", "@No", "", 2, 1, "Save?", ""), 2);
    EXPECT_EQ(bells(), 1);
    click(10, 5, 2);  // the right button cancels
    EXPECT_EQ(choiceBox("@Yes", "@No", "", 2, 1, "Save?", ""), 0);
}

TEST_F(DialogTest, LongMessageWidensTheBoxToTheLeftEdge) {
    std::string msg(76, 'm');
    int left = -1;
    shellHooks().saveScreenSlide = [&] {
        for (int c = 1; c <= 80; ++c)
            if (screen().charAt(c, 10) == 201) {
                left = c;
                break;
            }
    };
    key(12);
    key(Ascii::Esc);
    choiceBox("@Yes", "@No", "", 2, 1, msg, "");
    EXPECT_EQ(left, 2);
}

TEST_F(DialogTest, MessageBoxCutsLinesTo70AndCentresOnThem) {
    std::string longLine(90, 'x');
    int left = -1, top = -1;
    std::string pressRow;
    shellHooks().saveScreenSlide = [&] {
        for (int r = 1; r <= 25 && top < 0; ++r)
            for (int c = 1; c <= 80; ++c)
                if (screen().charAt(c, r) == 214) {
                    left = c;
                    top = r;
                    break;
                }
        pressRow = row(top + 4, left + 2, left + 14);
    };
    key(12);  // Ctrl-L ends the box (any key does) after the hook ran
    messageBox(longLine, "second");
    // Four lines, 70 wide: left = (78-70)/2 = 4, the frame two columns left of it.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(top, (25 - 4) / 2);
    EXPECT_EQ(pressRow, "Press any key");
}

TEST_F(DialogTest, ATitleWiderThanItsLinesWidensTheBox) {
    std::string frame;
    shellHooks().saveScreenSlide = [&] {
        for (int r = 1; r <= 25; ++r)
            if (row(r).find("current If conditions") != std::string::npos) frame = row(r);
    };
    key(12);
    showLines({"No if conditions"}, color(Role::Notes), "current If conditions");
    // Title 21 + 2 blanks wide: left = (78 - 23) / 2 = 27; the frame's
    // corners stand two columns left of it and one right of its end.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(static_cast<std::uint8_t>(frame[24]), 214);
    EXPECT_EQ(frame.substr(26, 23), " current If conditions ");
    EXPECT_EQ(static_cast<std::uint8_t>(frame[50]), 183);
}

// A title too long for the widest box (a file name with its path) keeps
// its end, after "...", and stays inside the frame.
TEST_F(DialogTest, ATitleTooLongForTheBoxKeepsItsEndInsideTheFrame) {
    const std::string name = std::string(60, 'd') + "/" + std::string(30, 'e') + "/nomatch.dat";
    std::string frame;
    shellHooks().saveScreenSlide = [&] {
        for (int r = 1; r <= 25; ++r)
            if (row(r).find("nomatch.dat") != std::string::npos) frame = row(r);
    };
    key(12);
    messageBox("Field names do not match", "", name);
    // 70 wide: left = (78 - 70) / 2 = 4; corners at columns 2 and 75.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(static_cast<std::uint8_t>(frame[1]), 214);
    EXPECT_EQ(frame.substr(3, 70), " ..." + name.substr(name.size() - 65) + " ");
    EXPECT_EQ(static_cast<std::uint8_t>(frame[74]), 183);
}

TEST_F(DialogTest, BellMessageBeeps) {
    key(Ascii::Enter);
    messageBox("\aDrive name required");
    EXPECT_EQ(bells(), 1);
}

TEST_F(DialogTest, NoticeBlinksAndStays) {
    showNotice("Printing");
    EXPECT_EQ(row(11, 33, 40), "Printing");
    EXPECT_EQ(attr(33, 11), color(Role::Border) | 0x80);
    EXPECT_EQ(screen().charAt(31, 10), 218);
    EXPECT_EQ(screen().charAt(42, 12), 217);
}

}  // namespace
}  // namespace qx::ui
