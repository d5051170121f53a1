// Survey > "pRint": the blank questionnaire laid out for paper
// ("Formatted"), or the survey file itself ("As is").
#pragma once
#include <string>
#include <vector>

namespace qx::form {

// The questionnaire from the open survey alone, with two more columns for
// each response (room for the box before it), printed blank. The form of
// the screen is laid out again afterwards with its usual spacing.
void printFormattedQuestionnaire();

// The open survey's file through the output channel (".TXT" proposed),
// while "Printing" is shown: a file gets its bytes unchanged, a printer
// every line of it.
void printSurveyAsIs();

// The lines of a file's bytes: each ends at CR LF, LF or CR, which are
// not part of it; a last line without an end counts too.
std::vector<std::string> splitFileLines(const std::string& bytes);

// Response rows laid out again with `extra` more columns for each response;
// rows that no longer fit up to column 77 are split.
void widenResponses(int extra);

}  // namespace qx::form
