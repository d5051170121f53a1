/*
 * Turns an effect number into an ordered list of cells, then copies an image along that list, two
 * elements to a cell. An empty list tells the copy to assign the whole image at once.
 */
#include "slides/transitions.h"

#include <array>

namespace qx::slides {

namespace {

constexpr int kCells = 2000;
constexpr int kRowCells = 80;

// Which sweeps an effect (0..16) runs: bit 0 forwards, 1 backwards, 2 down
// the columns, 3 up the columns.
constexpr std::array<unsigned, 17> kSweeps{0, 0, 1, 2, 4, 8, 3, 12, 5, 10, 9, 6, 15, 7, 11, 13, 14};

}  // namespace

std::vector<int> transitionCells(int effect) {
    // The second modulo brings negative effects into range too: -1 gives -1, then 16.
    const unsigned sweeps = kSweeps[static_cast<std::size_t>(((effect % 17) + 17) % 17)];
    std::vector<int> cells;
    if (sweeps == 0) return cells;
    int forwards = 0, backwards = kCells - 1, down = 0, up = kCells - 1;
    for (int step = 0; step < kTransitionSteps; ++step) {
        if (sweeps & 1u) cells.push_back(forwards++);
        if (sweeps & 2u) cells.push_back(backwards--);
        if (sweeps & 4u) {
            cells.push_back(down);
            // Wrapping at 1999 moves on to the next column: 1920 + 80 = 2000 becomes 1.
            down = (down + kRowCells) % (kCells - 1);
        }
        if (sweeps & 8u) {
            cells.push_back(up);
            up -= kRowCells;
            // The same wrap going up: 79 - 80 = -1 becomes 1998, the foot of the column to the
            // left.
            if (up < 0) up += kCells - 1;
        }
    }
    // The down sweep works modulo 1999, so it cannot reach this cell itself.
    cells.push_back(kCells - 1);
    return cells;
}

void copyWithTransition(const ScreenImage& image, ScreenImage& screen, int effect, int cellsPerFrame,
                        const std::function<void()>& frame) {
    const std::vector<int> cells = transitionCells(effect);
    if (cells.empty()) {
        screen = image;
        return;
    }
    int sinceFrame = 0;
    for (int cell : cells) {
        const auto at = static_cast<std::size_t>(cell) * 2;
        screen[at] = image[at];
        screen[at + 1] = image[at + 1];
        // A cellsPerFrame of 0 or less leaves only the closing call.
        if (frame && cellsPerFrame > 0 && ++sinceFrame == cellsPerFrame) {
            sinceFrame = 0;
            frame();
        }
    }
    if (frame) frame();
}

}  // namespace qx::slides
