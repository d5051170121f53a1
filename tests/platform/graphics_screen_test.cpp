// The graphics screen: which protocol the terminal's answers choose, the
// picture on a real (pseudo-)terminal and the text screen after it, and
// the PNG snapshots of scripted runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/key_script.h"
#include "platform/services.h"
#include "platform/terminal_session.h"
#include "support/pty_child.h"

namespace qx::platform {
namespace {

using namespace qx::test;

const char* nameOf(PictureProtocol p) {
    switch (p) {
        case PictureProtocol::HalfBlocks: return "halfblocks";
        case PictureProtocol::Sixel: return "sixel";
        case PictureProtocol::Kitty: return "kitty";
    }
    return "?";
}

TEST(GraphicsScreen, TheTerminalsRepliesChooseTheProtocol) {
    const std::pair<const char*, PictureProtocol> cases[] = {
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", PictureProtocol::Kitty},
        {"\x1b[?62;4;22c", PictureProtocol::Sixel},
        {"\x1b[?64;1;2;4c", PictureProtocol::Sixel},
        {"\x1b[?4c", PictureProtocol::Sixel},
        {"\x1b[?62;22c", PictureProtocol::HalfBlocks},
        {"\x1b[?62;14;44c", PictureProtocol::HalfBlocks},  // 14 and 44 are not 4
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", PictureProtocol::HalfBlocks},
        {"\x1b[?62;4", PictureProtocol::HalfBlocks},  // cut short
        {"", PictureProtocol::HalfBlocks},
    };
    for (const auto& [replies, want] : cases) EXPECT_EQ(nameOf(protocolFromReplies(replies)), nameOf(want)) << replies;
    EXPECT_EQ(protocolByName("sixel"), PictureProtocol::Sixel);
    EXPECT_EQ(protocolByName("kitty"), PictureProtocol::Kitty);
    EXPECT_EQ(protocolByName("halfblocks"), PictureProtocol::HalfBlocks);
    EXPECT_EQ(protocolByName("Sixel"), std::nullopt);
    EXPECT_EQ(protocolByName(""), std::nullopt);
}

// The replies are the terminal's; all else read with them was typed.
TEST(GraphicsScreen, KeysReadWithTheRepliesAreKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"\x1b[?62;22c", ""},
        {"a\x1b_Gi=31;OK\x1b\\b\x1b[?62;4cc", "abc"},
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c\x1b[A", "\x1b[A"},
        {"x\x1b[?62;4", "x"},  // cut short by the end of the wait
        {"\x1b[B", "\x1b[B"},   // no reply at all
        {"", ""},
    };
    for (const auto& [replies, want] : cases) EXPECT_EQ(bytesBesideReplies(replies), want) << replies;
}

// A scripted run has no terminal: the picture shows nowhere, a snapshot
// taken while it is up names its PNG, one after it is text again.
TEST(GraphicsScreen, ScriptedSnapshotsWriteThePngWhileThePictureIsUp) {
    resetServices();
    std::vector<ScriptItem> items;
    ScriptError err;
    ASSERT_TRUE(parseKeyScript("<Snap graph> \"x\" <Snap after>", items, err)) << err.message;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    services().input = std::make_unique<ScriptInput>(std::move(items), std::make_unique<SnapshotWriter>(f, false, false, "out"));
    std::vector<std::string> written;
    int encoded = 0;
    Picture picture;
    picture.encode = [&](PictureProtocol, const TerminalArea&) {
        ++encoded;
        return std::string();
    };
    picture.writePng = [&](const std::string& path) {
        written.push_back(path);
        return true;
    };
    const InputEvent e = showPicture(picture);
    EXPECT_EQ(describe(e), "key 120/00");
    InputEvent end;
    services().input->next(end, -1);
    EXPECT_EQ(end.kind, InputEvent::Kind::End);
    EXPECT_EQ(written, std::vector<std::string>{"out/graph.png"});
    EXPECT_EQ(encoded, 0);
    std::rewind(f);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "--- snap graph png out/graph.png\n");
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "--- snap after\n");
    resetServices();
    std::fclose(f);
}

