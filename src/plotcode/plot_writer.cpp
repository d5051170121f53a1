/*
 * Turns a compiled graph back into text: the settings become fixed assignment lines, then each
 * statement is looked up by its code and formatted by its argument kind. statementLine builds one
 * unbroken line and appendBrokenLine cuts it; the short settings lines skip the cutting.
 */
#include "plotcode/plot_writer.h"

#include "plotcode/plot_keywords.h"
#include "ui/numbers.h"

namespace qx::plotcode {

namespace {

constexpr std::size_t kLongestLine = 100;
constexpr std::size_t kShortestBreak = 81;

std::string decimals(double x, int n) { return ui::stripZeros(ui::fixedText(x, n)); }
// Page units are thousandths of an inch: 2500 is 2.5 inches. Two decimals therefore resolve steps
// of 10 units, three keep every unit.
std::string inches(int pageUnits, int n) { return decimals(pageUnits / 1000.0, n); }
std::string yesNo(std::uint8_t on) { return on ? "Yes" : "No"; }

std::string statementLine(const PlotKeyword& k, const PlotStatement& s) {
    std::string line = k.name;
    switch (k.kind) {
        case ArgumentKind::None: break;
        case ArgumentKind::Point: line += " @ " + inches(s.x, 2) + " " + inches(s.y, 2) + " "; break;
        case ArgumentKind::PointText:
            // No space follows the "=": splitStatement keeps leading spaces of the value, so one
            // added here would become part of the text.
            line += " @ " + inches(s.x, 2) + " " + inches(s.y, 2) + " =" + s.text;
            break;
        case ArgumentKind::ValueText: line += "=" + s.text; break;
        case ArgumentKind::Number: line += " = " + std::to_string(s.x); break;
        case ArgumentKind::Length: line += " = " + inches(s.x, 3); break;
        case ArgumentKind::Switch:
        case ArgumentKind::SettingValue: break;
    }
    return line;
}

}  // namespace

void appendBrokenLine(const std::string& line, std::vector<std::string>& out) {
    std::string rest = line;
    while (rest.size() > kLongestLine) {
        std::size_t cut = kShortestBreak;  // characters kept on this line
        // col counts the characters kept, so the space or slash found stays at the end of this
        // line. With 130 characters and the last break at column 95, 95 stay and 35 move on behind
        // the "&".
        for (std::size_t col = kLongestLine; col >= kShortestBreak; --col) {
            char c = rest[col - 1];
            if (c == ' ' || c == '/') {
                cut = col;
                break;
            }
        }
        out.push_back(rest.substr(0, cut));
        std::string next(1, '&');
        next.append(rest, cut, std::string::npos);
        rest = std::move(next);
    }
    out.push_back(rest);
}

std::vector<std::string> graphToPlotCode(const Graph& graph) {
    const GraphSettings& s = graph.settings;
    std::vector<std::string> out;
    // A range of 0 to 100 writes no MINMAX line, so the round trip relies on compilation starting
    // from those values.
    if (s.minimum != 0 || s.maximum != 100)
        out.push_back("MINMAX = " + decimals(s.minimum, 3) + " " + decimals(s.maximum, 3) + " ");
    out.push_back("LEFTMARGIN = " + inches(s.leftMargin, 3));
    out.push_back("RIGHTMARGI = " + inches(s.rightMargin, 3));
    out.push_back("TOPMARGIN = " + inches(s.topMargin, 3));
    out.push_back("BOTTOMMARG = " + inches(s.bottomMargin, 3));
    out.push_back("PORTRAIT = " + yesNo(s.portrait));
    out.push_back("YGRID = " + yesNo(s.yGrid));
    out.push_back("XGRID = " + yesNo(s.xGrid));
    out.push_back("FRAME = " + yesNo(s.frame));
    out.push_back("YLABELS = " + std::to_string(s.yLabels));
    for (const PlotStatement& st : graph.statements) {
        const PlotKeyword* k = keywordByCode(st.code);
        // Settings keywords live in the block written above; a statement
        // carrying one (a foreign file) would only reset them.
        if (!k || k->kind == ArgumentKind::Switch || k->kind == ArgumentKind::SettingValue) continue;
        appendBrokenLine(statementLine(*k, st), out);
    }
    return out;
}

std::vector<std::string> graphToPlotCode(const SlideRecord& record) {
    Graph g;
    // A readable graph yields at least nine settings lines, so an empty result can only mean that
    // reading failed.
    if (!readGraph(record, g)) return {};
    return graphToPlotCode(g);
}

}  // namespace qx::plotcode
