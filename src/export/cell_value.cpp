/*
 * Decodes the fixed-width fields of a record into export cells: text, flags, numbers, dates as day
 * counts and times as seconds. readCell starts from a missing cell and sets a value only when the
 * answer passes the checks of its kind, so a malformed answer comes out as missing, not as an
 * error. The two calendar functions convert between dates and days from 1 January 1970 by
 * arithmetic alone. The caller's Cell is filled in place, and its state tells whether a value was
 * found.
 */
#include "export/cell_value.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace qx::exporter {

namespace {

// Takes exactly count digits, with no sign or blank among them. The caller has to make sure that
// the range lies inside s.
bool digits(std::string_view s, int from, int count, int& out) {
    out = 0;
    for (int i = from; i < from + count; ++i) {
        char c = s[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month indexes the table, so it must already be known to be 1 to 12.
    return month == 2 && leap ? 29 : days[month - 1];
}

// Most answers are short decimals: read them exactly without strtod (an
// integer below 2^53 divided by a power of ten rounds as strtod does). A
// whole number, the commonest answer, needs no division.
bool quickNumber(std::string_view t, double& out) {
    static const double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    std::int64_t digits = 0;
    int count = 0, point = -1;
    for (; i < t.size(); ++i) {
        // Characters below '0' wrap to large unsigned values, so one comparison rejects those on
        // both sides of the digits.
        const auto d = static_cast<unsigned>(static_cast<unsigned char>(t[i])) - '0';
        if (d < 10) {
            // Fifteen digits stay below 2^53 and within the table of powers. Leading zeros count
            // too; anything longer is left to strtod.
            if (++count > 15) return false;
            digits = digits * 10 + d;
        } else if (t[i] == '.' && point < 0) {
            // Keeps the number of digits before the point; a second point is refused.
            point = count;
        } else {
            return false;
        }
    }
    // Refuses a lone sign or a lone point.
    if (count == 0) return false;
    out = static_cast<double>(digits);
    // 12.50 gives digits 1250, count 4 and point 2, so 1250 / 100 = 12.5.
    if (point >= 0 && point < count) out /= tens[count - point];
    if (negative) out = -out;
    return true;
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years, after which the calendar repeats. Subtracting 399 makes the division
    // round down for negative years: -1 falls into era -1.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // Days since 1 March. April has mp 1, and (153 + 2) / 5 = 31 are the days of March before it.
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1 January 1970, era 4 gives 584388 and doe is 135080, together
    // 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same eras and years from March.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days passed so far, so that dividing by 365 gives the year
    // of the era, 0 to 399.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // 0 to 9 are March to December; 10 and 11 are January and February, for which the next line
    // adds back the year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Measures the bytes readCell converts for a text: leading blanks stay, trailing ones go, and a
// blank field gives 0.
std::size_t textCellBytes(const Variable& v, const std::uint8_t* record) {
    std::string_view field(reinterpret_cast<const char*>(record) + v.position - 1,
                           static_cast<std::size_t>(v.fieldWidth));
    const std::size_t last = field.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : platform::cp437TextUtf8Size(field.substr(0, last + 1));
}

void readCell(const Variable& v, const std::uint8_t* record, Cell& out) {
    const char* bytes = reinterpret_cast<const char*>(record) + v.position - 1;
    const auto width = static_cast<std::size_t>(v.fieldWidth);
    out.state = Cell::State::Missing;
    // The answer's first and last non-blank bytes, found once for every kind.
    std::size_t first = 0, last = width;
    while (first < width && bytes[first] == ' ') ++first;
    // Past this point some byte is not blank, which is what stops the backward scan below.
    if (first == width) return;
    while (bytes[last - 1] == ' ') --last;
    std::string_view field(bytes, width);
    switch (v.kind) {
    case VariableKind::Text:
        // Taken from 0 and not from first, since leading blanks belong to the text.
        platform::cp437TextToUtf8(field.substr(0, last), out.text);
        out.state = Cell::State::Value;
        return;
    case VariableKind::Flag:
        // The code may stand anywhere in the field. An answer without it gives 0, while a blank
        // field has already been left as missing.
        out.number = field.find(v.flagCode) != std::string_view::npos ? 1 : 0;
        out.state = Cell::State::Value;
        return;
    case VariableKind::Number: {
        std::string_view t = field.substr(first, last - first);
        // Looked up before parsing, or a missing code 99 would pass as the number 99. The
        // comparison is by text, so 099 does not match it.
        if (v.missingCodes) {
            for (std::size_t k = 0; k < v.labels.size(); ++k) {
                if (v.labels[k].missing && v.labels[k].code == t) {
                    out.code = k;
                    out.state = Cell::State::MissingCode;
                    return;
                }
            }
        }
        if (quickNumber(t, out.number)) {
            out.state = Cell::State::Value;
            return;
        }
        char buffer[64];
        // strtod needs a terminating zero, so at most 63 characters fit; a longer answer stays
        // missing.
        if (t.size() >= sizeof buffer) return;
        std::memcpy(buffer, t.data(), t.size());
        buffer[t.size()] = 0;
        char* end = nullptr;
        double n = std::strtod(buffer, &end);
        // The whole answer must be used up, so 12abc is refused, as are overflow and the words inf
        // and nan that strtod accepts.
        if (end != buffer + t.size() || !std::isfinite(n)) return;
        out.number = n;
        out.state = Cell::State::Value;
        return;
    }
    case VariableKind::Date: {
        int y = 0, m = 0, d = 0;
        // The size is tested first, as the digits are read up to offset 7. 20240309 gives 2024, 3
        // and 9.
        if (field.size() < 8 || !digits(field, 0, 4, y) || !digits(field, 4, 2, m) || !digits(field, 6, 2, d))
            return;
        // The month is checked before daysInMonth uses it as an index.
        if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return;
        out.number = static_cast<double>(daysFromCivil(y, m, d));
        out.state = Cell::State::Value;
        return;
    }
    case VariableKind::Time: {
        int h = 0, mi = 0, s = 0;
        if (field.size() < 6 || !digits(field, 0, 2, h) || !digits(field, 2, 2, mi) || !digits(field, 4, 2, s))
            return;
        if (h > 23 || mi > 59 || s > 59) return;
        // Seconds since midnight: 134530 gives 46800 + 2700 + 30 = 49530.
        out.number = h * 3600 + mi * 60 + s;
        out.state = Cell::State::Value;
        return;
    }
    }
}

}  // namespace qx::exporter
