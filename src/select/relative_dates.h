// The days the relative date operators (Today ... Next_year) stand for,
// counted from today as day numbers.
#pragma once
#include <cstdint>

namespace qx::select {

struct DayRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool contains(std::int32_t day) const { return first <= day && day <= last; }
};

// For an operator from Today to Next_year and today's day number: one day,
// the seven days of a week (from Sunday with USA dates, from Monday with
// World dates), the first to the last day of a month, or 1 January to
// 31 December. An empty range for any other operator.
DayRange relativeDayRange(int op, std::int32_t today, bool usaDates);

}  // namespace qx::select
