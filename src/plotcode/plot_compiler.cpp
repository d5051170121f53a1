/*
 * Compiles plot code line by line into a graph builder. Each joined line is split into statements,
 * each keyword is looked up, and its argument kind decides whether the statement becomes a record
 * in the buffer or changes the settings block. Messages go to the sink, but only the answer to a
 * misspelled keyword can stop the compile. The builder's begin comes before the first statement
 * and its finish after the last, even when the compile is abandoned.
 */
#include "plotcode/plot_compiler.h"

#include <cmath>

#include "plotcode/plot_keywords.h"
#include "plotcode/plot_text.h"
#include "ui/numbers.h"
#include "ui/real48.h"
#include "ui/text_utils.h"

namespace qx::plotcode {

std::string messageLine(const PlotMessage& m) { return "Line " + std::to_string(m.line) + " " + m.message; }

int readNumberList(const std::string& text, std::vector<double>& values, int line, PlotMessageSink& sink) {
    int count = 0;
    std::size_t i = 0;
    // Runs of separators count as one, so "1,,3" reads as the two numbers 1 and 3 and a gap does
    // not keep a default.
    while ((i = text.find_first_not_of(" ,", i)) != std::string::npos) {
        std::size_t end = text.find_first_of(" ,", i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end;
        ui::ParsedNumber n = ui::parseNumber(word);
        // Numbers read before the bad word stay in the list and in the count.
        if (n.errorPosition != 0) {
            sink.report({line, kNumberExpectedMessage, word});
            break;
        }
        // With defaults {1, 1}, "4" gives {4, 1} and "4,2,7" grows the list to {4, 2, 7}.
        if (static_cast<std::size_t>(count) < values.size())
            values[static_cast<std::size_t>(count)] = n.value;
        else
            values.push_back(n.value);
        ++count;
    }
    return count;
}

namespace {

constexpr int kDelayLimit = 0xFFFF;  // the header's delay word

// Rounds, then clamps to a byte: 300 gives 255 and -2 gives 0.
std::uint8_t toByte(double x) {
    double r = std::round(x);
    return static_cast<std::uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
}

// Anything but YES, in upper or lower case, counts as no, including an empty or misspelled value.
bool isYes(const std::string& value) { return ui::upperCase(ui::trimLeft(ui::trimRight(value))) == "YES"; }

// Carries the line number, the dropped count and the last recorded point from statement to
// statement. It holds references, so the builder, the sink and the delay must outlive it.
class Compiler {
public:
    Compiler(GraphBuilder& builder, PlotMessageSink& sink, int& slideDelay)
        : builder_(builder), sink_(sink), slideDelay_(slideDelay) {}

    // False when the user abandoned the compile.
    bool compileLine(const PlotLine& line) {
        line_ = line.number;
        for (const std::string& text : splitStatements(line.text)) {
            StatementParts parts = splitStatement(text);
            const PlotKeyword* k = findKeyword(normaliseKeyword(parts.keyword));
            if (!k) {
                // The message shows the keyword without blanks but at full length, while the
                // lookup used the cut form.
                if (sink_.report({line_, kMisspelledMessage, squeezeKeyword(parts.keyword)}) == PlotAnswer::Abandon)
                    return false;
                // Only this statement is skipped; the rest of the line is still compiled.
                continue;
            }
            compileStatement(*k, parts);
            // The overflow becomes a second PIELABELS record at the same point, which
            // compileStatement has just left in lastX_ and lastY_. For other keywords it is not
            // used.
            if (k->code == CodePieLabels && !line.overflow.empty()) record(CodePieLabels, lastX_, lastY_, line.overflow);
        }
        return true;
    }

    int dropped() const { return dropped_; }

private:
    // x and y of a position, each 1.0 unless given.
    std::vector<double> point(const std::string& text) {
        // Starting with two elements means callers can index v[0] and v[1] even for empty text,
        // which yields (1, 1).
        std::vector<double> v{1.0, 1.0};
        readNumberList(text, v, line_, sink_);
        return v;
    }

    void record(int code, int x, int y, const std::string& text) {
        lastX_ = x;
        lastY_ = y;
        if (builder_.add(code, x, y, text)) return;
        // The sink hears of the first dropped statement only, while the count takes in all of
        // them. A later, shorter statement may still fit.
        if (dropped_++ == 0) sink_.report({line_, kGraphFullMessage, {}});
    }

    // Takes the parts by non-const reference because a blank position is replaced by the value, so
    // that "CENTER = 5, 4" works like "CENTER @ 5, 4".
    void compileStatement(const PlotKeyword& k, StatementParts& p) {
        GraphSettings& s = builder_.settings();
        switch (k.kind) {
            case ArgumentKind::None:
                record(k.code, 0, 0, {});
                break;
            case ArgumentKind::Point: {
                if (p.position.find_first_not_of(' ') == std::string::npos) p.position = p.value;
                std::vector<double> v = point(p.position);
                // Positions are stored in thousandths: 2.5 becomes 2500, and anything above 32.767
                // is held at 32767.
                record(k.code, roundToWord(v[0] * 1000), roundToWord(v[1] * 1000), {});
                break;
            }
            case ArgumentKind::PointText:
            case ArgumentKind::ValueText: {
                std::vector<double> v = point(p.position);
                // The value goes in as raw text; a list of data or colors is not checked here.
                // Without a position the point is 1000, 1000.
                record(k.code, roundToWord(v[0] * 1000), roundToWord(v[1] * 1000), p.value);
                break;
            }
            case ArgumentKind::Number: {
                double n = point(p.value)[0];
                // Stored unscaled, so SLANT = 45 records 45.
                record(k.code, roundToWord(n), 0, {});
                if (k.code == CodeDelay) {
                    // DELAY = 2.5 records a rounded 3 in the statement but sets the slide delay to
                    // 250 hundredths. The value is clamped before the cast to int; zero or less
                    // passes here, and finish then puts in its default of 300.
                    double d = std::round(n * 100);
                    slideDelay_ = static_cast<int>(d < -kDelayLimit ? -kDelayLimit : d > kDelayLimit ? kDelayLimit : d);
                }
                break;
            }
            case ArgumentKind::Length:
                record(k.code, roundToWord(point(p.value)[0] * 1000), 0, {});
                break;
            case ArgumentKind::Switch: {
                // Switches leave no record. They change the one settings block, so the last
                // setting of a keyword holds for the whole graph.
                std::uint8_t on = isYes(p.value) ? 1 : 0;
                if (k.code == CodeFrame) s.frame = on;
                if (k.code == CodeYGrid) s.yGrid = on;
                if (k.code == CodeXGrid) s.xGrid = on;
                if (k.code == CodePortrait) s.portrait = on;
                break;
            }
            case ArgumentKind::SettingValue: {
                if (p.position.find_first_not_of(' ') == std::string::npos) p.position = p.value;
                std::vector<double> v = point(p.position);
                const double a = v[0], b = v[1];
                switch (k.code) {
                    case CodeMinMax:
                        // Rounded to what six bytes can hold, so the settings in memory match
                        // those decoded from the buffer.
                        s.minimum = ui::roundToReal48(a);
                        s.maximum = ui::roundToReal48(b);
                        break;
                    case CodeYLabels: s.yLabels = toByte(a); break;
                    case CodeLeftMargin: s.leftMargin = roundToWord(a * 1000); break;
                    case CodeRightMargin: s.rightMargin = roundToWord(a * 1000); break;
                    case CodeTopMargin: s.topMargin = roundToWord(a * 1000); break;
                    case CodeBottomMargin: s.bottomMargin = roundToWord(a * 1000); break;
                    case CodePlotScale: s.plotScale = roundToWord(a * 1000); break;
                    case CodePlotOrigin:
                        s.originX = roundToWord(a * 1000);
                        s.originY = roundToWord(b * 1000);
                        break;
                    default: break;
                }
                break;
            }
        }
    }

    GraphBuilder& builder_;
    PlotMessageSink& sink_;
    int& slideDelay_;
    int line_ = 0;
    int dropped_ = 0;
    int lastX_ = 0, lastY_ = 0;  // the point of the statement recorded last
};

}  // namespace

CompileResult compilePlotCode(const std::vector<std::string>& lines, const GraphSetup& setup, int& slideDelay,
                              PlotMessageSink& sink, GraphBuilder& builder) {
    builder.begin(setup);
    Compiler compiler(builder, sink, slideDelay);
    CompileResult result;
    for (const PlotLine& line : joinPlotLines(lines)) {
        if (!compiler.compileLine(line)) {
            result.abandoned = true;
            // The records already written stay in the buffer, but a count of 0 makes readGraph
            // return none of them. Settings changed so far are kept.
            builder.settings().statementCount = 0;
            break;
        }
    }
    result.dropped = compiler.dropped();
    // Must follow the loop, since a DELAY statement changes slideDelay through the compiler's
    // reference.
    builder.finish(slideDelay);
    return result;
}

CompileResult compilePlotCode(const std::vector<std::string>& lines, const GraphSetup& setup, int& slideDelay,
                              PlotMessageSink& sink) {
    return compilePlotCode(lines, setup, slideDelay, sink, graphBuilder());
}

}  // namespace qx::plotcode
