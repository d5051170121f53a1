// Key scripts: what each token sends, how malformed scripts are reported, and
// how ScriptInput plays a script against the virtual clock.
#include "platform/key_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/services.h"

namespace qx::platform {
namespace {

// Writes one item as the short text the tables below compare. Wait and Snap return from inside the
// switch; just an Event reaches the code after it.
std::string describe(const ScriptItem& item) {
    char buf[64];
    switch (item.kind) {
        case ScriptItem::Kind::Wait: return "wait " + std::to_string(item.waitCs);
        case ScriptItem::Kind::Snap: return "snap " + item.label;
        case ScriptItem::Kind::Event: break;
    }
    const InputEvent& e = item.event;
    // Whatever is not a mouse event is printed as a key, so a caller must sort out an End event
    // first, as the playing test does.
    if (e.kind == InputEvent::Kind::Mouse) {
        std::snprintf(buf, sizeof buf, "click %d %d b%d", e.mouse.col, e.mouse.row, e.mouse.button);
    } else {
        // ext and key are separate number ranges: ext 75 is the Left arrow, while key 75 would be
        // the letter K. The shift bits are in hex so that combinations can be read off, as 05 for
        // Ctrl (04) with Shift (01).
        std::snprintf(buf, sizeof buf, "%s %d shift=%02x", e.key.extended ? "ext" : "key", e.key.code, e.key.shift);
    }
    return buf;
}

std::string describe(const std::vector<ScriptItem>& items) {
    std::string out;
    // The text so far tells whether a separator is due, which works because no item is described
    // by an empty text.
    for (const ScriptItem& item : items) out += (out.empty() ? "" : ", ") + describe(item);
    return out;
}

struct TokenCase {
    const char* script;
    const char* items;  // as describe() writes them
};

// With Ctrl and Shift together, Ctrl picks the code and Shift just adds its bit: C-S-Left has code
// 115 like C-Left, with shift 05 instead of 04. Ctrl with a letter gives its place in the
// alphabet, so L is 12. Typed text carries no shift bits, not even for a capital, and goes out in
// CP437, so é is 130. A Snap without a label is numbered by its place among all snaps, so the
// third is 3 although the second has a name.
const TokenCase kTokenCases[] = {
    {"<Enter>", "key 13 shift=00"},
    {"<esc> <TAB> <bs> <Space>", "key 27 shift=00, key 9 shift=00, key 8 shift=00, key 32 shift=00"},
    {"<S-Tab>", "ext 15 shift=01"},
    {"<C-Enter> <C-BS>", "key 10 shift=04, key 127 shift=04"},
    {"<Up> <Down> <Left> <Right>", "ext 72 shift=00, ext 80 shift=00, ext 75 shift=00, ext 77 shift=00"},
    {"<Home> <End> <PgUp> <PgDn> <Ins> <Del>",
     "ext 71 shift=00, ext 79 shift=00, ext 73 shift=00, ext 81 shift=00, ext 82 shift=00, ext 83 shift=00"},
    {"<C-Home> <C-End> <C-PgUp> <C-PgDn>", "ext 119 shift=04, ext 117 shift=04, ext 132 shift=04, ext 118 shift=04"},
    {"<C-Left> <C-Right>", "ext 115 shift=04, ext 116 shift=04"},
    {"<S-Del> <S-Home>", "ext 83 shift=01, ext 71 shift=01"},
    {"<C-S-Left>", "ext 115 shift=05"},
    {"<F1> <F10> <F11> <F12>", "ext 59 shift=00, ext 68 shift=00, ext 133 shift=00, ext 134 shift=00"},
    {"<S-F1> <S-F10>", "ext 84 shift=01, ext 93 shift=01"},
    {"<C-F1> <c-f10>", "ext 94 shift=04, ext 103 shift=04"},
    {"<A-F1> <A-F10>", "ext 104 shift=08, ext 113 shift=08"},
    {"<C-L> <C-Z> <C-D> <c-a>", "key 12 shift=04, key 26 shift=04, key 4 shift=04, key 1 shift=04"},
    {"<A-H> <A-D> <a-q> <A-Z>", "ext 35 shift=08, ext 32 shift=08, ext 16 shift=08, ext 44 shift=08"},
    {"<LS-Esc> <S-Esc>", "key 27 shift=02, key 27 shift=01"},
    {"<C-Tab> <A-Tab> <A-Enter> <A-Esc> <A-BS>",
     "ext 148 shift=04, ext 165 shift=08, ext 28 shift=08, ext 1 shift=08, ext 14 shift=08"},
    {"<C-Up> <C-Down> <C-Ins> <C-Del> <A-Home> <A-PgDn>",
     "ext 141 shift=04, ext 145 shift=04, ext 146 shift=04, ext 147 shift=04, ext 151 shift=08, ext 161 shift=08"},
    {"<S-F11> <C-F12> <A-F11> <C-S-F1>", "ext 135 shift=01, ext 138 shift=04, ext 139 shift=08, ext 94 shift=05"},
    {"<A-1> <A-9> <A-0>", "ext 120 shift=08, ext 128 shift=08, ext 129 shift=08"},
    {"\"Ab 1\"", "key 65 shift=00, key 98 shift=00, key 32 shift=00, key 49 shift=00"},
    {"\"\\\"\\\\\"", "key 34 shift=00, key 92 shift=00"},
    {"\"é½─\"", "key 130 shift=00, key 171 shift=00, key 196 shift=00"},
    {"\"\"", ""},
    {"\"a#b\" # <Up>\n<Left>", "key 97 shift=00, key 35 shift=00, key 98 shift=00, ext 75 shift=00"},
    {"\"x\"<Enter>", "key 120 shift=00, key 13 shift=00"},
    {"<Click 1 1> <rclick 80 25>", "click 1 1 b1, click 80 25 b2"},
    {"<Wait 5> <wait 0>", "wait 5, wait 0"},
    {"<Snap> <Snap survey-open> <snap>", "snap 1, snap survey-open, snap 3"},
    {"  # only a comment\n\n", ""},
};

TEST(KeyScriptParse, TokensSendWhatAPcKeyboardSends) {
    for (const TokenCase& c : kTokenCases) {
        std::vector<ScriptItem> items;
        ScriptError err;
        // ASSERT leaves the whole test at a row that does not parse, since its items would mean
        // nothing; a wrong list below is noted and the remaining rows still run.
        ASSERT_TRUE(parseKeyScript(c.script, items, err)) << c.script << ": " << err.token << ": " << err.message;
        EXPECT_EQ(describe(items), c.items) << c.script;
    }
}

TEST(KeyScriptParse, ItemsRememberTheirLine) {
    std::vector<ScriptItem> items;
    ScriptError err;
    ASSERT_TRUE(parseKeyScript("<Up>\n# note\n\"ab\" <Wait 3>\n<Snap>", items, err));
    std::vector<int> lines;
    for (const ScriptItem& item : items) lines.push_back(item.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 3, 3, 4}));
}

