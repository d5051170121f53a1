// Stored dates (YYYYMMDD, 8 blanks when empty) and times (HHMMSS), their
// display forms, and day numbers for comparing and counting dates. The date
// order is the caller's (the run's usaDates): true gives MM/DD/YYYY, false
// DD/MM/YYYY.
#pragma once
#include <cstdint>
#include <string>

namespace qx::ui {

inline constexpr const char* MonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
inline constexpr const char* EmptyStoredDate = "        ";
inline constexpr const char* EmptyStoredTime = "      ";
inline constexpr const char* EmptyDisplayTime = "  :  :  ";

struct DateValue {
    int year = 0, month = 0, day = 0;
    std::string stored;   // 8 characters
    std::string display;  // 10 characters
};

struct TimeValue {
    int hour = 0, minute = 0, second = 0;
    std::string stored;   // 6 characters
    std::string display;  // 8 characters
};

// Days since 30 December 1899 (Julian Day Number - 2415019): 1 January 2000
// is 36526, and from 1 March 1900 on it is the spreadsheet serial date.
std::int32_t dateToDayNumber(int year, int month, int day);
DateValue dayNumberToDate(std::int32_t dayNumber, bool usaDates);
// 0 = Sunday .. 6 = Saturday.
int dayOfWeek(std::int32_t dayNumber);

DateValue formatDate(int year, int month, int day, bool usaDates);
// Characters 1-4, 5-6, 7-8 as year, month, day; the display form is built
// from the text pieces (so an empty date shows "  /  /    ") and a piece that
// is not a number gives 0.
DateValue parseStoredDate(const std::string& stored, bool usaDates);
TimeValue formatTime(int hour, int minute, int second);
TimeValue parseStoredTime(const std::string& stored);

// True when the parts name a real day from 1 March 1600 to 31 December 9999.
bool isValidDate(int year, int month, int day);
bool isValidTime(int hour, int minute, int second);

// Reads a date typed in the display order ("7/4/1994", "07/04/1994"): three
// numbers separated by "/", "-" or "."; a one- or two-digit year counts from
// 1900. False, leaving out untouched, when it is not a valid date.
bool parseTypedDate(const std::string& text, bool usaDates, DateValue& out);
// Reads "HH:MM" or "HH:MM:SS"; false, leaving out untouched, when invalid.
bool parseTypedTime(const std::string& text, TimeValue& out);

DateValue today(bool usaDates);
TimeValue timeNow();
std::int32_t todayDayNumber();

struct DateTimeText {
    std::string date, time;  // display forms
};
DateTimeText todayAndNow(bool usaDates);

}  // namespace qx::ui
