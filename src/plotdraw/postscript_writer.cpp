/*
 * Turns the drawing primitives into PostScript lines for the sink, with coordinates in whole
 * points. Lines drawn with move gather in one path, and pathOpen_ records that it is waiting for a
 * stroke. The next pen-up move or text strokes it, which keeps a polyline in one piece. Boxes and
 * sectors add their hatch lines through the same move.
 */
#include "plotdraw/postscript_writer.h"

#include "plotdraw/plotter.h"

namespace qx::plotdraw {

namespace {

constexpr char FontName[] = "Times-Roman";

}  // namespace

// 1000 page units are 72 points, so the page of 10500 by 7500 becomes 756 by 540. Within the
// million units roundInt allows, the product fits an int.
int points(int pageUnits) { return roundInt(pageUnits * 72 / 1000.0); }

std::string postScriptString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        // The text "a(b" becomes "a\(b"; an unmatched parenthesis left bare would shift the end of
        // the PostScript string.
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

void PostScriptWriter::beginPlot(plotcode::GraphSettings& settings) {
    pathOpen_ = false;
    if (dest_ == PlotDestination::EpsFile) {
        // A picture to be placed by another program: unrotated, at its
        // origin, full size.
        settings.portrait = 0;
        settings.originX = 0;
        settings.originY = 0;
        settings.plotScale = 1000;
        return;
    }
    // Translating before scaling keeps the origin in unscaled points; in the other order the plot
    // scale would shrink or stretch the offset too.
    send_(joined({intText(points(settings.originX)), intText(points(settings.originY)), "translate  % origin"}));
    const std::string s = realText2(settings.plotScale / 1000.0);
    send_(joined({s, s, "scale   % plot scale "}));
}

void PostScriptWriter::strokeOpenPath() {
    if (!pathOpen_) return;
    send_(" stroke ");
    pathOpen_ = false;
}

void PostScriptWriter::move(int mode, int x, int y) {
    if (mode == 2) {
        send_(joined({intText(points(x)), intText(points(y)), "lineto"}));
        pathOpen_ = true;
        return;
    }
    // Stroking comes before the moveto because stroke clears the path and with it the current
    // point.
    strokeOpenPath();
    send_(joined({intText(points(x)), intText(points(y)), "moveto"}));
}

void PostScriptWriter::text(int code, int slant, int x, int y, std::string_view text, int fontSize) {
    std::string t(text);
    if (code == NoteLeftSide) t += ' ';
    const int px = points(x);
    int py = points(y);
    // Waiting lines are stroked first, so the text's own moveto does not become part of their
    // path.
    strokeOpenPath();
    const std::string s = postScriptString(t);
    switch (code) {
    case NoteVertical: {
        // Size 1000 gives steps of 26 points, a little more than the 24-point font that font()
        // selects for it. The steps are subtracted because y grows upwards.
        const int step = roundInt(fontSize * 26 / 1000.0);
        for (char c : t) {
            send_(joined({" ", intText(px), intText(py), " moveto ", " (", postScriptString(std::string_view(&c, 1)),
                          ") show "}));
            py -= step;
        }
        break;
    }
    case NoteSlanted:
        send_(joined({" ", intText(px), intText(py), " moveto "}));
        // The opposite rotation after the text turns the axes back, or everything written later
        // would be slanted as well.
        send_(joined({" ", intText(slant), " rotate (", s, ") show  ", intText(-slant), " rotate "}));
        break;
    case NoteCentred:
    case NoteLeftSide:
        // Both end at x: the string's width is taken off before it is shown.
        send_(joined({" ", intText(px), " (", s, ") stringwidth pop sub "}));
        // The line before leaves the starting x on the operand stack, and this one adds y for the
        // moveto.
        send_(joined({" ", intText(py), " moveto (", s, ") show "}));
        break;
    default:
        send_(joined({" ", intText(px), intText(py), "moveto ", " (", s, ") show "}));
        break;
    }
}

void PostScriptWriter::fillBox(int shade, int x1, int y1, int x2, int y2) { hatch(boxHatch(shade, x1, y1, x2, y2)); }

void PostScriptWriter::sector(int shade, int cx, int cy, int r, int fromAngle, int toAngle) {
    // With the current point at the centre, arc draws the first radius by itself and closepath
    // draws the second.
    move(1, cx, cy);
    send_(joined({intText(points(cx)), intText(points(cy)), intText(points(r)), intText(fromAngle), intText(toAngle),
                  " arc closepath stroke"}));
    hatch(sectorHatch(shade, cx, cy, r, fromAngle, toAngle));
}

void PostScriptWriter::circle(int cx, int cy, int r) {
    const int x = points(cx), y = points(cy), radius = points(r);
    // The path starts at angle 0 of the circle, so arc adds no joining line from another point.
    send_(joined({intText(x + radius), intText(y), " moveto ", intText(x), intText(y), intText(radius),
                  " 0 360 arc stroke"}));
}

void PostScriptWriter::lineType(int shade) {
    // Shade 2 gives dashes of 6 with gaps of 2, and shade 0 or below a solid line. Lengths are cut
    // to two characters: shade 40 gives 120, written as 12.
    send_(shade <= 0 ? std::string(" [] 0 setdash ") : joined({" [", twoDigits(shade * 3), " 2] 0 setdash "}));
}

void PostScriptWriter::font(int size) {
    send_(joined({" /", FontName, " findfont ", intText(roundInt(size / 1000.0 * 24)), " scalefont setfont "}));
}

}  // namespace qx::plotdraw
