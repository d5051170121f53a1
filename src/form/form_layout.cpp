// Laying the form out: one walk over the survey model, making the items of
// every question that can be answered with the open database (all of them
// without one).
#include <algorithm>
#include <utility>
#include <vector>

#include "db/workspace.h"
#include "form/form.h"
#include "form/form_groups.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "help/help_viewer.h"
#include "survey/open_survey.h"
#include "survey/survey_text.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;

constexpr char WidthMismatchMessage[] = "Database fieldwidth does not match survey";
constexpr int DatabaseHelpTopic = 21;  // "Database": explains the mismatch
constexpr int LastResponseColumn = 77;
constexpr int WideField = 60;
constexpr int WideFieldColumn = 15;
// Where a number's range starts before its code lines widen it.
constexpr double RangeLowStart = 10000;
// Low starts above high, so a number question without code lines is left with a low greater than
// its high.
constexpr double RangeHighStart = -10000;

// Questions whose answer lives in a field of the database.
bool needsField(int type) {
    switch (type) {
        case sv::MultipleChoice:
        case sv::WeightedScore:
        case sv::AllThatApply:
        case sv::NumberQuestion:
        case sv::NumberRanges:
        case sv::CommentQuestion:
        case sv::DateQuestion:
        case sv::TimeQuestion:
        case sv::LogicalField:
        case sv::MemoQuestion: return true;
        default: return false;
    }
}

// The width a question asks of its field.
int questionWidth(const sv::SurveyItem& q) {
    if (q.type == sv::DateQuestion) return 8;
    if (q.type == sv::TimeQuestion) return 6;
    return q.width;
}

// Makes the items in one pass, holding the state of the question that is open in its members. A
// question line opens a question, code lines add responses to its rows, and whatever comes next
// closes it, which is when its input lines are added. Header lines can arrive before their
// question and start its group early. Items and questions are stored in growing vectors, so a
// reference to one must be fetched after the call that appends to the same vector.
class LayoutBuilder {
public:
    LayoutBuilder() : withDatabase_(db::databaseIsOpen()) {}

    // False when the user chose Quit at a width mismatch.
    bool run() {
        FormState& f = formState();
        // The root line takes index 0, so that each later item has a predecessor, which relinking
        // a shuffled group depends on.
        addItem(RootLine, 0);
        for (std::size_t i = sv::firstItem(); i < sv::endItem(); ++i) {
            const sv::SurveyItem& s = sv::loadItem(i);
            if (s.isQuestion()) {
                if (!addQuestion(i)) return false;
            } else if (s.isCode()) {
                addResponse(i);
            } else if (s.isHeader()) {
                addHeaderLine(i);
            } else {
                // Plain text ends the open question, so its input lines come before the text. The
                // text still joins the group of that question and moves with it in a shuffle.
                closeQuestion();
                addTextLine(i, group_);
            }
        }
        // The last question has nothing behind it to close it, and its input lines must stand
        // before the end line.
        closeQuestion();
        f.endItem = addItem(EndLine, 0);
        return true;
    }

private:
    bool leftOut(const sv::SurveyItem& q) const { return withDatabase_ && needsField(q.type) && q.fieldNumber == 0; }

    // Uses the builder's own database flag, because the one in the form state is set after the
    // walk has finished.
    const db::FieldDef* fieldOf(int fieldNumber) const {
        const auto& fields = db::workspace().main.fields;
        if (!withDatabase_ || fieldNumber < 1 || fieldNumber > static_cast<int>(fields.size())) return nullptr;
        return &fields[static_cast<std::size_t>(fieldNumber - 1)];
    }

    int addItem(int kind, int group) {
        FormState& f = formState();
        FormItem it;
        it.displayKind = kind;
        it.group = group;
        int index = static_cast<int>(f.items.size());
        // While the form is being laid out, list order and storage order are the same, so the new
        // item is linked behind the last one stored.
        if (index > 0) {
            it.previous = index - 1;
            f.items.back().next = index;
        }
        f.items.push_back(std::move(it));
        if (group > 0) {
            // The first item added for a group becomes its first line, and each later one moves
            // the end, so the two always enclose the whole question.
            FormQuestion& q = question(group);
            if (q.firstItem == NoItem) q.firstItem = index;
            q.lastItem = index;
        }
        return index;
    }

