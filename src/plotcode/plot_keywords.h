// The plot-code keywords: a statement's code is its keyword's position in
// this table (1..43). The template is what the graph editor's code list
// inserts after the keyword, the description what it shows beside it.
#pragma once
#include <string>
#include <string_view>

namespace qx::plotcode {

// How a keyword takes its arguments and what it compiles to.
enum class ArgumentKind : char {
    None = '0',        // statement (code, 0, 0, "")
    Point = '1',       // a point after "@" (or "="): (code, x, y, "")
    PointText = '2',   // a point after "@", a text after "="
    ValueText = '3',   // the value text verbatim, for the renderer to parse
    Number = '4',      // (code, round(n), 0, "")
    Length = '5',      // inches: (code, round(n * 1000), 0, "")
    Switch = '8',      // "YES" or not, into the settings block
    SettingValue = '9' // one or two numbers into the settings block
};

struct PlotKeyword {
    int code;
    const char* name;  // upper case, cut to 10 characters
    ArgumentKind kind;
    const char* templateText;
    const char* description;
};

enum PlotCode : int {
    CodeNote = 1, CodeCNote, CodeVNote, CodeLNote, CodeSlant, CodeSNote, CodeLegend, CodeFontName,
    CodeFontSize, CodeColor, CodeShade, CodeWedge, CodeCenter, CodeRadius, CodePieLabels, CodePiePlot,
    CodeMinMax, CodeYLabels, CodeBarLabels, CodeBarPlot, CodeHBarPlot, CodeSymbol, CodeLineLabels,
    CodeLinePlot, CodePenUp, CodePenDown, CodeBox, CodeCircle, CodeFrame, CodeYGrid, CodeXGrid,
    CodeLeftMargin, CodeRightMargin, CodeTopMargin, CodeBottomMargin, CodeWait, CodeBackground,
    CodePlotScale, CodePlotOrigin, CodePortrait, CodeAxisLabels, CodeLabelSize, CodeDelay
};

constexpr int kKeywordCount = 43;

// The entry of a code 1..43; nullptr for any other code.
const PlotKeyword* keywordByCode(int code);
// Every space deleted and upper case: the keyword as a message names it.
std::string squeezeKeyword(std::string_view written);
// squeezeKeyword cut to 10 characters: the form a keyword is looked up in
// ("bar plot" and "BarPlot" are BARPLOT, RightMarginXYZ is RIGHTMARGI).
std::string normaliseKeyword(std::string_view written);
// The entry whose name is exactly `normalised`; nullptr when there is none.
const PlotKeyword* findKeyword(std::string_view normalised);

}  // namespace qx::plotcode
