// Feeds arbitrary bytes to the survey compiler as a survey file. Beyond the
// sanitizers' checks it holds the compiler to what its readers rely on: no
// string past its limit, no count past 250, every line number and question
// index inside the file and the model.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "survey/compile_errors.h"
#include "survey/database_fields.h"
#include "survey/line_source.h"
#include "survey/survey_compiler.h"

namespace {

using namespace qx::survey;

// Answers Quit at the n-th error (never when n is 0), so the early ends are
// fuzzed too.
class QuitAtSink final : public ErrorSink {
public:
    explicit QuitAtSink(int n) : n_(n) {}
    ErrorAnswer report(const CompileError& e) override {
        if (e.line < 1 || e.lineText.size() > 255) __builtin_trap();
        return ++seen_ == n_ ? ErrorAnswer::Quit : ErrorAnswer::Continue;
    }

private:
    int n_;
    int seen_ = 0;
};

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int quitAt = data[0] % 8;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    int lineCount = 0;
    {
        TextLines counter(text);
        std::string line;
        while (counter.nextLine(line)) ++lineCount;
    }
    TextLines lines(text);
    QuitAtSink sink(quitAt);
    SurveyModel model;
    CompileResult r = compileLines(lines, sink, model);
    if (r.outcome != CompileOutcome::Compiled) {
        check(model.items.empty());
        return 0;
    }
    const int count = static_cast<int>(model.items.size());
    for (const SurveyItem& it : model.items) {
        check(it.name.size() <= 30 && it.text.size() <= 255 && it.skip.size() <= 250);
        check(it.labelLength >= 0 && it.labelLength <= 60 && static_cast<std::size_t>(it.labelLength) <= it.text.size());
        check(it.ordinal >= 0 && it.ordinal <= MaxCodes && it.codeCount <= MaxCodes);
        check(it.width >= 0 && it.width <= 250);
        check(it.line >= 1 && it.line <= lineCount);
        check(it.question >= -1 && it.question < count);
        check(it.margin >= 1 && it.margin <= 78);
        if (it.question >= 0) check(model.items[static_cast<std::size_t>(it.question)].isQuestion());
        if (it.isQuestion()) check(it.name.size() <= 11);
    }
    check(model.options.title.size() <= 80 && model.options.sleepText.size() <= 80 &&
          model.options.helpFile.size() <= 144);
    std::vector<FieldProblem> problems;
    for (const DatabaseField& f : databaseFields(model, &problems)) {
        check(f.name.size() <= 10 && f.width >= 1 && f.width <= 250);
        check(f.type == 'C' || f.type == 'N' || f.type == 'D');
    }
    return 0;
}
