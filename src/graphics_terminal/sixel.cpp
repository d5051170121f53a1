// The surface as a sixel image.
#include <algorithm>
#include <array>
#include <string>

#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

namespace {

// A channel as one of the four levels of the 64-colour space (0, 1/3, 2/3, full).
int level(std::uint8_t channel) { return (channel * 3 + 127) / 255; }
int colourNumber(const Rgb& c) { return level(c.r) * 16 + level(c.g) * 4 + level(c.b); }
int percent(int lvl) { return (lvl * 100 + 1) / 3; }

// One run of the same sixel, with the repeat introducer from four on.
void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

std::string encodeSixel(const Surface& surface, PictureSize size) {
    if (size.width <= 0 || size.height <= 0) size = {surface.width(), surface.height()};
    const std::vector<Rgb> image = resample(surface, size.width, size.height);
    std::vector<std::uint8_t> number(image.size());
    std::array<bool, 64> used{};
    for (std::size_t i = 0; i < image.size(); ++i) used[number[i] = static_cast<std::uint8_t>(colourNumber(image[i]))] = true;

    std::string out = "\x1bPq\"1;1;" + std::to_string(size.width) + ';' + std::to_string(size.height);
    for (int n = 0; n < 64; ++n)
        if (used[static_cast<std::size_t>(n)])
            out += '#' + std::to_string(n) + ";2;" + std::to_string(percent(n / 16)) + ';' +
                   std::to_string(percent(n / 4 % 4)) + ';' + std::to_string(percent(n % 4));
    const std::size_t w = static_cast<std::size_t>(size.width);
    // The sixels of one band, a line of w for each colour: one pass over
    // the band's pixels fills them all.
    std::vector<std::uint8_t> bandBits(64 * w);
    for (int band = 0; band * 6 < size.height; ++band) {
        const int rows = size.height - band * 6 < 6 ? size.height - band * 6 : 6;
        std::array<bool, 64> inBand{};
        for (int n = 0; n < 64; ++n)
            if (used[static_cast<std::size_t>(n)]) std::fill_n(bandBits.begin() + static_cast<std::ptrdiff_t>(n * w), w, 0);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = &number[static_cast<std::size_t>(band * 6 + k) * w];
            for (std::size_t x = 0; x < w; ++x) {
                inBand[row[x]] = true;
                bandBits[row[x] * w + x] |= static_cast<std::uint8_t>(1 << k);
            }
        }
        bool firstColour = true;
        for (int n = 0; n < 64; ++n) {
            if (!inBand[static_cast<std::size_t>(n)]) continue;
            if (!firstColour) out += '$';  // back to the band's start for the next colour
            firstColour = false;
            out += '#' + std::to_string(n);
            const std::uint8_t* bits = &bandBits[static_cast<std::size_t>(n) * w];
            char run = 0;
            int count = 0;
            for (std::size_t x = 0; x < w; ++x) {
                const char sixel = static_cast<char>(63 + bits[x]);
                if (sixel == run) {
                    ++count;
                    continue;
                }
                if (count > 0) appendRun(out, run, count);
                run = sixel;
                count = 1;
            }
            if (run != '?') appendRun(out, run, count);  // a blank end of the line need not be sent
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

}  // namespace qx::graphics
