/*
 * Draws each page primitive twice: in pixels on the Graphics screen and, when there is a writer,
 * in page units as the destination's text. beginPlot has to come first, because the pixel factors,
 * the plot area and the list colours are set there. Colour, font number, centre and radius live in
 * the DrawingState that callers change through state(). A new colour or font number shows only
 * after selectPen or setPlotFont is called.
 */
#include "plotdraw/plotter.h"

#include <cmath>

namespace qx::plotdraw {

using graphics::Font;

int roundInt(double x) {
    // A hundred pages beyond the page: far enough to be off the screen, near
    // enough that sums stay in range and screen lines stay short.
    constexpr double kLimit = 1e6;
    // Comparisons with NaN are false, so the negated test sends NaN to the lower limit; lround has
    // no defined result for it.
    if (!(x > -kLimit)) return static_cast<int>(-kLimit);  // also NaN
    if (x > kLimit) return static_cast<int>(kLimit);
    return static_cast<int>(std::lround(x));
}

// The screen is held by reference and must outlive the plotter.
Plotter::Plotter(graphics::Graphics& g, const VectorOutput& output)
    : g_(g), output_(output), writer_(makeVectorWriter(output)) {}

Plotter::~Plotter() = default;

void Plotter::beginPlot(const plotcode::GraphSettings& settings, bool graphicsModeOn) {
    if (!graphicsModeOn) g_.reset();
    // Where the screen has colour 15, entry 1, the pen a graph starts with, is shown as that
    // colour.
    if (g_.maxColour() >= 15) g_.setPalette(1, 15);
    settings_ = settings;
    x0_ = settings.leftMargin;
    x1_ = kPageWidth - settings.rightMargin;
    y0_ = settings.bottomMargin;
    y1_ = kPageHeight - settings.topMargin;
    // Scaling by the highest pixel number keeps the page edge on the screen: with maxX 639, x =
    // 10500 gives pixel 639 and x = 1000 gives 61.
    kx_ = static_cast<double>(g_.maxX()) / kPageWidth;
    ky_ = static_cast<double>(g_.maxY()) / kPageHeight;
    state_ = DrawingState{};
    // With a highest colour of 15, item 15 gets colour 15 and item 16 starts again at 1.
    int c = 1;
    for (int k = 1; k <= kListItems; ++k) {
        state_.colours.set(k, c);
        c = c >= g_.maxColour() ? 1 : c + 1;
    }
    g_.setTextJustify(graphics::LeftText, graphics::BottomText);
    // The writer may change settings_, but the plot area above is already taken from the caller's
    // values. This call precedes the font and pen selection so that the page start is written
    // before them.
    if (writer_) writer_->beginPlot(settings_);
    setPlotFont(state_.fontSize);
    selectPen();
}

void Plotter::endPlot() {
    if (writer_) writer_->endPlot();
}

void Plotter::plotMove(int mode, int x, int y) {
    if (mode == 2)
        g_.lineTo(pixelX(x), pixelY(y));
    else
        g_.moveTo(pixelX(x), pixelY(y));
    if (writer_) writer_->move(mode, x, y);
}

// Left and bottom justification is in force on entry and put back at the end, so the vertical,
// slanted and default cases rely on it without setting it.
void Plotter::plotText(int code, int slant, int x, int y, std::string_view text) {
    if (writer_) writer_->text(code, slant, x, y, text, textSize_);
    const int px = pixelX(x);
    const int py = pixelY(y);
    switch (code) {
    case NoteCentred:
        g_.setTextJustify(graphics::CentreText, graphics::CentreText);
        g_.outTextXY(px, py, text);
        break;
    case NoteLeftSide:
        g_.setTextJustify(graphics::RightText, graphics::BottomText);
        // The added space keeps a gap between the right-justified text and the point.
        g_.outTextXY(px, py, std::string(text) + " ");
        break;
    case NoteVertical: {
        // Upright characters go one below the other, 1.125 text heights apart: a height of 16
        // gives steps of 18 pixels.
        const int step = roundInt(g_.textHeight(" ") * 1.125);
        for (std::size_t i = 0; i < text.size(); ++i)
            g_.outTextXY(px, py + static_cast<int>(i) * step, text.substr(i, 1));
        break;
    }
    case NoteSlanted: {
        // The screen imitates the slant by raising each upright character: height 16 and slant 45
        // give 16 * 45 / 180 + 1 = 5 pixels per character. The writer gets the slant itself.
        const int rise = roundInt(g_.textHeight(" ") * slant / 180.0) + 1;
        g_.moveTo(px, py);
        for (std::size_t i = 0; i < text.size(); ++i) {
            g_.outText(text.substr(i, 1));
            g_.moveTo(g_.currentX(), g_.currentY() - rise);
        }
        break;
    }
    default:
        g_.outTextXY(px, py, text);
        break;
    }
    g_.setTextJustify(graphics::LeftText, graphics::BottomText);
}

int Plotter::screenColour(int colour) const {
    const int top = g_.maxColour();
    // With a highest colour of 15, colour 16 folds to 1. Colour 0 gives remainder -1, which is
    // raised to 14 and returned as 15.
    int m = (colour - 1) % top;
    if (m < 0) m += top;
    return m + 1;
}

void Plotter::plotBox(int shade, int colour, int x1, int y1, int x2, int y2) {
    const int c = screenColour(colour);
    g_.setFillStyle(shade, c);  // a shade without a standard pattern keeps the previous fill
    selectPen();                // the outline in the pen's colour
    if (shade <= 0)
        g_.rectangle(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2));
    else
        g_.bar3d(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2), 0, false);
    if (!writer_) return;
    // The screen has the rectangle already: the outline goes to the output alone.
    writer_->move(1, x1, y1);
    writer_->move(2, x2, y1);
    writer_->move(2, x2, y2);
    writer_->move(2, x1, y2);
    writer_->move(2, x1, y1);
    // The outline closes at (x1, y1), where fillBox expects the pen to stand.
    writer_->fillBox(shade, x1, y1, x2, y2);
}

