/*
 * Translates drawing calls into HPGL text passed to send_. Where device() holds, coordinates are
 * scaled and shifted and the plotter's own fill, wedge and circle commands are used; otherwise
 * page units go out unchanged and shapes become pen strokes from the hatching functions. beginPlot
 * comes first, since it stores the settings that later coordinates use, and endPlot closes the
 * job.
 */
#include "plotdraw/hpgl_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plotdraw/hatching.h"
#include "plotdraw/plotter.h"

namespace qx::plotdraw {

namespace {

constexpr char EndOfLabel = '\x03';

}  // namespace

std::string hpglFillType(int shade) {
    int spacing = 50;
    if (shade >= 8) {
        spacing = 100;
        // Shades from 8 up reuse the seven patterns at twice the spacing: 9 becomes 9 % 7 + 1 = 3,
        // parallel lines at 90 degrees.
        shade = shade % 7 + 1;
    }
    // Types: 1 solid, 3 parallel lines, 4 cross-hatch; by shade 1..7.
    static constexpr int types[] = {4, 3, 3, 3, 3, 4, 1};
    static constexpr int angles[] = {45, 0, 90, 45, 135, 0, 0};
    const std::size_t k = static_cast<std::size_t>(std::max(1, shade) - 1);
    return joined({";FT", intText(types[k]), intText(spacing), intText(angles[k])});
}

int HpglWriter::outX(int x) const { return device() ? roundInt(settings_.originX + x * scale()) : x; }
int HpglWriter::outY(int y) const { return device() ? roundInt(settings_.originY + y * scale()) : y; }

void HpglWriter::beginPlot(plotcode::GraphSettings& settings) {
    settings_ = settings;
    // The literals are split because "E" is a hex digit and would be read as part of the \x1b
    // escape.
    if (dest_ == PlotDestination::LaserHpgl) send_("\x1b" "E" "\x1b" "%0B");
    send_(";IN;SP1");
    // The plotter's paper lies the other way round.
    bool rotate = settings_.portrait == 0;
    // So a pen plotter is rotated for portrait, another device for landscape.
    if (dest_ == PlotDestination::PenPlotter) rotate = !rotate;
    if (device() && rotate) {
        send_(";RO90");
        if (dest_ == PlotDestination::PenPlotter) send_(";IW0,0,8500,11000;");
    }
}

void HpglWriter::move(int mode, int x, int y) {
    send_(joined({mode == 2 ? ";PD " : ";PU ", intText(outX(x)), intText(outY(y))}));
}

void HpglWriter::text(int code, int slant, int x, int y, std::string_view text, int fontSize) {
    // A control byte in a note would end the label early (the end-of-label
    // byte) and send the rest to the plotter as commands: it is left out.
    std::string t;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) t += c;
    // Added before the length is taken, so the gap to the point counts in the shift. Ten
    // characters in all at font size 200 give q = 60 and start 300 units to the left.
    if (code == NoteLeftSide) t += ' ';
    // The label starts at the pen: a centred or left-side note starts a
    // quarter or a half of its width to the left.
    const double q = 0.3 * fontSize;
    const double length = static_cast<double>(t.size());
    if (code == NoteLeftSide) x -= roundInt(length * q * 0.5);
    if (code == NoteCentred) x -= roundInt(length * q * 0.25);
    move(1, x, y);
    std::string line;
    const double a = slant * std::numbers::pi / 180;
    if (code == NoteSlanted) line += joined({";DI ", realText2(std::cos(a)), realText2(std::sin(a))});
    line += ";LB";
    if (code == NoteVertical) {
        for (char c : t) {
            line += c;
            // Each character is followed by a new line, which stacks the text downwards.
            line += "\r\n";
        }
    } else {
        line += t;
    }
    // Until this byte arrives the plotter prints everything as label text, including later
    // commands.
    line += EndOfLabel;
    // DI without numbers returns to the default direction, so later labels are not slanted too.
    if (code == NoteSlanted) line += ";DI";
    send_(line);
}

void HpglWriter::fillBox(int shade, int x1, int y1, int x2, int y2) {
    if (shade <= 0) return;
    if (device()) {
        send_(hpglFillType(shade));
        // RA fills from the pen's position to the corner given, so the pen must already stand at
        // (x1, y1).
        send_(joined({";RA", intText(outX(x2)), intText(outY(y2))}));
        return;
    }
    hatch(boxHatch(shade, x1, y1, x2, y2));
}

void HpglWriter::sector(int shade, int cx, int cy, int r, int fromAngle, int toAngle) {
    move(1, cx, cy);
    if (device()) {
        // The wedge commands take a start angle and a sweep, not an end angle: 45 to 135 is sent
        // as 45 and 90. Both draw around the pen, hence the move to the centre first.
        const std::string p =
            joined({intText(roundInt(r * scale())), intText(fromAngle), intText(toAngle - fromAngle)});
        send_(";EW" + p);
        if (shade >= 1) {
            send_(hpglFillType(shade));
            send_(";WG" + p);
        }
        return;
    }
    const std::vector<Point> arc = arcPoints(cx, cy, r, fromAngle, toAngle, 1);
    // A whole circle (the pie of one value) has no radius drawn.
    const bool whole = toAngle - fromAngle >= 360;
    // For a slice the pen goes down at the centre, so the first stroke is one radius and the move
    // after the loop draws the other.
    for (std::size_t i = 0; i < arc.size(); ++i) move(whole && i == 0 ? 1 : 2, arc[i].x, arc[i].y);
    if (!whole) move(2, cx, cy);
    hatch(sectorHatch(shade, cx, cy, r, fromAngle, toAngle));
}

void HpglWriter::circle(int cx, int cy, int r) {
    if (device()) {
        move(1, cx, cy);
        send_(joined({";CI ", intText(roundInt(r * scale()))}));
        return;
    }
    // Steps of 5 degrees make 72 chords.
    const std::vector<Point> points = arcPoints(cx, cy, r, 0, 360, 5);
    for (std::size_t i = 0; i < points.size(); ++i) move(i == 0 ? 1 : 2, points[i].x, points[i].y);
}

void HpglWriter::selectPen(int colour) { send_(joined({"\r\n;SP", std::to_string(colour), " "})); }

// A bare LT restores the solid line; shade 1 selects pattern 2, and so on upwards.
void HpglWriter::lineType(int shade) { send_(shade < 1 ? ";LT" : ";LT" + twoDigits(shade + 1)); }

void HpglWriter::font(int size) {
    // SI takes character width, then height: size 1000 unscaled gives 0.30 and 0.39.
    double w = size / 1000.0 * 0.3;
    if (device()) w *= scale();
    char buf[64];
    std::snprintf(buf, sizeof buf, ";SI%5.2f,%5.2f", w, w * 1.3);
    send_(buf);
}

void HpglWriter::endPlot() {
    if (dest_ == PlotDestination::PenPlotter) send_(";SP0;IN");
    // Puts the pen away and resets, then leaves HPGL mode; the form feed ejects the page.
    if (dest_ == PlotDestination::LaserHpgl) send_(";SP0;IN\r\n\x1b" "%0A\f");
}

}  // namespace qx::plotdraw
