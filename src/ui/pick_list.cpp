/*
 * Shows names in pages of cells, lets the user move, turn pages, mark or choose by key or mouse,
 * and returns the choice. In pickFromList, layout and pageFor decide which entries a page covers,
 * drawPage repaints it on each round, and the event that follows changes list.current, the page or
 * the result. Neighbouring pages overlap, because a paging cell takes the place of an entry that
 * the neighbouring page shows. The mouse zones are shared state, so they are saved before the loop
 * and put back after it. chooseMarked gives short lists to a pull-down menu instead and copies its
 * marks back.
 */
#include "ui/pick_list.h"

#include <algorithm>

#include "platform/text_screen.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui {

namespace {

constexpr int PageCells = 60;
constexpr int CellWidth = 14;

struct Page {
    int top = 1, bottom = 1;
    bool moreAbove = false, moreBelow = false;
};

// Lays out the page starting at `top` (the first cell becomes the
// previous-page cell when there is one, the last the next-page cell).
Page layout(int top, int count) {
    Page p;
    if (top < 11) top = 1;
    p.top = top;
    p.bottom = top + PageCells - 1;
    // The test is >= so that a later page still fits 60 cells once the previous-page cell is put
    // in front. With top 60 and count 119, bottom is 119; the page becomes 59 to 118, and entries
    // 118 and 119 are shown on the next one.
    p.moreBelow = count >= p.bottom;
    if (p.top >= 2) {
        p.top -= 1;
        if (p.moreBelow) p.bottom -= 1;
        p.moreAbove = true;
    }
    p.bottom = std::min(p.bottom, count);
    return p;
}

// Steps forward from top until current is no longer hidden by the next-page cell. With 100 entries
// and current 60, the first page ends at 60 in that cell, so layout(60) follows and gives 59 to
// 100.
Page pageFor(int top, int current, int count) {
    Page p = layout(top, count);
    while (p.moreBelow && current >= p.bottom) p = layout(p.bottom, count);
    return p;
}

// Takes the high four bits of one attribute and the low four of the other: 0x71 and 0x1E give
// 0x7E.
std::uint8_t mixed(std::uint8_t backgroundOf, std::uint8_t foregroundOf) {
    return static_cast<std::uint8_t>((backgroundOf & 0xF0) | (foregroundOf & 0x0F));
}

void cellPosition(int k, int& col, int& row) {
    // Cells fill downwards, twelve to a column: k = 13 gives column 19, row 9.
    col = (k / 12) * CellWidth + 5;
    row = (k % 12) + 8;
}

void drawPage(const Page& p, PickList& list, const std::string& prompt, const std::function<void()>& header,
              int mode) {
    clearWorkArea(320);
    drawBox(4, 7, ((p.bottom - p.top) / 12) * CellWidth + 19, 20, color(Role::Border), 2, true);
    if (header) {
        header();
    } else {
        std::string h = prompt.empty() ? std::string("ESC=Quit") : "Select " + prompt + ", " + "ESC=Quit";
        if (mode == PickOrType) h += std::string(", F2 =") + "Type in";
        writeText(4, 6, color(Role::Border), h);
    }
    bool mono = monochromeScreen();
    for (int i = p.top; i <= p.bottom; ++i) {
        int k = i - p.top, col = 0, row = 0;
        cellPosition(k, col, row);
        const PickEntry& e = list.at(i);
        std::string text;
        if (i == p.top && p.moreAbove) text = std::string(" ... ") + "More";
        else if (i == p.bottom && p.moreBelow) text = std::string("More") + " ... ";
        else text = std::string(1, e.marked ? '\x10' : ' ') + e.name;
        bool isCurrent = i == list.current;
        // A paging cell stands over a real entry, whose mark must not colour it.
        bool isMarked = e.marked && !(i == p.top && p.moreAbove) && !(i == p.bottom && p.moreBelow);
        std::uint8_t colour = color(Role::Menu);
        if (isCurrent && isMarked) colour = mono ? color(Role::Choice) : mixed(color(Role::Choice), color(Role::Highlight));
        else if (isCurrent) colour = color(Role::Choice);
        else if (isMarked) colour = color(Role::Highlight);
        writeAt(col, row, CellWidth, colour, text.substr(0, CellWidth));
    }
    int col = 0, row = 0;
    cellPosition(list.current - p.top, col, row);
    gotoXY(col, row);
}

void setPickZones() {
    MouseZones& z = mouseZones();
    z = MouseZones{};
    z.count = 5;
    z.firstRow = 8;
    z.lastRow = 19;
    for (int j = 1; j <= 5; ++j) {
        // The start columns must match cellPosition: j = 2 gives 19, as k = 12 does there.
        z.startCol[j - 1] = 14 * j - 9;
        z.endCol[j - 1] = 14 * j + 5;
    }
}

}  // namespace

int& lastPick() {
    static int pick = 0;
    return pick;
}