void Plotter::plotSector(int shade, int colour, int cx, int cy, int r, int fromAngle, int toAngle) {
    const int c = screenColour(colour);
    g_.setFillStyle(shade, c);
    selectPen();
    // The radius is scaled by the horizontal factor alone, as in plotCircle.
    g_.pieSlice(pixelX(cx), pixelY(cy), fromAngle, toAngle, roundInt(r * kx_));
    if (writer_) writer_->sector(shade, cx, cy, r, fromAngle, toAngle);
}

void Plotter::plotCircle() {
    g_.circle(pixelX(state_.centreX), pixelY(state_.centreY), roundInt(state_.radius * kx_));
    if (writer_) writer_->circle(state_.centreX, state_.centreY, state_.radius);
}

void Plotter::selectPen() {
    // Colours of 0 and below draw in colour 0 here; screenColour alone would fold 0 to the highest
    // colour.
    g_.setColour(state_.colour <= 0 ? 0 : screenColour(state_.colour));
    if (writer_) writer_->selectPen(state_.colour);  // pen numbers are not folded
}

void Plotter::setLineType(int shade) {
    // The remainder of a negative shade is negative, so it is raised into 0..3: -1 becomes style
    // 3, and 5 becomes style 1. The writer gets the shade as given.
    int style = shade % 4;
    if (style < 0) style += 4;
    g_.setLineStyle(style, 0xFFFF, graphics::NormalWidth);
    if (writer_) writer_->lineType(shade);
}

void Plotter::setPlotFont(int size) {
    Font font = Font::Small;
    // Font numbers other than 2 and 3 select the small font.
    if (state_.fontNumber == 2) font = Font::SansSerif;
    if (state_.fontNumber == 3) font = Font::Triplex;
    double f = font == Font::Small ? 3.0 : 1.0;
    // The VGA screen; a screen to be printed keeps its characters smaller,
    // and narrower still on a landscape page.
    const bool printed = output_.destination == PlotDestination::PrintScreen;
    if (!printed) f *= 1.8;
    // Size 1000 in the small font gives 5.4 * 10 / 3 = 18, or 10 on a screen to be printed.
    const int cs = roundInt(size / 1000.0 * f * 10 / 3);
    g_.setTextStyle(font, graphics::TextDirection::Horizontal, 0);
    // A size of 0 or below keeps the previous one.
    g_.setUserCharSize(cs, printed && output_.printScreenLandscape ? 5 : 10, cs, 10);
    // Kept because the writer's text call needs the size, for instance to space vertical text.
    textSize_ = size;
    if (writer_) writer_->font(size);
}

}  // namespace qx::plotdraw
