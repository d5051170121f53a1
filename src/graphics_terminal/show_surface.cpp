/*
 * Picks the encoder for a terminal protocol and hands it to the platform as callbacks. Half-blocks
 * place themselves; for sixel and kitty the cell size is settled first, then the picture is fitted
 * in pixels and a cursor position is put before it.
 */
#include "graphics_terminal/show_surface.h"

#include <algorithm>

#include "graphics/png_output.h"
#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

namespace {

// The cell size in pixels when the terminal does not say: the classic
// 8x16 text cell, small enough that the picture fits either way.
constexpr int kAssumedCellWidth = 8;
constexpr int kAssumedCellHeight = 16;

}  // namespace

std::string encodeForTerminal(const Surface& surface, platform::PictureProtocol protocol,
                              const platform::TerminalArea& area) {
    const int cols = std::max(area.cols, 1), rows = std::max(area.rows, 1);
    if (protocol == platform::PictureProtocol::HalfBlocks) return encodeHalfBlocks(surface, cols, rows);
    // At least one pixel per cell is required, so neither division below can give a cell size of
    // 0.
    const bool told = area.pixelWidth >= cols && area.pixelHeight >= rows;
    const int cellWidth = told ? area.pixelWidth / cols : kAssumedCellWidth;
    const int cellHeight = told ? area.pixelHeight / rows : kAssumedCellHeight;
    if (protocol == platform::PictureProtocol::Sixel) {
        const PictureSize fit =
            fitInside(surface.width(), surface.height(), cols * cellWidth, std::max(rows - 1, 1) * cellHeight);
        // Rounded up, as a partly covered column counts: 490 pixels in 8-pixel cells take 62
        // columns, so on 80 the picture starts at column 10.
        const int usedCols = (fit.width + cellWidth - 1) / cellWidth;
        return cursorAt(1, (cols - usedCols) / 2 + 1) + encodeSixel(surface, fit);
    }
    const PictureSize fit = fitInside(surface.width(), surface.height(), cols * cellWidth, rows * cellHeight);
    // Kitty scales to whole cells, so these round down, but not below 1.
    const int usedCols = std::max(fit.width / cellWidth, 1), usedRows = std::max(fit.height / cellHeight, 1);
    return cursorAt((rows - usedRows) / 2 + 1, (cols - usedCols) / 2 + 1) + encodeKitty(surface, usedCols, usedRows);
}

platform::Picture pictureOf(const Surface& surface) {
    platform::Picture picture;
    // Captures a reference, so each call encodes the surface as it is then.
    picture.encode = [&surface](platform::PictureProtocol protocol, const platform::TerminalArea& area) {
        return encodeForTerminal(surface, protocol, area);
    };
    picture.writePng = [&surface](const std::string& path) { return writePng(surface, path); };
    return picture;
}

}  // namespace qx::graphics
