/*
 * Draws boxes over the current screen, waits for an answer through waitEvent and puts the screen
 * back. messageBox hands its lines to showLines; yesNo asks through choiceBox and reduces the
 * number to true or false. showLines and choiceBox restore the screen they saved, and choiceBox
 * also the global mouse zones. showNotice waits for nothing and restores nothing, so its box stays
 * until something else draws over it.
 */
#include "ui/dialogs.h"

#include <algorithm>
#include <cctype>

#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui {

namespace {
// One flag shared by offerPrintOnNextBox, which sets it, and showLines, which clears it once
// shown, so an offer serves a single box.
bool& printOffer() {
    static bool flag = false;
    return flag;
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

void offerPrintOnNextBox() { printOffer() = true; }

void showLines(const std::vector<std::string>& rawLines, std::uint8_t colour, const std::string& title) {
    std::vector<std::string> lines;
    int w = 0;
    for (const std::string& l : rawLines) {
        lines.push_back(l.substr(0, 70));
        w = std::max<int>(w, static_cast<int>(lines.back().size()));
    }
    // The title stands on the top frame: the box is at least as wide, and a
    // title wider than the widest box (a name with a long path) keeps its end.
    std::string shownTitle = title;
    // 65 kept characters plus the dots make 68, and the blank on each side makes 70, the widest
    // box.
    if (shownTitle.size() > 68) shownTitle = "..." + shownTitle.substr(shownTitle.size() - 65);
    if (!shownTitle.empty()) w = std::min(70, std::max<int>(w, static_cast<int>(shownTitle.size()) + 2));
    int count = static_cast<int>(lines.size());
    int left = (78 - w) / 2;
    // Three lines give top 11 and a box on rows 11 to 15; 23 lines already fill rows 1 to 25.
    int top = (25 - count) / 2;
    ScreenSnapshot saved;
    saveScreen(saved);
    drawBox(left - 2, top, left + w + 1, top + count + 1, colour, 3, true);
    for (int i = 0; i < count; ++i) writeText(left, top + i + 1, colour, lines[static_cast<std::size_t>(i)]);
    if (!shownTitle.empty()) writeText(left, top, colour, " " + shownTitle + " ");
    if (printOffer()) {
        writeText(left + w - 12, top + count + 1, colour, " F2 - print ");
        printOffer() = false;
    }
    waitEvent(true);
    // The hook runs before restoreScreen, while the box is still on screen. The key stays in
    // lastKey(), where the caller can look for F2.
    if (isKey(12) && shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
    restoreScreen(saved);
}

void messageBox(const std::string& message, const std::string& line2, const std::string& title) {
    std::vector<std::string> lines{message};
    if (!line2.empty()) lines.push_back(line2);
    lines.push_back("");
    lines.push_back("Press any key");
    showLines(lines, color(Role::Notes), title);
}

int choiceBox(const std::string& label1, const std::string& label2, const std::string& label3, int count,
              int initial, const std::string& message, const std::string& line2) {
    count = std::clamp(count, 1, 3);
    const std::string* labels[3] = {&label1, &label2, &label3};
    std::string text[3];
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        text[i] = " " + *labels[i] + " ";
        sum += static_cast<int>(text[i].size());
    }
    // For yesNo the padded labels are 6 and 5 long, so s is 5 + 11 = 16, then 17 unless a text
    // line is longer than 16, and left is 40 - 8 = 32.
    int s = 3 * count - 1 + sum;
    s = std::max({s, static_cast<int>(message.size()), static_cast<int>(line2.size())}) + 1;
    int left = std::max(2, 40 - s / 2);

    ScreenSnapshot saved;
    saveScreen(saved);
    // A copy, so that the zones of whatever lies underneath work again after this box.
    MouseZones savedZones = mouseZones();
    clearMouseZones();
    std::uint8_t border = color(Role::Border);
    drawBox(left, 10, left + s + 1, 16, border, 2, true);
    writeText(left + 1, 11, border, message);
    writeText(left + 1, 12, border, line2);

    int start[3], end[3];
    char hot[3] = {' ', ' ', ' '};
    MouseZones& z = mouseZones();
    z.count = count;
    z.firstRow = 13;
    z.lastRow = 15;
    // Modal makes a click off the buttons beep and be ignored, so the loop sees only button hits
    // and right clicks.
    z.modal = true;
    int col = left + 3;
    for (int i = 0; i < count; ++i) {
        start[i] = col;
        end[i] = col + static_cast<int>(text[i].size());
        z.startCol[i] = start[i] - 1;
        z.endCol[i] = end[i] - 1;
        col = end[i] + 3;
    }
    int current = std::clamp(initial, 1, count);
    auto draw = [&] {
        for (int i = 0; i < count; ++i) {
            drawBox(start[i] - 1, 13, end[i] - 1, 15, border, 1, false);
            hot[i] = upper(drawLabel(start[i], 14, color(i + 1 == current ? Role::Choice : Role::Menu), text[i]));
        }
        gotoXY(start[current - 1] + 1, 14);
    };
    draw();
    int result = 0;
    for (;;) {
        waitEvent(false);
        const KeyEvent k = lastKey();
        if (input().mouseEvent) {
            if (z.rightButton) {
                result = 0;
                break;
            }
            if (z.zoneHit >= 1) {
                // The first click on another button only selects it; a click on the selected one
                // confirms.
                if (z.zoneHit == current) {
                    result = current;
                    break;
                }
                current = z.zoneHit;
                draw();
            }
            // waitEvent leaves Enter as the key of a click, so falling through would confirm the
            // selected button at once.
            continue;
        }
        if (!k.extended) {
            char c = upper(static_cast<char>(k.code));
            int hit = 0;
            for (int i = 0; i < count && !hit; ++i)
                if (hot[i] != ' ' && hot[i] == c) hit = i + 1;
            if (hit) {
                result = hit;
                break;
            }
        }
        std::uint8_t code = k.code >= 'a' && k.code <= 'z' ? static_cast<std::uint8_t>(k.code - 32) : k.code;
        if (code == Ascii::Enter || code == Ascii::Space) {
            result = current;
            break;
        }
        if (code == Ascii::Esc) {
            result = 0;
            break;
        }
        // With three buttons, Right from 3 gives 3 % 3 + 1 = 1, and Left from 1 gives 3.
        if (code == Scan::Right) current = current % count + 1;
        else if (code == Scan::Left) current = current == 1 ? count : current - 1;
        else if (code == 12 && shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
        draw();
    }
    restoreScreen(saved);
    mouseZones() = savedZones;
    return result;
}

// Esc and a right click give 0 from choiceBox and so count as No.
bool yesNo(const std::string& message, const std::string& line2, int initial) {
    return choiceBox("@Yes", "@No", "", 2, initial, message, line2) == 1;
}

void showNotice(const std::string& text) {
    std::uint8_t colour = static_cast<std::uint8_t>(color(Role::Border) | 0x80);
    int len = static_cast<int>(text.size());
    drawBox(31, 10, 33 + len + 1, 12, colour, 1, false);
    writeText(33, 11, colour, text);
    // No event wait follows to present the screen, so it is done here.
    presentScreen();
}

}  // namespace qx::ui
