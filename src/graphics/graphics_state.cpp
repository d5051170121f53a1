// The drawing state of Graphics: palette, colours, styles, viewport, pixels.
#include <algorithm>

#include "graphics/graphics.h"

namespace qx::graphics {

namespace {

// Indexed by line style 0 to 3 and read from the top bit down: 0xCCCC draws two pixels and skips
// two, 0xF8F8 draws five and skips three. UserLine (4) has no entry here.
constexpr std::uint16_t StylePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

}  // namespace

// The member defaults leave the fill tile all zero bits and the viewport a single pixel, so
// reset() has to run before anything is drawn.
Graphics::Graphics(int width, int height) : surface_(width, height) { reset(); }

void Graphics::reset() {
    surface_.palette() = defaultPalette();
    surface_.fill(0);
    colour_ = maxColour();
    setLineStyle(SolidLine, 0xFFFF, NormalWidth);
    setFillStyle(SolidFill, maxColour());
    viewport_ = {0, 0, maxX(), maxY(), true};
    curX_ = curY_ = 0;
    font_ = Font::Triplex;
    direction_ = TextDirection::Horizontal;
    charSize_ = 4;
    multX_ = divX_ = multY_ = divY_ = 1;
    justifyH_ = LeftText;
    justifyV_ = TopText;
}

void Graphics::setPalette(int index, int sixBitColour) {
    if (index < 0 || index >= PaletteSize) return;
    surface_.palette()[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(sixBitColour & 63);
}

void Graphics::setBackgroundColour(int colour) {
    // Only palette entry 0 changes, not the pixels, so everything already drawn with index 0 takes
    // the new colour too.
    surface_.palette()[0] = defaultPalette()[static_cast<std::size_t>(colour & 15)];
}

bool Graphics::setLineStyle(int style, std::uint16_t userPattern, int thickness) {
    // Both checks come before the first assignment, so a refused call leaves the previous style
    // complete.
    if (style < SolidLine || style > UserLine) return false;
    if (thickness != NormalWidth && thickness != ThickWidth) return false;
    lineStyle_ = style;
    userLinePattern_ = userPattern;
    linePattern_ = style == UserLine ? userPattern : StylePatterns[style];
    thickness_ = thickness;
    return true;
}

bool Graphics::setFillStyle(int pattern, int colour) {
    if (pattern < 0 || pattern >= StandardFillCount) return false;
    fillPattern_ = pattern;
    fillTile_ = standardFillTile(pattern);
    fillColour_ = colour & 15;
    return true;
}

void Graphics::setFillPattern(const FillTile& tile, int colour) {
    fillPattern_ = UserFill;
    fillTile_ = tile;
    fillColour_ = colour & 15;
}

void Graphics::setViewport(int left, int top, int right, int bottom, bool clip) {
    // Left and top are settled first because they are the lower bounds for right and bottom. On a
    // 640-pixel surface, left 700 and right 50 both become 639, so a viewport is never less than
    // one pixel wide or high.
    left = std::clamp(left, 0, maxX());
    top = std::clamp(top, 0, maxY());
    right = std::clamp(right, left, maxX());
    bottom = std::clamp(bottom, top, maxY());
    viewport_ = {left, top, right, bottom, clip};
    curX_ = curY_ = 0;
}

void Graphics::clearDevice() {
    surface_.fill(0);
    curX_ = curY_ = 0;
}

void Graphics::clearViewport() {
    for (int y = viewport_.top; y <= viewport_.bottom; ++y)
        for (int x = viewport_.left; x <= viewport_.right; ++x) surface_.put(x, y, 0);
    curX_ = curY_ = 0;
}

void Graphics::plot(int x, int y, int colour) {
    const int sx = x + viewport_.left;
    const int sy = y + viewport_.top;
    if (viewport_.clip &&
        (sx < viewport_.left || sx > viewport_.right || sy < viewport_.top || sy > viewport_.bottom))
        return;
    surface_.put(sx, sy, colour);
}

Viewport Graphics::reach() const {
    // For a viewport spanning columns 100 to 199 of a 640-pixel surface this gives 0 to 99 when
    // clipping and -100 to 539 when not.
    if (viewport_.clip) return {0, 0, viewport_.right - viewport_.left, viewport_.bottom - viewport_.top, true};
    return {-viewport_.left, -viewport_.top, maxX() - viewport_.left, maxY() - viewport_.top, false};
}

void Graphics::putPixel(int x, int y, int colour) { plot(x, y, colour); }

int Graphics::getPixel(int x, int y) const { return surface_.get(x + viewport_.left, y + viewport_.top); }

void Graphics::fillSpan(int y, int x1, int x2) {
    if (x1 > x2) std::swap(x1, x2);
    const int sy = y + viewport_.top;
    // The tile is picked by surface position, not by the span's start, which keeps the pattern
    // continuous between areas and viewports.
    const std::uint8_t row = fillTile_[static_cast<std::size_t>(sy & 7)];
    for (int x = x1; x <= x2; ++x) {
        const int sx = x + viewport_.left;
        // Surface column 10 tests bit 0x80 >> 2, that is 0x20. Clear bits are painted in colour 0
        // rather than skipped, so a fill covers what was beneath it.
        plot(x, y, (row & (0x80 >> (sx & 7))) != 0 ? fillColour_ : 0);
    }
}

}  // namespace qx::graphics