    // The items take what they show from the question.
    void copyQuestion(FormItem& it, const FormQuestion& fq) {
        const sv::SurveyItem& q = sv::loadItem(fq.surveyItem);
        it.question = fq.surveyItem;
        it.fieldNumber = fq.fieldNumber;
        it.singleScreen = q.singleScreen;
        it.flag = q.flag;
        it.type = q.type;
        it.column = column_;
        it.width = width_;
        it.low = fq.low;
        it.high = fq.high;
    }

    int startQuestion(std::size_t surveyItem) {
        FormState& f = formState();
        FormQuestion fq;
        fq.surveyItem = surveyItem;
        f.questions.push_back(fq);
        // The size after adding is the question's number, which makes the first question 1 and
        // leaves 0 for lines outside any question.
        return static_cast<int>(f.questions.size());
    }

    // A header line opens its question's lines (the blank line first).
    void addHeaderLine(std::size_t i) {
        const sv::SurveyItem& s = sv::loadItem(i);
        if (s.question < 0) {
            closeQuestion();
            addTextLine(i, group_);
            return;
        }
        const auto owner = static_cast<std::size_t>(s.question);
        // The question itself will be left out for want of a field, so its header lines go too.
        if (leftOut(sv::loadItem(owner))) return;
        // Several header lines may precede one question; the first starts the group and the others
        // join it.
        if (pendingOwner_ != owner) {
            closeQuestion();
            // group_ already names the new question, whose own line is still to come, so code
            // lines are refused until then.
            codesOpen_ = false;
            group_ = startQuestion(owner);
            pendingOwner_ = owner;
            addItem(BlankLine, group_);
        }
        addTextLine(i, group_);
    }

    void addTextLine(std::size_t i, int group) {
        const sv::SurveyItem& s = sv::loadItem(i);
        // The remainder takes the header part off the kind, so a header line is shown in the same
        // way as a plain line of that kind.
        int kind = s.kind % sv::HeaderKind;
        int index = addItem(kind == sv::KindSecondText ? SecondTextLine
                            : kind == sv::KindFieldText ? FieldTextLine
                                                        : TextLine,
                            group);
        FormItem& it = item(index);
        it.source = i;
        it.column = 2;
        if (group > 0) it.question = question(group).surveyItem;
    }

    bool addQuestion(std::size_t i) {
        closeQuestion();
        const sv::SurveyItem& q = sv::loadItem(i);
        // The code lines of a question left out must be dropped as well, or they would be added to
        // the question laid out before it.
        if (leftOut(q)) {
            skippingCodes_ = true;
            codesOpen_ = false;
            return true;
        }
        skippingCodes_ = false;
        FormState& f = formState();
        // The header lines have already made the group and its blank line, so starting another
        // would split the question in two.
        if (pendingOwner_ == i) {
            pendingOwner_ = NoSurveyItem;
        } else {
            group_ = startQuestion(i);
            addItem(BlankLine, group_);
        }
        FormQuestion& fq = question(group_);
        fq.name = q.name;
        fq.type = q.type;
        fq.fieldNumber = withDatabase_ ? q.fieldNumber : 0;
        width_ = questionWidth(q);
        if (const db::FieldDef* field = fieldOf(fq.fieldNumber)) {
            // A field of 8 under a question of 10 is put to the user, and on going ahead the width
            // becomes 8. A field of 12 is taken without asking, and the width becomes 12.
            if (field->width < width_ && !confirmWidth(*field, q)) return false;
            width_ = field->width;
        }
        fq.hasRanges = q.type == sv::NumberRanges;
        fq.low = RangeLowStart;
        fq.high = RangeHighStart;
        column_ = q.margin;
        // Wide fields are moved left to leave room on the line: a margin of 30 with a width of 70
        // becomes column 15, while a width of 60 stays at 30.
        if (column_ > WideFieldColumn && width_ > WideField) column_ = WideFieldColumn;
        column_ = std::clamp(column_, 1, 80);
        // When a name comes twice, the first question keeps it, and later lookups by name find
        // that one. A name of two blanks is not entered.
        if (q.name != "  " && !f.groupByName.count(q.name)) f.groupByName[q.name] = group_;

        // Adding an item leaves the vector of questions alone, so fq stays valid here, but the
        // item can be fetched only after it has been added.
        int line = addItem(QuestionLine, group_);
        fq.lineItem = line;
        FormItem& it = item(line);
        copyQuestion(it, fq);
        it.source = i;
        std::string skip = ui::trimLeft(q.skip);
        it.skipWords = !skip.empty() && skip[0] == '*' ? StarSkipWords : static_cast<int>(sv::splitWords(skip).size());
        // The input lines have to wait, since the code lines that follow are shown above them and
        // may still widen the range.
        inputsPending_ = true;
        codesOpen_ = true;
        return true;
    }

