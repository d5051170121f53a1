/*
 * Builds one output line for one case by appending each piece's fixed text and then its column
 * values. A long comment is split: its first wrapped part goes into the line, the rest into
 * separate lines that the caller prints below. Upper-casing comes last and so covers both.
 */
#include "reports/mailmerge_fill.h"

#include "survey/survey_model.h"
#include "ui/text_utils.h"

namespace qx::reports {

namespace {

bool longComment(const ReportColumn& c) {
    return c.kind == FieldColumn && c.fieldType == survey::CommentQuestion && c.fieldWidth > LongCommentWidth;
}

}  // namespace

FilledLine fillLine(const TemplateLine& line, const char* record, std::uint32_t caseNumber,
                    const ui::DateTimeText& now, bool caps) {
    FilledLine out;
    for (const TemplatePiece& piece : line.pieces) {
        out.text += piece.text;
        // Starts over with each piece, so a value follows its fixed text directly, without the
        // blank put after a width-0 column.
        int previousWidth = -1;
        for (const ReportColumn& c : piece.columns) {
            std::string text = columnText(c, record, caseNumber, now);
            if (c.kind == FieldColumn && ui::hasText(text)) out.hasFieldText = true;
            if (!longComment(c)) {
                appendColumn(out.text, std::move(text), c, previousWidth);
                previousWidth = c.width;
                continue;
            }
            // The first piece takes the field's place, 65 wide; the others follow the line.
            std::vector<std::string> wrapped = ui::wrapWords(text, LongCommentWidth);
            if (wrapped.size() > static_cast<std::size_t>(LongCommentLines)) wrapped.resize(LongCommentLines);
            ReportColumn first = c;
            first.width = LongCommentWidth;
            // Measured before the append and counting the blank appendColumn puts in: with 10
            // characters in the line the indent is 10, or 11 after a width-0 column.
            const std::size_t start = out.text.size() + (previousWidth == 0 && !wrapped.empty() ? 1 : 0);
            appendColumn(out.text, wrapped.empty() ? std::string() : wrapped.front(), first, previousWidth);
            for (std::size_t k = 1; k < wrapped.size(); ++k)
                if (ui::hasText(wrapped[k])) out.continued.push_back(std::string(start, ' ') + wrapped[k]);
            previousWidth = first.width;
        }
    }
    if (caps) {
        ui::upperCaseInPlace(out.text);
        for (std::string& l : out.continued) ui::upperCaseInPlace(l);
    }
    return out;
}

}  // namespace qx::reports
