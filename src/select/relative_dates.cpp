/*
 * Turns a relative date operator into the first and last day number it covers, both included.
 * Weeks are worked out on day numbers directly, while months and years go through the calendar
 * date of today.
 */
#include "select/relative_dates.h"

#include "select/operators.h"
#include "ui/dates.h"

namespace qx::select {

namespace {

// Wraps the year once, which is enough for shifts of up to 12 months: December 2023 with shift 1
// is January 2024. The last day is the day before the next month's first, so no month lengths or
// leap years are needed here.
DayRange monthRange(int year, int month, int shift) {
    month += shift;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    return {ui::dateToDayNumber(year, month, 1), ui::dateToDayNumber(nextYear, nextMonth, 1) - 1};
}

DayRange yearRange(int year) { return {ui::dateToDayNumber(year, 1, 1), ui::dateToDayNumber(year, 12, 31)}; }

}  // namespace

DayRange relativeDayRange(int op, std::int32_t today, bool usaDates) {
    const ui::DateValue date = ui::dayNumberToDate(today, usaDates);
    const int weekday = ui::dayOfWeek(today);  // 0 = Sunday
    // Days back to the week's start: on a Wednesday (3) it is 3 with USA dates and (3 + 6) % 7 = 2
    // with World dates; on a Sunday 0 and 6.
    const std::int32_t weekStart = today - (usaDates ? weekday : (weekday + 6) % 7);
    switch (op) {
        case OpToday: return {today, today};
        case OpYesterday: return {today - 1, today - 1};
        case OpTomorrow: return {today + 1, today + 1};
        case OpThisWeek: return {weekStart, weekStart + 6};
        case OpLastWeek: return {weekStart - 7, weekStart - 1};
        case OpNextWeek: return {weekStart + 7, weekStart + 13};
        case OpThisMonth: return monthRange(date.year, date.month, 0);
        case OpLastMonth: return monthRange(date.year, date.month, -1);
        case OpNextMonth: return monthRange(date.year, date.month, 1);
        case OpThisYear: return yearRange(date.year);
        case OpLastYear: return yearRange(date.year - 1);
        case OpNextYear: return yearRange(date.year + 1);
        default: return {};
    }
}

}  // namespace qx::select
