/*
 * Picks the survey year from the title, draws sorted interview times for that summer, and converts
 * days and times to and from their stored text. Days travel as day numbers, so callers can
 * subtract and compare them directly.
 */
#include "interview_schedule.h"

#include <algorithm>
#include <cctype>

#include "ui/dates.h"

namespace qx::example {

int surveyYear(const std::string& title) {
    auto digit = [&](std::size_t i) { return i < title.size() && std::isdigit(static_cast<unsigned char>(title[i])); };
    for (std::size_t i = 0; i + 4 <= title.size(); ++i) {
        // Digits on either side rule a run out, so 19951 yields no year.
        bool run = digit(i) && digit(i + 1) && digit(i + 2) && digit(i + 3) && !digit(i + 4) && (i == 0 || !digit(i - 1));
        if (!run) continue;
        int year = std::stoi(title.substr(i, 4));
        if (year >= 1900 && year <= 2099) return year;
    }
    return YearWithoutTitleYear;
}

std::vector<InterviewSlot> interviewSchedule(int count, int year, RandomSource& rng) {
    const std::int32_t first = ui::dateToDayNumber(year, 6, 1);
    const std::int32_t last = ui::dateToDayNumber(year, 8, 31);
    constexpr int Opens = 9 * 3600, Closes = 18 * 3600 + 30 * 60;
    std::vector<InterviewSlot> slots(static_cast<std::size_t>(std::max(count, 0)));
    for (InterviewSlot& s : slots) {
        s.day = static_cast<std::int32_t>(rng.between(first, last));
        // Closes - 1 keeps 18:30:00 itself out.
        s.seconds = static_cast<int>(rng.between(Opens, Closes - 1));
    }
    // Sorting puts interviews of one day next to each other, which the comparison with the
    // previous case relies on.
    std::sort(slots.begin(), slots.end(), [](const InterviewSlot& a, const InterviewSlot& b) {
        return a.day != b.day ? a.day < b.day : a.seconds < b.seconds;
    });
    return slots;
}

std::string storedDate(std::int32_t day) { return ui::dayNumberToDate(day, true).stored; }

std::string storedTime(int seconds) {
    seconds = std::clamp(seconds, 0, 24 * 3600 - 1);
    return ui::formatTime(seconds / 3600, seconds / 60 % 60, seconds % 60).stored;
}

bool dayOfStoredDate(const std::string& stored, std::int32_t& day) {
    // Blank or padded text is refused before parsing.
    if (stored.size() != 8 || !std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    ui::DateValue d = ui::parseStoredDate(stored, true);
    // Eight digits can still be no date, such as 19950230.
    if (!ui::isValidDate(d.year, d.month, d.day)) return false;
    day = ui::dateToDayNumber(d.year, d.month, d.day);
    return true;
}

}  // namespace qx::example
