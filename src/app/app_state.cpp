#include "app/app_state.h"

#include "survey/open_survey.h"

namespace qx::app {

AppState& appState() {
    static AppState state;
    return state;
}

void resetAppState() { appState() = AppState{}; }

void adoptSurveyOptions() {
    if (survey::hasOpenSurvey() && survey::surveyState().model.options.worldDates) appState().usaDates = false;
}

}  // namespace qx::app