struct ErrorCase {
    const char* script;
    int line;
    const char* token;
    const char* message;  // a part of the message
};

const ErrorCase kErrorCases[] = {
    {"<Foo>", 1, "<Foo>", "unknown key"},
    {"<Enter>\n  <Up> <Page Up>", 2, "<Page Up>", "unknown key"},
    {"<Enter>\n\"abc <Down>\n", 2, "\"abc <Down>", "unterminated string"},
    {"\"a\\nb\"", 1, "\"a\\nb\"", "unknown escape"},
    {"\"€\"", 1, "\"€\"", "no CP437 form"},
    {"\"\xff\"", 1, "\"\xff\"", "not UTF-8"},
    {"<Click 0 5>", 1, "<Click 0 5>", "column 1..80"},
    {"<Click 81 1>", 1, "<Click 81 1>", "column 1..80"},
    {"<RClick 1 26>", 1, "<RClick 1 26>", "row 1..25"},
    {"<Click 3>", 1, "<Click 3>", "COLUMN ROW"},
    {"<Click x 3>", 1, "<Click x 3>", "COLUMN ROW"},
    {"# c\n\n<Up> <Enter", 3, "<Enter", "unterminated <"},
    {"<Enter <Down>", 1, "<Enter", "unterminated <"},
    {"<>", 1, "<>", "empty"},
    {"<Up> Enter", 1, "Enter", "bare word"},
    {"<Wait -1>", 1, "<Wait -1>", "<Wait N>"},
    {"<Wait soon>", 1, "<Wait soon>", "<Wait N>"},
    {"<Snap a b>", 1, "<Snap a b>", "<Snap LABEL>"},
    {"<Snap a/b>", 1, "<Snap a/b>", "label"},
    {"<Snap end>", 1, "<Snap end>", "'end'"},
    {"<C-A-Del>", 1, "<C-A-Del>", "unknown key"},
    {"<S-A>", 1, "<S-A>", "unknown key"},
    {"<C-C-X>", 1, "<C-C-X>", "unknown key"},
    {"<F0> ", 1, "<F0>", "unknown key"},
    {"<F13>", 1, "<F13>", "unknown key"},
    {"<C-F01>", 1, "<C-F01>", "unknown key"},
    {"<A>", 1, "<A>", "unknown key"},
};

