// The open survey: its model and its name ("Noname" when none is open).
// It lives from a successful compile until another survey is opened or a
// compile fails.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "survey/survey_model.h"

namespace qx::survey {

struct SurveyState {
    bool open = false;
    SurveyModel model;
    std::string name = "Noname";           // the survey file as it was opened
    std::string baseName = "Noname";       // without directory and extension
    std::string queryFileName = "Noname.QUE";  // the default query file
};

SurveyState& surveyState();
// Closes the survey: nothing open, the names back to "Noname".
void resetSurveyState();

// What lies above the survey and belongs to it (the open database, matched
// with its questions) is closed with it: compileSurvey calls closeSurvey,
// when set, instead of resetSurveyState, and the hook must close the survey
// as well. Start-up sets it; tests put it back with resetSurveyHooks.
struct SurveyHooks {
    void (*closeSurvey)() = nullptr;
};
SurveyHooks& surveyHooks();
void resetSurveyHooks();

// Compiles the file with the error boxes on the screen. True when it
// compiled (errors answered with Continue included): the survey is then
// open, and its WORL option has put the run's dates in the day/month/year
// order (ui/date_order.h). A file that cannot be opened is reported and leaves the open survey
// as it was; a Quit or a read error leaves no survey open.
bool compileSurvey(const std::string& fileName);

// True when a survey is open; otherwise shows "Please open a survey file".
bool surveyIsOpen();
// The same without the message.
bool hasOpenSurvey();

// Items of the open survey, first to one past the last.
std::size_t firstItem();
std::size_t endItem();
const SurveyItem& loadItem(std::size_t item);
// Records the database field matched with a question (and its header lines).
void setItemFieldNumber(std::size_t item, int fieldNumber);

// The fieldnames of the open survey's questions that hold answers, in
// order (the editor's F9 list); empty when no survey is open.
std::vector<std::string> surveyFieldNames();

// Survey > "Open survey": picks a ".sur" file of dataDir (typing allowed)
// and compiles it. True when a survey was opened.
bool openSurveyFromMenu(const std::string& dataDir);

}  // namespace qx::survey
