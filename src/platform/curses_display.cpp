/*
 * Draws the wanted screen through curses and sends only the cells that differ from what the
 * terminal is known to show. present() stores the screen, takes in a pending resize and then
 * paints the differences; a resize or a resume repaints everything from the stored copy instead.
 * The copy of what is shown counts only while shownValid_ is set, so code that draws something
 * else must clear it. While suspended, screens are stored but nothing is drawn.
 */
#include "platform/curses_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/environment.h"
#include "platform/mono_attributes.h"
#include "platform/terminal_session.h"

// Last: curses.h defines macros with common names.
#include <curses.h>

namespace qx::platform {

namespace {

// CGA colour order (blue is 1, red is 4) against curses order (red is 1, blue is 4).
constexpr short kCgaToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Breaks at blanks and drops extra ones. A word longer than `width` is not split but gets a line
// of its own, which the caller has to cut.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 1 is the blank that would join the word to the line.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') flushWord();
        else word += c;
    }
    // The last word has no blank after it and would be lost without this.
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

CursesDisplay::CursesDisplay() {
    // NO_COLOR (set and not empty) asks for a terminal without colours.
    const auto noColour = environmentValue("NO_COLOR");
    const bool coloursWanted = !noColour || noColour->empty();
    if (coloursWanted && has_colors() && start_color() == OK) {
        // Otherwise curses takes the terminal's own colours for light grey on
        // black and leaves such cells unpainted, wrong on a light terminal.
        use_default_colors();
        // 16 foregrounds on 8 backgrounds make 128 pairs; without the 8 of equal colours 120
        // remain, and pair 0, which curses keeps for itself, makes 121. For 8 colours the same sum
        // is 64 - 8 + 1 = 57.
        if (COLORS >= 16 && COLOR_PAIRS >= 121) mode_ = ColourMode::Sixteen;
        else if (COLORS >= 8 && COLOR_PAIRS >= 57) mode_ = ColourMode::Eight;
    }
    // The count is taken before the size is read, so a resize that comes in between still shows as
    // a new count at the next syncSize.
    resizeSeen_ = terminal::resizeCount();
    readSize();
    if (!fits_) showTooSmall();
}

// Both arguments are curses colours, not CGA ones. When no pair can be had, -1 is stored so that
// the attempt is not repeated, and the caller gets pair 0, the terminal's default colours.
short CursesDisplay::pairFor(int fg, int bg) {
    short& p = pairs_[fg][bg];
    if (p == 0) {
        // Pairs are made as they are first needed: a screen seldom uses more
        // than a few dozen, and some terminals offer only 63.
        if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, static_cast<short>(fg), static_cast<short>(bg)) == OK)
            p = nextPair_++;
        else
            p = -1;
    }
    return p < 0 ? 0 : p;
}

// Columns and rows count from 1. The attribute holds the foreground in bits 0-3, the background in
// bits 4-6 and blinking in bit 7. For 1Eh the foreground is 14 and the background 1: with sixteen
// colours that is curses colour 3 + 8 = 11 on 4, with eight it is bold 3 on 4.
void CursesDisplay::paintCell(int col, int row) {
    const std::uint8_t ch = wanted_.charAt(col, row), attr = wanted_.attrAt(col, row);
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(ch)), 0};
    attr_t style = (attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    // Text in its own background colour is invisible: only the background is drawn.
    const bool hidden = fg == bg;
    if (hidden) text[0] = L' ';
    switch (mode_) {
        case ColourMode::Sixteen: {
            // A blank shows no foreground, so one that differs from the background is named; the
            // cell then shares a pair with visible text instead of using up another.
            int cfg = hidden ? (bg == 0 ? COLOR_WHITE : COLOR_BLACK) : kCgaToCurses[fg & 7] + (fg & 8);
            pair = pairFor(cfg, kCgaToCurses[bg]);
            break;
        }
        case ColourMode::Eight: {
            int cfg = hidden ? (bg == 0 ? COLOR_WHITE : COLOR_BLACK) : kCgaToCurses[fg & 7];
            if ((fg & 8) && !hidden) style |= A_BOLD;
            pair = pairFor(cfg, kCgaToCurses[bg]);
            break;
        }
        case ColourMode::Mono: {
            const MonoStyle m = monoStyle(attr);
            // Replaces the style set above, as monoStyle decides blinking too; the pair stays 0.
            style = (m.blink ? A_BLINK : A_NORMAL) | (m.reverse ? A_REVERSE : A_NORMAL) |
                    (m.bold ? A_BOLD : A_NORMAL) | (m.underline ? A_UNDERLINE : A_NORMAL);
            break;
        }
    }
    cchar_t cell;
    setcchar(&cell, text, style, pair, nullptr);
    // The bottom-right cell reports an error (the cursor cannot move on) but is drawn.
    mvwadd_wch(stdscr, row - 1, col - 1, &cell);
}

