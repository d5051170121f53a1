// Terminal bytes to BIOS keys. xterm-style sequences (CSI and SS3 with the
// xterm modifier parameter) are the main form; the Linux console's F1-F5,
// rxvt's modified keys, modifyOtherKeys and CSI u forms, and both xterm mouse
// encodings are understood too.
#include "platform/key_decoder.h"

#include <cstddef>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace qx::platform {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// A sequence that has not ended after this many bytes is noise.
constexpr std::size_t kMaxSequence = 48;

// The xterm modifier parameter minus one.
namespace Mod {
constexpr int Shift = 1, Alt = 2, Ctrl = 4, Meta = 8;
}

std::uint8_t shiftBitsOf(int mods) {
    std::uint8_t bits = 0;
    if (mods & Mod::Shift) bits |= ShiftBits::LeftShift;
    if (mods & (Mod::Alt | Mod::Meta)) bits |= ShiftBits::Alt;
    if (mods & Mod::Ctrl) bits |= ShiftBits::Ctrl;
    return bits;
}

InputEvent key(std::uint8_t code, std::uint8_t shift = 0, bool extended = false) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = KeyEvent{code, shift, extended};
    return e;
}

// Keys that arrive as sequences, and their BIOS scan codes alone and with
// Shift, Ctrl and Alt (Alt wins over Ctrl, Ctrl over Shift).
enum Named { Up, Down, Right, Left, Home, End, Ins, Del, PgUp, PgDn, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
             F11, F12, BackTab };

