/*
 * Draws text-mode pull-down menus and menu bars and turns keys and clicks into a choice. buildMenu
 * parses item strings into one shared record; pullDownMenu then frames, draws and runs it, leaving
 * the marks in that record for the caller to read. Drawing also fills in the hot keys that the
 * event loop matches, so a menu is drawn before its first event is read. Bars store their title
 * columns in the input state, and a pull-down answers a move to another title with -1, after
 * changing currentMenu through the shell hooks.
 */
#include "ui/menus.h"

#include <algorithm>
#include <cctype>

#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui {

namespace {

// The high four bits are the background and the low four the foreground: 0x70 with 0x1E gives
// 0x7E.
std::uint8_t mixed(std::uint8_t backgroundOf, std::uint8_t foregroundOf) {
    return static_cast<std::uint8_t>((backgroundOf & 0xF0) | (foregroundOf & 0x0F));
}

// The cast matters because toupper is undefined for negative char values, which letters above 127
// can be.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Codes compared the way the choosing widgets do: letters upper-cased, the
// extended flag ignored, so "P" acts as Down where it is no hot key.
std::uint8_t navCode(const KeyEvent& k) {
    std::uint8_t c = k.code;
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
    return c;
}

// Without a currentMenu hook nothing changes, yet the caller still closes the menu with -1.
void changeMenu(int delta) {
    if (int* cm = shellHooks().currentMenu) *cm += delta;
}

// State of one open menu. current is 1-based, and m refers to the shared record, so marks set here
// outlive the menu.
struct PullDown {
    int x, y, w, mode;
    int current;
    MenuSpec& m;

    // Wraps current into 1..count, then walks forward past separators. The guard ends the walk
    // after count steps, so a menu made only of separators cannot loop forever.
    void normalise() {
        if (current > m.count) current = 1;
        if (current < 1) current = m.count;
        for (int guard = 0; guard < m.count && m.disabled[current]; ++guard) {
            ++current;
            if (current > m.count) current = 1;
        }
    }

    void draw() {
        for (int i = 1; i <= m.count; ++i) {
            int row = y + i;
            if (m.disabled[i]) {
                std::string line(static_cast<std::size_t>(std::min(w + 1, 30)), static_cast<char>(BoxLine));
                writeAt(x, row, w + 1, color(Role::Border), line);
                continue;
            }
            std::uint8_t colour = color(Role::Menu);
            bool isCurrent = i == current;
            if (m.marked[i] && isCurrent) colour = mixed(color(Role::Choice), color(Role::Highlight));
            else if (isCurrent) colour = color(Role::Choice);
            else if (m.marked[i]) colour = color(Role::Highlight);
            // Works on a copy, so the mark glyph replaces the leading blank on screen only and the
            // stored label stays unchanged.
            std::string text = m.label[i];
            text[0] = m.marked[i] ? '\x10' : ' ';
            // The hot key comes from the "@" found while drawing; separators skip this and keep
            // none.
            m.hotKey[i] = upper(drawLabel(x + 1, row, colour, text));
        }
        std::string hintLine = shellHooks().helpAvailable && m.helpTopic[current] > 0
                                   ? "F1-Help " + m.hint[current]
                                   : " " + m.hint[current];
        writeAt(1, 25, 72, color(Role::Border), hintLine);
        gotoXY(x + 1, y + current);
    }
};

}  // namespace

MenuSpec& menuSpec() {
    static MenuSpec spec;
    return spec;
}

// "@Open:Open a file" becomes label " @Open" and hint "Open a file". Only the first colon splits,
// so a hint may contain more of them. Items past MaxMenuItems are dropped.
void buildMenu(const std::vector<std::string>& items) {
    MenuSpec& m = menuSpec();
    m = MenuSpec{};
    m.count = std::min<int>(static_cast<int>(items.size()), MaxMenuItems);
    for (int i = 1; i <= m.count; ++i) {
        const std::string& item = items[static_cast<std::size_t>(i - 1)];
        if (item.empty()) {
            m.disabled[i] = true;
            continue;
        }
        auto colon = item.find(':');
        std::string text = colon == std::string::npos ? item : item.substr(0, colon);
        m.label[i] = (" " + text).substr(0, 40);
        if (colon != std::string::npos) m.hint[i] = item.substr(colon + 1, 70);
    }
}