// Must come after the cells are painted, since writing a cell moves the curses cursor. curs_set is
// called only when the visibility changes.
void CursesDisplay::placeCursor() {
    const TextScreen& s = wanted_;
    const bool visible = s.cursorVisible && s.cursorCol >= 1 && s.cursorCol <= ScreenCols && s.cursorRow >= 1 &&
                         s.cursorRow <= ScreenRows;
    if (visible) wmove(stdscr, s.cursorRow - 1, s.cursorCol - 1);
    const int state = visible ? 1 : 0;
    if (state != cursorState_) {
        curs_set(state);
        cursorState_ = state;
    }
}

void CursesDisplay::present(const TextScreen& screen) {
    if (!terminalIsOpen() || suspended_) {
        // Kept so that resume() can paint the latest screen, not the one from before the
        // suspension.
        wanted_ = screen;
        return;
    }
    wanted_ = screen;
    // Needs wanted_ to be set already, as it may repaint from it; the loop below then finds no
    // differences.
    syncSize();
    if (!fits_) return;
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenCols; ++col) {
            const int at = TextScreen::offset(col, row);
            // A cell is two bytes, and a change in either repaints it.
            if (!shownValid_ || wanted_.bytes[at] != shown_.bytes[at] || wanted_.bytes[at + 1] != shown_.bytes[at + 1])
                paintCell(col, row);
        }
    placeCursor();
    wrefresh(stdscr);
    shown_ = wanted_;
    shownValid_ = true;
}

void CursesDisplay::repaintAll() {
    wclear(stdscr);  // also makes the next refresh clear the terminal and send every cell
    shownValid_ = false;
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenCols; ++col) paintCell(col, row);
    placeCursor();
    wrefresh(stdscr);
    shown_ = wanted_;
    shownValid_ = true;
}

// Asks the terminal itself and falls back on the curses values when it gives no usable size.
// resizeterm brings curses into line before anything is drawn at the new size.
void CursesDisplay::readSize() {
    winsize ws{};
    int rows = LINES, cols = COLS;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows != LINES || cols != COLS) resizeterm(rows, cols);
    rows_ = rows;
    cols_ = cols;
    fits_ = rows >= ScreenRows && cols >= ScreenCols;
}

void CursesDisplay::syncSize() {
    if (!terminalIsOpen() || suspended_) return;
    const unsigned count = terminal::resizeCount();
    if (count == resizeSeen_) return;
    // Stored before the size is read, for the same reason as in the constructor.
    resizeSeen_ = count;
    readSize();
    if (fits_) repaintAll();
    else showTooSmall();
}

void CursesDisplay::showTooSmall() {
    // The message overwrites the screen, so the next fitting size must repaint every cell.
    shownValid_ = false;
    wclear(stdscr);
    char text[200];
    std::snprintf(text, sizeof text,
                  "QUORIX needs a terminal of at least %d columns and %d rows (this one is %d x %d). "
                  "Please enlarge the window.",
                  ScreenCols, ScreenRows, cols_, rows_);
    // Leaves a margin of one column on each side unless the terminal is tiny.
    const int width = cols_ > 4 ? cols_ - 2 : cols_;
    std::vector<std::string> lines = wrapWords(text, width);
    int top = (rows_ - static_cast<int>(lines.size())) / 2;
    if (top < 0) top = 0;
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
        int len = static_cast<int>(lines[i].size());
        int left = cols_ > len ? (cols_ - len) / 2 : 0;
        // Cuts the line at the right edge: in 40 columns a line of 30 starts at column 5 and may
        // use 35.
        mvwaddnstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(), cols_ - left);
    }
    curs_set(0);
    // Recorded so that placeCursor knows it must turn the cursor on again.
    cursorState_ = 0;
    wrefresh(stdscr);
}

void CursesDisplay::beep() {
    if (terminalIsOpen() && !suspended_) ::beep();
}

void CursesDisplay::suspend() {
    if (!terminalIsOpen() || suspended_) return;
    // Done before the terminal is handed over, so that the next program does not receive mouse
    // reports as input.
    terminal::setMouseReporting(false);
    endwin();
    suspended_ = true;
}

void CursesDisplay::resume() {
    if (!terminalIsOpen() || !suspended_) return;
    suspended_ = false;
    wrefresh(stdscr);  // back to program mode
    // Another program may have changed the cursor, so the next placeCursor must set it whatever it
    // was before.
    cursorState_ = -1;
    terminal::setMouseReporting(true);
    resizeSeen_ = terminal::resizeCount();
    // Read without comparing the counts, since the whole screen has to be drawn again in any case.
    readSize();
    if (fits_) repaintAll();
    else showTooSmall();
}

}  // namespace qx::platform
