/*
 * Turns the linked form items into screen rows and into plain lines of text. An item first becomes
 * pieces, each with a column, a text and a colour; the screen paints them, while the text line
 * lays the same pieces over blanks. Rows are filled by walking the enabled items from the shared
 * top item, and the result is kept in the form state's row table, which row lookups read. Showing
 * the highlight therefore settles the top item first, then places the rows, then draws.
 */
#include "form/form_draw.h"

#include <algorithm>
#include <vector>

#include "form/form_items.h"
#include "form/form_state.h"
#include "form/form_summary.h"
#include "survey/open_survey.h"
#include "survey/survey_text.h"
#include "ui/color_scheme.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

namespace sv = survey;
using ui::Role;

constexpr char EndText[] = "(End of questionnaire - Press F1 for Menu";
constexpr char EmptyDate[] = "__/__/____";
constexpr char EmptyTime[] = "__:__:__";
constexpr int TextColumn = 2;

std::uint8_t screenColour() { return ui::color(Role::Screen); }
// The foreground of a role on the form's background.
std::uint8_t onScreen(Role r) {
    // The high four bits of a colour are the background and the low four the foreground: a screen
    // colour of 0x1F and a role colour of 0x4E give 0x1E.
    return static_cast<std::uint8_t>((screenColour() & 0xF0) | (ui::color(r) & 0x0F));
}