// topics[0] belongs to item 1. Call it after buildMenu, which resets the topics along with
// everything else.
void setHelpTopics(const std::vector<int>& topics) {
    MenuSpec& m = menuSpec();
    for (std::size_t i = 0; i < topics.size() && i < MaxMenuItems; ++i) m.helpTopic[i + 1] = topics[i];
}

// The column advances only for characters drawn: "E@xit" at column 5 puts the highlighted x in
// column 6 and returns it in its own case. An "@" at the very end is drawn as text.
char drawLabel(int col, int row, std::uint8_t colour, std::string_view text) {
    char hot = ' ';
    int c = col;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@' && i + 1 < text.size()) {
            ++i;
            hot = text[i];
            screen().put(c++, row, static_cast<std::uint8_t>(text[i]), mixed(colour, color(Role::Highlight)));
            continue;
        }
        screen().put(c++, row, static_cast<std::uint8_t>(text[i]), colour);
    }
    return hot;
}

int pullDownMenu(int x, int y, int initial, int mode, bool restore) {
    MenuSpec& m = menuSpec();
    ScreenSnapshot saved;
    saveScreen(saved);
    // The caller's click zones are put back on exit even when restore is false and the menu stays
    // on screen.
    MouseZones savedZones = mouseZones();
    clearMouseZones();

    int w = 0;
    for (int i = 1; i <= m.count; ++i) w = std::max<int>(w, static_cast<int>(m.label[i].size()));
    drawBox(x - 1, y, x + w + 3, y + m.count + 1, color(Role::Border), 1, true);
    MouseZones& z = mouseZones();
    z.count = 1;
    // The zone starts on item 1's row because the row within the zone is used directly as the item
    // number.
    z.firstRow = y + 1;
    z.lastRow = y + m.count;
    z.startCol[0] = x;
    z.endCol[0] = x + w + 2;
    // Pad every label to one visible width; the marker takes no column.
    for (int i = 1; i <= m.count; ++i) {
        if (m.disabled[i]) continue;
        // "@" counts in the length but is not drawn, so labels holding one get an extra character:
        // with w = 6 they grow to 8 and the others to 7, both 7 columns wide.
        std::size_t len = static_cast<std::size_t>(m.label[i].find('@') != std::string::npos ? w + 2 : w + 1);
        m.label[i].resize(len, ' ');
    }

    PullDown pd{x, y, w, mode, std::max(initial, 1), m};
    pd.normalise();
    pd.draw();
    // DrawOnly skips the loop and returns initial unchanged.
    int result = initial;
    if (mode != DrawOnly) {
        for (;;) {
            waitEvent(false);
            const KeyEvent k = lastKey();
            InputState& in = input();
            if (in.mouseEvent) {
                if (z.rightButton) {
                    changeMenu(+1);
                    result = -1;
                    break;
                }
                if (z.mainBarTitle > 0) {
                    if (int* cm = shellHooks().currentMenu) *cm = z.mainBarTitle;
                    result = -1;
                    break;
                }
                if (z.zoneHit == 1) {
                    int item = z.rowInZone;
                    // The first click on another item only moves the highlight; a second click on
                    // it chooses. A click on a separator leaves the highlight where it was.
                    if (item != pd.current) {
                        if (!m.disabled[item]) pd.current = item;
                        pd.draw();
                        continue;
                    }
                    // A click on the current item acts as Enter (code 13 is preset).
                } else {
                    continue;
                }
            }
            // Hot keys look at ordinary keys only, shortcuts at extended ones.
            int hit = 0;
            if (!k.extended && !in.mouseEvent) {
                char c = upper(static_cast<char>(k.code));
                // Items without a hot key hold a blank, so blank is excluded here and Space
                // reaches the switch below as a choosing key.
                for (int i = 1; i <= m.count && !hit; ++i)
                    if (!m.disabled[i] && m.hotKey[i] == c && c != ' ') hit = i;
            } else if (k.extended) {
                // A shortcut of 0 means none. A match returns at once in every mode, without
                // toggling a mark.
                for (int i = 1; i <= m.count && !hit; ++i)
                    if (m.shortcut[i] != 0 && m.shortcut[i] == k.code) hit = i;
                if (hit) {
                    result = hit;
                    break;
                }
            }
            if (hit) {
                pd.current = hit;
                // In MultiMark a hot key toggles its item and the menu stays open; the last item
                // is the one that finishes it.
                if (mode == MultiMark && hit != m.count) {
                    m.marked[hit] = !m.marked[hit];
                    pd.draw();
                    continue;
                }
                pd.draw();
                result = hit;
                break;
            }
            std::uint8_t code = navCode(k);
            bool done = false;
            switch (code) {
                // Down may land on a separator or past the end; normalise below corrects both.
                case Scan::Down: ++pd.current; break;
                case Scan::Up:
                    if (pd.current <= 1) {
                        pd.current = m.count;
                    } else {
                        // Up skips separators itself because normalise only walks forward: with a
                        // separator at 3, going from 4 to 3 would bounce back to 4 instead of
                        // reaching 2.
                        int c = pd.current - 1;
                        while (c > 1 && m.disabled[c]) --c;
                        pd.current = c;
                    }
                    break;
                case Scan::Home: pd.current = 1; break;
                case Scan::End: pd.current = m.count; break;
                case Scan::Left:
                case Scan::Right:
                    changeMenu(code == Scan::Left ? -1 : +1);
                    result = -1;
                    done = true;
                    break;
                case Ascii::Esc:
                    result = 0;
                    done = true;
                    break;
                case Ascii::Enter:
                case Ascii::Space:
                    // Marking also steps to the next item, so repeated Enter or Space marks a run
                    // of items until the last one ends the menu.
                    if (mode == MultiMark && pd.current != m.count) {
                        m.marked[pd.current] = !m.marked[pd.current];
                        ++pd.current;
                    } else {
                        result = pd.current;
                        done = true;
                    }
                    break;
                case Scan::F1:
                    if (shellHooks().showHelp) shellHooks().showHelp(m.helpTopic[pd.current]);
                    break;
                case 26:  // Ctrl-Z
                    blankScreen();
                    break;
                case 12:  // Ctrl-L
                    if (shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
                    break;
                case 4:  // Ctrl-D
                    toggleMemoryReadout();
                    break;
                default: break;
            }
            if (done) break;
            if (pd.current > m.count) pd.current = 1;
            if (pd.current < 1) pd.current = m.count;
            pd.normalise();
            pd.draw();
        }
    }
    if (restore) restoreScreen(saved);
    mouseZones() = savedZones;
    return result;
}

void drawMenuBar(int row, MenuBar& bar) {
    fillRow(row, color(Role::Border));
    int col = 2;
    BarZones zones;
    zones.active = true;
    for (int i = 1; i <= bar.count; ++i) {
        bar.startCol[i] = col;
        char hot = drawLabel(col, row, color(Role::Menu), bar.title[i]);
        bar.hotKey[i] = hot == ' ' ? ' ' : upper(hot);
        int len = static_cast<int>(bar.title[i].size());
        // endCol is one past the last drawn letter: "@File" at column 2 fills 2 to 5 and gets 6,
        // so the next title starts at 8 after two blanks.
        bar.endCol[i] = col + len - (bar.title[i].find('@') != std::string::npos ? 1 : 0);
        zones.startCol.push_back(bar.startCol[i]);
        zones.endCol.push_back(bar.endCol[i]);
        col = bar.endCol[i] + 2;
    }
    if (row == 1) {
        input().mainBar = zones;
        // Redrawing the main bar would leave its copy on row 25 stale, so the copy is renewed
        // here.
        if (input().barCopiedToRow25)
            std::copy_n(screen().bytes.begin(), 160, screen().bytes.begin() + 24 * 160);
    } else {
        input().commandBar = zones;
    }
}

// A row takes 160 bytes, a character and a colour for each of 80 columns, so row 25 starts at 24 *
// 160. Switching off only clears the flag; row 25 keeps its content until something else draws
// there.
void copyBarToRow25(bool on) {
    input().barCopiedToRow25 = on;
    if (on) std::copy_n(screen().bytes.begin(), 160, screen().bytes.begin() + 24 * 160);
}

}  // namespace qx::ui
