// Stroked text: glyph strokes scaled by the character size and placed by the
// justification. A text's box runs from its baseline up to the capital
// height and along its advance widths; descenders hang below the box.
#include <cmath>

#include "graphics/graphics.h"

namespace qx::graphics {

namespace {

const StrokedFont& fontTable(Font font) {
    switch (font) {
    case Font::Small: return hersheyRowmans;
    case Font::SansSerif: return hersheyFutural;
    case Font::Triplex: break;
    }
    // Triplex leaves the switch and ends here, so each path returns a table.
    return hersheyRowmant;
}

// Pixels per font unit at size 1: the small font stands a third as high.
double unitPixels(Font font) { return font == Font::Small ? 0.5 : 1.5; }

// A character without a glyph of its own is drawn as "?".
const StrokedGlyph& glyphOf(const StrokedFont& font, char c) {
    // Without the unsigned cast, characters above 127 could turn negative where char is signed and
    // miss their glyphs.
    int code = static_cast<unsigned char>(c) - font.firstChar;
    if (code < 0 || code >= font.glyphCount) code = '?' - font.firstChar;
    return font.glyphs[code];
}

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void Graphics::setTextStyle(Font font, TextDirection direction, int charSize) {
    font_ = font;
    direction_ = direction;
    charSize_ = charSize < 0 ? 0 : charSize > 10 ? 10 : charSize;
}

void Graphics::setUserCharSize(int multX, int divX, int multY, int divY) {
    // Zero divisors would break the scale, and a refused call keeps all four old values.
    if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) return;
    multX_ = multX;
    divX_ = divX;
    multY_ = multY;
    divY_ = divY;
}

void Graphics::setTextJustify(int horizontal, int vertical) {
    if (horizontal < LeftText || horizontal > RightText || vertical < BottomText || vertical > TopText) return;
    justifyH_ = horizontal;
    justifyV_ = vertical;
}

double Graphics::scaleX() const {
    // Size 4 is the font's own size: the triplex font then has 1.5 pixels per unit, and its
    // capitals of 21 units come to 31.5 pixels, which textHeight rounds to 32.
    return unitPixels(font_) * (charSize_ == 0 ? static_cast<double>(multX_) / divX_ : charSize_ / 4.0);
}

double Graphics::scaleY() const {
    return unitPixels(font_) * (charSize_ == 0 ? static_cast<double>(multY_) / divY_ : charSize_ / 4.0);
}

// Widths are summed in whole font units and rounded only after scaling, so rounding errors do not
// add up over a long text.
double Graphics::unitsWidth(std::string_view text) const {
    const StrokedFont& font = fontTable(font_);
    int units = 0;
    for (char c : text) {
        const StrokedGlyph& g = glyphOf(font, c);
        units += g.right - g.left;
    }
    return units;
}

int Graphics::textWidth(std::string_view text) const { return roundToInt(unitsWidth(text) * scaleX()); }

int Graphics::textHeight(std::string_view) const { return roundToInt(FontCapHeight * scaleY()); }

void Graphics::strokeGlyph(const StrokedGlyph& glyph, double originX, double originY) {
    const StrokedFont& font = fontTable(font_);
    const double sx = scaleX();
    const double sy = scaleY();
    const bool vertical = direction_ == TextDirection::Vertical;
    bool penDown = false;
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i < glyph.count; ++i) {
        const StrokePoint& p = font.points[glyph.first + i];
        if (p.x == PenUp) {
            penDown = false;
            continue;
        }
        // Offsets are taken from the glyph's left bearing and the baseline. A point at y -12 lies
        // 21 units above the baseline, so across is negative for it.
        const double along = (p.x - glyph.left) * sx;
        const double across = (p.y - FontBaseline) * sy;
        const int px = roundToInt(vertical ? originX + across : originX + along);
        // Vertical text is turned a quarter counter-clockwise: the advance runs up the screen, and
        // what stood above the baseline points left.
        const int py = roundToInt(vertical ? originY - along : originY + across);
        // The first point after a pen lift is plotted by itself, so a stroke of one point still
        // shows as a dot.
        if (penDown) patternLine(lastX, lastY, px, py);
        else plot(px, py, colour_);
        lastX = px;
        lastY = py;
        penDown = true;
    }
}

void Graphics::outTextXY(int x, int y, std::string_view text) {
    const double w = unitsWidth(text) * scaleX();
    const double h = FontCapHeight * scaleY();
    const bool vertical = direction_ == TextDirection::Vertical;
    // Where the baseline starts, in surface pixels of the viewport.
    double ox = x;
    double oy = y;
    if (!vertical) {
        // The baseline is the bottom of the box, so top justification moves it down by the full
        // height h and bottom justification leaves it at y.
        ox -= justifyH_ == CentreText ? w / 2 : justifyH_ == RightText ? w : 0;
        oy += justifyV_ == CentreText ? h / 2 : justifyV_ == TopText ? h : 0;
    } else {
        // Turned text has its baseline on the right edge of the box and runs upwards from its
        // bottom. Left justification therefore shifts right by h, and top justification shifts
        // down by w.
        ox += justifyH_ == LeftText ? h : justifyH_ == CentreText ? h / 2 : 0;
        oy += justifyV_ == CentreText ? w / 2 : justifyV_ == TopText ? w : 0;
    }
    // Glyphs are drawn in solid one-pixel strokes whatever the line style.
    const std::uint16_t pattern = linePattern_;
    const int thickness = thickness_;
    linePattern_ = 0xFFFF;
    thickness_ = NormalWidth;
    const StrokedFont& font = fontTable(font_);
    double along = 0;
    for (char c : text) {
        const StrokedGlyph& g = glyphOf(font, c);
        // The running offset stays fractional until strokeGlyph rounds each point, so glyph
        // spacing does not drift from the measured width.
        strokeGlyph(g, vertical ? ox : ox + along, vertical ? oy - along : oy);
        along += (g.right - g.left) * scaleX();
    }
    linePattern_ = pattern;
    thickness_ = thickness;
}

void Graphics::outText(std::string_view text) {
    outTextXY(curX_, curY_, text);
    // In the other cases the position stays put, and a second call draws over the same place
    // unless the caller moves it.
    if (direction_ == TextDirection::Horizontal && justifyH_ == LeftText) curX_ += textWidth(text);
}

}  // namespace qx::graphics
