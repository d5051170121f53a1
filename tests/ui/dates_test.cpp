/*
 * Checks the calendar arithmetic and the date and time texts beneath the dialogs: day numbers and
 * weekdays, validity, formatting, reading stored fields, reading typed input, and the current day
 * from the clock. Day numbers are compared with known values and with std::chrono, the rest with
 * tables. Stored text is always year first, or hour first for times, while the USA or World flag
 * changes only the displayed order and how typed dates are read. The clock test replaces a global
 * service and puts the default back at the end.
 */
#include "ui/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/clock.h"
#include "platform/services.h"

namespace qx::ui {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// 1 January 1970 in the program's day numbers.
constexpr std::int32_t UnixEpochDay = 25569;

// Day 0 is 30 December 1899, so 1 January 1900 is 2 and, 59 days later, 1 March 1900 is 61.
// Earlier days are negative, down to -109511 for 1 March 1600.
TEST(DayNumber, KnownDays) {
    struct Case { int y, m, d; std::int32_t n; };
    const Case cases[] = {
        {1899, 12, 31, 1},  {1900, 3, 1, 61},      {2000, 1, 1, 36526}, {1899, 12, 30, 0},
        {1970, 1, 1, 25569}, {2000, 2, 29, 36585}, {2000, 3, 1, 36586}, {1600, 3, 1, -109511},
        {2100, 3, 1, 73110},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateToDayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
        DateValue back = dayNumberToDate(c.n, true);
        // Packs the date into one number, such as 19700101, so that a single comparison covers
        // year, month and day.
        EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, c.y * 10000 + c.m * 100 + c.d) << c.n;
    }
}

// Every day from 1 March 1600 to the end of 3000 against the standard
// library's calendar, both ways, with the weekday.
TEST(DayNumber, AgreesWithTheCalendarEveryDay) {
    sys_days first = year_month_day{year{1600}, month{3}, day{1}};
    sys_days last = year_month_day{year{3000}, month{12}, day{31}};
    int failures = 0;
    // The range holds about half a million days, so the loop stops after five failures instead of
    // flooding the log when every day is off.
    for (sys_days t = first; t <= last && failures < 5; t += std::chrono::days{1}) {
        year_month_day ymd{t};
        int y = int(ymd.year()), m = int(unsigned(ymd.month())), d = int(unsigned(ymd.day()));
        // sys_days counts from 1 January 1970; adding that day's own number shifts the count to
        // day 0 of the program.
        std::int32_t expected = static_cast<std::int32_t>(t.time_since_epoch().count()) + UnixEpochDay;
        std::int32_t n = dateToDayNumber(y, m, d);
        DateValue back = dayNumberToDate(n, true);
        // c_encoding numbers the days from Sunday as 0 to Saturday as 6, the same scale dayOfWeek
        // has to return.
        int wd = int(std::chrono::weekday{t}.c_encoding());
        if (n != expected || back.year != y || back.month != m || back.day != d || dayOfWeek(n) != wd ||
            !isValidDate(y, m, d)) {
            ADD_FAILURE() << y << "-" << m << "-" << d << " gave " << n << " expected " << expected;
            ++failures;
        }
    }
}

TEST(DayNumber, WeekdaysAroundDayZero) {
    // 30 December 1899 was a Saturday, 1 January 1900 a Monday.
    EXPECT_EQ(dayOfWeek(0), 6);
    EXPECT_EQ(dayOfWeek(2), 1);
    EXPECT_EQ(dayOfWeek(-1), 5);
    // Guards the sign of the remainder: (n + 6) % 7 gives 6 for day 0 and 5 for -1, but -1 for -7,
    // because in C++ the remainder takes the sign of the dividend. A full week before a Saturday
    // must still be 6.
    EXPECT_EQ(dayOfWeek(-7), 6);
}