    // Help, Continue and Esc go on with the narrower field; Quit closes the database.
    bool confirmWidth(const db::FieldDef& field, const sv::SurveyItem& q) {
        std::string detail = field.name + "  " + q.text;
        int answer = help::helpChoice(3, DatabaseHelpTopic, WidthMismatchMessage, detail.substr(0, 70));
        if (answer != 3) return true;
        db::resetWorkspace(2);
        return false;
    }

    void addResponse(std::size_t i) {
        if (skippingCodes_ || group_ == 0 || !codesOpen_) return;
        const sv::SurveyItem& code = sv::loadItem(i);
        FormQuestion& fq = question(group_);
        if (fq.hasRanges) ranges_.push_back({code.low, code.high});
        // A label of 10 takes 14 columns and a label of 1 takes 6, one more than the rule for
        // longer labels would give.
        int width = code.labelLength + 4 + (code.labelLength == 1 ? 1 : 0);
        // A response that would pass column 77 begins a new row: from column 60 a width of 18 ends
        // at 77 and fits, while 19 does not.
        if (row_ != NoItem && nextColumn_ + width - 1 > LastResponseColumn && !item(row_).responses.empty()) row_ = NoItem;
        if (row_ == NoItem) {
            row_ = addItem(ResponseRow, group_);
            copyQuestion(item(row_), question(group_));
            // Each row records the first code of the whole question, not the first code of that
            // row.
            item(row_).firstResponse = firstResponse_ == NoSurveyItem ? i : firstResponse_;
            nextColumn_ = column_;
        }
        if (firstResponse_ == NoSurveyItem) firstResponse_ = i;
        ResponseSlot slot;
        slot.column = nextColumn_;
        slot.ordinal = code.ordinal;
        slot.code = i;
        std::string skip = ui::trimLeft(code.skip);
        slot.skipFirst = skip.empty() ? ' ' : skip[0];
        FormItem& row = item(row_);
        row.responses.push_back(slot);
        // Grows together with responses, as the answer functions use one position for both lists.
        row.checked.push_back(false);
        nextColumn_ += width;
    }

    // The smallest low and the largest high of the code lines. A code line
    // without a high is open upwards only when it is the top range ("50 =
    // 50 or more"); below others ("0 = None" under "1 120") it is its value.
    void settleRange(FormQuestion& fq) {
        if (!fq.hasRanges) return;
        double topLow = sv::RangeLowDefault;
        for (const auto& [low, high] : ranges_) topLow = std::max(topLow, low);
        for (const auto& [low, high] : ranges_) {
            fq.low = std::min(fq.low, low);
            double upTo = high;
            // For "1 120" and "0 = None" topLow is 1. The second line has no high and lies below
            // that, so it counts as 0 and the range becomes 0 to 120. For "1 49" and "50" the
            // second line is itself the top, so it stays open upwards.
            if (high == sv::RangeHighDefault && low < topLow) upTo = low;
            fq.high = std::max(fq.high, upTo);
        }
        // Emptied for the next number question, whose range would otherwise include these lines.
        ranges_.clear();
    }

