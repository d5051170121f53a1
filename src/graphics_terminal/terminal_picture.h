// The surface as bytes for a terminal, in each picture protocol the
// graphics screen can use. Pure: the bytes are returned, never written.
#pragma once
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace qx::graphics {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The largest size within maxWidth x maxHeight with the aspect of
// width x height (rounded down, at least 1 x 1).
PictureSize fitInside(int width, int height, int maxWidth, int maxHeight);

// The surface resampled to width x height: each target pixel the average
// colour of the source pixels it covers (so that thin lines stay visible
// when the picture shrinks), row by row.
std::vector<Rgb> resample(const Surface& surface, int width, int height);

// Unicode half-blocks in 24-bit colour for a terminal of cols x rows cells:
// each cell shows two pixels, the upper as the foreground of "▀", the lower
// as its background, the picture as large as fits with its aspect, centred.
// Each row starts with a cursor position and ends with the attributes reset.
std::string encodeHalfBlocks(const Surface& surface, int cols, int rows);

// A sixel image of the surface, resampled to `size` (the surface's own size
// when empty), its colours those of the 64-colour space it was drawn in.
std::string encodeSixel(const Surface& surface, PictureSize size = {});

// A kitty graphics image: the surface as PNG, in base64, in chunks of 4096
// bytes, placed over cols x rows cells at the cursor, which stays where it
// is; the terminal sends no reply.
std::string encodeKitty(const Surface& surface, int cols, int rows);

// The escape that puts the cursor at row, col (from 1).
std::string cursorAt(int row, int col);

// Standard base64 with padding.
std::string base64(const std::string& bytes);

}  // namespace qx::graphics
