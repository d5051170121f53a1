// Compiling plot code in memory for the tests: the graph it gives, the
// messages it reported and the slide delay it left.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "plotcode/graph_builder.h"
#include "plotcode/plot_compiler.h"

namespace qx::plotcode::testing {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Answers Abandon to the n-th "Plot code misspelled" (never when n is 0).
class AnsweringSink final : public PlotMessageSink {
public:
    explicit AnsweringSink(int abandonAt = 0) : abandonAt_(abandonAt) {}
    PlotAnswer report(const PlotMessage& m) override {
        messages.push_back(m);
        if (m.message == kMisspelledMessage && ++misspelled_ == abandonAt_) return PlotAnswer::Abandon;
        return PlotAnswer::Continue;
    }
    std::vector<PlotMessage> messages;

private:
    int abandonAt_;
    int misspelled_ = 0;
};

struct Compiled {
    SlideRecord record;
    Graph graph;
    bool readBack = false;
    CompileResult result;
    std::vector<PlotMessage> messages;
    int slideDelay = 0;
};

inline Compiled compileLines(const std::vector<std::string>& lines, const GraphSetup& setup = {}, int abandonAt = 0,
                             int slideDelay = 0) {
    Compiled c;
    GraphBuilder builder(c.record);
    AnsweringSink sink(abandonAt);
    c.slideDelay = slideDelay;
    c.result = compilePlotCode(lines, setup, c.slideDelay, sink, builder);
    c.messages = sink.messages;
    c.readBack = readGraph(c.record, c.graph);
    return c;
}

inline Compiled compileText(const std::string& text, const GraphSetup& setup = {}, int abandonAt = 0) {
    return compileLines(linesOf(text), setup, abandonAt);
}

// "N: message / detail" for each message.
inline std::vector<std::string> messageTexts(const Compiled& c) {
    std::vector<std::string> out;
    for (const PlotMessage& m : c.messages) out.push_back(messageLine(m) + " / " + m.detail);
    return out;
}

}  // namespace qx::plotcode::testing
