// Presents the text screen on the terminal through ncursesw: CP437 as
// Unicode, attributes as the 16 CGA colours (on a terminal without colours,
// or with NO_COLOR set, as reverse, underline and bold: mono_attributes.h),
// the 80x25 screen at the top left. A terminal smaller than that shows a message asking for a bigger one
// until it is resized.
#pragma once
#include <array>
#include <cstdint>

#include "platform/display.h"

namespace qx::platform {

class CursesDisplay final : public Display {
public:
    // Curses must be started (openTerminal does it); sets up colours and
    // reads the terminal size.
    CursesDisplay();

    void present(const TextScreen& screen) override;
    void beep() override;
    void suspend() override;
    void resume() override;

    // Takes a new terminal size after SIGWINCH (a no-op when there was
    // none). When the screen fits, everything is repainted; otherwise the
    // message is shown.
    void syncSize();
    bool fits() const { return fits_; }
    // False on a terminal that shows no colours (the monochrome defaults suit it).
    bool hasColours() const { return mode_ != ColourMode::Mono; }

private:
    // How colours reach the terminal, decided once from COLORS and COLOR_PAIRS.
    enum class ColourMode { Mono, Eight, Sixteen };

    void readSize();
    void repaintAll();
    void paintCell(int col, int row);
    void placeCursor();
    void showTooSmall();
    short pairFor(int fg, int bg);

    ColourMode mode_ = ColourMode::Mono;
    // Curses colour pair of each foreground (curses colour 0-15) on each
    // background (0-7); 0 until first used, -1 when the terminal ran out.
    std::array<std::array<short, 8>, 16> pairs_{};
    short nextPair_ = 1;

    TextScreen wanted_;  // the last screen handed to present()
    TextScreen shown_;   // what the terminal shows, when shownValid_
    bool shownValid_ = false;
    bool fits_ = true;
    bool suspended_ = false;
    int rows_ = 0, cols_ = 0;
    unsigned resizeSeen_ = 0;
    int cursorState_ = -1;  // last curs_set value
};

}  // namespace qx::platform