struct Codes {
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr Codes kCodes[] = {
    {72, 72, 141, 152},  {80, 80, 145, 160},   {77, 77, 116, 157},   {75, 75, 115, 155},
    {71, 71, 119, 151},  {79, 79, 117, 159},   {82, 82, 146, 162},   {83, 83, 147, 163},
    {73, 73, 132, 153},  {81, 81, 118, 161},   {59, 84, 94, 104},    {60, 85, 95, 105},
    {61, 86, 96, 106},   {62, 87, 97, 107},    {63, 88, 98, 108},    {64, 89, 99, 109},
    {65, 90, 100, 110},  {66, 91, 101, 111},   {67, 92, 102, 112},   {68, 93, 103, 113},
    {133, 135, 137, 139}, {134, 136, 138, 140}, {15, 15, 148, 165},
};
static_assert(sizeof kCodes / sizeof kCodes[0] == BackTab + 1);

InputEvent namedKey(Named k, int mods) {
    const Codes& c = kCodes[k];
    std::uint8_t code = (mods & (Mod::Alt | Mod::Meta)) ? c.alt
                        : (mods & Mod::Ctrl)            ? c.ctrl
                        : (mods & Mod::Shift)           ? c.shift
                                                        : c.plain;
    return key(code, shiftBitsOf(mods), true);
}

// The number in "CSI n ~".
bool tildeKey(int n, Named& out) {
    static constexpr struct {
        int n;
        Named k = Up;
    } table[] = {{1, Home}, {2, Ins},  {3, Del},  {4, End},  {5, PgUp}, {6, PgDn}, {7, Home},
                 {8, End},  {11, F1},  {12, F2},  {13, F3},  {14, F4},  {15, F5},  {17, F6},
                 {18, F7},  {19, F8},  {20, F9},  {21, F10}, {23, F11}, {24, F12}};
    for (const auto& t : table)
        if (t.n == n) {
            out = t.k;
            return true;
        }
    return false;
}

// The letter that ends "CSI 1;m X" or "SS3 X".
bool letterKey(std::uint8_t c, Named& out) {
    switch (c) {
        case 'A': out = Up; return true;
        case 'B': out = Down; return true;
        case 'C': out = Right; return true;
        case 'D': out = Left; return true;
        case 'H': out = Home; return true;
        case 'F': out = End; return true;
        case 'P': out = F1; return true;
        case 'Q': out = F2; return true;
        case 'R': out = F3; return true;
        case 'S': out = F4; return true;
        default: return false;
    }
}

// Typed text: CP437 characters only. Those that would read as control keys
// (the CP437 pictures of codes 1-31 and 127) are dropped with the rest.
bool textKey(char32_t cp, std::uint8_t shift, InputEvent& out) {
    std::uint8_t c = 0;
    if (!unicodeToCp437(cp, c) || c < 0x20 || c == 0x7F) return false;
    out = key(c, shift);
    return true;
}

// Alt with a digit or punctuation key: the enhanced keyboard's scan codes.
std::uint8_t altSymbolScan(char32_t cp) {
    static constexpr struct {
        char c;
        std::uint8_t scan;
    } table[] = {{'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
                 {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'[', 26},  {']', 27},
                 {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},  {'.', 52},  {'/', 53}};
    for (const auto& t : table)
        if (static_cast<char32_t>(t.c) == cp) return t.scan;
    return 0;
}

// A character key with xterm modifiers (CSI u, modifyOtherKeys, ESC prefix).
// Ctrl-Enter, Shift-Esc and Ctrl-Backspace, which plain bytes cannot carry,
// come this way on terminals that report them.
bool charKey(char32_t cp, int mods, InputEvent& out) {
    const std::uint8_t bits = shiftBitsOf(mods);
    const bool alt = mods & (Mod::Alt | Mod::Meta), ctrl = mods & Mod::Ctrl, shift = mods & Mod::Shift;
    switch (cp) {
        case 13: out = ctrl ? key(Ascii::CtrlEnter, ShiftBits::Ctrl) : key(Ascii::Enter, bits); return true;
        case 10: out = key(Ascii::CtrlEnter, ShiftBits::Ctrl); return true;
        // Shift-Esc and Alt-Esc stand for Left Shift + Esc.
        case 27: out = (shift || alt) ? key(Ascii::Esc, ShiftBits::LeftShift) : key(Ascii::Esc, bits); return true;
        case 8:
        case 127:
            out = (ctrl || alt) ? key(Ascii::CtrlBackspace, ShiftBits::Ctrl) : key(Ascii::Backspace, bits);
            return true;
        case 9: out = (shift || ctrl || alt) ? namedKey(BackTab, mods) : key(Ascii::Tab, bits); return true;
        default: break;
    }
    const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    if (letter && alt) {
        out = key(altLetterScan(static_cast<char>(cp)), bits, true);
        return true;
    }
    if (letter && ctrl) {
        out = key(static_cast<std::uint8_t>(cp & 0x1F), bits);
        return true;
    }
    if (alt) {
        if (std::uint8_t scan = altSymbolScan(cp)) {
            out = key(scan, bits, true);
            return true;
        }
    }
    return textKey(cp, bits, out);
}

// One of the bytes 0-31 or 127, ESC excepted.
InputEvent controlKey(std::uint8_t b, const TermKeys& keys) {
    switch (b) {
        case 13: return key(Ascii::Enter);
        case 10: return key(Ascii::CtrlEnter, ShiftBits::Ctrl);  // Ctrl-J
        case 9: return key(Ascii::Tab);
        case 0: return key(3, ShiftBits::Ctrl, true);  // Ctrl-@, as the BIOS reports Ctrl-2
        default: break;
    }
    if (b == keys.backspace) return key(Ascii::Backspace);
    if (b == 0x08 || b == 0x7F) return key(Ascii::CtrlBackspace, ShiftBits::Ctrl);
    return key(b, ShiftBits::Ctrl);
}

bool insideScreen(int col, int row) { return col >= 1 && col <= ScreenCols && row >= 1 && row <= ScreenRows; }

// Button byte of either xterm mouse encoding: presses of the left and right
// buttons are kept; releases, motion, wheel and other buttons are not.
bool mousePress(int b, int col, int row, InputEvent& out) {
    if (b & (32 | 64 | 128)) return false;
    int button = (b & 3) == 0 ? 1 : (b & 3) == 2 ? 2 : 0;
    if (button == 0 || !insideScreen(col, row)) return false;
    out = InputEvent{};
    out.kind = InputEvent::Kind::Mouse;
    out.mouse = MouseEvent{col, row, button};
    return true;
}

struct Params {
    char marker = 0;  // '<', '=', '>' or '?' before the numbers
    int n[4] = {0, 0, 0, 0};
    int count = 0;
    int at(int i) const { return i < count ? n[i] : 0; }
    // The xterm modifier parameter (1 + bits), 0 when absent.
    int mods(int i) const { return at(i) > 0 ? at(i) - 1 : 0; }
};

// "n;n;n" with an optional private marker; ":" sub-parameters are ignored.
Params parseParams(std::string_view s) {
    Params p;
    std::size_t i = 0;
    if (!s.empty() && s[0] >= '<' && s[0] <= '?') p.marker = s[i++];
    if (i == s.size()) return p;
    p.count = 1;
    bool sub = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == ';') {
            sub = false;
            if (p.count < 4) p.n[p.count] = 0;
            ++p.count;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub && p.count <= 4) {
            int& v = p.n[p.count - 1];
            if (v < 100000) v = v * 10 + (c - '0');
        }
    }
    if (p.count > 4) p.count = 4;
    return p;
}

class Parser {
public:
    Parser(std::string_view in, bool flush, const TermKeys& keys) : in_(in), flush_(flush), keys_(keys) {}

    // Overlong: drop what there is and the rest of the sequence as it comes.
    enum class What { Event, Drop, More, Overlong };
    struct Step {
        What what;
        std::size_t used;
        InputEvent event;
    };