std::string labelOf(const ResponseSlot& slot) {
    std::string label = sv::loadItem(slot.code).shortLabel();
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

bool singleScreensApply(const FormSession& s) {
    return s.singleScreens && (s.mode == AppendMode || s.mode == EditMode);
}

using Pieces = std::vector<ItemPiece>;

bool printed(ItemUse use) { return use != ItemUse::Screen; }

Pieces questionLinePieces(const FormItem& it, const FormSession& session) {
    Pieces out;
    const sv::SurveyItem& q = sv::loadItem(it.question);
    if (session.fieldNamesShown && q.name != "  ") out.push_back({1, q.name, onScreen(Role::Highlight)});
    out.push_back({it.column, q.text, screenColour()});
    if (session.mode == SummaryMode && it.group > 0 && question(it.group).fieldNumber > 0) {
        std::string totals = ' ' + questionTotalsText(it.group) + ' ';
        // Sets the totals flush with column 80: a text of 10 characters starts at column 71.
        out.push_back({81 - static_cast<int>(totals.size()), totals, ui::color(Role::Chosen)});
    }
    return out;
}

// Summary mode: each response shows its total after the label, one
// after the other from the row's first column; when they do not fit, the
// longest labels give way.
Pieces summaryRowPieces(int index, const FormSession& session) {
    const FormItem& it = item(index);
    Pieces out;
    if (it.responses.empty()) return out;
    std::vector<std::string> labels, totals;
    std::size_t used = 0;
    for (const ResponseSlot& slot : it.responses) {
        labels.push_back(labelOf(slot));
        totals.push_back(responseTotalText(it.group, slot.ordinal, session));
        // The 4 stands for the three blanks put round label and total below and the empty column
        // after them. A label of 6 and a total of 3 take 13 cells.
        used += labels.back().size() + totals.back().size() + 4;
    }
    const int start = it.responses.front().column - 1;
    // The cells from the start to column 80, so a start of 5 leaves 76. A start off the screen
    // leaves no room, and the labels are then cut down to nothing.
    const std::size_t room = start >= 1 && start <= 80 ? static_cast<std::size_t>(81 - start) : 0;
    while (used > room) {
        // One character goes at a time, from the first of the longest labels. With labels of 10
        // and 6 characters that are 5 cells too wide, the first shrinks to 6 and, now level, loses
        // one more, ending at 5 and 6.
        auto longest = std::max_element(labels.begin(), labels.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        // When the longest label is empty all of them are, and totals are not shortened. Without
        // this stop the loop would take a character from an empty string.
        if (longest->empty()) break;
        longest->pop_back();
        --used;
    }
    int col = start;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const ResponseSlot& slot = it.responses[k];
        // All-that-apply ticks are found by the response's position in the row, a single choice by
        // comparing ordinals.
        bool chosen = it.type == sv::AllThatApply ? it.checked[k] : it.selected == slot.ordinal;
        bool under = index == formState().current && static_cast<int>(k) == formState().currentResponse;
        std::uint8_t colour = ui::color(under ? Role::Cursor : chosen ? Role::Chosen : Role::Notchosen);
        std::string shown = " " + labels[k] + " " + totals[k] + " ";
        out.push_back({col, shown, colour});
        col += static_cast<int>(shown.size()) + 1;
    }
    return out;
}

// On paper a box stands before each response of a blank form; a printed
// case puts brackets round the responses it chose, where the screen
// highlights them, in the same columns.
std::string printedResponse(const std::string& label, bool chosen, ItemUse use) {
    if (use == ItemUse::PrintBlank) return " [] " + label + " ";
    return chosen ? "[" + label + "]" : " " + label + " ";
}

Pieces responseRowPieces(int index, const FormSession& session, ItemUse use) {
    const FormState& f = formState();
    const FormItem& it = item(index);
    const bool choice = isChoiceType(it.type);
    if (choice && session.mode == SummaryMode) return summaryRowPieces(index, session);
    Pieces out;
    for (std::size_t k = 0; k < it.responses.size(); ++k) {
        const ResponseSlot& slot = it.responses[k];
        std::string label = labelOf(slot);
        // The labels of a row that is not a choice are plain text: no highlight, no surrounding
        // blanks, and so no shift to the left.
        if (!choice) {
            out.push_back({slot.column, label, screenColour()});
            continue;
        }
        bool chosen = it.type == sv::AllThatApply ? it.checked[k] : it.selected == slot.ordinal;
        bool under = index == f.current && static_cast<int>(k) == f.currentResponse;
        std::uint8_t colour = ui::color(under ? Role::Cursor : chosen ? Role::Chosen : Role::Notchosen);
        std::string shown = printed(use) ? printedResponse(label, chosen, use) : " " + label + " ";
        // Starts one column early to make room for the blank or bracket in front. On the screen, a
        // slot at column 10 has its blank in 9 and its label from 10.
        out.push_back({slot.column - 1, shown, colour});
    }
    return out;
}

Pieces textLinePieces(const FormItem& it) {
    const std::string& text = sv::loadItem(it.source).text;
    switch (it.displayKind) {
        case SecondTextLine: return {{TextColumn, text, onScreen(Role::Highlight)}};
        // The braces are replaced at each drawing, so the line follows the answers as they stand
        // at that moment.
        case FieldTextLine: return {{TextColumn, fieldTextLine(text), screenColour()}};
        default: return {{TextColumn, text, screenColour()}};
    }
}

Pieces inputLinePieces(int index, const FormSession& session, const std::string* typing, ItemUse use) {
    const FormItem& it = item(index);
    const bool under = index == formState().current;
    std::uint8_t colour = ui::color(under ? Role::Cursor : Role::Notchosen);
    std::string shown = it.text;
    int width = it.width;
    const bool dated = it.type == sv::DateQuestion || it.type == sv::TimeQuestion;
    if (dated) {
        const char* empty = it.type == sv::DateQuestion ? EmptyDate : EmptyTime;
        width = static_cast<int>(std::string_view(empty).size());
        if (typing) {
            // The typed part covers the start of the empty pattern: "12" shows as "12/__/____".
            // The limit matters because substr throws when its start lies beyond the end of the
            // string.
            shown = *typing + std::string(empty).substr(std::min(typing->size(), static_cast<std::size_t>(width)));
        } else {
            // The stored text tells whether there is an answer; the display form is what gets
            // shown.
            shown = it.text.empty() ? empty : it.shown;
        }
    }
    // Summary mode covers many cases, so the box is drawn without the answer held in the form.
    if (session.mode == SummaryMode) shown.clear();
    // The box has no colour on paper: an empty one is a line to write on.
    if (printed(use) && !dated && shown.find_first_not_of(' ') == std::string::npos)
        shown = std::string(static_cast<std::size_t>(std::max(width, 0)), '_');
    return {{it.column, shown, colour, width}};
}

Pieces endLinePieces(int index) {
    return {{TextColumn, EndText, index == formState().current ? ui::color(Role::Cursor) : screenColour()}};
}

void drawPieces(int row, const Pieces& pieces) {
    // Clearing the whole row first removes what an earlier item left between and after the pieces.
    ui::fillRow(row, screenColour());
    for (const ItemPiece& p : pieces) {
        if (p.width > 0) ui::writeAt(p.column, row, p.width, p.colour, p.text);
        else ui::writeText(p.column, row, p.colour, p.text);
    }
}

void drawItem(int index, int row, const FormSession& session) { drawPieces(row, itemPieces(index, session)); }

// The first line of the question an item belongs to.
int questionStart(int index) {
    const FormItem& it = item(index);
    // Group 0 means the item belongs to no question, so the view goes back to the first item of
    // the form.
    if (it.group == 0) return formState().items[0].next;
    int first = question(it.group).firstItem;
    // A skip may have disabled the question's first line. The next enabled one then stands in, and
    // the item itself when there is none.
    if (!item(first).enabled) first = nextEnabled(first);
    return first == NoItem ? index : first;
}

void placeRows() {
    FormState& f = formState();
    f.rowItem.fill(NoItem);
    int i = f.top;
    // The top item may have been disabled since it was chosen.
    if (i != NoItem && !item(i).enabled) i = nextEnabled(i);
    const int ownGroup = f.screenOfItsOwn && f.current != NoItem ? item(f.current).group : -1;
    for (int row = FirstFormRow; row <= LastFormRow && i != NoItem; ++row) {
        // On a screen of its own, placing ends at the first item of another group. The top item
        // must already belong to the highlight's question, or no row is filled.
        if (ownGroup >= 0 && item(i).group != ownGroup) break;
        f.rowItem[static_cast<std::size_t>(row)] = i;
        if (item(i).displayKind == EndLine) break;
        i = nextEnabled(i);
    }
}

}  // namespace

