// The relative date operators against a fixed today, across the ends of
// weeks, months and years, in both date orders.
#include "select/relative_dates.h"

#include <gtest/gtest.h>

#include "select/evaluate_condition.h"
#include "select/operators.h"
#include "survey/survey_model.h"
#include "ui/dates.h"

namespace qx::select {
namespace {

std::int32_t day(const std::string& stored) {
    const ui::DateValue d = ui::parseStoredDate(stored, true);
    return ui::dateToDayNumber(d.year, d.month, d.day);
}
std::string stored(std::int32_t dayNumber) { return ui::dayNumberToDate(dayNumber, true).stored; }

struct Case {
    const char* today;
    bool usaDates;
    int op;
    const char* first;
    const char* last;
};

const Case Cases[] = {
    // Sunday 3 March 2024: a USA week starts on it, a World week ends on it.
    {"20240303", true, OpThisWeek, "20240303", "20240309"},
    {"20240303", false, OpThisWeek, "20240226", "20240303"},
    {"20240303", true, OpLastWeek, "20240225", "20240302"},
    {"20240303", false, OpLastWeek, "20240219", "20240225"},
    {"20240303", true, OpNextWeek, "20240310", "20240316"},
    {"20240303", false, OpNextWeek, "20240304", "20240310"},
    // Monday 4 March 2024.
    {"20240304", true, OpThisWeek, "20240303", "20240309"},
    {"20240304", false, OpThisWeek, "20240304", "20240310"},
    // Saturday 30 December 2023: next week is in the next year.
    {"20231230", true, OpThisWeek, "20231224", "20231230"},
    {"20231230", true, OpNextWeek, "20231231", "20240106"},
    {"20231230", false, OpThisWeek, "20231225", "20231231"},
    {"20231230", false, OpNextWeek, "20240101", "20240107"},
    // Sunday 31 December 2023.
    {"20231231", true, OpThisWeek, "20231231", "20240106"},
    {"20231231", false, OpThisWeek, "20231225", "20231231"},
    {"20231231", true, OpLastWeek, "20231224", "20231230"},
    {"20231231", false, OpNextWeek, "20240101", "20240107"},
    // Months, rolling over the year at both ends; February of a leap year.
    {"20240115", true, OpThisMonth, "20240101", "20240131"},
    {"20240115", true, OpLastMonth, "20231201", "20231231"},
    {"20240115", false, OpNextMonth, "20240201", "20240229"},
    {"20231231", true, OpNextMonth, "20240101", "20240131"},
    {"20231231", true, OpLastMonth, "20231101", "20231130"},
    {"20230301", true, OpLastMonth, "20230201", "20230228"},
    // Years.
    {"20231231", true, OpThisYear, "20230101", "20231231"},
    {"20231231", false, OpNextYear, "20240101", "20241231"},
    {"20240101", true, OpLastYear, "20230101", "20231231"},
    // Single days over the ends of months and years.
    {"20240301", true, OpYesterday, "20240229", "20240229"},
    {"20000301", false, OpYesterday, "20000229", "20000229"},
    {"20231231", true, OpTomorrow, "20240101", "20240101"},
    {"20240101", true, OpYesterday, "20231231", "20231231"},
    {"20240101", true, OpToday, "20240101", "20240101"},
};

TEST(RelativeDates, Ranges) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.today) + (c.usaDates ? " USA " : " World ") + std::string(operatorName(c.op)));
        const DayRange r = relativeDayRange(c.op, day(c.today), c.usaDates);
        EXPECT_EQ(stored(r.first), c.first);
        EXPECT_EQ(stored(r.last), c.last);
    }
}

// Each range tested on a field: its first and last days are in, the days
// either side are out.
TEST(RelativeDates, FieldsOnTheEdgesOfTheRange) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.today) + (c.usaDates ? " USA " : " World ") + std::string(operatorName(c.op)));
        const SelectCondition cond{1, Combination::If, c.op, survey::DateQuestion, ""};
        const DateContext ctx{day(c.today), c.usaDates};
        auto met = [&](std::int32_t d) {
            return evaluateCondition(cond, stored(d), survey::DateQuestion, 8, {}, ctx);
        };
        EXPECT_FALSE(met(day(c.first) - 1));
        EXPECT_TRUE(met(day(c.first)));
        EXPECT_TRUE(met(day(c.last)));
        EXPECT_FALSE(met(day(c.last) + 1));
    }
}

TEST(RelativeDates, TextsThatNameNoDayFail) {
    const DateContext ctx{day("19950302"), true};
    const SelectCondition thisMonth{1, Combination::If, OpThisMonth, survey::DateQuestion, ""};
    const SelectCondition lastMonth{1, Combination::If, OpLastMonth, survey::DateQuestion, ""};
    for (const char* text : {"        ", "1995XX01", "199503  ", "19950332", "19950230"})
        EXPECT_FALSE(evaluateCondition(thisMonth, text, survey::DateQuestion, 8, {}, ctx)) << text;
    // 30 February would otherwise count as 2 March.
    EXPECT_FALSE(evaluateCondition(lastMonth, "19950230", survey::DateQuestion, 8, {}, ctx));
    EXPECT_TRUE(evaluateCondition(thisMonth, "19950301", survey::DateQuestion, 8, {}, ctx));
    // 29 February only in leap years: 2000 is one, 1900 is not.
    EXPECT_TRUE(evaluateCondition(lastMonth, "20000229", survey::DateQuestion, 8, {}, {day("20000310"), true}));
    EXPECT_FALSE(evaluateCondition(lastMonth, "19000229", survey::DateQuestion, 8, {}, {day("19000310"), true}));
    EXPECT_TRUE(evaluateCondition(lastMonth, "19000228", survey::DateQuestion, 8, {}, {day("19000310"), true}));
    const SelectCondition thisYear{1, Combination::If, OpThisYear, survey::DateQuestion, ""};
    EXPECT_TRUE(evaluateCondition(thisYear, "99991231", survey::DateQuestion, 8, {}, {day("99990601"), true}));
    EXPECT_FALSE(evaluateCondition(thisYear, "99991232", survey::DateQuestion, 8, {}, {day("99990601"), true}));
}

TEST(RelativeDates, OtherOperatorsHaveNoRange) {
    const DayRange r = relativeDayRange(OpEqual, day("20240101"), true);
    EXPECT_FALSE(r.contains(day("20240101")));
}

}  // namespace
}  // namespace qx::select
