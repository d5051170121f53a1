// The form on a generated questionnaire of 300 questions of every type:
// keys handled (Down and Up through the whole form, Ctrl-End and
// Ctrl-Home, typing into boxes) and full redraws of the form screen,
// against a baseline of one full-screen redraw (2000 cells written) in
// the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "redraw_baseline.h"
#include "form/form.h"
#include "platform/event_queue.h"
#include "platform/services.h"
#include "survey/compile_errors.h"
#include "survey/line_source.h"
#include "survey/open_survey.h"
#include "survey/survey_compiler.h"
#include "ui/events.h"
#include "ui/shell_hooks.h"

using namespace qx;

namespace {

constexpr int QuestionCount = 300;

// Choice, weighted, all that apply, number with ranges, comment, date and
// time questions in turn, a text line every tenth, a randomised run of three.
std::string generatedSurvey() {
    std::string s = ".TITLE Generated questionnaire\n";
    for (int q = 1; q <= QuestionCount; ++q) {
        std::string name = 'Q' + std::to_string(q);
        if (q % 10 == 0) s += "& Section " + std::to_string(q / 10) + "\n";
        if (q >= 100 && q < 103) name = "<" + name;
        switch (q % 7) {
            case 0: s += name + " Choice question " + std::to_string(q) + "\n1 = Yes\n2 = No\n3 = Do_not_know\n"; break;
            case 1: s += name + " (W) Weighted " + std::to_string(q) + "\n5 = Excellent\n4 = Good\n3 = Fair\n2 = Poor\n1 = Bad\n"; break;
            case 2: s += name + "+ Apply " + std::to_string(q) + "\nA = Alpha\nB = Beta\nC = Gamma\nD = Delta\n"; break;
            case 3: s += name + " (N 3) Number " + std::to_string(q) + "\n0 = None\n1 120 = Some\n"; break;
            case 4: s += name + " (C 80) Comment " + std::to_string(q) + "\n"; break;
            case 5: s += name + " (D) Date " + std::to_string(q) + "\n"; break;
            default: s += name + " (T) Time " + std::to_string(q) + "\n"; break;
        }
    }
    return s;
}

// A fresh headless run with the generated survey open and its form built
// (preview: every question on the form).
platform::EventQueue& freshForm() {
    platform::resetServices();
    platform::services().endRun = [](int) {};
    ui::resetInput();
    ui::resetShellHooks();
    survey::resetSurveyState();
    form::resetForm();
    static const std::string text = generatedSurvey();
    survey::TextLines lines(text);
    survey::CollectingSink sink;
    survey::SurveyState& st = survey::surveyState();
    survey::compileLines(lines, sink, st.model);
    st.open = true;
    st.name = "generated.sur";
    form::seedFormRandom(1);
    form::buildForm();
    form::reorderGroups(form::PreviewMode);
    form::clearForm();
    return static_cast<platform::EventQueue&>(*platform::services().input);
}

// Down through the whole form and Up back: every key redraws the form area.
void BM_FormDownAndUpThroughTheForm(benchmark::State& state) {
    platform::EventQueue& q = freshForm();
    form::FormSession session;
    session.mode = form::PreviewMode;
    // More than there are items to stop on: the last ones wait at the end line.
    const int keys = QuestionCount * 2;
    for (auto _ : state) {
        for (int k = 0; k < keys; ++k) q.pushKey(platform::Scan::Down, true);
        for (int k = 0; k < keys; ++k) q.pushKey(platform::Scan::Up, true);
        q.pushKey(platform::Scan::F1, true);
        benchmark::DoNotOptimize(form::runForm(session));
    }
    state.SetItemsProcessed(state.iterations() * (2 * keys + 1));
}
BENCHMARK(BM_FormDownAndUpThroughTheForm)->Unit(benchmark::kMillisecond);

// Ctrl-End and Ctrl-Home: the longest moves, from one end to the other.
void BM_FormCtrlEndAndCtrlHome(benchmark::State& state) {
    platform::EventQueue& q = freshForm();
    form::FormSession session;
    session.mode = form::PreviewMode;
    constexpr int Pairs = 500;
    for (auto _ : state) {
        for (int k = 0; k < Pairs; ++k) {
            q.pushKey(platform::Scan::CtrlEnd, true);
            q.pushKey(platform::Scan::CtrlHome, true);
        }
        q.pushKey(platform::Scan::F1, true);
        benchmark::DoNotOptimize(form::runForm(session));
    }
    state.SetItemsProcessed(state.iterations() * (2 * Pairs + 1));
}
BENCHMARK(BM_FormCtrlEndAndCtrlHome)->Unit(benchmark::kMillisecond);

// Typing at the end of the form: a comment box near the last question,
// every character redrawn by the line editor.
void BM_FormTypingNearTheEnd(benchmark::State& state) {
    platform::EventQueue& q = freshForm();
    form::FormSession session;
    session.mode = form::PreviewMode;
    constexpr int Characters = 1000;
    for (auto _ : state) {
        q.pushKey(platform::Scan::CtrlEnd, true);
        for (int k = 0; k < 3; ++k) q.pushKey(platform::Scan::Up, true);
        for (int k = 0; k < Characters; ++k) q.pushKey(k % 40 == 39 ? platform::Ascii::Backspace : 'x');
        q.pushKey(platform::Scan::F1, true);
        benchmark::DoNotOptimize(form::runForm(session));
        form::clearForm();
    }
    state.SetItemsProcessed(state.iterations() * (Characters + 5));
}
BENCHMARK(BM_FormTypingNearTheEnd)->Unit(benchmark::kMillisecond);

// The whole form screen drawn again: title, status and key lines, form area.
void BM_FormFullRedraw(benchmark::State& state) {
    freshForm();
    form::FormSession session;
    session.mode = form::PreviewMode;
    session.fieldNamesShown = true;
    for (auto _ : state) form::drawFormScreen(session);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormFullRedraw);

// Laying the whole form out again from the survey.
void BM_FormLayout(benchmark::State& state) {
    freshForm();
    for (auto _ : state) {
        form::resetForm();
        benchmark::DoNotOptimize(form::buildForm());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormLayout)->Unit(benchmark::kMicrosecond);

void BM_BaselineFullScreenRedraw(benchmark::State& state) { bench::runFullScreenRedraw(state); }
BENCHMARK(BM_BaselineFullScreenRedraw);

}  // namespace
