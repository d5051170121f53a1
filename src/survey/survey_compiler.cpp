#include "survey/survey_compiler.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "survey/code_line.h"
#include "survey/control_commands.h"
#include "survey/line_kinds.h"
#include "survey/question_line.h"
#include "survey/skips.h"
#include "survey/survey_checks.h"
#include "survey/survey_text.h"

namespace qx::survey {

namespace {

constexpr std::size_t TextLineRoom = 78;

class Compiler {
public:
    Compiler(LineSource& source, ErrorSink& sink) : lines_(source), sink_(sink) {}

    CompileResult run(SurveyModel& out) {
        CompileResult result;
        std::string raw;
        while (!quit_ && lines_.next(raw)) {
            if (lines_.number() == 1) skipByteOrderMark(raw);
            line_ = prepareLine(raw);
            lineNumber_ = lines_.number();
            // A NUL is a sign of a file that is no text (a binary, a file
            // saved as UTF-16): said once a line, and read on as it is.
            if (line_.find('\0') != std::string::npos) {
                report(CompileErrorKind::NulByte);
                if (quit_) break;
            }
            takeLine();
        }
        if (!quit_ && lines_.error() != 0) {
            result.outcome = CompileOutcome::ReadError;
            result.ioError = lines_.error();
            result.errorCount = errors_;
            return result;
        }
        if (!quit_) finishQuestion();
        result.errorCount = errors_;
        // Text waiting for a question that never came stays with the last one.
        for (std::size_t i : pendingHeader_) model_.items[i].question = question_;
        if (quit_) {
            result.outcome = CompileOutcome::Quit;
            return result;
        }
        shareQuestionTypes(model_);
        out = std::move(model_);
        return result;
    }

private:
    void takeLine() {
        switch (classifyLine(line_)) {
            case LineKind::Empty: emptySeen_ = true; break;
            case LineKind::Comment: break;
            case LineKind::Command:
                if (!runControlCommand(line_, model_.options, layout_)) report(CompileErrorKind::NotValidCommand);
                break;
            case LineKind::Text: addTextLine(KindText, line_.substr(1).substr(0, TextLineRoom)); break;
            case LineKind::SecondText: addTextLine(KindSecondText, line_.substr(2).substr(0, TextLineRoom)); break;
            case LineKind::FieldText:
                noteFieldNames(line_);
                addTextLine(KindFieldText, line_.substr(1));
                break;
            case LineKind::Code: addCodeLine(); break;
            case LineKind::Question: addQuestion(); break;
        }
    }

    // Once Quit is chosen nothing more is shown; the compile stops at the next line.
    void report(CompileErrorKind kind) { report(kind, lineNumber_, line_); }
    void report(CompileErrorKind kind, int line, const std::string& text) {
        ++errors_;
        if (quit_) return;
        if (sink_.report(CompileError{kind, line, text}) == ErrorAnswer::Quit) quit_ = true;
    }

    SurveyItem newItem(int kind) const {
        SurveyItem item;
        item.kind = kind;
        item.margin = layout_.margin;
        item.singleScreen = layout_.singleScreen;
        item.line = lineNumber_;
        return item;
    }

    void noteHelpTopic(int topic) { model_.highestHelpTopic = std::max(model_.highestHelpTopic, topic); }

    // The "{name}"s of a "!" line, each once.
    void noteFieldNames(const std::string& line) {
        std::size_t open = line.find('{');
        while (open != std::string::npos) {
            std::size_t close = line.find('}', open + 1);
            if (close == std::string::npos) break;
            std::string name = normaliseName(line.substr(open + 1, close - open - 1));
            if (!name.empty() && referenced_.insert(name).second) model_.referencedNames.push_back(name);
            open = line.find('{', close + 1);
        }
    }

    void addTextLine(int kind, const std::string& text) {
        // After an empty line, text belongs to the question that follows
        // ("&" lines only once a first question has been read), and so does
        // every further text line up to it.
        bool header = !pendingHeader_.empty() || (emptySeen_ && (kind == KindFieldText || question_ >= 0));
        SurveyItem item = newItem(kind);
        item.text = text;
        item.labelLength = shortLabelLength(text);
        item.question = header ? -1 : question_;
        if (header) pendingHeader_.push_back(model_.items.size());
        model_.items.push_back(std::move(item));
    }

    void finishQuestion() {
        if (question_ < 0) return;
        const SurveyItem& q = current();
        if (needsCodes(q.type) && q.codeCount == 0) report(CompileErrorKind::CodeResponseExpected, q.line, questionLine_);
        // The width is the question's, so the question's line is named.
        if (book_.wider) report(CompileErrorKind::CodeWiderThanField, q.line, questionLine_);
    }

