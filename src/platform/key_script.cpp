// Key-script parsing and the table of key names.
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <utility>

#include "platform/cp437.h"

namespace qx::platform {

namespace {

// What one key sends: an ordinary character or an extended scan code.
struct Code {
    // While this is false the combination sends nothing, and keyByName refuses the name.
    std::uint8_t code = 0;
    bool extended = false;
    bool exists = false;
};
constexpr Code ch(std::uint8_t c) { return {c, false, true}; }
constexpr Code ext(std::uint8_t c) { return {c, true, true}; }
constexpr Code none{};

// The codes of a key alone and with Shift, Ctrl or Alt, as the enhanced
// keyboard BIOS reports them. Shift only changes the flag byte for most keys.
struct NamedKey {
    // Compared byte for byte with a name that keyByName has already lowered, so a capital here
    // would never match.
    const char* name;  // lower case
    Code plain, shift, ctrl, alt;
};

// The plain F11 and F12 codes and their modified ones stand here because they do not continue the
// F1..F10 ranges that baseKey computes.
constexpr NamedKey kKeys[] = {
    {"enter", ch(Ascii::Enter), ch(Ascii::Enter), ch(Ascii::CtrlEnter), ext(28)},
    {"esc", ch(Ascii::Esc), ch(Ascii::Esc), ch(Ascii::Esc), ext(1)},
    {"tab", ch(Ascii::Tab), ext(Scan::ShiftTab), ext(148), ext(165)},
    {"bs", ch(Ascii::Backspace), ch(Ascii::Backspace), ch(Ascii::CtrlBackspace), ext(14)},
    {"space", ch(Ascii::Space), ch(Ascii::Space), ch(Ascii::Space), ch(Ascii::Space)},
    {"ins", ext(Scan::Ins), ext(Scan::Ins), ext(146), ext(162)},
    {"del", ext(Scan::Del), ext(Scan::Del), ext(147), ext(163)},
    {"home", ext(Scan::Home), ext(Scan::Home), ext(Scan::CtrlHome), ext(151)},
    {"end", ext(Scan::End), ext(Scan::End), ext(Scan::CtrlEnd), ext(159)},
    {"pgup", ext(Scan::PgUp), ext(Scan::PgUp), ext(Scan::CtrlPgUp), ext(153)},
    {"pgdn", ext(Scan::PgDn), ext(Scan::PgDn), ext(Scan::CtrlPgDn), ext(161)},
    {"up", ext(Scan::Up), ext(Scan::Up), ext(Scan::CtrlUp), ext(152)},
    {"down", ext(Scan::Down), ext(Scan::Down), ext(Scan::CtrlDown), ext(160)},
    {"left", ext(Scan::Left), ext(Scan::Left), ext(Scan::CtrlLeft), ext(155)},
    {"right", ext(Scan::Right), ext(Scan::Right), ext(Scan::CtrlRight), ext(157)},
    {"f11", ext(Scan::F11), ext(135), ext(137), ext(139)},
    {"f12", ext(Scan::F12), ext(136), ext(138), ext(140)},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects a lower-case name with its modifiers removed. The table is tried first, then F1..F10,
// then single letters and digits, whose codes are computed. On false, out is untouched.
bool baseKey(std::string_view name, NamedKey& out) {
    for (const NamedKey& k : kKeys) {
        if (name == k.name) {
            out = k;
            return true;
        }
    }
    // F1..F10 run in steps of one in each of the four ranges.
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The end test refuses trailing characters such as "f1x", and the test on name[1] refuses
        // a leading zero such as "f01".
        if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 10 && name[1] != '0') {
            auto i = static_cast<std::uint8_t>(n - 1);
            // For "f10" i is 9, so the plain code is Scan::F1 + 9 and the other three are 9 past
            // the start of their own ranges.
            out = {"", ext(Scan::F1 + i), ext(Scan::ShiftF1 + i), ext(Scan::CtrlF1 + i), ext(Scan::AltF1 + i)};
            return true;
        }
        if (name.size() > 1) return false;
    }
    if (name.size() != 1) return false;
    char c = name[0];
    if (c >= 'a' && c <= 'z') {
        // A letter has no code alone or with Shift, so <a> and <S-A> are refused; such characters
        // are written as quoted text. <C-A> and <A-A> do exist.
        out = {"", none, none, ch(Ascii::ctrl(c)), ext(altLetterScan(c))};
        return true;
    }
    if (c >= '0' && c <= '9') {
        // Alt-1 .. Alt-9, Alt-0: 120 .. 129.
        auto scan = static_cast<std::uint8_t>(c == '0' ? 129 : 120 + (c - '1'));
        out = {"", none, none, none, ext(scan)};
        return true;
    }
    return false;
}

// The name must be longer than the prefix, so something is always left after removing it. A bare
// "s-" is therefore not taken as a modifier and fails later as an unknown key.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool isSpace(char c) { return isBlank(c) || c == '\n'; }

bool fail(ScriptError& err, int line, std::string_view token, std::string message) {
    err.line = line;
    err.token = std::string(token);
    err.message = std::move(message);
    return false;
}

// Accepts only a whole decimal number from lo to hi. Trailing characters and values too large for
// int fail, and out is written only on success.
bool parseInt(std::string_view s, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Labels name PNG files in graphics mode, so they keep to file-name letters.
bool validLabel(std::string_view s) {
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return !s.empty();
}

// The words are views into s, not copies, so they are usable only as long as the text behind s.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

InputEvent keyEvent(const KeyEvent& k) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    return e;
}

// Reads the script once from front to back. run() looks at the first character of a token and
// hands over to text() or bracket(), which move pos_ past the token and append its items, or fill
// err_ and return false, which ends the run.
class Parser {
public:
    Parser(std::string_view text, std::vector<ScriptItem>& out, ScriptError& err) : text_(text), out_(out), err_(err) {}