int rowOf(int index) {
    // Reads the table left by the last placing, so after a change of the top item or of enabled
    // items the rows must be placed again before asking.
    const FormState& f = formState();
    for (int row = FirstFormRow; row <= LastFormRow; ++row)
        if (f.rowItem[static_cast<std::size_t>(row)] == index) return row;
    return 0;
}

std::string fieldTextLine(const std::string& text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('{', pos);
        // With no opening brace, close takes the same "not found" value, so the one test below
        // covers both a missing and an unclosed brace; the rest is then copied as it is.
        std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
        if (close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        int group = findQuestion(sv::normaliseName(text.substr(open + 1, close - open - 1)));
        // A name that matches no question adds nothing, and its braces vanish from the line too.
        if (group > 0) out += answerShown(group);
        pos = close + 1;
    }
    return out;
}

void drawInputLine(int index, int row, const FormSession& session, const std::string* typing) {
    drawPieces(row, inputLinePieces(index, session, typing, ItemUse::Screen));
}

std::vector<ItemPiece> itemPieces(int index, const FormSession& session, ItemUse use) {
    const FormItem& it = item(index);
    switch (it.displayKind) {
        case QuestionLine: return questionLinePieces(it, session);
        case ResponseRow: return responseRowPieces(index, session, use);
        case InputLine: return inputLinePieces(index, session, nullptr, use);
        case TextLine:
        case SecondTextLine:
        case FieldTextLine: return textLinePieces(it);
        case EndLine: return endLinePieces(index);
        default: return {};
    }
}

std::string itemLineText(int index, const FormSession& session, ItemUse use) {
    std::string line;
    for (const ItemPiece& p : itemPieces(index, session, use)) {
        // Columns count from 1; a smaller one would wrap round to a huge offset in the unsigned
        // subtraction below.
        if (p.column < 1) continue;
        std::string text = p.text;
        if (p.width > 0) text.resize(static_cast<std::size_t>(p.width), ' ');
        const auto at = static_cast<std::size_t>(p.column - 1);
        // Grows the line just far enough: two characters at column 5 on an empty line make it 6
        // long, the first 4 blank. Later pieces overwrite earlier ones where they overlap.
        if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    // For a line of blanks the search returns npos, and adding 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

void drawFormRows(const FormSession& session) {
    placeRows();
    const FormState& f = formState();
    for (int row = FirstFormRow; row <= LastFormRow; ++row) {
        int index = f.rowItem[static_cast<std::size_t>(row)];
        if (index == NoItem) ui::fillRow(row, screenColour());
        else drawItem(index, row, session);
    }
}

void showCurrent(const FormSession& session) {
    FormState& f = formState();
    if (f.current == NoItem) return;
    const FormItem& here = item(f.current);
    const bool own = singleScreensApply(session) && here.singleScreen && here.group > 0;
    // While the highlight moves inside the same single-screen question the top item is left alone,
    // so the shown part does not jump.
    if (own) {
        // Moving to a single-screen question, or between two of them.
        if (!f.screenOfItsOwn || f.top == NoItem || item(f.top).group != here.group) f.top = questionStart(f.current);
    } else if (f.screenOfItsOwn) {
        // Away from one: the form is drawn again from this question.
        f.top = questionStart(f.current);
    }
    // Must be set before placing, which reads it to decide whether to stop at the end of the
    // question.
    f.screenOfItsOwn = own;
    placeRows();
    // The top item moves only if the highlight fell off the rows: first to the start of its
    // question, then, if that is not enough, to the highlighted line.
    if (rowOf(f.current) == 0) {
        f.top = questionStart(f.current);
        placeRows();
        if (rowOf(f.current) == 0) {
            // The question is taller than the form area: the highlight's line comes first.
            f.top = f.current;
            placeRows();
        }
    }
    drawFormRows(session);
}

}  // namespace qx::form
