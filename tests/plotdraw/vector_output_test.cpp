// The text each destination gets for the drawing primitives, line by line
// as the output channel is handed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotdraw/hatching.h"
#include "plotdraw/hpgl_writer.h"
#include "render_test_util.h"

namespace qx::plotdraw {
namespace {

using Lines = std::vector<std::string>;
using D = PlotDestination;

// Renders the code for one destination and returns the strings handed to sendLine, in the order
// they came; the drawn screen is dropped. The lambda refers to the local vector, which works
// because render has finished before the vector is returned. Code that compileText cannot read
// back is never rendered and gives an empty list.
Lines written(D destination, const std::string& code) {
    Lines lines;
    RenderOptions options;
    options.output.destination = destination;
    options.output.sendLine = [&lines](const std::string& l) { lines.push_back(l); };
    testing::render(code, options);
    return lines;
}

// What a graph writes before its first statement, by destination.
const Lines kPostScriptStart = {"0 0 translate  % origin", "1 1 scale   % plot scale ",
                                " /Times-Roman findfont 24  scalefont setfont "};
// Only the font line, since an EPS file gets neither the origin nor the scale line.
const Lines kEpsStart = {" /Times-Roman findfont 24  scalefont setfont "};
// HpglFileArcsAndCircles counts on these being three entries: it reads the first drawing line at
// index 3.
const Lines kHpglFileStart = {";IN;SP1", ";SI 0.30, 0.39", "\r\n;SP1 "};
const Lines kPlotterStart = {";IN;SP1", ";SI 0.30, 0.39", "\r\n;SP1 "};
// The first literal is split after \x1b because E is a hexadecimal digit: written in one piece,
// the escape would take in the E and no longer be the ESC byte.
const Lines kLaserStart = {"\x1b" "E\x1b%0B", ";IN;SP1", ";RO90", ";SI 0.30, 0.39", "\r\n;SP1 "};

// Takes the left list by value, so the shared start constants stay unchanged when a case appends
// its own lines to them.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The expected list is the destination's whole output: the start lines, the drawing and, for the
// pen plotter and the laser printer, the closing line as well.
struct Case {
    const char* what;
    D destination;
    const char* code;
    Lines expected;
};

// Compares complete outputs, so a missing, extra or reordered line fails the case, and so does a
// changed blank inside a line.
TEST(VectorOutput, EachPrimitiveWritesItsLines) {
    // A coordinate of 1 is 1000 page units in HPGL and 72 points in PostScript. With origin 0.5,
    // 0.25 and scale 2, the point 1, 1 becomes 500 + 2000 = 2500 and 250 + 2000 = 2250. HPGL notes
    // shift by 150 units a character on the left side and 75 when centred: "ab" and its space
    // start at 2000 - 450 = 1550, "abcd" at 2000 - 300 = 1700. Slices run clockwise from 0
    // degrees, so the first quarter of a pie is 270 to 360: HPGL writes it as start and sweep, 270
    // 90, PostScript as start and end, 270 360.
    const Case cases[] = {
        {"PostScript points; a pen-up strokes the open path", D::PostScript, "PENUP @ 1, 1\nPENDOWN @ 2, 1\nPENUP @ 3, 3",
         kPostScriptStart + Lines{"72 72 moveto", "144 72 lineto", " stroke ", "216 216 moveto"}},
        {"HPGL files in page units", D::HpglFile, "PENUP @ 1, 1\nPENDOWN @ 2, 1",
         kHpglFileStart + Lines{";PU 1000 1000 ", ";PD 2000 1000 "}},
        {"a plotter box of shade 3: outline, fill type, fill to the far corner", D::PenPlotter,
         "PENUP @ 1, 1\nSHADE = 3\nBOX @ 2, 2",
         kPlotterStart + Lines{";PU 1000 1000 ", "\r\n;SP1 ", ";PU 1000 1000 ", ";PD 2000 1000 ", ";PD 2000 2000 ",
                               ";PD 1000 2000 ", ";PD 1000 1000 ", ";FT3 50 90 ", ";RA2000 2000 ", ";SP0;IN"}},
        {"fill types of shades 8 and up repeat at wider spacing", D::LaserHpgl, "PENUP @ 1, 1\nSHADE = 9\nBOX @ 2, 2",
         kLaserStart + Lines{";PU 1000 1000 ", "\r\n;SP1 ", ";PU 1000 1000 ", ";PD 2000 1000 ", ";PD 2000 2000 ",
                             ";PD 1000 2000 ", ";PD 1000 1000 ", ";FT3 100 90 ", ";RA2000 2000 ",
                             ";SP0;IN\r\n\x1b%0A\f"}},
        {"a plotter placed and scaled by PLOTORIGIN and PLOTSCALE", D::PenPlotter,
         "PLOTORIGIN @ 0.5, 0.25\nPLOTSCALE = 2\nPENUP @ 1, 1",
         Lines{";IN;SP1", ";SI 0.60, 0.78", "\r\n;SP1 ", ";PU 2500 2250 ", ";SP0;IN"}},
        {"a portrait page turns the plotter's paper", D::PenPlotter, "PORTRAIT = YES",
         Lines{";IN;SP1", ";RO90", ";IW0,0,8500,11000;", ";SI 0.30, 0.39", "\r\n;SP1 ", ";SP0;IN"}},
        {"an HPGL file is never rotated", D::HpglFile, "PORTRAIT = NO", kHpglFileStart},
        {"PostScript origin in points and the scale as a real", D::PostScript, "PLOTORIGIN @ 1, 0.5\nPLOTSCALE = 0.75",
         Lines{"72 36 translate  % origin", "0.75 0.75 scale   % plot scale ",
               " /Times-Roman findfont 24  scalefont setfont "}},
        {"an EPS file is neither moved nor scaled", D::EpsFile, "PLOTORIGIN @ 1, 1\nPLOTSCALE = 2\nPENUP @ 1, 1",
         kEpsStart + Lines{"72 72 moveto"}},
        {"a slanted note to HPGL: direction, label, end of label and direction back in one line", D::HpglFile,
         "SLANT = 30\nSNOTE @ 1, 2 =Hi", kHpglFileStart + Lines{";PU 1000 2000 ", ";DI 0.87 0.5 ;LBHi\x03;DI"}},
        {"a left-side note in HPGL starts half its width (with its space) to the left", D::HpglFile,
         "LNOTE @ 2, 1 =ab", kHpglFileStart + Lines{";PU 1550 1000 ", ";LBab \x03"}},
        {"a centred note in HPGL starts a quarter of its width to the left", D::HpglFile, "CNOTE @ 2, 1 =abcd",
         kHpglFileStart + Lines{";PU 1700 1000 ", ";LBabcd\x03"}},
        {"a vertical note in HPGL: one character a line", D::HpglFile, "VNOTE @ 1, 1 =ab",
         kHpglFileStart + Lines{";PU 1000 1000 ", ";LBa\r\nb\r\n\x03"}},
        {"a control byte in a note would end the label: it is left out", D::HpglFile, "NOTE @ 1, 1 =a\x03" "PD",
         kHpglFileStart + Lines{";PU 1000 1000 ", ";LBaPD\x03"}},
        {"a centred note in PostScript ends at x; brackets escaped", D::PostScript, "CNOTE @ 1, 1 =(a)\\",
         kPostScriptStart + Lines{" 72  (\\(a\\)\\\\) stringwidth pop sub ", " 72  moveto (\\(a\\)\\\\) show "}},
        {"a note strokes the open path first", D::EpsFile, "PENUP @ 1, 1\nPENDOWN @ 2, 1\nNOTE @ 1, 2 =x",
         kEpsStart + Lines{"72 72 moveto", "144 72 lineto", " stroke ", " 72 144 moveto  (x) show "}},
        {"a vertical note in PostScript steps down 26 points a character", D::EpsFile, "VNOTE @ 1, 1 =ab",
         kEpsStart + Lines{" 72 72  moveto  (a) show ", " 72 46  moveto  (b) show "}},
        {"a slanted note in PostScript rotates and turns back", D::EpsFile, "SLANT = 30\nSNOTE @ 1, 1 =Hi",
         kEpsStart + Lines{" 72 72  moveto ", " 30  rotate (Hi) show  -30  rotate "}},
        {"font sizes", D::EpsFile, "FONTSIZE = 0.5", kEpsStart + Lines{" /Times-Roman findfont 12  scalefont setfont "}},
        {"a pen number is written as it is", D::HpglFile, "COLOR = 23", kHpglFileStart + Lines{"\r\n;SP23 "}},
        {"a plotter circle", D::PenPlotter, "CIRCLE", kPlotterStart + Lines{";PU 5000 4000 ", ";CI 2500 ", ";SP0;IN"}},
        {"a PostScript circle", D::EpsFile, "CIRCLE", kEpsStart + Lines{"540 288  moveto 360 288 180  0 360 arc stroke"}},
        {"a plotter wedge (each with the pen selected), filled when shaded", D::PenPlotter,
         "SHADE = 3, 0\nPIEPLOT = 1, 3",
         kPlotterStart + Lines{"\r\n;SP1 ", ";PU 5000 4000 ", ";EW2500 270 90 ", ";FT3 50 90 ", ";WG2500 270 90 ",
                               "\r\n;SP1 ", ";PU 5000 4000 ", ";EW2500 0 270 ", ";SP0;IN"}},
        {"a PostScript wedge", D::EpsFile, "PIEPLOT = 1, 3",
         kEpsStart + Lines{"360 288 moveto", "360 288 180 270 360  arc closepath stroke", "360 288 moveto",
                           "360 288 180 0 270  arc closepath stroke"}},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.destination, c.code), c.expected) << c.what;
}

TEST(VectorOutput, LineTypesOfALinePlot) {
    const Lines hpgl = written(D::HpglFile, "SHADE = 2\nLINEPLOT = 1, 2");
    const Lines ps = written(D::EpsFile, "SHADE = 14\nLINEPLOT = 1, 2");
    // Matches whole lines, so leading and trailing blanks count. std::find is available through
    // render_test_util.h, which includes <algorithm>.
    auto has = [](const Lines& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    EXPECT_TRUE(has(hpgl, ";LT3"));
    // The bare LT closes the plot by going back to solid lines; without it the pattern would carry
    // over to whatever is drawn next. The empty setdash array below does the same for PostScript.
    EXPECT_EQ(hpgl.back(), ";LT");
    EXPECT_TRUE(has(ps, " [42 2] 0 setdash "));
    EXPECT_EQ(ps.back(), " [] 0 setdash ");
    // Two digits at most.
    EXPECT_TRUE(has(written(D::HpglFile, "SHADE = 123\nLINEPLOT = 1, 2"), ";LT12"));
}

TEST(VectorOutput, ScreenDestinationsWriteNothing) {
    // The channel is connected here too, so an empty result means that these destinations send
    // nothing, start lines included.
    for (D d : {D::None, D::Screen, D::PrintScreen})
        EXPECT_TRUE(written(d, "PENUP @ 1, 1\nPENDOWN @ 2, 2\nNOTE @ 1, 1 =x\nPIEPLOT = 1").empty());
}

// Only the pixels are compared, so the channel discards its lines. The code mixes shaded bars, a
// note and a circle, to catch a writer that disturbs the colour, shade or position the screen
// drawing uses.
TEST(VectorOutput, TheScreenIsDrawnTheSameWhileWriting) {
    const char* code = "SHADE = 3, 5\nCOLOR = 2, 3\nBARPLOT = 40, 60\nCNOTE @ 5, 7 =Title\nCIRCLE";
    RenderOptions options;
    options.output.destination = D::PostScript;
    options.output.sendLine = [](const std::string&) {};
    EXPECT_TRUE(testing::sameScreen(testing::render(code, options), testing::render(code)));
}

// Indices start after the three start lines. Each size is asserted before the list is indexed, so
// an output that is too short ends the test instead of being read past its end.
TEST(VectorOutput, HpglFileArcsAndCircles) {
    // A wedge: the arc point by point from the centre and back.
    const Lines wedge = written(D::HpglFile, "PIEPLOT = 3, 1");
    // Slice 1 from 90 to 360: the pen, the pen up at the centre, 271 arc
    // points, the centre.
    ASSERT_GE(wedge.size(), kHpglFileStart.size() + 274);
    EXPECT_EQ(wedge[3], "\r\n;SP1 ");
    EXPECT_EQ(wedge[4], ";PU 5000 4000 ");
    // Arc points are one degree apart, and index 5 + k lies at 90 + k degrees. The first is
    // straight above the centre, 4000 + 2500 = 6500; k = 270 reaches 360 degrees, at 5000 + 2500 =
    // 7500.
    EXPECT_EQ(wedge[5], ";PD 5000 6500 ");
    EXPECT_EQ(wedge[5 + 270], ";PD 7500 4000 ");
    EXPECT_EQ(wedge[6 + 270], ";PD 5000 4000 ");
    // A pie of one value draws its circle without a radius.
    const Lines whole = written(D::HpglFile, "PIEPLOT = 5");
    // Two lines for the pen and the move to the centre, then 361 points from 0 to 360 degrees,
    // both ends included.
    ASSERT_EQ(whole.size(), kHpglFileStart.size() + 2 + 361);
    EXPECT_EQ(whole[4], ";PU 5000 4000 ");
    // The pen is still up on the way to the rim, which is what leaves the radius out. The next
    // point is at one degree: 2500 * sin 1 is about 44, while the cosine still rounds to 2500.
    EXPECT_EQ(whole[5], ";PU 7500 4000 ");
    EXPECT_EQ(whole[6], ";PD 7500 4044 ");
    EXPECT_EQ(whole.back(), ";PD 7500 4000 ");
    // A circle: a polygon of 5-degree steps.
    const Lines circle = written(D::HpglFile, "RADIUS = 1\nCIRCLE");
    // 360 / 5 + 1 = 73 points, as the first is repeated at the end to close the polygon. No pen is
    // selected here, so index 3 is already the first point.
    ASSERT_EQ(circle.size(), kHpglFileStart.size() + 73);
    EXPECT_EQ(circle[3], ";PU 6000 4000 ");
    // At 5 degrees a radius of 1000 gives 996 across and 87 up from the centre. Index 3 + 18 is
    // then 90 degrees, straight above it.
    EXPECT_EQ(circle[4], ";PD 5996 4087 ");
    EXPECT_EQ(circle[3 + 18], ";PD 5000 5000 ");
    EXPECT_EQ(circle.back(), ";PD 6000 4000 ");
}

TEST(VectorOutput, UnfillableBoxesAreHatched) {
    // Shade 2: horizontal lines 100 apart, after the outline.
    const Lines box = written(D::EpsFile, "PENUP @ 1, 1\nSHADE = 2\nBOX @ 2, 1.25");
    // The first moveto is the PENUP, the second starts the outline. A stroke is written when the
    // pen lifts from an open path, so none stands between those two. The hatch lines lie at 1100
    // and 1200 page units, 79.2 and 86.4 points, written as 79 and 86.
    const Lines expected = kEpsStart + Lines{"72 72 moveto", "72 72 moveto", "144 72 lineto", "144 90 lineto",
                                             "72 90 lineto", "72 72 lineto", " stroke ", "72 79 moveto", "144 79 lineto",
                                             " stroke ", "72 86 moveto", "144 86 lineto"};
    EXPECT_EQ(box, expected);
}

TEST(Hatching, BoxLinesByShade) {
    using S = std::vector<Segment>;
    // The corners may come in either order: this call gives the upper right one first. Lines fall
    // on multiples of 100 strictly inside the box, so a height of 250 has them at 100 and 200.
    EXPECT_EQ(boxHatch(2, 300, 250, 0, 0), (S{{0, 100, 300, 100}, {0, 200, 300, 200}}));
    EXPECT_EQ(boxHatch(3, 0, 0, 250, 100), (S{{100, 0, 100, 100}, {200, 0, 200, 100}}));
    // Shade 4 leans to the left going up, along x + y = 100 and 200. The line for 300 would only
    // touch the corner (200, 100) and is left out.
    EXPECT_EQ(boxHatch(4, 0, 0, 200, 100), (S{{100, 0, 0, 100}, {200, 0, 100, 100}}));
    EXPECT_EQ(boxHatch(5, 0, 0, 200, 100), (S{{100, 0, 200, 100}, {0, 0, 100, 100}}));
    // Shade 6 is shades 2 and 3 together, the horizontal lines first.
    EXPECT_EQ(boxHatch(6, 0, 0, 150, 150), (S{{0, 100, 150, 100}, {100, 0, 100, 150}}));
    EXPECT_EQ(boxHatch(7, 0, 0, 150, 50).size(), 2u * 1);
    EXPECT_TRUE(boxHatch(8, 0, 0, 1000, 1000).empty());
    EXPECT_TRUE(boxHatch(0, 0, 0, 1000, 1000).empty());
    EXPECT_EQ(boxHatch(15, 0, 0, 500, 300), boxHatch(10, 0, 0, 500, 300));
    // A box narrower than the spacing has no lines.
    EXPECT_TRUE(boxHatch(3, 0, 0, 100, 500).empty());
}

// Works through the chord ends, the clipping to the slice's angles and the slices that have no
// lines.
TEST(Hatching, SliceLinesStayInTheSlice) {
    // A whole circle of radius 250, horizontal lines at -200..200.
    const std::vector<Segment> whole = sectorHatch(2, 0, 0, 250, 0, 360);
    // The lines come from the top down. At height 200 half the chord is sqrt(250 * 250 - 200 *
    // 200) = 150; the middle one, at index 2, is the full diameter.
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(whole[0], (Segment{-150, 200, 150, 200}));
    EXPECT_EQ(whole[2], (Segment{-250, 0, 250, 0}));
    // The upper right quarter, every family of shade 1: no point outside it.
    const std::vector<Segment> quarter = sectorHatch(1, 1000, 1000, 500, 0, 90);
    // Without this an empty result would pass the loop below unnoticed.
    EXPECT_FALSE(quarter.empty());
    for (const Segment& s : quarter)
        for (auto [x, y] : {std::pair{s.xa, s.ya}, std::pair{s.xb, s.yb}}) {
            EXPECT_GE(x, 1000);
            EXPECT_GE(y, 1000);
            // One unit more than the radius, because end points are rounded to whole units and may
            // land just outside the circle.
            EXPECT_LE((x - 1000) * (x - 1000) + (y - 1000) * (y - 1000), 501 * 501);
        }
    // A slice wider than half the circle: a line across its notch comes in two pieces.
    const std::vector<Segment> wide = sectorHatch(3, 0, 0, 500, 45, 315);
    // At x = 300 the chord runs from -400 to 400 and the notch, bounded by the 45 degree radii,
    // takes out -300 to 300. That leaves one piece above and one below; a line that ignored the
    // notch would count as 1.
    int atX300 = 0;
    for (const Segment& s : wide) atX300 += s.xa == 300;
    EXPECT_EQ(atX300, 2);
    EXPECT_TRUE(sectorHatch(8, 0, 0, 500, 0, 0).empty());
    EXPECT_TRUE(sectorHatch(0, 0, 0, 500, 0, 90).empty());
}

// Numbers carry a trailing blank as separator. Reals are rounded to two decimals without trailing
// zeros, and a tiny negative value becomes 0 without a sign.
TEST(VectorOutput, NumbersAsWritten) {
    EXPECT_EQ(realText2(0.866), "0.87 ");
    EXPECT_EQ(realText2(0.5), "0.5 ");
    EXPECT_EQ(realText2(1), "1 ");
    EXPECT_EQ(realText2(-0.001), "0 ");
    EXPECT_EQ(intText(-3), "-3 ");
    // The three numbers are fill type, spacing and angle. Spacing is 100 here and 50 for shade 7
    // below, in line with the wider spacing from shade 8 on.
    EXPECT_EQ(hpglFillType(14), ";FT4 100 45 ");
    EXPECT_EQ(hpglFillType(7), ";FT1 50 0 ");
}

}  // namespace
}  // namespace qx::plotdraw

namespace qx::plotdraw {
namespace {

TEST(VectorOutput, AScreenToBePrintedHasSmallerTextNarrowerInPortrait) {
    // Measures the note by its inked pixels. No sendLine is set, as neither of the two
    // destinations used here sends lines.
    auto widthOf = [](D destination, bool landscape) {
        RenderOptions options;
        options.output.destination = destination;
        options.output.printScreenLandscape = landscape;
        const graphics::Graphics g = testing::render("NOTE @ 1, 4 =Hello", options);
        const testing::PixelBox b = testing::boxOf(g, 1, 0, 0, 639, 479);
        return b.right - b.left;
    };
    const int screen = widthOf(D::Screen, false);
    const int portrait = widthOf(D::PrintScreen, false);
    const int landscape = widthOf(D::PrintScreen, true);
    // Only the order of the widths is fixed, not their values, and the landscape width is not
    // compared with the plain screen's.
    EXPECT_LT(portrait, screen);
    EXPECT_GT(landscape, portrait);
    EXPECT_EQ(widthOf(D::Screen, true), screen);  // the orientation is the printed screen's alone
}

}  // namespace
}  // namespace qx::plotdraw
