// The surface as Unicode half-blocks in 24-bit colour.
#include <string>

#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

namespace {

constexpr char kUpperHalf[] = "\xE2\x96\x80";  // ▀

// Layer 38 sets the foreground and 48 the background; 38 with 255, 0, 0 gives ESC[38;2;255;0;0m.
void appendColour(std::string& out, int layer, const Rgb& c) {
    out += "\x1b[";
    out += std::to_string(layer);
    out += ";2;";
    out += std::to_string(c.r);
    out += ';';
    out += std::to_string(c.g);
    out += ';';
    out += std::to_string(c.b);
    out += 'm';
}

}  // namespace

std::string cursorAt(int row, int col) {
    std::string s("\x1b[");
    s.append(std::to_string(row)).append(1, ';').append(std::to_string(col)).append(1, 'H');
    return s;
}

std::string encodeHalfBlocks(const Surface& surface, int cols, int rows) {
    std::string out;
    if (cols <= 0 || rows <= 0) return out;
    // A cell is one pixel wide and two high, so 80 x 24 cells offer 80 x 48 pixels; a 640x480
    // surface becomes 64 x 48 there, starting at row 1, column 9.
    const PictureSize fit = fitInside(surface.width(), surface.height(), cols, rows * 2);
    const std::vector<Rgb> image = resample(surface, fit.width, fit.height);
    // Rounded up, so that an odd last pixel row still gets a cell.
    const int cellRows = (fit.height + 1) / 2;
    const int top = (rows - cellRows) / 2 + 1, left = (cols - fit.width) / 2 + 1;
    for (int row = 0; row < cellRows; ++row) {
        out += cursorAt(top + row, left);
        const Rgb* upper = &image[static_cast<std::size_t>(row * 2) * static_cast<std::size_t>(fit.width)];
        const bool hasLower = row * 2 + 1 < fit.height;
        const Rgb* lower = hasLower ? upper + fit.width : nullptr;
        // The reset that ends each row drops both colours, so the first cell must send them even
        // when they equal the initial fg and bg.
        bool first = true;
        Rgb fg{}, bg{};
        for (int x = 0; x < fit.width; ++x) {
            // Colours are sent only where they change along the row.
            if (first || !(upper[x] == fg)) appendColour(out, 38, fg = upper[x]);
            // Testing hasLower first keeps the null lower from being read.
            if (hasLower && (first || !(lower[x] == bg))) appendColour(out, 48, bg = lower[x]);
            else if (!hasLower && first) out += "\x1b[49m";  // an odd last pixel row: the terminal's own background below
            first = false;
            out += kUpperHalf;
        }
        out += "\x1b[0m";
    }
    return out;
}

}  // namespace qx::graphics
