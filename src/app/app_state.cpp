#include "app/app_state.h"

#include "form/form.h"
#include "select/selection_state.h"
#include "survey/open_survey.h"

namespace qx::app {

AppState& appState() {
    static AppState state;
    return state;
}

void resetAppState() { appState() = AppState{}; }

void setDateOrder(bool usaDates) {
    appState().usaDates = usaDates;
    // The form's typed dates and the relative date conditions follow it.
    form::setFormDateOrder(usaDates);
    select::setSelectionDateOrder(usaDates);
}

void adoptSurveyOptions() {
    if (survey::hasOpenSurvey() && survey::surveyState().model.options.worldDates) setDateOrder(false);
}

}  // namespace qx::app
