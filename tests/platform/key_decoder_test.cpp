/*
 * Feeds terminal bytes to KeyDecoder and compares the key and mouse events that come out, written
 * as short texts. feed() adds bytes and pop() hands out finished events one by one; its second
 * argument says that the escape timeout has expired, so that a sequence begun but not finished is
 * settled instead of waited for. One table of inputs is run twice, fed whole and then byte by
 * byte, and both runs must give the same events. A second table sets the timeout between chunks.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qx::platform {
namespace {

// Terminal sequences tell that Shift was held but not which of the two keys, so the tables expect
// the left one.
constexpr std::uint8_t S = ShiftBits::LeftShift, C = ShiftBits::Ctrl, A = ShiftBits::Alt;

// Events as short text, so a failing case shows what came out.
std::string key(int code, int shift = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "key %d/%02x", code, shift);
    return buf;
}
// The "ext" in front keeps scan codes apart from characters: Up is "ext 72/00", while the letter
// H, also 72, is "key 72/00". The part after the slash is the shift state in hex.
std::string ext(int scan, int shift = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "ext %d/%02x", scan, shift);
    return buf;
}
std::string click(int col, int row, int button) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "mouse %d,%d b%d", col, row, button);
    return buf;
}

std::string describe(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: return e.key.extended ? ext(e.key.code, e.key.shift) : key(e.key.code, e.key.shift);
        case InputEvent::Kind::Mouse: return click(e.mouse.col, e.mouse.row, e.mouse.button);
        // Another kind of event becomes a text that no table row expects, so it shows up as a
        // mismatch.
        default: return "other";
    }
}

// Takes events until pop() has no more to give. Without flush an unfinished sequence stays in the
// decoder for the next feed(); with flush it is turned into keys or dropped.
std::vector<std::string> drain(KeyDecoder& d, bool flush) {
    std::vector<std::string> out;
    InputEvent e;
    while (d.pop(e, flush)) out.push_back(describe(e));
    return out;
}

struct Case {
    const char* name;
    std::string bytes;
    // Rows about bad input end in a key that must survive, which shows that the decoder drops just
    // the broken part. In "\xff\xc3(a" the ( breaks off the character begun by \xc3 but is a key
    // itself, and an ESC inside a sequence starts a new one, so the b after it is Alt-B, ext 48.
    std::vector<std::string> events;
    // The byte that this terminal's Backspace key sends, 0x7F or 0x08. The other of the two then
    // means Ctrl-Backspace, so \x08 gives 127 with Ctrl by default but a plain 8 when this is
    // 0x08.
    std::uint8_t backspace = 0x7F;
};

// These are macros so that they join with the literals next to them. Keeping ESC a literal of its
// own also matters: written as "\x1ba", the a would be read as a third hex digit.
#define ESC "\x1b"
#define CSI "\x1b["
#define SS3 "\x1bO"

// The second number of a key sequence is 1 plus the modifiers held, with Shift 1, Alt 2 and Ctrl
// 4. So 5 is Ctrl, and 7 is 1 + 2 + 4, Alt with Ctrl: "1;7P" reports both bits but takes the Alt
// code of F1, 104, and not the Ctrl one.
const std::vector<Case>& cases() {
    // The older mouse form sends button, column and row as single bytes, each raised by 32. In "M
    // %#" the space is button 0, % is 37 - 32 = 5 and # is 35 - 32 = 3, a left click at 5,3; a
    // button byte of # is 3, a release, and gives no event. The form with < has plain numbers and
    // marks a release with a small m.
    static const std::vector<Case> table = {
        // Text
        {"printable", "aZ~ 0", {key('a'), key('Z'), key('~'), key(' '), key('0')}},
        {"utf8 to cp437", "\xc3\xa9\xc2\xbd\xe2\x94\x80\xe2\x95\x94", {key(130), key(171), key(196), key(201)}},
        {"unmappable dropped", "a\xe2\x82\xac" "b", {key('a'), key('b')}},
        {"picture of a control code dropped", "\xe2\x98\xba" "x", {key('x')}},
        {"invalid utf8 dropped", "\xff\xc3(a", {key('('), key('a')}},
        // Control bytes
        {"enter", "\r", {key(13)}},
        {"ctrl-j is ctrl-enter", "\n", {key(10, C)}},
        {"tab", "\t", {key(9)}},
        {"backspace is del", "\x7f", {key(8)}},
        {"ctrl-h is ctrl-backspace", "\x08", {key(127, C)}},
        {"backspace is ctrl-h", "\x08", {key(8)}, 0x08},
        {"del is ctrl-backspace", "\x7f", {key(127, C)}, 0x08},
        {"ctrl letters", "\x01\x1a\x03", {key(1, C), key(26, C), key(3, C)}},
        // ESC prefixes
        {"esc esc is left shift esc", ESC ESC "x", {key(27, S), key('x')}},
        {"alt letters", ESC "a" ESC "X" ESC "q", {ext(30, A), ext(45, A), ext(16, A)}},
        {"alt digits", ESC "1" ESC "0" ESC "=", {ext(120, A), ext(129, A), ext(131, A)}},
        {"alt-backspace is ctrl-backspace", ESC "\x7f" ESC "\x08", {key(127, C), key(127, C)}},
        {"alt-enter", ESC "\r", {key(13, A)}},
        // Cursor keys
        {"arrows", CSI "A" CSI "B" CSI "C" CSI "D", {ext(72), ext(80), ext(77), ext(75)}},
        {"application arrows", SS3 "A" SS3 "D", {ext(72), ext(75)}},
        {"ctrl arrows", CSI "1;5A" CSI "1;5B" CSI "1;5D" CSI "1;5C",
         {ext(141, C), ext(145, C), ext(115, C), ext(116, C)}},
        {"shift and alt arrows", CSI "1;2A" CSI "1;3D", {ext(72, S), ext(155, A)}},
        {"home and end", CSI "H" CSI "F" CSI "1~" CSI "4~" CSI "7~" CSI "8~" SS3 "H" SS3 "F",
         {ext(71), ext(79), ext(71), ext(79), ext(71), ext(79), ext(71), ext(79)}},
        {"ctrl home and end", CSI "1;5H" CSI "1;5F" CSI "1;5~" CSI "4;5~", {ext(119, C), ext(117, C), ext(119, C), ext(117, C)}},
        {"ins del pgup pgdn", CSI "2~" CSI "3~" CSI "5~" CSI "6~", {ext(82), ext(83), ext(73), ext(81)}},
        {"ctrl pgup pgdn", CSI "5;5~" CSI "6;5~", {ext(132, C), ext(118, C)}},
        {"shift-tab", CSI "Z", {ext(15, S)}},
        // Function keys
        {"f1-f4", SS3 "P" SS3 "Q" SS3 "R" SS3 "S" CSI "11~" CSI "14~",
         {ext(59), ext(60), ext(61), ext(62), ext(59), ext(62)}},
        {"modified f1-f4", CSI "1;2P" CSI "1;5Q" CSI "1;3S" SS3 "2R", {ext(84, S), ext(95, C), ext(107, A), ext(86, S)}},
        {"f5-f12", CSI "15~" CSI "17~" CSI "18~" CSI "19~" CSI "20~" CSI "21~" CSI "23~" CSI "24~",
         {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
        {"modified f5-f12", CSI "15;2~" CSI "21;5~" CSI "17;3~" CSI "23;2~" CSI "24;5~" CSI "24;3~",
         {ext(88, S), ext(103, C), ext(109, A), ext(135, S), ext(138, C), ext(140, A)}},
        {"alt wins over ctrl", CSI "1;7P", {ext(104, A | C)}},
        // Keys plain bytes cannot carry
        {"csi-u ctrl-enter", CSI "13;5u", {key(10, C)}},
        {"modifyOtherKeys ctrl-enter", CSI "27;5;13~", {key(10, C)}},
        {"csi-u shift-esc", CSI "27;2u", {key(27, S)}},
        {"modifyOtherKeys shift-esc", CSI "27;2;27~", {key(27, S)}},
        {"csi-u alt-esc", CSI "27;3u", {key(27, S)}},
        {"csi-u ctrl-backspace", CSI "127;5u", {key(127, C)}},
        {"csi-u letters", CSI "97;5u" CSI "97;3u" CSI "97u", {key(1, C), ext(30, A), key('a')}},
        // Other terminals
        {"linux console f1 f5", CSI "[A" CSI "[E", {ext(59), ext(63)}},
        {"rxvt modified keys", CSI "5^" CSI "2$" SS3 "a" CSI "b" ESC CSI "A",
         {ext(132, C), ext(82, S), ext(141, C), ext(80, S), ext(152, A)}},
        {"keypad application mode", SS3 "M" SS3 "p" SS3 "k", {key(13), key('0'), key('+')}},
        // Mouse
        {"sgr left and right press", CSI "<0;5;3M" CSI "<2;80;25M", {click(5, 3, 1), click(80, 25, 2)}},
        {"sgr press with modifiers", CSI "<16;1;1M", {click(1, 1, 1)}},
        {"sgr release motion wheel middle ignored",
         CSI "<0;5;3m" CSI "<32;5;3M" CSI "<64;5;3M" CSI "<65;5;3M" CSI "<1;5;3M" "z", {key('z')}},
        {"sgr outside the screen ignored", CSI "<0;81;3M" CSI "<0;1;26M" "z", {key('z')}},
        {"x10 press and release", CSI "M %#" CSI "M#%#" CSI "M\"\x70\x39", {click(5, 3, 1), click(80, 25, 2)}},
        // Noise is swallowed whole
        {"unknown csi", CSI "99~" CSI "?1;2c" CSI "1;5E" CSI ">0;95;0c" "x", {key('x')}},
        {"unknown ss3", SS3 "z" SS3 "1;5E" "y", {key('y')}},
        {"sequence cut by a control byte", CSI "1;\r", {key(13)}},
        {"ctrl in a sequence body", CSI "1;5\x1b" "b", {ext(48, A)}},
        {"overlong sequence", CSI + std::string(100, '1') + "~x", {key('x')}},
    };
    return table;
}

TEST(KeyDecoder, DecodesWholeInput) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        KeyDecoder d(TermKeys{c.backspace});
        d.feed(c.bytes);
        std::vector<std::string> got = drain(d, false);
        // The second round plays the expired timeout at the end of the input, after which nothing
        // may be left half read.
        for (const std::string& s : drain(d, true)) got.push_back(s);
        EXPECT_EQ(got, c.events);
        EXPECT_FALSE(d.hasPartial());
    }
}

// Terminals deliver sequences in pieces; a byte at a time is the worst case.
TEST(KeyDecoder, DecodesInputArrivingByteByByte) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        KeyDecoder d(TermKeys{c.backspace});
        std::vector<std::string> got;
        for (char b : c.bytes) {
            d.feed(std::string_view(&b, 1));
            // The timeout must not count as expired here: a flush right after the ESC byte would
            // report the Esc key and break up the sequence that follows.
            for (const std::string& s : drain(d, false)) got.push_back(s);
        }
        for (const std::string& s : drain(d, true)) got.push_back(s);
        EXPECT_EQ(got, c.events);
    }
}

// Chunks fed in turn; after each, pending events are taken with or without
// the escape timeout having expired.
struct TimedCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> chunks;  // bytes, timeout expired afterwards
    // The events of all chunks together, in the order they came out.
    std::vector<std::string> events;
};

TEST(KeyDecoder, EscapeTimeout) {
    // The same bytes mean different keys depending on the time between them. ESC and then a
    // without a timeout is Alt-A, ext 30; with the timeout after ESC it is Esc, 27, followed by a
    // plain a. An unfinished sequence that can't be a key, such as "1;" after the introducer, is
    // dropped, and the next byte starts afresh.
    const std::vector<TimedCase> table = {
        {"lone esc waits", {{ESC, false}}, {}},
        {"lone esc after timeout", {{ESC, true}}, {key(27)}},
        {"esc then letter in time is alt", {{ESC, false}, {"a", false}}, {ext(30, A)}},
        {"esc then letter too late", {{ESC, true}, {"a", false}}, {key(27), key('a')}},
        {"esc esc after timeout", {{ESC ESC, true}}, {key(27, S)}},
        {"esc esc in pieces", {{ESC, false}, {ESC, true}}, {key(27, S)}},
        {"two slow escs", {{ESC, true}, {ESC, true}}, {key(27), key(27)}},
        {"esc [ alone is alt-[", {{CSI, true}}, {ext(26, A)}},
        {"esc O alone is alt-O", {{SS3, true}}, {ext(24, A)}},
        {"incomplete csi dropped", {{CSI "1;", true}, {"q", false}}, {key('q')}},
        {"incomplete x10 mouse dropped", {{CSI "M ", true}}, {}},
        {"incomplete utf8 dropped", {{"\xe2\x94", true}, {"a", false}}, {key('a')}},
        {"sequence completed before timeout", {{CSI "1;", false}, {"5C", true}}, {ext(116, C)}},
        {"utf8 completed before timeout", {{"\xe2", false}, {"\x94\x80", false}}, {key(196)}},
    };
    for (const TimedCase& c : table) {
        SCOPED_TRACE(c.name);
        KeyDecoder d;
        std::vector<std::string> got;
        for (const auto& [bytes, expired] : c.chunks) {
            d.feed(bytes);
            // The timeout applies after the chunk has been fed, so "5C" still completes the "1;"
            // before it and gives Ctrl-Right, even though that chunk is marked as expired.
            for (const std::string& s : drain(d, expired)) got.push_back(s);
        }
        EXPECT_EQ(got, c.events);
    }
}

TEST(KeyDecoder, ReportsPartialInputUntilResolved) {
    KeyDecoder d;
    InputEvent e;
    d.feed(CSI "1;5");
    // A pop() that finds only part of a sequence gives no event and keeps the bytes, so the D fed
    // later can finish it as Ctrl-Left.
    EXPECT_FALSE(d.pop(e, false));
    EXPECT_TRUE(d.hasPartial());
    d.feed("D");
    ASSERT_TRUE(d.pop(e, false));
    EXPECT_EQ(describe(e), ext(115, C));
    // Once the event has been taken nothing is pending, so a caller has no more reason to wait for
    // the timeout.
    EXPECT_FALSE(d.hasPartial());
}

}  // namespace
}  // namespace qx::platform
