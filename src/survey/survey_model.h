// The compiled questionnaire: one item per meaningful line of the survey
// file, in file order. The rest of the system (database creation, field
// matching, the form, selection, reports) reads the survey only from here.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qx::survey {

// The `kind` of an item; a header line (shown with the question after it,
// and always after the question before that one) has HeaderKind added.
enum ItemKind {
    KindQuestion = 0,
    KindCode = 2,
    KindText = 5,        // "&" line
    KindSecondText = 6,  // "&&" line
    KindFieldText = 8,   // "!" line: "{name}" shows the answer of field name
    HeaderKind = 10,
};

// Question type codes, shared with the database, form and analysis.
enum QuestionType {
    TypeNone = 0,
    MultipleChoice = 1,
    WeightedScore = 2,
    TextOnly = 3,  // fieldname "SKIP"
    AllThatApply = 11,
    NumberQuestion = 21,
    NumberRanges = 22,
    CommentQuestion = 31,
    DateQuestion = 41,
    TimeQuestion = 51,
    LogicalField = 61,  // only from a database field
    MemoQuestion = 81,
    MarkerQuestion = 91,
};

// The field flag written before a fieldname.
enum FieldFlag {
    FlagNone = 0,
    FlagAutomatic = 1,  // "@"
    FlagProtected = 2,  // "^"
    FlagRandom = 3,     // "<" or ">"
    FlagRequired = 5,   // "?"
    FlagVerify = 6,     // double quote
};

// The ends of a number question's coded range when the code omits them.
inline constexpr double RangeLowDefault = -1.0E36;
inline constexpr double RangeHighDefault = 1.0E36;

inline constexpr int DefaultMargin = 15;
inline constexpr int MaxCodes = 250;

struct SurveyItem {
    bool singleScreen = false;  // inside a SING section
    bool minusMark = false;     // fieldname written with a trailing "-"
    int fieldNumber = 0;        // matched database field; 0 for none
    int helpTopic = 0;          // from an apostrophe-and-number prefix; 0 for none
    int margin = DefaultMargin;
    int flag = FlagNone;
    int kind = KindQuestion;
    int type = TypeNone;        // code and text lines carry their question's type
    int width = 0;              // field width of a question
    int ordinal = 0;            // a code line's number within its question, from 1
    int labelLength = 0;        // length of the short label at the start of text
    // Question: normalised fieldname (two blanks for "SKIP"). Code line: the code.
    std::string name;
    // Question text, response text, or a text line without its marker.
    std::string text;
    // The target between the braces of a question or response skip.
    std::string skip;
    double low = RangeLowDefault;    // coded range of a number question's code line
    double high = RangeHighDefault;
    int line = 0;           // line of the survey file the item came from
    int question = -1;      // index of the question a code or text line belongs to
    int codeCount = 0;      // question: how many code lines it received

    bool isQuestion() const { return kind == KindQuestion; }
    bool isCode() const { return kind == KindCode; }
    bool isHeader() const { return kind >= HeaderKind; }
    // The first word of the text (at most 60 characters): the label of a
    // response on the form and in conditions and reports.
    std::string shortLabel() const { return text.substr(0, static_cast<std::size_t>(labelLength)); }
};

// Options of the control commands, for the whole survey.
struct SurveyOptions {
    bool fieldNamesHidden = false;      // FIEL
    bool checkNumbers = false;          // NUMB
    bool worldDates = false;            // WORL
    bool hide = false;                  // HIDE (accepted, no effect)
    bool firstCaseFirst = false;        // FIRS
    bool keyLineMenuOnly = false;       // NOTO
    bool restampOnEdit = false;         // AUTO
    bool randomOrder = false;           // some question carries "<" or ">"
    std::string title;                  // TITL, 80 characters
    std::string helpFile;               // HELP, 144 characters
    std::string sleepText = "Press any key";  // LOGO, 80 characters
    int sleepDelay = 0;                 // DELA, seconds
};

struct SurveyModel {
    std::vector<SurveyItem> items;
    SurveyOptions options;
    std::vector<std::string> referencedNames;  // the "{name}"s of "!" lines, normalised
    int highestHelpTopic = 0;
    bool onNetwork = false;                    // the file lies on a network drive

    std::size_t firstItem() const { return 0; }
    std::size_t endItem() const { return items.size(); }  // one past the last item
};

}  // namespace qx::survey
