/*
 * Holds the table of plot keywords and finds entries in it by code or by name. Written keywords go
 * through normaliseKeyword, which removes blanks and cuts to the table's name length, and then to
 * findKeyword, which compares exactly. Both lookups return pointers into the constant table, valid
 * for the whole run and not to be freed, or null when nothing matches.
 */
#include "plotcode/plot_keywords.h"

#include <array>

#include "ui/text_utils.h"

namespace qx::plotcode {

namespace {

using K = ArgumentKind;

// An entry's place must be its code minus 1, because keywordByCode indexes by it. The codes are
// also written into statement records, so inserting or reordering entries would change the meaning
// of stored graphs; a new keyword belongs at the end. The argument kind picks the branch in the
// compiler's compileStatement, and a SettingValue or Switch keyword also needs its own assignment
// there, or it has no effect. Names hold at most ten characters, which is why RIGHTMARGI and
// BOTTOMMARG are cut.
constexpr std::array<PlotKeyword, kKeywordCount> kKeywords = {{
    {1, "NOTE", K::PointText, "@ 4.0, 2.5 =abc", "Horizontal note"},
    {2, "CNOTE", K::PointText, "@ 4.0, 3.5 =def", "Centered note"},
    {3, "VNOTE", K::PointText, "@ 1.0, 4.0 =ghi", "Vertical note"},
    {4, "LNOTE", K::PointText, "@ 4.0, 2.0 =Jkl", "Left side note"},
    {5, "SLANT", K::Number, "= 45", "Slant angle"},
    {6, "SNOTE", K::PointText, "@ 6.0, 3.5 =mno", "Slanted note"},
    {7, "LEGEND", K::PointText, "@ 3.0, 5.0 =pqr", "Legend box and note"},
    {8, "FONTNAME", K::ValueText, "= 3", "Font name for characters"},
    {9, "FONTSIZE", K::Length, "= 1.0", "Font character size"},
    {10, "COLOR", K::ValueText, "= 1, 2, 3", "Colors for text, pie, bar"},
    {11, "SHADE", K::ValueText, "= 0, 1, 2", "shades for bar, pie, line"},
    {12, "WEDGE", K::ValueText, "= 1, 2, 1", "Pull wedges in bar, pie"},
    {13, "CENTER", K::Point, "@ 5.0, 4.0", "Center for pie, circle"},
    {14, "RADIUS", K::Length, "= 3.0", "Radius for pie, circle"},
    {15, "PIELABELS", K::ValueText, "= /abc/def/ghi/", "Labels for pie slices"},
    {16, "PIEPLOT", K::ValueText, "= 10, 20, 30", "Data for pie plot"},
    {17, "MINMAX", K::SettingValue, "= 0, 100", "Y-axis min and max"},
    {18, "YLABELS", K::SettingValue, "= 6", "Number of labels on Y"},
    {19, "BARLABELS", K::ValueText, "= /abc/def/ghi/", "Labels on top of bars"},
    {20, "BARPLOT", K::ValueText, "= 10, 20, 30", "Data for bar plot"},
    {21, "HBARPLOT", K::ValueText, "= 30, 20, 10", "Data for horzontal bar"},
    {22, "SYMBOL", K::ValueText, "=+", "Symbol for lineplot"},
    {23, "LINELABELS", K::ValueText, "= /89/90/91/", "Labels for lineplot"},
    {24, "LINEPLOT", K::ValueText, "= 10, 30, 20", "Data for line plot"},
    {25, "PENUP", K::Point, "@ 2.5, 2.0", "Penup and move to"},
    {26, "PENDOWN", K::Point, "@ 3.5, 2.0", "Pendown and draw line"},
    {27, "BOX", K::Point, "@ 3.5, 2.5", "Draw box from last penup"},
    {28, "CIRCLE", K::None, "", "Draw a circle"},
    {29, "FRAME", K::Switch, "= NO", "Frame around plot"},
    {30, "YGRID", K::Switch, "= NO", "Ygrid lines"},
    {31, "XGRID", K::Switch, "= YES", "Xgrid lines"},
    {32, "LEFTMARGIN", K::SettingValue, "= 1.5", "Left margin for plot"},
    {33, "RIGHTMARGI", K::SettingValue, "= 1.0", "Right margin for plot"},
    {34, "TOPMARGIN", K::SettingValue, "= 0.5", "Top margin for plot"},
    {35, "BOTTOMMARG", K::SettingValue, "= 1.0", "Bottom margin for plot"},
    {36, "WAIT", K::Length, "= 1.0", "Number of seconds wait"},
    {37, "BACKGROUND", K::Number, "= 2", "Background color"},
    {38, "PLOTSCALE", K::SettingValue, "= 1.0", "Scale when printing"},
    {39, "PLOTORIGIN", K::SettingValue, "@ 0.0, 0.0", "Location when printing"},
    {40, "PORTRAIT", K::Switch, "= YES", "Portrait when printing"},
    {41, "AXISLABELS", K::ValueText, "= /90/91/92/", "Labels for plot axis"},
    {42, "LABELSIZE", K::Length, " = 0.8", "Size for Bar/Pie labels"},
    {43, "DELAY", K::Number, " = 3.0", "Delay between slides"},
}};

// A longer name in the table could not be found, since the written keyword is cut to this length
// before the comparison.
constexpr std::size_t kKeywordLength = 10;

}  // namespace

const PlotKeyword* keywordByCode(int code) {
    // The range check comes before the subtraction: code 0 would otherwise turn into a huge index.
    // Code 1 gives the first entry, NOTE.
    if (code < 1 || code > kKeywordCount) return nullptr;
    return &kKeywords[static_cast<std::size_t>(code - 1)];
}

// Blanks inside the word go too, so "BAR PLOT" becomes BARPLOT.
std::string squeezeKeyword(std::string_view written) { return ui::removeChars(std::string(written), " "); }

std::string normaliseKeyword(std::string_view written) {
    // Blanks must go before the cut. "RIGHT MARGIN" becomes RIGHTMARGIN and then RIGHTMARGI, which
    // is in the table; cutting first would leave RIGHTMARG, which is not.
    std::string out = squeezeKeyword(written);
    if (out.size() > kKeywordLength) out.resize(kKeywordLength);
    return out;
}

// Expects the output of normaliseKeyword. Case counts and abbreviations do not match, so "note" or
// "NOT" gives null.
const PlotKeyword* findKeyword(std::string_view normalised) {
    for (const PlotKeyword& k : kKeywords)
        if (normalised == k.name) return &k;
    return nullptr;
}

}  // namespace qx::plotcode