// Century years are leap years only when 400 divides them, so 2000 and 2400 pass and 1900 and 2100
// fail. The accepted range starts on 1 March 1600, which rules out 29 February 1600 although that
// day existed, and it ends with the year 9999.
TEST(DateValidation, RealAndImpossibleDays) {
    struct Case { int y, m, d; bool ok; };
    const Case cases[] = {
        {1900, 2, 29, false}, {2000, 2, 29, true},  {1996, 2, 29, true},  {1999, 2, 29, false},
        {2100, 2, 29, false}, {2400, 2, 29, true},  {1994, 2, 30, false}, {1994, 4, 31, false},
        {1994, 12, 31, true}, {1994, 13, 1, false}, {1994, 0, 10, false}, {1994, 5, 0, false},
        {1994, 5, 32, false}, {1600, 3, 1, true},   {1600, 2, 29, false}, {1600, 1, 1, false},
        {1599, 12, 31, false}, {1596, 3, 1, false}, {1000, 6, 15, false}, {9999, 12, 31, true},
        {10000, 1, 1, false}, {0, 0, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidDate(c.y, c.m, c.d), c.ok) << c.y << "-" << c.m << "-" << c.d;
}

// The year is padded to four digits, so 999 gives 0999. That year is below the range isValidDate
// accepts, yet it is still formatted.
TEST(DateText, FormatInBothOrders) {
    struct Case { int y, m, d; const char* stored; const char* usa; const char* world; };
    const Case cases[] = {
        {1994, 7, 4, "19940704", "07/04/1994", "04/07/1994"},
        {2000, 12, 31, "20001231", "12/31/2000", "31/12/2000"},
        {1900, 1, 9, "19000109", "01/09/1900", "09/01/1900"},
        {999, 3, 5, "09990305", "03/05/0999", "05/03/0999"},
    };
    for (const Case& c : cases) {
        DateValue u = formatDate(c.y, c.m, c.d, true), w = formatDate(c.y, c.m, c.d, false);
        EXPECT_EQ(u.stored, c.stored);
        EXPECT_EQ(w.stored, c.stored);
        EXPECT_EQ(u.display, c.usa);
        EXPECT_EQ(w.display, c.world);
    }
}

// Text is cut by position into four, two and two characters after being padded or cut to eight. A
// part with a letter in it counts as 0, though the display keeps its characters: "1994AB 4" gives
// month 0 and day 4, shown as "AB/ 4/1994". A leading blank does not spoil a number.
TEST(DateText, ParseStored) {
    struct Case { const char* stored; int y, m, d; const char* usa; const char* world; };
    const Case cases[] = {
        {"19940704", 1994, 7, 4, "07/04/1994", "04/07/1994"},
        {"        ", 0, 0, 0, "  /  /    ", "  /  /    "},
        {"", 0, 0, 0, "  /  /    ", "  /  /    "},
        {"1994", 1994, 0, 0, "  /  /1994", "  /  /1994"},
        {"1994AB 4", 1994, 0, 4, "AB/ 4/1994", " 4/AB/1994"},
        {"19x40704", 0, 7, 4, "07/04/19x4", "04/07/19x4"},
        {"2000022912", 2000, 2, 29, "02/29/2000", "29/02/2000"},
    };
    for (const Case& c : cases) {
        DateValue u = parseStoredDate(c.stored, true), w = parseStoredDate(c.stored, false);
        EXPECT_EQ(u.year, c.y) << c.stored;
        EXPECT_EQ(u.month, c.m) << c.stored;
        EXPECT_EQ(u.day, c.d) << c.stored;
        EXPECT_EQ(u.stored.size(), 8u);
        EXPECT_EQ(u.display, c.usa) << c.stored;
        EXPECT_EQ(w.display, c.world) << c.stored;
    }
}

// Times follow the same rule in three pairs: "1x3045" has hour 0 but still displays 1x, and a
// short "12" leaves the minute and second blank and counts them as 0.
TEST(TimeText, FormatAndParse) {
    TimeValue t = formatTime(9, 5, 0);
    EXPECT_EQ(t.stored, "090500");
    EXPECT_EQ(t.display, "09:05:00");
    struct Case { const char* stored; int h, m, s; const char* display; };
    const Case cases[] = {
        {"235959", 23, 59, 59, "23:59:59"},
        {"000000", 0, 0, 0, "00:00:00"},
        {"      ", 0, 0, 0, "  :  :  "},
        {"12", 12, 0, 0, "12:  :  "},
        {"1x3045", 0, 30, 45, "1x:30:45"},
    };
    for (const Case& c : cases) {
        TimeValue v = parseStoredTime(c.stored);
        EXPECT_EQ(v.hour * 10000 + v.minute * 100 + v.second, c.h * 10000 + c.m * 100 + c.s) << c.stored;
        EXPECT_EQ(v.display, c.display) << c.stored;
    }
}

// Three parts are required, parted by slashes, hyphens or dots, with blanks around the whole
// ignored. Day and month take at most two digits and the year two or four, so "001/1/2000" and
// "1/1/200" fail while 94 becomes 1994. The result must also be a real day within the accepted
// range.
TEST(TypedDates, BothOrdersAndBadInput) {
    struct Case { const char* text; bool usa; bool ok; const char* stored; };
    const Case cases[] = {
        {"7/4/1994", true, true, "19940704"},   {"7/4/1994", false, true, "19940407"},
        {"07-04-94", true, true, "19940704"},   {" 31.12.1999 ", false, true, "19991231"},
        {"31/12/1999", true, false, ""},        {"2/29/2000", true, true, "20000229"},
        {"2/29/1900", true, false, ""},         {"29/2/2000", false, true, "20000229"},
        {"1/1/1599", true, false, ""},          {"1/1", true, false, ""},
        {"1/2/3/4", true, false, ""},           {"a/1/2000", true, false, ""},
        {"", true, false, ""},                  {"1//2000", true, false, ""},
        {"001/1/2000", true, false, ""},        {"1/1/200", true, false, ""},
    };
    for (const Case& c : cases) {
        DateValue v;
        // The marker shows that refused text leaves the caller's value untouched.
        v.stored = "keep";
        EXPECT_EQ(parseTypedDate(c.text, c.usa, v), c.ok) << c.text;
        EXPECT_EQ(v.stored, c.ok ? c.stored : "keep") << c.text;
    }
}

// Hour and minute are required, seconds are optional and default to 00, so "9:05" gives 090500.
// The limits are 23, 59 and 59, with no 24:00 for midnight.
TEST(TypedTimes, RangesAndBadInput) {
    struct Case { const char* text; bool ok; const char* stored; };
    const Case cases[] = {
        {"9:05", true, "090500"},  {"23:59:59", true, "235959"}, {"00:00:00", true, "000000"},
        {"24:00", false, ""},      {"12:60", false, ""},          {"12:30:60", false, ""},
        {"12", false, ""},         {"1:2:3:4", false, ""},        {"12:3a", false, ""},
        {"123:00", false, ""},     {"", false, ""},
    };
    for (const Case& c : cases) {
        TimeValue v;
        v.stored = "keep";
        EXPECT_EQ(parseTypedTime(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v.stored, c.ok ? c.stored : "keep") << c.text;
    }
}

TEST(Today, ReadsTheClockOnce) {
    struct Case { platform::LocalTime t; const char* usaDate; const char* worldDate; const char* time; };
    const Case cases[] = {
        {{2000, 1, 1, 12, 0, 0, 0, 6}, "01/01/2000", "01/01/2000", "12:00:00"},
        {{1996, 2, 29, 23, 59, 59, 99, 4}, "02/29/1996", "29/02/1996", "23:59:59"},
        {{2026, 12, 31, 0, 0, 1, 0, 4}, "12/31/2026", "31/12/2026", "00:00:01"},
    };
    for (const Case& c : cases) {
        platform::resetServices();
        platform::services().clock = std::make_unique<platform::VirtualClock>(c.t);
        DateTimeText u = todayAndNow(true), w = todayAndNow(false);
        EXPECT_EQ(u.date, c.usaDate);
        EXPECT_EQ(w.date, c.worldDate);
        EXPECT_EQ(u.time, c.time);
        // The day number must agree with the date the clock was set to, so both routes to today
        // are compared.
        EXPECT_EQ(todayDayNumber(), dateToDayNumber(c.t.year, c.t.month, c.t.day));
        // Drops the colons by taking the pairs at 0, 3 and 6: "23:59:59" becomes "235959".
        EXPECT_EQ(timeNow().stored, std::string(c.time).substr(0, 2) + std::string(c.time).substr(3, 2) +
                                        std::string(c.time).substr(6, 2));
    }
    // Removes the last case's clock so that later tests do not inherit it; the default one stands
    // at 1 January 2000, as the next check confirms.
    platform::resetServices();
    EXPECT_EQ(today(true).stored, "20000101");
}

}  // namespace
}  // namespace qx::ui
