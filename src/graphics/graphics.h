// The drawing interface over a Surface: the adapter, mode and maxima, the
// palette and colours, line and fill styles, the viewport, lines,
// rectangles, bars, circles, arcs and pie slices, and stroked text.
//
// Coordinates are pixels relative to the viewport's top-left corner, y
// growing downwards; drawing is clipped to the viewport when its clip flag
// is on (the default) and always to the surface. Angles are whole degrees,
// counter-clockwise from 3 o'clock. The aspect ratio is 1: a circle is round.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/fill_patterns.h"
#include "graphics/stroked_font.h"
#include "graphics/surface.h"

namespace qx::graphics {

enum class Adapter { None, Vga };
inline constexpr int VgaHiMode = 2;  // 640x480, 16 colours

enum LineStyle : int { SolidLine = 0, DottedLine = 1, CenterLine = 2, DashedLine = 3, UserLine = 4 };
inline constexpr int NormalWidth = 1;
inline constexpr int ThickWidth = 3;

enum class Font { Triplex = 1, Small = 2, SansSerif = 3 };
enum class TextDirection { Horizontal = 0, Vertical = 1 };
// Horizontal justification: Left, Centre, Right; vertical: Bottom, Centre,
// Top. They place the text's box on the screen axes in either direction.
enum TextJustify : int { LeftText = 0, CentreText = 1, RightText = 2, BottomText = 0, TopText = 2 };

struct Viewport {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool clip = true;
};

class Graphics {
public:
    explicit Graphics(int width = Surface::DefaultWidth, int height = Surface::DefaultHeight);

    // The adapter this build draws on: always the software surface.
    static Adapter detect() { return Adapter::Vga; }
    int mode() const { return VgaHiMode; }
    int maxX() const { return surface_.width() - 1; }
    int maxY() const { return surface_.height() - 1; }
    int maxColour() const { return PaletteSize - 1; }

    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    // Back to the state of a freshly opened screen: the default palette,
    // drawing and fill colour 15, solid lines one pixel wide, solid fill,
    // the whole screen as viewport, the triplex font at its own size,
    // horizontal, left and top justified; the surface cleared.
    void reset();

    void setPalette(int index, int sixBitColour);
    // Colour 0 shows the default palette's colour `colour`.
    void setBackgroundColour(int colour);
    void setColour(int colour) { colour_ = colour & 15; }
    int colour() const { return colour_; }

    // A style outside 0-4 or a thickness other than 1 or 3 is refused.
    bool setLineStyle(int style, std::uint16_t userPattern, int thickness);
    int lineStyle() const { return lineStyle_; }
    int lineThickness() const { return thickness_; }
    // A pattern outside the twelve standard ones is refused and the previous
    // fill stays in force.
    bool setFillStyle(int pattern, int colour);
    void setFillPattern(const FillTile& tile, int colour);
    int fillPattern() const { return fillPattern_; }
    int fillColour() const { return fillColour_; }

    void setViewport(int left, int top, int right, int bottom, bool clip);
    const Viewport& viewport() const { return viewport_; }
    void clearDevice();    // the whole surface to colour 0, position to (0, 0)
    void clearViewport();  // the viewport to colour 0, position to (0, 0)

    void putPixel(int x, int y, int colour);
    int getPixel(int x, int y) const;

    int currentX() const { return curX_; }
    int currentY() const { return curY_; }
    void moveTo(int x, int y);
    void lineTo(int x, int y);  // moves the position to the end point
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int left, int top, int right, int bottom);
    // Filled with the fill pattern and colour, no border.
    void bar(int left, int top, int right, int bottom);
    // A bar with its outline in the drawing colour and line style; a depth
    // above 0 adds the side and (with `topFlag`) the top receding at 45°.
    void bar3d(int left, int top, int right, int bottom, int depth, bool topFlag);
    // Circles and arcs use the drawing colour and the line thickness.
    void circle(int x, int y, int radius);
    void arc(int x, int y, int startAngle, int endAngle, int radius);
    // Filled with the fill pattern and colour, bordered in the drawing colour.
    void pieSlice(int x, int y, int startAngle, int endAngle, int radius);

    // `charSize` 0 takes the user character size; 1-10 scale the font's own
    // size by charSize / 4.
    void setTextStyle(Font font, TextDirection direction, int charSize);
    void setUserCharSize(int multX, int divX, int multY, int divY);
    void setTextJustify(int horizontal, int vertical);
    void outTextXY(int x, int y, std::string_view text);
    // At the current position, which left-justified horizontal text advances.
    void outText(std::string_view text);
    int textWidth(std::string_view text) const;
    int textHeight(std::string_view text) const;

private:
    void plot(int x, int y, int colour);  // viewport-relative, clipped
    // The pixels drawing can reach, relative to the viewport: the viewport
    // when clipping, else the surface.
    Viewport reach() const;
    void patternLine(int x1, int y1, int x2, int y2);
    void fillSpan(int y, int x1, int x2);  // viewport-relative, fill pattern
    void circlePoints(int x, int y, int radius, int startAngle, int endAngle, bool whole);
    double scaleX() const;
    double scaleY() const;
    double unitsWidth(std::string_view text) const;
    void strokeGlyph(const StrokedGlyph& glyph, double originX, double originY);

    Surface surface_;
    int colour_ = 15;
    int lineStyle_ = SolidLine;
    std::uint16_t linePattern_ = 0xFFFF;
    std::uint16_t userLinePattern_ = 0xFFFF;
    int thickness_ = NormalWidth;
    int fillPattern_ = SolidFill;
    FillTile fillTile_{};
    int fillColour_ = 15;
    Viewport viewport_;
    int curX_ = 0;
    int curY_ = 0;
    Font font_ = Font::Triplex;
    TextDirection direction_ = TextDirection::Horizontal;
    int charSize_ = 4;
    int multX_ = 1, divX_ = 1, multY_ = 1, divY_ = 1;
    int justifyH_ = LeftText;
    int justifyV_ = TopText;
};

}  // namespace qx::graphics