TEST(KeyScriptParse, MalformedTokensAreReportedWithLineAndToken) {
    for (const ErrorCase& c : kErrorCases) {
        std::vector<ScriptItem> items;
        ScriptError err;
        EXPECT_FALSE(parseKeyScript(c.script, items, err)) << c.script;
        EXPECT_EQ(err.line, c.line) << c.script;
        EXPECT_EQ(err.token, c.token) << c.script;
        EXPECT_NE(err.message.find(c.message), std::string::npos) << c.script << " -> " << err.message;
    }
}

// Items parsed ahead of the bad token stay in the caller's vector on failure, so a caller must go
// by the returned value and not by whether items is empty.
TEST(KeyScriptParse, ErrorTextNamesFileLineAndToken) {
    std::vector<ScriptItem> items;
    ScriptError err;
    ASSERT_FALSE(parseKeyScript("<Up>\n<Up> <Foo>", items, err));
    EXPECT_EQ(scriptErrorText("run.qks", err), "run.qks:2: <Foo>: unknown key name");
    EXPECT_EQ(describe(items), "ext 72 shift=00, ext 72 shift=00");  // the items before the error
}

// --- Playing a script -------------------------------------------------------

// Snapshot labels in the order written.
std::string labelsIn(std::FILE* f) {
    // The snapshot writer uses this same stream, so its buffered text must go out before the
    // stream is read. The position taken next is the file's size just because the stream stands at
    // its end, which the fseek after the read restores.
    std::fflush(f);
    long end = std::ftell(f);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(f);
    std::size_t got = std::fread(text.data(), 1, text.size(), f);
    text.resize(got);
    // Back to the end, so that the next snapshot is added behind the earlier ones; C also demands
    // a repositioning between reading a stream and writing to it.
    std::fseek(f, 0, SEEK_END);
    std::string labels;
    std::istringstream in(text);
    // A header line starts with "--- snap ", which is 9 characters, so substr(9) leaves the label.
    // Screen rows are passed over.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("--- snap ", 0) == 0) labels += (labels.empty() ? "" : " ") + line.substr(9);
    return labels;
}

struct Step {
    // Next, Pending and Passed stand for next(), pending() and timePassed(). A Next with -1 has no
    // time limit: it moves the clock through the Waits until an event comes.
    enum Op { Next, Pending, Passed } op;
    int arg;                // the timeout of Next, the hundredths of Passed
    const char* result;     // Next: the event, "timeout" or "end"; Pending: "yes"/"no"
    std::int64_t clock;     // the virtual clock afterwards
    const char* snaps;      // the labels written so far
};

struct PlayCase {
    const char* script;
    std::vector<Step> steps;
};

// In the two-Wait script 70 hundredths stand before Enter. Next 50 uses the first 30 and 20 of the
// 40, Next 10 leaves 10, Next 0 changes nothing, and another Next 10 ends at 70. In the script
// starting with Wait 50, two delays of 30 use up the 50, take the snap and take 10 off the Wait of
// 20. The clock still reads 0, as timePassed() leaves it alone, and the next key needs just the
// remaining 10.
const PlayCase kPlayCases[] = {
    // Snaps are taken when the program next asks for a key; a Wait delays the key.
    {"<Snap a> <Up> <Wait 30> <Snap b> <Down>",
     {{Step::Pending, 0, "yes", 0, ""},
      {Step::Next, -1, "ext 72 shift=00", 0, "a"},
      {Step::Pending, 0, "no", 0, "a"},
      {Step::Next, -1, "ext 80 shift=00", 30, "a b"},
      {Step::Pending, 0, "no", 30, "a b"},
      {Step::Next, -1, "end", 30, "a b end"},
      {Step::Next, 5, "end", 30, "a b end"}}},
    // A timeout shorter than the Waits uses up part of them; one that runs
    // out with the last Wait is still reported before the key behind it.
    {"<Wait 30> <Wait 40> <Enter>",
     {{Step::Next, 50, "timeout", 50, ""},
      {Step::Next, 10, "timeout", 60, ""},
      {Step::Next, 0, "timeout", 60, ""},
      {Step::Pending, 0, "no", 60, ""},
      {Step::Next, 10, "timeout", 70, ""},
      {Step::Pending, 0, "yes", 70, ""},
      {Step::Next, 0, "key 13 shift=00", 70, ""},
      {Step::Next, 0, "end", 70, "end"}}},
    {"<Wait 20> <Snap s> <Up>",
     {{Step::Next, 100, "ext 72 shift=00", 20, "s"}}},
    // Delays the program makes by itself use up Waits (the clock was moved by
    // whoever delayed) and take the snaps that fell due meanwhile.
    {"<Wait 50> <Snap s> <Wait 20> <Enter> <Wait 10>",
     {{Step::Passed, 30, "", 0, ""},
      {Step::Next, 0, "timeout", 0, ""},
      {Step::Passed, 30, "", 0, "s"},
      {Step::Pending, 0, "no", 0, "s"},
      {Step::Next, -1, "key 13 shift=00", 10, "s"},
      {Step::Passed, 100, "", 10, "s"},
      {Step::Next, 0, "end", 10, "s end"}}},
    // A key typed ahead waits through any delay.
    {"<Enter> <Wait 5> <Click 3 4>",
     {{Step::Passed, 100, "", 0, ""},
      {Step::Pending, 0, "yes", 0, ""},
      {Step::Next, 0, "key 13 shift=00", 0, ""},
      {Step::Pending, 0, "no", 0, ""},
      {Step::Next, -1, "click 3 4 b1", 5, ""}}},
    // Zero waits and snaps do not hold a key back.
    {"<Wait 0> <Snap> <Up>",
     {{Step::Pending, 0, "yes", 0, ""},
      {Step::Next, 0, "ext 72 shift=00", 0, "1"}}},
    {"", {{Step::Pending, 0, "no", 0, ""}, {Step::Next, 0, "end", 0, "end"}}},
    {"<Snap only>", {{Step::Pending, 0, "no", 0, ""}, {Step::Next, -1, "end", 0, "only end"}}},
};

