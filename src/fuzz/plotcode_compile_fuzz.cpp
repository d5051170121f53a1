// Feeds arbitrary bytes to the plot-code compiler as lines of plot code (the
// first byte picks which misspelling, if any, is answered with Esc), then
// writes the graph back and compiles that again. Beyond the sanitizers'
// checks it holds both to what the renderers and the slide file rely on: an
// intact record inside the buffer, codes 1..43, texts of at most 255
// characters, written lines of at most 100.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plotcode/graph_builder.h"
#include "plotcode/plot_compiler.h"
#include "plotcode/plot_writer.h"

namespace {

using namespace qx::plotcode;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

class AbandonAtSink final : public PlotMessageSink {
public:
    explicit AbandonAtSink(int n) : n_(n) {}
    PlotAnswer report(const PlotMessage& m) override {
        check(m.line >= 1);
        if (m.message == kMisspelledMessage && ++seen_ == n_) return PlotAnswer::Abandon;
        return PlotAnswer::Continue;
    }

private:
    int n_;
    int seen_ = 0;
};

Graph compileChecked(const std::vector<std::string>& lines, int abandonAt) {
    SlideRecord record;
    GraphBuilder builder(record);
    AbandonAtSink sink(abandonAt);
    int delay = 0;
    CompileResult r = compilePlotCode(lines, GraphSetup{}, delay, sink, builder);
    Graph g;
    check(readGraph(record, g));
    check(record.recordSize() <= kSlideBufferSize);
    if (r.abandoned) check(g.statements.empty());
    for (const PlotStatement& s : g.statements) check(s.code >= 1 && s.code <= 43 && s.text.size() <= 255);
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int abandonAt = data[0] % 4;
    std::vector<std::string> lines(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    Graph g = compileChecked(lines, abandonAt);
    std::vector<std::string> code = graphToPlotCode(g);
    for (const std::string& line : code) check(line.size() <= 100);
    compileChecked(code, 0);
    return 0;
}
