/*
 * Builds one shared line: each lineAdd function shapes its piece and passes it to append, which
 * enforces the length limit. reportLine returns a reference to the live line, so the next
 * lineClear or addition changes what the caller sees.
 */
#include "ui/report_line.h"

#include <algorithm>

#include "ui/numbers.h"

namespace qx::ui {

namespace {
std::string& line() {
    static std::string text;
    return text;
}

// Everything past the 255th character is lost, as in the fixed-size line.
void append(const std::string& s) {
    std::string& l = line();
    l += s.substr(0, ReportLineMax - std::min(l.size(), ReportLineMax));
}

std::string padLeft(std::string s, int width) {
    if (width > 0 && s.size() < static_cast<std::size_t>(width)) s.insert(0, width - s.size(), ' ');
    return s;
}
}  // namespace

void lineClear() { line().clear(); }

void lineAddText(const std::string& s, int width, bool rightAlign) {
    if (rightAlign) {
        append(padLeft(s, width));
        return;
    }
    std::string t = s;
    if (width > 0) t.resize(static_cast<std::size_t>(width), ' ');
    append(t);
}

void lineAddInt(const std::string& label, long long n, int width) {
    append(label);
    // The test looks at the whole line, so it works for an empty label too. Label "N", n = 7 and
    // width 3 give "N", a blank and "  7".
    if (!line().empty() && line().back() != ' ') append(" ");
    std::string digits = std::to_string(n);
    append(width > 0 ? padLeft(digits, width) : digits + ' ');
}

void lineAddReal(const std::string& label, double x, int width, int decimals, int kind) {
    bool strip = kind == 2 || decimals > 8;
    std::string s = fixedText(x, decimals > 8 ? 6 : decimals);
    // Without the "." test, "100" would be stripped to "1".
    if (strip && s.find('.') != std::string::npos) s = stripZeros(s);
    if (kind == 1 && x >= 0) s.insert(0, 1, '+');
    if (width > 0) {
        s = padLeft(s, width);
        // Cuts from the right: "12345.67" in width 5 leaves "12345".
        s.resize(width);
    }
    append(label + s + ' ');
}

const std::string& reportLine() { return line(); }

}  // namespace qx::ui
