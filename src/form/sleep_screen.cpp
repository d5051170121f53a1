#include "form/sleep_screen.h"

#include <algorithm>

#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

constexpr int StepCs = 100;  // the box moves once a second
constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;

std::int64_t now() { return platform::services().clock->monotonicCs(); }

// The box at the position, kept whole on the screen for long texts.
void drawSleepBox(const std::vector<std::string>& lines, SleepPosition p) {
    int width = 0;
    for (const std::string& l : lines) width = std::max<int>(width, static_cast<int>(l.size()));
    width = std::min(width, ScreenColumns - 4);
    const int height = static_cast<int>(lines.size());
    const int left = std::max(1, std::min(p.column, ScreenColumns - width - 3));
    const int top = std::max(1, std::min(p.row, ScreenRows - height - 1));
    ui::screen().bytes.fill(0);
    const std::uint8_t colour = ui::color(ui::Role::Notes);
    ui::drawBox(left, top, left + width + 3, top + height + 1, colour, 2, false);
    for (int i = 0; i < height; ++i)
        ui::writeText(left + 2, top + 1 + i, colour, lines[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(width)));
}

}  // namespace

std::vector<std::string> sleepLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '/') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

SleepPosition nextSleepPosition(SleepPosition p) { return {(p.column + 2) % 60 + 5, (p.row + 2) % 20 + 3}; }

void runSleepScreen(const std::string& text, int delaySeconds) {
    const std::vector<std::string> lines = sleepLines(text);
    const std::int64_t keysCountFrom = now() + static_cast<std::int64_t>(std::max(delaySeconds, 0)) * StepCs;
    // The form is drawn anew afterwards; the menu bar and the clock come back.
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    const bool cursor = ui::screen().cursorVisible;
    ui::showCursor(false);
    SleepPosition p;
    for (bool done = false; !done;) {
        p = nextSleepPosition(p);
        drawSleepBox(lines, p);
        const std::int64_t moveAt = now() + StepCs;
        while (!done) {
            const std::int64_t left = moveAt - now();
            if (left <= 0) break;
            const std::int64_t before = now();
            if (ui::delay(static_cast<int>(left), true)) {
                done = now() >= keysCountFrom;  // earlier keys are swallowed
                continue;
            }
            // No key and no time passed: the input has ended.
            if (now() == before) done = true;
        }
    }
    ui::restoreScreen(before);
    ui::drawClock();
    ui::showCursor(cursor);
}

}  // namespace qx::form