    Step one() {
        const std::uint8_t b = at(0);
        if (b == kEsc) return escape();
        if (b < 0x20 || b == 0x7F) return event(1, controlKey(b, keys_));
        if (b < 0x7F) return event(1, key(b));
        return utf8(0, 0);
    }

private:
    std::uint8_t at(std::size_t i) const { return static_cast<std::uint8_t>(in_[i]); }
    static Step event(std::size_t used, const InputEvent& e) { return {What::Event, used, e}; }
    static Step drop(std::size_t used) { return {What::Drop, used, {}}; }
    Step overlong() const { return {What::Overlong, in_.size(), {}}; }
    // The bytes so far may be the start of something longer.
    Step more() const { return flush_ ? drop(in_.size()) : Step{What::More, 0, {}}; }
    static Step eventOrDrop(bool ok, std::size_t used, const InputEvent& e) { return ok ? event(used, e) : drop(used); }

    // A character starting at `start` (after an ESC when `shift` is Alt).
    Step utf8(std::size_t start, std::uint8_t shift) {
        char32_t cp = 0;
        int n = decodeUtf8(in_.substr(start), cp);
        if (n < 0) return drop(start + 1);
        if (n == 0) {
            for (std::size_t i = start + 1; i < in_.size(); ++i)
                if ((at(i) & 0xC0) != 0x80) return drop(start + 1);
            return more();
        }
        InputEvent e;
        return eventOrDrop(textKey(cp, shift, e), start + static_cast<std::size_t>(n), e);
    }

    Step escape() {
        if (in_.size() == 1) return flush_ ? event(1, key(Ascii::Esc)) : more();
        const std::uint8_t b = at(1);
        if (b == '[') return csi(2, 0);
        if (b == 'O') return ss3(2, 0);
        if (b == kEsc) {
            // ESC ESC: Left Shift + Esc, unless an Alt-modified sequence follows
            // (rxvt sends Alt-Up as ESC ESC [ A).
            if (in_.size() == 2) return flush_ ? event(2, key(Ascii::Esc, ShiftBits::LeftShift)) : more();
            if (at(2) == '[') return csi(3, Mod::Alt);
            if (at(2) == 'O') return ss3(3, Mod::Alt);
            return event(2, key(Ascii::Esc, ShiftBits::LeftShift));
        }
        // Alt-Backspace stands for Ctrl-Backspace.
        if (b == 0x7F || b == 0x08) return event(2, key(Ascii::CtrlBackspace, ShiftBits::Ctrl));
        if (b < 0x20) {
            InputEvent e = b == 9 ? namedKey(BackTab, Mod::Alt) : controlKey(b, keys_);
            e.key.shift |= ShiftBits::Alt;
            return event(2, e);
        }
        if (b < 0x7F) {
            InputEvent e;
            return eventOrDrop(charKey(b, Mod::Alt, e), 2, e);
        }
        return utf8(1, ShiftBits::Alt);
    }

    // After "ESC [" (or "ESC ESC [" with Alt in `extraMods`).
    Step csi(std::size_t start, int extraMods) {
        std::size_t i = start;
        if (i == in_.size()) {
            if (!flush_) return more();
            InputEvent e;
            return eventOrDrop(charKey('[', Mod::Alt, e), i, e);
        }
        if (at(i) == 'M') return x10Mouse(i + 1);
        if (at(i) == '[') {  // Linux console F1-F5: ESC [ [ A..E
            if (i + 1 == in_.size()) return more();
            std::uint8_t c = at(i + 1);
            if (c >= 'A' && c <= 'E') return event(i + 2, namedKey(static_cast<Named>(F1 + (c - 'A')), extraMods));
            return drop(i + 2);
        }
        const std::size_t paramStart = i;
        while (i < in_.size() && at(i) >= 0x30 && at(i) <= 0x3F) ++i;
        const std::size_t paramEnd = i;
        // rxvt ends modified keys with '$', which is otherwise an intermediate byte.
        while (i < in_.size() && at(i) >= 0x20 && at(i) <= 0x2F && at(i) != '$') ++i;
        if (i == in_.size()) return in_.size() > kMaxSequence ? overlong() : more();
        const std::uint8_t fin = at(i);
        if (fin > 0x7E || (fin < 0x40 && fin != '$')) return drop(i);  // cut short: read the odd byte afresh
        const std::size_t used = i + 1;
        const Params p = parseParams(in_.substr(paramStart, paramEnd - paramStart));
        InputEvent e;
        if (p.marker == '<') {
            bool ok = (fin == 'M') && mousePress(p.at(0), p.at(1), p.at(2), e);
            return eventOrDrop(ok, used, e);
        }
        if (p.marker) return drop(used);
        const int mods = p.mods(1) | extraMods;
        Named k = Up;
        switch (fin) {
            case '~':
                if (p.at(0) == 27) return eventOrDrop(charKey(static_cast<char32_t>(p.at(2)), p.mods(1), e), used, e);
                return tildeKey(p.at(0), k) ? event(used, namedKey(k, mods)) : drop(used);
            case '$':
            case '^':
            case '@': {
                int rxvt = extraMods | (fin == '$' ? Mod::Shift : fin == '^' ? Mod::Ctrl : Mod::Ctrl | Mod::Shift);
                return tildeKey(p.at(0), k) ? event(used, namedKey(k, rxvt)) : drop(used);
            }
            case 'u': return eventOrDrop(charKey(static_cast<char32_t>(p.at(0)), mods, e), used, e);
            case 'Z': return event(used, namedKey(BackTab, mods | Mod::Shift));
            case 'a':
            case 'b':
            case 'c':
            case 'd':  // rxvt Shift-arrows
                letterKey(static_cast<std::uint8_t>(fin - 'a' + 'A'), k);
                return event(used, namedKey(k, mods | Mod::Shift));
            default: return letterKey(fin, k) ? event(used, namedKey(k, mods)) : drop(used);
        }
    }