    bool run() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                // The only place where lines are counted. Strings and brackets may not contain a
                // newline, and a comment stops in front of its own, so none is missed.
                ++line_;
                ++pos_;
            } else if (isBlank(c)) {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (c == '"') {
                if (!text()) return false;
            } else if (c == '<') {
                if (!bracket()) return false;
            } else {
                std::size_t end = pos_;
                while (end < text_.size() && !isSpace(text_[end])) ++end;
                return fail(err_, line_, text_.substr(pos_, end - pos_),
                            "expected \"text\" or <Key> (a bare word is not a token)");
            }
        }
        return true;
    }

private:
    // Trailing blanks are cut, so the '\r' of a CR LF line ending does not show up in the error
    // message.
    std::string_view restOfLine(std::size_t from) const {
        std::size_t end = text_.find('\n', from);
        std::string_view s = text_.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
        return s;
    }

    // Works in two passes: the first removes the escapes and finds the closing quote, the second
    // decodes the collected bytes as UTF-8 and pushes one key event per character.
    bool text() {
        std::size_t start = pos_++;
        std::string bytes;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                return fail(err_, line_, restOfLine(start), "unterminated string (a closing \" on the same line)");
            char c = text_[pos_++];
            if (c == '"') break;
            if (c == '\\') {
                // At the end of the script the '\0' stands in for the missing character, so the
                // escape is refused without reading past the text.
                char e = pos_ < text_.size() ? text_[pos_] : '\0';
                if (e != '"' && e != '\\')
                    return fail(err_, line_, restOfLine(start), "unknown escape (only \\\" and \\\\)");
                ++pos_;
                c = e;
            }
            bytes += c;
        }
        std::string_view token = text_.substr(start, pos_ - start);
        // A view into bytes, which must not change while this loop runs.
        std::string_view rest = bytes;
        while (!rest.empty()) {
            char32_t u = 0;
            int len = decodeUtf8(rest, u);
            if (len <= 0) return fail(err_, line_, token, "the text is not UTF-8");
            std::uint8_t cp = 0;
            if (!unicodeToCp437(u, cp)) {
                std::string glyph(rest.substr(0, static_cast<std::size_t>(len)));
                return fail(err_, line_, token, "character '" + glyph + "' has no CP437 form");
            }
            // Typed characters carry no shift bits, not even capitals: "A" arrives as the code of
            // A with the shift byte 0.
            push(keyEvent(KeyEvent{cp, 0, false}));
            rest.remove_prefix(static_cast<std::size_t>(len));
        }
        return true;
    }

    bool bracket() {
        std::size_t start = pos_;
        // Stopping at a second '<' keeps the error on the token that lacks its '>': in "<Enter
        // <Esc>" the message names "<Enter".
        std::size_t close = start + 1;
        while (close < text_.size() && text_[close] != '>' && text_[close] != '<' && text_[close] != '\n') ++close;
        if (close >= text_.size() || text_[close] != '>') {
            std::string_view token = text_.substr(start, close - start);
            while (!token.empty() && isBlank(token.back())) token.remove_suffix(1);
            return fail(err_, line_, token, "unterminated < (a closing > on the same line)");
        }
        pos_ = close + 1;
        std::string_view token = text_.substr(start, pos_ - start);
        // The brackets are cut off before splitting, so blanks just inside them do no harm: <
        // Enter > is the same as <Enter>.
        std::vector<std::string_view> w = words(token.substr(1, token.size() - 2));
        if (w.empty()) return fail(err_, line_, token, "empty <>");
        // Only the first word is lowered; a snap label keeps its case.
        std::string head = lower(w[0]);
        if (head == "click" || head == "rclick") {
            int col = 0, row = 0;
            // The word count is tested first, which makes w[1] and w[2] safe to read.
            if (w.size() != 3 || !parseInt(w[1], 1, ScreenCols, col) || !parseInt(w[2], 1, ScreenRows, row))
                return fail(err_, line_, token,
                            "expected <" + std::string(w[0]) + " COLUMN ROW> with column 1..80, row 1..25");
            InputEvent e;
            e.kind = InputEvent::Kind::Mouse;
            e.mouse = MouseEvent{col, row, head == "click" ? 1 : 2};
            push(e);
            return true;
        }
        if (head == "wait") {
            int cs = 0;
            if (w.size() != 2 || !parseInt(w[1], 0, INT_MAX, cs))
                return fail(err_, line_, token, "expected <Wait N> with N hundredths of a second");
            ScriptItem item;
            item.kind = ScriptItem::Kind::Wait;
            item.waitCs = cs;
            item.line = line_;
            out_.push_back(std::move(item));
            return true;
        }
        if (head == "snap") {
            // Labelled snaps count too, so <Snap a> followed by <Snap> gives the labels "a" and
            // "2".
            ++snaps_;
            if (w.size() > 2) return fail(err_, line_, token, "expected <Snap> or <Snap LABEL>");
            std::string label = w.size() == 2 ? std::string(w[1]) : std::to_string(snaps_);
            if (!validLabel(label))
                return fail(err_, line_, token, "a snap label holds only letters, digits, '-', '_' and '.'");
            // Compared in lower case, so "End" and "END" are refused as well.
            if (lower(label) == "end") return fail(err_, line_, token, "the label 'end' is kept for the last snapshot");
            ScriptItem item;
            item.kind = ScriptItem::Kind::Snap;
            item.label = std::move(label);
            item.line = line_;
            out_.push_back(std::move(item));
            return true;
        }
        KeyEvent k;
        if (w.size() != 1 || !keyByName(w[0], k)) return fail(err_, line_, token, "unknown key name");
        push(keyEvent(k));
        return true;
    }

    // line_ is still the line of the token, since no token runs over a line end. All characters of
    // one string get the same line.
    void push(const InputEvent& e) {
        ScriptItem item;
        item.kind = ScriptItem::Kind::Event;
        item.event = e;
        item.line = line_;
        out_.push_back(std::move(item));
    }

    std::string_view text_;
    std::vector<ScriptItem>& out_;
    ScriptError& err_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int snaps_ = 0;
};

}  // namespace