    // Ends the open question: its response row closes and its input lines follow.
    void closeQuestion() {
        row_ = NoItem;
        firstResponse_ = NoSurveyItem;
        // Headers, questions and plain text all call this, sometimes in succession; the flag sees
        // to it that the input lines are added once.
        if (!inputsPending_) return;
        inputsPending_ = false;
        FormState& f = formState();
        // The range must be settled first, because the input lines below take their copy of low
        // and high from the question.
        settleRange(question(group_));
        const FormQuestion fq = question(group_);
        const sv::SurveyItem& q = sv::loadItem(fq.surveyItem);
        int pieces = 0;
        switch (q.type) {
            case sv::NumberQuestion:
            case sv::NumberRanges:
            case sv::DateQuestion:
            case sv::TimeQuestion: pieces = 1; break;
            // Rounds up, so one character more than CommentPiece makes a second piece, which is
            // one column wide. A width of 0 still gets one input line.
            case sv::CommentQuestion: pieces = std::max(1, (width_ + CommentPiece - 1) / CommentPiece); break;
            default: break;
        }
        for (int p = 0; p < pieces; ++p) {
            int index = addItem(InputLine, group_);
            FormItem& it = item(index);
            copyQuestion(it, fq);
            it.piece = p;
            if (q.type == sv::CommentQuestion) it.width = std::min(CommentPiece, width_ - p * CommentPiece);
        }
        if (pieces == 0 || q.flag != sv::FlagAutomatic) return;
        // For a comment of several pieces this is the last one, and that item alone is recorded as
        // the automatic one.
        int input = question(group_).lastItem;
        if (q.name == "CASE" && (q.type == sv::NumberQuestion || q.type == sv::NumberRanges || q.type == sv::CommentQuestion))
            f.caseItem = input;
        else if (q.name == "DATE" && q.type == sv::DateQuestion)
            f.dateItem = input;
        else if (q.name == "TIME" && q.type == sv::TimeQuestion)
            f.timeItem = input;
    }

    bool withDatabase_;
    int group_ = 0;
    int row_ = NoItem;
    int nextColumn_ = 1;
    int column_ = 1;
    int width_ = 0;
    std::size_t firstResponse_ = NoSurveyItem;
    std::size_t pendingOwner_ = NoSurveyItem;  // the question whose header lines came first
    bool skippingCodes_ = false;
    bool inputsPending_ = false;  // the open question's input lines are still to come
    bool codesOpen_ = false;      // code lines now belong to the question of group_
    std::vector<std::pair<double, double>> ranges_;  // the open number question's code lines
};

// Everything of the layout goes; the random numbers of the run stay.
void clearLayout() {
    // Assigning a fresh state also forgets the scanned help file and the groups. The generator is
    // carried over, so a new layout continues its sequence instead of seeding again.
    FormState& f = formState();
    FormState fresh;
    fresh.random = f.random;
    fresh.randomSeeded = f.randomSeeded;
    f = std::move(fresh);
}

}  // namespace

bool buildForm() {
    if (formIsBuilt()) return true;
    if (!survey::surveyIsOpen()) return false;
    clearLayout();
    LayoutBuilder builder;
    if (!builder.run()) {
        // The walk stopped half way, so the items made so far are thrown away and the form counts
        // as not built.
        clearLayout();
        db::workspace().formLayoutBuilt = false;
        return false;
    }
    FormState& f = formState();
    const auto& model = survey::surveyState().model;
    f.surveyIdentity = model.items.data();
    f.surveyItemCount = model.items.size();
    f.withDatabase = db::databaseIsOpen();
    f.databaseFile = f.withDatabase ? db::workspace().main.fileName : std::string();
    // Needs the complete list of questions, and so has to follow the walk.
    findRandomGroups();
    f.built = true;
    db::workspace().formLayoutBuilt = true;
    // firstStop skips automatic input lines, so the recorded case, date and time items must be in
    // place by now.
    f.current = firstStop();
    // The top of the display starts behind the root line.
    f.top = f.items.size() > 1 ? f.items[0].next : NoItem;
    return true;
}

}  // namespace qx::form
