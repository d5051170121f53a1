// What the form keeps: its items in one doubly linked list, the questions
// they belong to, what is on each screen row, where the highlight is, and
// the answers of the case on the form. One instance, behind formState().
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx::form {

// How an item is drawn and whether it takes an answer.
enum DisplayKind : int {
    RootLine = 0,        // the start of the list; never drawn
    ResponseRow = 1,     // a row of responses (choices, or the ranges of a number)
    QuestionLine = 2,    // fieldname and question text
    InputLine = 3,       // the box of a number, comment, date or time
    BlankLine = 4,       // before each question
    TextLine = 5,        // "&"
    SecondTextLine = 6,  // "&&"
    FieldTextLine = 8,   // "!": "{name}" shows the answer of field name
    EndLine = 9,         // after the last item
};

inline constexpr int NoItem = -1;
inline constexpr std::size_t NoSurveyItem = static_cast<std::size_t>(-1);
// skipWords of a question skip that begins with "*".
inline constexpr int StarSkipWords = 201;
// Comment questions take one input line per this many characters.
inline constexpr int CommentPiece = 60;
inline constexpr int FirstFormRow = 3;
inline constexpr int LastFormRow = 23;
inline constexpr int MaxRandomGroups = 40;

// One response of a response row.
struct ResponseSlot {
    int column = 0;                      // where its label starts
    char skipFirst = ' ';                // first character of its response skip
    int ordinal = 0;                     // its number within the question, from 1
    std::size_t code = NoSurveyItem;     // its code line in the survey model
};

struct FormItem {
    int next = NoItem;
    int previous = NoItem;
    std::size_t question = NoSurveyItem;       // the question's item in the survey model
    std::size_t firstResponse = NoSurveyItem;  // the question's first code line
    std::size_t source = NoSurveyItem;         // the survey line this item shows (text lines)
    int fieldNumber = 0;
    int skipWords = 0;
    bool singleScreen = false;
    int flag = 0;
    int type = 0;
    int column = 1;
    int group = 0;        // question number from 1; 0 before the first question
    int displayKind = RootLine;
    int width = 0;        // field width; for a comment piece the width of its box
    int piece = 0;        // which 60-character part of a comment this line holds
    bool enabled = true;

    // Answers. Response rows: the selected response's ordinal when it lies
    // in this row (0 for none), one checked flag per response (all that
    // apply). Input lines: the typed text; a date or time as stored
    // (YYYYMMDD, HHMMSS) with its display form beside it.
    int selected = 0;
    std::vector<bool> checked;
    std::string text;
    std::string shown;

    std::vector<ResponseSlot> responses;
    double low = 0;
    double high = 0;
};

// One question of the form, numbered from 1 by FormItem::group.
struct FormQuestion {
    std::size_t surveyItem = NoSurveyItem;
    std::string name;
    int firstItem = NoItem;  // its first line (a header line or its blank line)
    int lastItem = NoItem;   // its last line; the lines between move with it
    int lineItem = NoItem;   // its question line
    int fieldNumber = 0;
    int type = 0;
    bool hasRanges = false;  // a number with coded ranges: low and high apply
    double low = 0;
    double high = 0;
    // Summary totals.
    std::uint32_t answered = 0;
    double sum = 0;
    std::uint32_t valued = 0;  // the answers that read as numbers: the average's
    std::vector<std::uint32_t> responseCounts;  // by ordinal - 1
};

// A randomised group: consecutive questions whose order is drawn anew.
struct RandomGroup {
    std::vector<int> questions;  // question numbers in survey order
    std::vector<int> order;      // the order they stand in now
};

struct HelpTopic {
    int firstLine = 0;  // index into HelpText::lines of the topic's first line
    int lineCount = 0;
};

struct HelpText {
    bool scanned = false;
    std::vector<std::string> lines;
    std::vector<HelpTopic> topics;  // by topic number; lineCount 0 for none
};

// Every screen row empty.
constexpr std::array<int, 26> noRows() {
    std::array<int, 26> rows{};
    rows.fill(NoItem);
    return rows;
}

struct FormState {
    bool built = false;
    bool withDatabase = false;
    const void* surveyIdentity = nullptr;  // the model the layout was made from
    std::size_t surveyItemCount = 0;
    std::string databaseFile;

    std::vector<FormItem> items;  // items[0] is the root; the list ends at endItem
    int endItem = NoItem;
    std::vector<FormQuestion> questions;  // question n is questions[n - 1]
    std::unordered_map<std::string, int> groupByName;  // fieldname to question number (the first)
    std::vector<RandomGroup> groups;

    // Automatic items (their input lines), NoItem when the survey has none.
    int caseItem = NoItem;
    int dateItem = NoItem;
    int timeItem = NoItem;

    // The screen: the item on each row (rows 3-23), the first item shown,
    // the item and response under the highlight.
    std::array<int, 26> rowItem = noRows();
    int top = NoItem;
    int current = NoItem;
    int currentResponse = 0;
    bool screenOfItsOwn = false;  // the rows show one single-screen question

    // This case.
    std::vector<int> history;  // items answered, in the order they were answered
    std::size_t historyPos = 0;
    bool listSkipUsed = false;
    bool caseLoaded = false;   // the answers came from a record (edit, view)
    int caseMode = 1;          // the mode the case was prepared for (reorderGroups)
    bool stampsPending = false;  // DATE and TIME were stamped for a case not loaded yet

    bool summaryCurrent = false;
    HelpText help;

    std::mt19937_64 random;
    bool randomSeeded = false;
};

FormState& formState();

// Questions and items by number, for the other parts of the form.
inline FormItem& item(int index) { return formState().items[static_cast<std::size_t>(index)]; }
inline FormQuestion& question(int group) { return formState().questions[static_cast<std::size_t>(group - 1)]; }

}  // namespace qx::form
