#include "reports/mailmerge_run.h"

#include <cstdint>
#include <vector>

#include "db/case_store.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "reports/line_words.h"
#include "reports/mailmerge_fill.h"
#include "reports/mailmerge_template.h"
#include "reports/report_options.h"
#include "reports/report_run.h"
#include "reports/report_script.h"
#include "tables/table_output.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/text_utils.h"

namespace qx::reports {

namespace {

// The printing of one pass: letters, or labels gathered into row buffers.
class MergePass {
public:
    MergePass(const MailTemplate& t, const ui::DateTimeText& now, tables::TableOutput& out)
        : t_(t), now_(now), out_(out), pageLength_(reportOptions().linesPerPage), remaining_(pageLength_),
          column_(t.across + 1) {}

    // False once the output says stop.
    bool printCase(const char* record, std::uint32_t n) {
        const int height = static_cast<int>(t_.lines.size());
        if (pageLength_ > 0 && remaining_ < height) {
            endPage();
            remaining_ = pageLength_;
        }
        if (t_.labels() && column_ > t_.across) {
            rows_.assign(t_.lines.size(), std::string(static_cast<std::size_t>(t_.across * t_.width), ' '));
            row_ = 1;
            column_ = 1;
        }
        std::vector<FilledLine> filled;
        bool anyField = false;
        for (const TemplateLine& line : t_.lines) {
            filled.push_back(line.pageBreak ? FilledLine{} : fillLine(line, record, n, now_, t_.caps));
            anyField = anyField || filled.back().hasFieldText;
        }
        // A case without a single value prints nothing, not even the fixed text.
        if (!anyField) return true;
        return t_.labels() ? placeLabel(filled, n) : printLetter(filled, n);
    }

    // The last row of labels when it is not full.
    bool finish() {
        if (!t_.labels() || column_ < 2 || column_ > t_.across) return true;
        for (const std::string& r : rows_)
            if (!emit(ui::trimRight(r))) return false;
        return true;
    }

private:
    bool emit(const std::string& text) { return out_.line(text); }

    void endPage() {
        if (!out_.toChannel()) return;
        devices::outputChannel().ejectAtEnd = true;
        endOutputPage(reportOptions().manualFeed);
    }

    bool pageBreak() {
        if (out_.toChannel()) {
            endPage();
            return true;
        }
        return emit("\f");  // the preview shows where the page ends
    }

    bool printLetter(const std::vector<FilledLine>& filled, std::uint32_t n) {
        int heldBack = 0;
        for (std::size_t i = 0; i < filled.size(); ++i) {
            const TemplateLine& line = t_.lines[i];
            if (line.pageBreak) {
                if (!pageBreak()) return false;
                continue;
            }
            --remaining_;
            // A line of fields that came out blank moves to the end of the letter.
            if (line.hasFields && ui::isBlank(filled[i].text)) {
                ++heldBack;
                continue;
            }
            if (!emit(substituteLineWords(filled[i].text, now_, n))) return false;
            for (const std::string& more : filled[i].continued)
                if (!emit(more)) return false;
        }
        for (int k = 0; k < heldBack; ++k)
            if (!emit("")) return false;
        return true;
    }

    bool placeLabel(const std::vector<FilledLine>& filled, std::uint32_t n) {
        const auto width = static_cast<std::size_t>(t_.width);
        for (std::size_t i = 0; i < filled.size(); ++i) {
            if (t_.lines[i].pageBreak) {
                if (!pageBreak()) return false;
                continue;
            }
            // A blank line takes no row: the label's further lines move up.
            if (ui::isBlank(filled[i].text)) continue;
            const std::string text = substituteLineWords(filled[i].text, now_, n).substr(0, width);
            std::string& buffer = rows_[static_cast<std::size_t>(row_ - 1)];
            buffer.replace(static_cast<std::size_t>(column_ - 1) * width, text.size(), text);
            if (column_ == t_.across) {
                if (!emit(ui::trimRight(buffer))) return false;
                --remaining_;
            }
            ++row_;
        }
        // A full row of labels takes as many lines as the template has.
        if (column_ == t_.across)
            for (std::size_t r = static_cast<std::size_t>(row_); r <= rows_.size(); ++r) {
                if (!emit(ui::trimRight(rows_[r - 1]))) return false;
                --remaining_;
            }
        ++column_;
        row_ = 1;
        return true;
    }

    const MailTemplate& t_;
    const ui::DateTimeText& now_;
    tables::TableOutput& out_;
    int pageLength_;
    int remaining_;
    int column_;  // the label's place in its row, from 1
    int row_ = 1;
    std::vector<std::string> rows_;
};

// Letters with a page length ask first; any answer but Yes prints them unbroken.
void askPageBreaks(const MailTemplate& t) {
    ReportOptions& o = reportOptions();
    if (o.linesPerPage <= 0 || t.labels()) return;
    const int answer =
        ui::choiceBox("@Yes", "@No", "", 2, 1, "Page break after line = " + std::to_string(o.linesPerPage), "");
    if (answer != 1) o.linesPerPage = 0;
}

void printAll(db::DatabaseHandle& h, const MailTemplate& t, const std::vector<std::uint32_t>& cases,
              const ui::DateTimeText& now, tables::TableOutput& out) {
    // Closing a dot-matrix channel ejects a page only when a page was ended.
    if (out.toChannel()) devices::outputChannel().ejectAtEnd = false;
    MergePass pass(t, now, out);
    for (std::uint32_t n : cases) {
        if (!db::readCase(h, n) || h.currentCase != n) {
            devices::reportIoError(platform::lastIoResult(), h.fileName);
            return;
        }
        if (!pass.printCase(reinterpret_cast<const char*>(h.recordBuffer.data()), n)) return;
    }
    pass.finish();
}

}  // namespace

void runMailmergeTemplate(const std::string& templateName, int mode) {
    resetReportOptions();
    reportOptions().linesPerPage = 0;  // letters use only the template's page length
    db::DatabaseHandle& h = db::workspace().main;
    std::vector<std::string> lines;
    MailTemplate t;
    if (!readScriptFile(templateName, lines) || !readMailTemplate(h, lines, templateName, t)) return;
    printOrderedCases(
        mode, [&] { askPageBreaks(t); },
        [&](const std::vector<std::uint32_t>& cases, const ui::DateTimeText& now, tables::TableOutput& out) {
            printAll(h, t, cases, now, out);
        });
}

}  // namespace qx::reports
