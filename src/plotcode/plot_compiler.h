// Plot code into a compiled graph. The compiler shows no dialog: its
// messages go to a sink, whose answer to "Plot code misspelled" decides
// whether the compile goes on (any key) or is abandoned (Esc).
#pragma once
#include <string>
#include <vector>

#include "plotcode/graph_builder.h"

namespace qx::plotcode {

inline constexpr const char* kMisspelledMessage = "Plot code misspelled";
inline constexpr const char* kNumberExpectedMessage = "Number expected";
inline constexpr const char* kGraphFullMessage = "Graph too large: statement not stored";

struct PlotMessage {
    int line = 0;         // 1-based line the statement's line starts on
    std::string message;  // one of the messages above
    std::string detail;   // the keyword or the word; the box's second line
};

// "Line N message", the box's first line.
std::string messageLine(const PlotMessage& m);

enum class PlotAnswer { Continue, Abandon };

class PlotMessageSink {
public:
    virtual ~PlotMessageSink() = default;
    virtual PlotAnswer report(const PlotMessage& m) = 0;
};

// Keeps every message and always goes on.
class CollectingPlotSink final : public PlotMessageSink {
public:
    PlotAnswer report(const PlotMessage& m) override {
        messages.push_back(m);
        return PlotAnswer::Continue;
    }
    std::vector<PlotMessage> messages;
};

struct CompileResult {
    bool abandoned = false;  // the graph then has no statements
    int dropped = 0;         // statements that did not fit the buffer
};

// Compiles the lines into the builder's buffer (begin .. finish). slideDelay
// is the current slide delay in hundredths: DELAY sets it, and the graph's
// header takes it.
CompileResult compilePlotCode(const std::vector<std::string>& lines, const GraphSetup& setup, int& slideDelay,
                              PlotMessageSink& sink, GraphBuilder& builder);

// The same on the run's shared buffer (graphBuilder()).
CompileResult compilePlotCode(const std::vector<std::string>& lines, const GraphSetup& setup, int& slideDelay,
                              PlotMessageSink& sink);

// The numbers of a list separated by commas and/or blanks into `values`
// (overwriting from the front, so defaults stay for missing numbers). A word
// that is no number reports "Number expected" with the word and ends the
// list. Returns how many numbers were read.
int readNumberList(const std::string& text, std::vector<double>& values, int line, PlotMessageSink& sink);

}  // namespace qx::plotcode