    // After "ESC O": F1-F4, cursor keys in application mode, the keypad.
    Step ss3(std::size_t start, int extraMods) {
        std::size_t i = start;
        while (i < in_.size() && ((at(i) >= '0' && at(i) <= '9') || at(i) == ';')) ++i;
        if (i == in_.size()) {
            if (i == start && flush_) {
                InputEvent e;
                return eventOrDrop(charKey('O', Mod::Alt, e), i, e);
            }
            return in_.size() > kMaxSequence ? overlong() : more();
        }
        const std::uint8_t fin = at(i);
        if (fin < 0x40 || fin > 0x7E) {
            if (i != start) return drop(i);
            InputEvent e;  // Alt-Shift-O followed by another key
            return eventOrDrop(charKey('O', Mod::Alt, e), start, e);
        }
        const std::size_t used = i + 1;
        // Modifiers come as "ESC O 5 P" or "ESC O 1;5 P": the last number.
        const Params p = parseParams(in_.substr(start, i - start));
        const int mods = (p.count ? p.mods(p.count - 1) : 0) | extraMods;
        Named k = Up;
        if (letterKey(fin, k)) return event(used, namedKey(k, mods));
        if (fin >= 'a' && fin <= 'd') {  // rxvt Ctrl-arrows
            letterKey(static_cast<std::uint8_t>(fin - 'a' + 'A'), k);
            return event(used, namedKey(k, mods | Mod::Ctrl));
        }
        if (fin == 'M') return event(used, key(Ascii::Enter, shiftBitsOf(mods)));
        // Application keypad: j..y are * + , - . / 0..9, X is =.
        static constexpr char keypad[] = "*+,-./0123456789";
        char ch = fin == 'X' ? '=' : (fin >= 'j' && fin <= 'y') ? keypad[fin - 'j'] : 0;
        InputEvent e;
        return eventOrDrop(ch && charKey(static_cast<char32_t>(ch), mods, e), used, e);
    }

    // "ESC [ M" then button, column and row, each plus 32.
    Step x10Mouse(std::size_t start) {
        if (in_.size() < start + 3) return more();
        const int b = at(start) - 32, col = at(start + 1) - 32, row = at(start + 2) - 32;
        InputEvent e;
        return eventOrDrop(b >= 0 && mousePress(b, col, row, e), start + 3, e);
    }

    std::string_view in_;
    bool flush_;
    const TermKeys& keys_;
};

}  // namespace

bool KeyDecoder::pop(InputEvent& out, bool flushPartial) {
    while (!buffer_.empty()) {
        if (skipping_) {
            // The rest of an overlong sequence: parameters, then one final byte.
            std::size_t n = 0;
            while (n < buffer_.size() && buffer_[n] >= 0x20 && buffer_[n] <= 0x3F) ++n;
            if (n < buffer_.size()) {
                skipping_ = false;
                if (buffer_[n] >= 0x40 && buffer_[n] <= 0x7E) ++n;
            }
            buffer_.erase(0, n);
            continue;
        }
        Parser::Step s = Parser(buffer_, flushPartial, keys_).one();
        if (s.what == Parser::What::More) return false;
        skipping_ = s.what == Parser::What::Overlong;
        buffer_.erase(0, s.used);
        if (s.what == Parser::What::Event) {
            out = s.event;
            return true;
        }
    }
    if (flushPartial) skipping_ = false;
    return false;
}

}  // namespace qx::platform