std::string scriptErrorText(const std::string& path, const ScriptError& err) {
    std::string out = path;
    if (err.line > 0) out += ':' + std::to_string(err.line);
    out += ": ";
    if (!err.token.empty() && err.token != path) out += err.token + ": ";
    return out + err.message;
}

// Strips modifier prefixes from the front, in any order, until none matches; what remains must be
// a key known to baseKey. out is written only once the combination is known to exist.
bool keyByName(std::string_view name, KeyEvent& out) {
    std::string n = lower(name);
    std::string_view rest = n;
    bool shift = false, leftShift = false, ctrl = false, alt = false;
    for (;;) {
        bool* flag = nullptr;
        std::size_t len = 2;
        if (startsWith(rest, "ls-")) {
            // Shares its flag with "s-", so a name with both, such as "LS-S-F1", is refused as a
            // repeated modifier.
            flag = &shift;
            leftShift = true;
            len = 3;
        } else if (startsWith(rest, "s-")) {
            flag = &shift;
        } else if (startsWith(rest, "c-")) {
            flag = &ctrl;
        } else if (startsWith(rest, "a-")) {
            flag = &alt;
        } else {
            break;
        }
        if (*flag) return false;  // the same modifier twice
        *flag = true;
        rest.remove_prefix(len);
    }
    // Ctrl-Alt combinations belong to the system, not to programs.
    if (ctrl && alt) return false;
    NamedKey k;
    if (!baseKey(rest, k)) return false;
    // Ctrl decides the code before Shift does: C-S-Left has the code of C-Left, and Shift shows
    // only in the shift bits set below.
    Code c = alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain;
    if (!c.exists) return false;
    out.code = c.code;
    out.extended = c.extended;
    out.shift = 0;
    if (shift) out.shift |= leftShift ? ShiftBits::LeftShift : ShiftBits::RightShift;
    if (ctrl) out.shift |= ShiftBits::Ctrl;
    if (alt) out.shift |= ShiftBits::Alt;
    return true;
}

bool parseKeyScript(std::string_view text, std::vector<ScriptItem>& out, ScriptError& err) {
    return Parser(text, out, err).run();
}

}  // namespace qx::platform