// On a terminal: asked (unless QUORIX_GRAPHICS says), the picture drawn on
// the alternate screen in the protocol answered for, again after a resize,
// ended by a key or a click, and the text screen painted whole after it.
TEST(GraphicsScreen, PictureOnTheTerminalUntilAKeyThenTheTextScreen) {
    struct Case {
        const char* reply;   // the terminal's answer to the query; nullptr: it answers nothing
        const char* forced;  // QUORIX_GRAPHICS; nullptr: unset
        const char* protocol;
        const char* input;  // typed once the picture is up; "": a key came with the reply
        const char* event;
        bool resize;
    } cases[] = {
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", nullptr, "kitty", "x", "key 120/00", false},
        {"\x1b[?62;4;22c", nullptr, "sixel", "\x1b[<0;10;4M", "mouse 10,4 b1", false},
        {"\x1b[?62;22c", nullptr, "halfblocks", "x", "key 120/00", true},
        {nullptr, nullptr, "halfblocks", "x", "key 120/00", false},
        {nullptr, "sixel", "sixel", "x", "key 120/00", false},
        // Keys typed while the terminal is asked are keys all the same.
        {"z\x1b[?62;22c", nullptr, "halfblocks", "", "key 122/00", false},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22cz", nullptr, "kitty", "", "key 122/00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + (c.forced ? " forced" : ""));
        Pty pty;
        if (!pty.start(80, 25, [c] {
            if (c.forced) setenv("QUORIX_GRAPHICS", c.forced, 1);
            else unsetenv("QUORIX_GRAPHICS");
            openAndDraw();
            forgetPictureProtocol();
            Picture picture;
            picture.encode = [](PictureProtocol p, const TerminalArea& a) {
                report(std::string("encode ") + nameOf(p) + " " + std::to_string(a.cols) + "x" + std::to_string(a.rows));
                return std::string("<PICTURE>");
            };
            picture.writePng = [](const std::string&) { return false; };
            report("shown " + describe(showPicture(picture)));
            closeTerminal();
        })) GTEST_SKIP() << kNoPty;
        ASSERT_TRUE(pty.waitForReport("ready")) << pty.reports;
        if (c.reply) {
            ASSERT_TRUE(pty.waitForOutput("\x1b[c")) << pty.output;
            pty.type(c.reply);
        }
        ASSERT_TRUE(pty.waitForOutput("<PICTURE>")) << pty.output;
        std::string want = std::string("ready\nencode ") + c.protocol + " 80x25\n";
        if (c.resize) {
            pty.resize(100, 30);
            ASSERT_TRUE(pty.waitForReport("encode halfblocks 100x30")) << pty.reports;
            want += "encode halfblocks 100x30\n";
        }
        if (*c.input) pty.type(c.input);
        ASSERT_TRUE(pty.waitForReport(std::string("shown ") + c.event)) << pty.reports;
        EXPECT_EQ(pty.status(), 0);
        EXPECT_EQ(pty.reports, want + "shown " + c.event + "\n");
        const std::string& out = pty.output;
        EXPECT_EQ(out.find("\x1b_Gi=31") != std::string::npos, c.forced == nullptr) << "asked only when not forced";
        const std::size_t picture = out.find("<PICTURE>");
        const std::size_t enter = out.rfind("\x1b[?1049h", picture), leave = out.find("\x1b[?1049l", picture);
        ASSERT_NE(enter, std::string::npos) << "the picture on the alternate screen";
        ASSERT_NE(leave, std::string::npos);
        EXPECT_LT(out.find("\x1b[?1006h", enter), picture) << "clicks reported while the picture shows";
        EXPECT_NE(out.find("\u2554", leave), std::string::npos) << "the text screen painted again";
    }
}

}  // namespace
}  // namespace qx::platform
