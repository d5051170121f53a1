#include "form/print_cases.h"

#include <algorithm>
#include <span>
#include <string>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "form/form_draw.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "form/print_options.h"
#include "platform/files.h"
#include "ui/color_scheme.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

constexpr int NoticeColumn = 32;
constexpr int NoticeRow = 12;

db::DatabaseHandle& mainHandle() { return db::workspace().main; }

// Printing loads cases into the form and shuffles its groups; the form on
// the screen gets its layout, order, answers and highlight back. The
// random source goes on, so the next case is not ordered as a copy was.
class FormKeptAside {
public:
    FormKeptAside() : saved_(formState()) {}
    ~FormKeptAside() {
        FormState& f = formState();
        saved_.random = f.random;
        saved_.randomSeeded = f.randomSeeded;
        f = std::move(saved_);
    }
    FormKeptAside(const FormKeptAside&) = delete;
    FormKeptAside& operator=(const FormKeptAside&) = delete;

private:
    FormState saved_;
};

// Reading a range replaces the working record, which an edit later saves from.
class RecordKeptAside {
public:
    RecordKeptAside() : buffer_(mainHandle().recordBuffer), current_(mainHandle().currentCase) {}
    ~RecordKeptAside() {
        mainHandle().recordBuffer = std::move(buffer_);
        mainHandle().currentCase = current_;
    }
    RecordKeptAside(const RecordKeptAside&) = delete;
    RecordKeptAside& operator=(const RecordKeptAside&) = delete;

private:
    std::vector<std::uint8_t> buffer_;
    std::uint32_t current_;
};

std::span<const std::uint8_t> workingRecord() {
    db::DatabaseHandle& h = mainHandle();
    const auto length = std::min(static_cast<std::size_t>(std::max(h.recordLength, 0)), h.recordBuffer.size());
    return {h.recordBuffer.data(), length};
}

void showPrinting(const std::string& what) {
    ui::writeText(NoticeColumn, NoticeRow, ui::color(ui::Role::Border), "Printing " + what);
    ui::presentScreen();
}

std::string caseHeading(EntryMode mode, std::uint32_t n) {
    if (mode != SummaryMode) return "Case = " + std::to_string(n);
    const db::DatabaseHandle& h = mainHandle();
    std::string line = "Cases = " + std::to_string(h.caseCount);
    if (h.activeCases.activeCount != h.caseCount) line += " active = " + std::to_string(h.activeCases.activeCount);
    return line;
}

// A question whose field holds an answer; questions without a field have none.
bool questionFilled(int group) { return question(group).fieldNumber > 0 && !answerBlank(group); }

int printedLinesOf(int group) {
    int lines = 0;
    for (int i = question(group).firstItem; i != NoItem; i = item(i).next) {
        if (item(i).enabled && item(i).displayKind != EndLine) ++lines;
        if (i == question(group).lastItem) break;
    }
    return lines;
}

// A question starts on a new page when it would not fit on this one.
void keepQuestionTogether(int group) {
    const devices::OutputChannel& ch = devices::outputChannel();
    if (ch.lineCounter + printedLinesOf(group) > ch.lastLine) devices::endPage();
}

void printForm(const FormSession& session, const PrintOptions& o, ItemUse use) {
    int group = -1;
    bool leftOut = false;
    for (int i = formState().items.front().next; i != NoItem && devices::channelOpen(); i = item(i).next) {
        const FormItem& it = item(i);
        if (it.displayKind == EndLine) break;
        if (it.group != group) {
            group = it.group;
            leftOut = o.filledOnly && group > 0 && !questionFilled(group);
            if (!leftOut && group > 0) keepQuestionTogether(group);
        }
        if (leftOut || !it.enabled) continue;
        devices::sendLine(0, 0, itemLineText(i, session, use));
    }
}

void afterEachCase(const PrintOptions& o) {
    if (o.pageBreaks && devices::channelOpen()) devices::endPage();
}

void printBlankCopies(const FormSession& session, const PrintOptions& o) {
    for (int copy = 1; copy <= o.copies && devices::channelOpen(); ++copy) {
        // Every copy of a randomised questionnaire asks in an order of its own.
        if (!formState().groups.empty()) reorderGroups(AppendMode);
        clearForm();
        showPrinting("");
        printForm(session, o, ItemUse::PrintBlank);
        afterEachCase(o);
    }
}

// A case that cannot be read ends the printout with the error.
bool loadForPrinting(std::uint32_t n) {
    db::DatabaseHandle& h = mainHandle();
    if (db::readCase(h, n) && h.currentCase == n) {
        loadCaseIntoForm(workingRecord());
        return true;
    }
    const int code = platform::lastIoResult();
    devices::reportIoError(code != 0 ? code : db::ShortTransfer, h.fileName);
    return false;
}

void printCaseRange(FormSession& session, const PrintOptions& o) {
    db::DatabaseHandle& h = mainHandle();
    for (std::uint32_t n = o.from; n <= o.to && devices::channelOpen(); ++n) {
        if (o.range) {
            // Deleted and unselected cases are not printed with a range.
            if (session.mode != SummaryMode && db::getCaseStatus(h, n) != 0) continue;
            if (!loadForPrinting(n)) return;
        }
        session.caseNumber = n;
        devices::sendLine(0, 0, caseHeading(session.mode, n));
        showPrinting(session.mode == SummaryMode ? "" : std::to_string(n));
        printForm(session, o, session.mode == SummaryMode ? ItemUse::Screen : ItemUse::PrintCase);
        afterEachCase(o);
        if (n == o.to) break;  // o.to may be the largest case number
    }
}

}  // namespace

void printCases(const PrintRequest& request) {
    if (!formIsBuilt()) return;
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    std::optional<PrintOptions> options = askPrintOptions(request);
    std::string fileName = "test.TXT";
    bool confirmed = false;
    if (options && devices::chooseOutput(0, ".TXT", fileName, confirmed)) {
        FormKeptAside form;
        RecordKeptAside record;
        FormSession session;
        session.mode = request.mode;
        session.fieldNamesShown = options->fieldNames;
        if (request.blank) printBlankCopies(session, *options);
        else printCaseRange(session, *options);
        devices::closeOutput();
    }
    ui::restoreScreen(before);
}

void printCasesFromEntryLoop(const FormSession& session, bool blank, std::uint32_t caseNumber) {
    PrintRequest r;
    r.blank = blank;
    r.caseNumber = caseNumber;
    r.mode = session.mode;
    r.fieldNamesShown = session.fieldNamesShown;
    printCases(r);
}

}  // namespace qx::form
