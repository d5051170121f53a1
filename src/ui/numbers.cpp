#include "ui/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/dialogs.h"
#include "ui/real48.h"
#include "ui/text_utils.h"

namespace qx::ui {

namespace {

constexpr std::size_t kTypedMax = 20;
// A number field without decimals of its own keeps the value's, up to this many.
constexpr int kMostFieldDecimals = 15;
constexpr std::size_t npos = std::string::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Index of the first character that does not fit
// [sign] digits [. digits] [E [sign] digits], s.size() when the text ends
// too early, npos when the whole text is a number.
std::size_t scanReal(const std::string& s) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return i > start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return i;
    }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return i;
    }
    return i == s.size() ? npos : i;
}

// Most number fields hold [-]digits[.digits] among blanks: those are read
// here without the copies the general reader makes, to the same value (it
// ends in the same conversion, which rounds correctly). Anything else goes
// to the general reader.
bool readPlainNumber(std::string_view text, double& out) {
    // Powers of ten that a double holds exactly.
    static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    char digits[32];
    std::size_t n = 0;
    bool dot = false;
    bool afterDigit = false;
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int decimals = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (n == 20) return false;  // the general reader cuts at 20 characters
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++digitCount;
            decimals += dot;
            afterDigit = true;
        } else if ((c == '-' && n == 0) || (c == '.' && !dot && afterDigit)) {
            dot = dot || c == '.';
            afterDigit = false;
        } else {
            return false;
        }
        digits[n++] = c;
    }
    if (!afterDigit) return false;
    if (digitCount <= 15) {
        // The digits and the power of ten are exact in a double, so the one
        // rounding of the division is the correct rounding of the number.
        double magnitude = static_cast<double>(mantissa);
        if (decimals > 0) magnitude /= PowersOfTen[decimals];
        out = digits[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    return std::from_chars(digits, digits + n, out).ec == std::errc();
}

}  // namespace

ParsedNumber parseNumber(const std::string& text) {
    std::string cleaned;
    for (char c : text.substr(0, kTypedMax))
        if (c != '$' && c != ',' && c != ' ' && c != '"') cleaned += c;
    cleaned = upperCase(cleaned);
    if (!cleaned.empty() && cleaned.back() == '.') cleaned.pop_back();

    // The "0"s put in below are digits, so a failure never points at one;
    // `inserted` maps positions back to the cleaned text.
    std::string s = cleaned;
    std::size_t inserted = 0, insertedAt = npos;
    if (!s.empty() && s[0] == '.') {
        s.insert(0, 1, '0');
        inserted = 1;
    }
    std::size_t stop = scanReal(s);
    if (stop != npos && stop < s.size() && s[stop] == 'E' && stop > 0 && s[stop - 1] == '.') {
        s.insert(stop, 1, '0');
        insertedAt = stop;
        stop = scanReal(s);
    }
    if (stop != npos) {
        std::size_t pos = stop - inserted - (insertedAt != npos && insertedAt < stop ? 1 : 0);
        return {0, static_cast<int>(pos) + 1};
    }

    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    std::errc ec = std::from_chars(first, s.data() + s.size(), value).ec;
    // At 20 characters only an exponent can leave the range of a double; its
    // sign tells overflow from underflow.
    bool tooSmall = ec == std::errc::result_out_of_range && s.find("E-") != npos;
    bool tooLarge = (ec == std::errc::result_out_of_range && !tooSmall) || std::fabs(value) > maxReal48();
    if (tooLarge) return {0, static_cast<int>(cleaned.size())};
    if (tooSmall || toReal48(value)[0] == 0) value = 0;  // also turns -0 into 0
    return {value, 0};
}

std::optional<std::string> numberFieldText(const std::string& typed, int width, int decimals) {
    ParsedNumber n = parseNumber(typed);
    if (n.errorPosition != 0 || width < 1) return std::nullopt;
    std::string s = fixedText(n.value, decimals > 0 ? decimals : kMostFieldDecimals);
    if (decimals <= 0) s = stripZeros(s);
    // ".5" is still the number where "0.5" has no room.
    const auto w = static_cast<std::size_t>(width);
    if (s.size() > w && s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.size() > w && s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s.size() > w) return std::nullopt;
    return std::string(w - s.size(), ' ') + s;
}

int parseNumberList(const std::string& text, std::vector<double>& values) {
    int count = 0;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(" ,", i);
        if (i == npos) break;
        std::size_t end = text.find_first_of(" ,", i);
        if (end == npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end;
        ParsedNumber n = parseNumber(word);
        if (n.errorPosition != 0) {
            messageBox("Number expected", word);
            break;
        }
        if (static_cast<std::size_t>(count) < values.size())
            values[count] = n.value;
        else
            values.push_back(n.value);
        ++count;
    }
    return count;
}

std::string intText(long long n, int width) {
    std::string digits = std::to_string(n);
    if (width < 0) return " " + digits;
    if (digits.size() < static_cast<std::size_t>(width)) digits.insert(0, width - digits.size(), ' ');
    return digits + ' ';
}

std::string zeroPad(long long n, int width) {
    bool negative = n < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(n) : n;
    std::string digits = std::to_string(magnitude);
    std::size_t room = width > 0 ? static_cast<std::size_t>(width) - (negative ? 1 : 0) : 0;
    if (digits.size() < room) digits.insert(0, room - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string fixedText(double x, int decimals) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    // Past the 15 significant digits decimals are zeros; a line never
    // holds more than 255 of them.
    decimals = std::clamp(decimals, 0, MaxFixedDecimals);

    // The 15 significant digits of |x| and the count of digits before the point.
    std::string digits = "0";
    int intDigits = 1;
    if (x != 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
        std::string e(buf);
        digits = e.substr(0, 1) + e.substr(2, 14);
        intDigits = std::atoi(e.c_str() + e.find('e') + 1) + 1;
    }
    if (intDigits < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - intDigits), '0');
        intDigits = 1;
    }
    std::size_t keep = static_cast<std::size_t>(intDigits + decimals);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    for (std::size_t i = keep; roundUp && i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            roundUp = false;
        }
    }
    if (roundUp) {
        digits.insert(0, 1, '1');
        ++intDigits;
    }

    std::string intPart = digits.substr(0, intDigits);
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
    std::string out = intPart;
    if (decimals > 0) out += '.' + digits.substr(intDigits);
    bool zero = digits.find_first_not_of('0') == npos;
    return (x < 0 && !zero) ? "-" + out : out;
}

std::string realText(double x, int decimals, int width) {
    std::string s = fixedText(x, decimals);
    if (s.find('.') != npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    if (width > 0) {
        auto w = static_cast<std::size_t>(width);
        if (s.size() < w)
            s.insert(0, w - s.size(), ' ');
        else
            s.resize(w);
    }
    return s + ' ';
}

std::string stripZeros(const std::string& s) {
    std::string out = s;
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    if (out.size() > 1 && out.back() == '.') out.pop_back();
    return out;
}

bool readFieldNumber(std::string_view text, double& out) {
    if (readPlainNumber(text, out)) return true;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    if (digits.empty()) return false;
    const ParsedNumber n = parseNumber(digits);
    if (n.errorPosition != 0) return false;
    out = n.value;
    return true;
}

}  // namespace qx::ui