    SurveyItem& current() { return model_.items[static_cast<std::size_t>(question_)]; }

    void addQuestion() {
        finishQuestion();
        ParsedQuestion pq = parseQuestionLine(line_);
        if (pq.nameNotAllowed) report(CompileErrorKind::NameNotAllowed);
        if (pq.widthLimit == 240) report(CompileErrorKind::MaxWidth240);
        if (pq.widthLimit == 20) report(CompileErrorKind::MaxWidth20);
        SurveyItem item = newItem(KindQuestion);
        item.flag = pq.flag;
        item.minusMark = pq.minusMark;
        item.name = pq.name;
        item.type = pq.type;
        item.width = pq.width;
        item.text = pq.text;
        item.labelLength = shortLabelLength(pq.text);
        item.helpTopic = pq.helpTopic;
        item.skip = pq.skip;
        if (pq.flag == FlagRandom) model_.options.randomOrder = true;
        noteHelpTopic(pq.helpTopic);
        question_ = static_cast<int>(model_.items.size());
        item.question = question_;
        model_.items.push_back(std::move(item));
        for (std::size_t i : pendingHeader_) {
            model_.items[i].kind += HeaderKind;
            model_.items[i].question = question_;
        }
        pendingHeader_.clear();
        emptySeen_ = false;
        book_ = CodeBook{};
        book_.widthFixed = pq.widthFixed;
        questionLine_ = line_;
    }

    // The rest of a response skip on the following lines; false (reported
    // on the code line, which is dropped) when its "}" never comes.
    bool completeSkip(ParsedCode& pc) {
        if (!pc.hasSkip) return true;
        bool closed = pc.skipClosed;
        if (!closed) closed = continueSkip(lines_, pc.skip) == SkipEnd::Closed;
        if (!closed) {
            report(CompileErrorKind::SkipFieldError);
            return false;
        }
        pc.skip = pc.skip.substr(0, MaxSkipTarget);
        return true;
    }

    void addCodeLine() {
        ParsedCode pc = parseCodeLine(line_);
        if (pc.badCode) report(CompileErrorKind::ErrorInCodeValue);
        // A code line before any question has no question to answer.
        if (question_ < 0) {
            report(CompileErrorKind::CodeNotAppropriate);
            return;
        }
        int type = current().type;
        if (type == CommentQuestion) {
            current().type = MultipleChoice;
            book_.widthFixed = true;
        } else if (type == NumberQuestion) {
            current().type = NumberRanges;
        } else if (type == DateQuestion || type == TimeQuestion) {
            report(CompileErrorKind::CodeNotAppropriate);
            return;
        }
        if (current().type == TextOnly) pc.code = skipCode(pc.code);
        if (!completeSkip(pc)) return;
        if (pc.response.empty()) pc.response = pc.code;
        // Past 250 codes the question keeps its first 250.
        if (current().codeCount >= MaxCodes) {
            report(CompileErrorKind::TooManyCodes);
            return;
        }
        SurveyItem& q = current();
        ++q.codeCount;
        SurveyItem item = newItem(KindCode);
        item.question = question_;
        item.type = q.type;
        item.ordinal = q.codeCount;
        item.name = pc.code;
        item.text = pc.response;
        item.labelLength = shortLabelLength(pc.response);
        item.helpTopic = pc.helpTopic;
        item.skip = pc.skip;
        if (q.type == NumberRanges) codeRange(pc.code, item.low, item.high);
        noteHelpTopic(pc.helpTopic);
        std::optional<CompileErrorKind> codeError = noteCode(q, book_, pc.code);
        model_.items.push_back(std::move(item));
        if (codeError) report(*codeError);
    }

    NumberedLines lines_;
    ErrorSink& sink_;
    SurveyModel model_;
    LayoutState layout_;
    std::string line_;
    int lineNumber_ = 0;
    int question_ = -1;           // index of the current question
    std::string questionLine_;    // its line, for "Code = Response expected"
    CodeBook book_;
    bool emptySeen_ = false;      // since the last question
    std::vector<std::size_t> pendingHeader_;
    std::unordered_set<std::string> referenced_;  // model_.referencedNames, to look up
    bool quit_ = false;
    int errors_ = 0;
};

}  // namespace

CompileResult compileLines(LineSource& lines, ErrorSink& sink, SurveyModel& model) {
    model = SurveyModel{};
    return Compiler(lines, sink).run(model);
}

}  // namespace qx::survey
