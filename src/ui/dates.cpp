/*
 * Converts dates and times between numbers, stored digits, display text and typed input, and maps
 * dates to consecutive day numbers. Formatting and stored-text parsing accept values as they come;
 * the typed-input parsers add the validity checks. Date validation rests on the two day-number
 * conversions being exact inverses, so a change to one formula must be matched in the other. The
 * current date and time come from the platform clock.
 */
#include "ui/dates.h"

#include <cctype>
#include <vector>

#include "platform/services.h"
#include "ui/numbers.h"

namespace qx::ui {

namespace {
// Floor division: the truncating kind gives wrong day numbers once an
// operand goes negative (dates before March 1600).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates towards zero, so -1 / 4 is 0; the correction makes it -1.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A run of digits, surrounding blanks allowed; anything else reads as 0.
int pieceValue(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    std::size_t e = s.find_last_not_of(' ');
    int v = 0;
    for (std::size_t i = b; i <= e; ++i) {
        // A blank between digits also gives 0, so "1 2" is not read as 12. Callers pass at most
        // four characters, which keeps the sum far from overflow.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

std::string padded(const std::string& s, std::size_t n) {
    // Exact length matters to the parsers: taking a piece beyond the end of a shorter string would
    // throw.
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

std::string displayFromPieces(const std::string& y, const std::string& m, const std::string& d, bool usaDates) {
    return usaDates ? m + "/" + d + "/" + y : d + "/" + m + "/" + y;
}
}  // namespace

std::int32_t dateToDayNumber(int year, int month, int day) {
    std::int64_t y = year, m = month, d = day;
    // This division must truncate. Rounding down would give -1 for March to December as well and
    // shift them into the previous year.
    std::int64_t k = (m - 14) / 12;  // -1 for January and February
    // For 1 January 1900, k is -1 and the terms are 336 + 109209 - 2 + 1 - 109542 = 2, the day
    // after day 1.
    std::int64_t n = floorDiv(367 * (m - 2 - 12 * k), 12) + floorDiv(1461 * (y - 1600 + k), 4) -
                     floorDiv(3 * floorDiv(y - 1500 + k, 100), 4) + d - 109542;
    return static_cast<std::int32_t>(n);
}

DateValue dayNumberToDate(std::int32_t dayNumber, bool usaDates) {
    // The inverse of the formula above, shifted by the same 6400 years.
    std::int64_t l = static_cast<std::int64_t>(dayNumber) + 2415019 + 68569 - 16 * 146097;
    // Day 2 starts with l = 146038, giving n = 3, i = 99 and j = 11, and so day 1, month 1 and
    // year 100 * 18 + 99 + 1 = 1900.
    std::int64_t n = floorDiv(4 * l, 146097);
    l -= floorDiv(146097 * n + 3, 4);
    std::int64_t i = floorDiv(4000 * (l + 1), 1461001);
    l = l - floorDiv(1461 * i, 4) + 31;
    std::int64_t j = floorDiv(80 * l, 2447);
    int day = static_cast<int>(l - floorDiv(2447 * j, 80));
    l = floorDiv(j, 11);
    int month = static_cast<int>(j + 2 - 12 * l);
    int year = static_cast<int>(100 * (n + 15) + i + l);
    return formatDate(year, month, day, usaDates);
}

int dayOfWeek(std::int32_t dayNumber) {
    // Day 1, 31 December 1899, was a Sunday.
    return static_cast<int>(((static_cast<std::int64_t>(dayNumber) - 1) % 7 + 7) % 7);
}

// Does not check or correct its input, so 30 February is written as given. isValidDate depends on
// this.
DateValue formatDate(int year, int month, int day, bool usaDates) {
    DateValue v;
    v.year = year;
    v.month = month;
    v.day = day;
    std::string y = zeroPad(year, 4), m = zeroPad(month, 2), d = zeroPad(day, 2);
    v.stored = y + m + d;
    v.display = displayFromPieces(y, m, d, usaDates);
    return v;
}

DateValue parseStoredDate(const std::string& stored, bool usaDates) {
    // The text is kept as stored, blanks included: "202403" gets a blank day in the display and 0
    // as its number.
    std::string s = padded(stored, 8);
    std::string y = s.substr(0, 4), m = s.substr(4, 2), d = s.substr(6, 2);
    DateValue v;
    v.year = pieceValue(y);
    v.month = pieceValue(m);
    v.day = pieceValue(d);
    v.stored = s;
    v.display = displayFromPieces(y, m, d, usaDates);
    return v;
}

TimeValue formatTime(int hour, int minute, int second) {
    TimeValue v;
    v.hour = hour;
    v.minute = minute;
    v.second = second;
    std::string h = zeroPad(hour, 2), m = zeroPad(minute, 2), s = zeroPad(second, 2);
    v.stored = h + m + s;
    v.display = h + ":" + m + ":" + s;
    return v;
}

TimeValue parseStoredTime(const std::string& stored) {
    // Short text is filled with blanks, so a missing part reads as 0 but still shows blank.
    std::string s = padded(stored, 6);
    std::string h = s.substr(0, 2), m = s.substr(2, 2), sec = s.substr(4, 2);
    TimeValue v;
    v.hour = pieceValue(h);
    v.minute = pieceValue(m);
    v.second = pieceValue(sec);
    v.stored = s;
    v.display = h + ":" + m + ":" + sec;
    return v;
}

bool isValidDate(int year, int month, int day) {
    if (year < 1600 || year > 9999) return false;
    // The first date accepted is 1 March 1600.
    if (year == 1600 && month < 3) return false;
    // 30 February comes back as 2 March, month 13 as January of the next year.
    DateValue back = dayNumberToDate(dateToDayNumber(year, month, day), true);
    // For 30 February 2023 this compares "20230302" with "20230230" and fails; a real date
    // survives the round trip unchanged.
    return back.stored == formatDate(year, month, day, true).stored;
}

bool isValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

namespace {
// Splits text at the separators into runs of digits; false on any other character.
bool numberPieces(const std::string& text, const std::string& separators, std::vector<std::string>& pieces) {
    // Starts with one empty piece, and each separator opens another. Doubled, leading or trailing
    // separators thus leave an empty piece, which is refused below.
    pieces.assign(1, "");
    std::string t = text;
    std::size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    t = t.substr(b, t.find_last_not_of(' ') - b + 1);
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) pieces.back() += c;
        else if (separators.find(c) != std::string::npos) pieces.emplace_back();
        else return false;
    }
    for (const std::string& p : pieces)
        if (p.empty() || p.size() > 4) return false;
    return true;
}
}  // namespace

bool parseTypedDate(const std::string& text, bool usaDates, DateValue& out) {
    std::vector<std::string> p;
    if (!numberPieces(text, "/-.", p) || p.size() != 3 || p[0].size() > 2 || p[1].size() > 2) return false;
    int a = pieceValue(p[0]), b = pieceValue(p[1]), year = pieceValue(p[2]);
    // A year of one or two digits belongs to the 1900s, so 85 means 1985; three digits are
    // refused.
    if (p[2].size() <= 2) year += 1900;
    else if (p[2].size() != 4) return false;
    // "7/4/85" is 4 July with USA order and 7 April otherwise.
    int month = usaDates ? a : b, day = usaDates ? b : a;
    if (!isValidDate(year, month, day)) return false;
    // The caller's value is written only after the checks have passed, so a refusal leaves it
    // unchanged.
    out = formatDate(year, month, day, usaDates);
    return true;
}

bool parseTypedTime(const std::string& text, TimeValue& out) {
    std::vector<std::string> p;
    if (!numberPieces(text, ":", p) || p.size() < 2 || p.size() > 3) return false;
    for (const std::string& s : p)
        if (s.size() > 2) return false;
    // Seconds may be omitted: "9:05" becomes 09:05:00.
    int h = pieceValue(p[0]), m = pieceValue(p[1]), s = p.size() == 3 ? pieceValue(p[2]) : 0;
    if (!isValidTime(h, m, s)) return false;
    out = formatTime(h, m, s);
    return true;
}

DateValue today(bool usaDates) {
    platform::LocalTime t = platform::services().clock->localTime();
    return formatDate(t.year, t.month, t.day, usaDates);
}

TimeValue timeNow() {
    platform::LocalTime t = platform::services().clock->localTime();
    return formatTime(t.hour, t.minute, t.second);
}

// Takes its own clock reading, so combining it with a separate call to timeNow could straddle
// midnight.
std::int32_t todayDayNumber() {
    platform::LocalTime t = platform::services().clock->localTime();
    return dateToDayNumber(t.year, t.month, t.day);
}

DateTimeText todayAndNow(bool usaDates) {
    // One reading, so the date and the time agree around midnight.
    platform::LocalTime t = platform::services().clock->localTime();
    return {formatDate(t.year, t.month, t.day, usaDates).display, formatTime(t.hour, t.minute, t.second).display};
}

}  // namespace qx::ui