TEST(ScriptInputPlay, DeliversKeysWaitsAndSnapsInScriptOrder) {
    for (const PlayCase& c : kPlayCases) {
        // The clock is shared through services(), so it has to start from 0 again for each script;
        // the expected times count from there.
        resetServices();
        std::vector<ScriptItem> items;
        ScriptError err;
        ASSERT_TRUE(parseKeyScript(c.script, items, err)) << c.script;
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        ScriptInput input(std::move(items), std::make_unique<SnapshotWriter>(f, false, false, ""));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            std::string result;
            if (s.op == Step::Next) {
                InputEvent e;
                // False means the time ran out. The end of the script returns true with an End
                // event, so it has to be told apart from a real key before e is described.
                if (!input.next(e, s.arg)) {
                    result = "timeout";
                } else if (e.kind == InputEvent::Kind::End) {
                    result = "end";
                } else {
                    // describe() goes by kind, and setting just the event relies on a new
                    // ScriptItem being of kind Event.
                    ScriptItem shown;
                    shown.event = e;
                    result = describe(shown);
                }
            } else if (s.op == Step::Pending) {
                result = input.pending() ? "yes" : "no";
            } else {
                input.timePassed(s.arg);
            }
            std::string where = std::string(c.script) + " step " + std::to_string(i + 1);
            EXPECT_EQ(result, s.result) << where;
            EXPECT_EQ(services().clock->monotonicCs(), s.clock) << where;
            EXPECT_EQ(labelsIn(f), s.snaps) << where;
        }
        std::fclose(f);
    }
    resetServices();
}

// --- Snapshots --------------------------------------------------------------

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(Snapshot, TextRowsAreUtf8AndAttributesHex) {
    TextScreen screen;
    screen.put(1, 1, 'H', 0x1f);
    screen.put(2, 1, 'i', 0x1f);
    screen.put(4, 1, 0xC4, 0x70);  // a box-drawing line
    screen.put(5, 1, 0x01, 0x70);  // a control code shows its IBM glyph
    screen.put(80, 25, 130, 0x4e);

    std::vector<std::string> text = lines(formatSnapshot("survey-open", screen, false));
    // The header and 25 rows of text; with attributes on, 25 more rows follow, which makes the 51
    // below.
    ASSERT_EQ(text.size(), 26u);
    EXPECT_EQ(text[0], "--- snap survey-open");
    EXPECT_EQ(text[1], "Hi ─☺" + std::string(75, ' '));  // NUL cells are blanks
    EXPECT_EQ(text[2], std::string(80, ' '));
    EXPECT_EQ(text[25], std::string(79, ' ') + "é");

    std::vector<std::string> withAttrs = lines(formatSnapshot("x", screen, true));
    ASSERT_EQ(withAttrs.size(), 51u);
    EXPECT_EQ(withAttrs[1], text[1]);
    // The attributes of row 1 come after the 25 text rows, at index 26, with two digits for each
    // cell: five cells give 1f1f007070 and the other 75 give 150 zeros. Column 3 was not written
    // and has 00.
    EXPECT_EQ(withAttrs[26], "1f1f007070" + std::string(150, '0'));
    EXPECT_EQ(withAttrs[50], std::string(158, '0') + "4e");
}