// Equal names may change their order, and list.current is not adjusted, so it can denote another
// entry afterwards.
void sortPickList(PickList& list) {
    auto& e = list.entries;
    int n = list.count();
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            PickEntry tmp = std::move(e[static_cast<std::size_t>(i)]);
            int j = i;
            while (j >= gap && e[static_cast<std::size_t>(j - gap)].name > tmp.name) {
                e[static_cast<std::size_t>(j)] = std::move(e[static_cast<std::size_t>(j - gap)]);
                j -= gap;
            }
            e[static_cast<std::size_t>(j)] = std::move(tmp);
        }
    }
}

int pickFromList(const std::string& prompt, const std::function<void()>& headerDrawer, int mode, PickList& list) {
    int count = list.count();
    // The clamp below needs a count of at least 1, so an empty list leaves here, before the zones
    // are replaced.
    if (count == 0) return 0;
    MouseZones savedZones = mouseZones();
    setPickZones();
    list.current = std::clamp(list.current, 1, count);
    Page page = pageFor(1, list.current, count);
    int result = 0;
    // A turned page starts on its first entry, never on its previous-page cell.
    auto firstEntry = [&] { list.current = page.moreAbove ? page.top + 1 : page.top; };
    auto nextPage = [&] {
        page = pageFor(page.bottom, page.bottom, count);
        firstEntry();
    };
    auto previousPage = [&] {
        // Undoes one page turn: a page whose top is 117 came from layout(118), and 117 - 57 = 60
        // rebuilds the one before it. From top 59 the result is 2, which layout turns into 1.
        page = layout(page.top - 57, count);
        firstEntry();
    };
    for (;;) {
        // The arrow keys change list.current unchecked and rely on this wrap. It must come before
        // drawPage, which places the cursor from list.current.
        if (list.current > page.bottom) list.current = page.top;
        if (list.current < page.top) list.current = page.bottom;
        drawPage(page, list, prompt, headerDrawer, mode);
        waitEvent(false);
        const KeyEvent k = lastKey();
        MouseZones& z = mouseZones();
        if (input().mouseEvent) {
            if (z.rightButton) {
                result = 0;
                break;
            }
            if (z.zoneHit > 0) {
                // Zone 2, row 3 on a page starting at 1 gives 1 + 12 + 2 = 15. A press on another
                // entry only moves the bar there; a press on the current one falls through and
                // acts as Enter.
                int index = page.top + (z.zoneHit - 1) * 12 + (z.rowInZone - 1);
                if (index > page.bottom) continue;
                if (index != list.current) {
                    list.current = index;
                    continue;
                }
            }
            // Any other press acts as the Enter preset for mouse events.
        }
        bool onPrevCell = page.moreAbove && list.current == page.top;
        bool onNextCell = page.moreBelow && list.current == page.bottom;
        if (k.extended && !input().mouseEvent) {
            switch (k.code) {
                case Scan::Down: ++list.current; continue;
                case Scan::Up: --list.current; continue;
                case Scan::Right: list.current += 12; continue;
                case Scan::Left: list.current -= 12; continue;
                case Scan::Home: list.current = page.top; continue;
                case Scan::End: list.current = page.bottom; continue;
                case Scan::PgDn:
                    if (page.moreBelow) nextPage();
                    continue;
                case Scan::PgUp:
                    if (page.moreAbove) previousPage();
                    continue;
                case Scan::F1: result = 0; break;
                case Scan::F2:
                    if (mode != PickOrType) continue;
                    result = -1;
                    break;
                default: result = list.current; break;
            }
            // Reached only by the cases that left the switch with a result; the others have
            // already continued the loop.
            break;
        }
        std::uint8_t c = k.code;
        if (!input().mouseEvent) {
            if (c == Ascii::Esc || c == 'q' || c == 'Q' || c == 'x' || c == 'X') {
                result = 0;
                break;
            }
            if (c == 26) {
                blankScreen();
                continue;
            }
            if (c == 12) {
                if (shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
                continue;
            }
        }
        if (onPrevCell) {
            previousPage();
            continue;
        }
        if (onNextCell) {
            nextPage();
            continue;
        }
        // In this mode the marks carry the choice, not the result: Enter toggles and moves on, and
        // leaving with Esc returns 0 with the marks kept.
        if (mode == PickMarks) {
            list.at(list.current).marked = !list.at(list.current).marked;
            ++list.current;
            continue;
        }
        result = list.current;
        break;
    }
    mouseZones() = savedZones;
    if (result > 0) list.current = result;
    lastPick() = result;
    return result;
}

int chooseMarked(const std::string& prompt, int mode, PickList& list) {
    for (PickEntry& e : list.entries) e.marked = false;
    int count = list.count();
    if (count >= 20) return pickFromList(prompt, nullptr, mode, list);
    std::vector<std::string> items;
    for (const PickEntry& e : list.entries) items.push_back(e.name);
    items.push_back("@Quit");
    buildMenu(items);
    int result = pullDownMenu(41, (24 - (count + 1)) / 2, 1, mode, true);
    // Stopping at count leaves out the added "@Quit" item.
    for (int i = 1; i <= count; ++i) list.at(i).marked = menuSpec().marked[i];
    return result;
}

}  // namespace qx::ui
