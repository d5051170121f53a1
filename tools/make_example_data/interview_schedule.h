// When the made-up interviews took place: summer days of the survey's year,
// office hours, in the order the cases were entered.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "random_source.h"

namespace qx::example {

inline constexpr int YearWithoutTitleYear = 2026;

struct InterviewSlot {
    std::int32_t day = 0;  // a day number as ui::dateToDayNumber gives it
    int seconds = 0;       // since midnight
};

// The first year from 1900 to 2099 that the survey title names (a run of
// exactly four digits), else YearWithoutTitleYear.
int surveyYear(const std::string& title);

// `count` interviews from 1 June to 31 August of the year, 09:00 to 18:30,
// earliest first.
std::vector<InterviewSlot> interviewSchedule(int count, int year, RandomSource& rng);

std::string storedDate(std::int32_t day);  // YYYYMMDD
std::string storedTime(int seconds);       // HHMMSS
// The day of a stored date; false when it is not one.
bool dayOfStoredDate(const std::string& stored, std::int32_t& day);

}  // namespace qx::example