TEST(Snapshot, GraphicsModeWritesOneLineNamingThePng) {
    struct Case {
        const char* pngDir;
        bool graphics;
        const char* png;
        const char* firstLine;
    };
    // A slash is put between directory and name just where one is missing. In the last row the
    // callback declines: it is still asked with the path, but the header names no png.
    const Case cases[] = {
        {"", true, "chart.png", "--- snap chart png chart.png"},
        {"out", true, "out/chart.png", "--- snap chart png out/chart.png"},
        {"out/", true, "out/chart.png", "--- snap chart png out/chart.png"},
        {"out", false, "out/chart.png", "--- snap chart"},
    };
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::string asked;
        {
            SnapshotWriter w(f, false, false, c.pngDir);
            w.graphicsSnapshot = [&](const std::string& path) {
                asked = path;
                return c.graphics;
            };
            w.write("chart", TextScreen{});
            EXPECT_EQ(w.written(), 1);
        }
        std::rewind(f);
        char buf[256] = {};
        ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
        EXPECT_EQ(std::string(buf), std::string(c.firstLine) + "\n") << c.pngDir;
        EXPECT_EQ(asked, c.png);
        std::fclose(f);
    }
}

// --- Loading ----------------------------------------------------------------

class LoadKeyScript : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs an array it may change and not a
        // string literal.
        char tmpl[] = "/tmp/qx-key-script-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        resetServices();
    }
    void TearDown() override {
        // rmdir takes an empty directory only, so a test that writes a file under another name
        // must add it here. A name that was not created just makes remove fail, which is ignored.
        for (const char* name : {"/s.qks", "/snaps.txt"}) std::remove((dir_ + name).c_str());
        ::rmdir(dir_.c_str());
        resetServices();
    }
    std::string write(const std::string& text) {
        std::string path = dir_ + "/s.qks";
        // The unnamed stream is destroyed at the end of the statement, so the file is written and
        // closed before its path is handed out. An earlier script is overwritten.
        std::ofstream(path) << text;
        return path;
    }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_;
};

TEST_F(LoadKeyScript, PlaysTheFileAndWritesSnapshotsToTheSnapFile) {
    ScriptOptions opts;
    opts.snapPath = dir_ + "/snaps.txt";
    opts.attrs = true;
    ScriptError err;
    auto input = loadKeyScript(write("<Snap first> \"a\""), opts, err);
    ASSERT_NE(input, nullptr) << err.message;
    // Loading takes no snapshot yet: the first one is due at the first next(), so what is put on
    // the screen here still shows in it.
    services().screen.put(1, 1, 'Q', 0x1e);
    InputEvent e;
    ASSERT_TRUE(input->next(e, -1));
    EXPECT_EQ(e.key.code, 'a');
    ASSERT_TRUE(input->next(e, -1));
    EXPECT_EQ(e.kind, InputEvent::Kind::End);
    EXPECT_TRUE(input->ended());

    std::vector<std::string> text = lines(slurp(opts.snapPath));
    // Two snapshots of 51 lines, so the second header is at index 51. The file is read while input
    // still exists, so both must have been written out by now.
    ASSERT_EQ(text.size(), 102u);
    EXPECT_EQ(text[0], "--- snap first");
    EXPECT_EQ(text[1].substr(0, 2), "Q ");
    EXPECT_EQ(text[26].substr(0, 4), "1e00");
    EXPECT_EQ(text[51], "--- snap end");
}

TEST_F(LoadKeyScript, RefusesWhatCannotBeUsed) {
    struct Case {
        const char* script;  // null: no script file at all
        const char* snapPath;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "", 0, "cannot read the script"},
        {"<Up>\n<Snap> <Fo0>", "", 2, "unknown key name"},
        {"<Up>", "/nonexistent-dir/snaps.txt", 0, "cannot create the snapshot file"},
    };
    for (const Case& c : cases) {
        std::string path = c.script ? write(c.script) : dir_ + "/missing.qks";
        ScriptOptions opts;
        opts.snapPath = c.snapPath;
        ScriptError err;
        EXPECT_EQ(loadKeyScript(path, opts, err), nullptr);
        EXPECT_EQ(err.line, c.line);
        EXPECT_NE(err.message.find(c.message), std::string::npos) << err.message;
    }
}

}  // namespace
}  // namespace qx::platform
