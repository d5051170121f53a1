/*
 * Holds the one form instance and tells whether its layout still fits the open survey and
 * database.
 */
#include "form/form_state.h"

#include "db/case_store.h"
#include "db/workspace.h"
#include "form/form.h"
#include "survey/open_survey.h"

namespace qx::form {

FormState& formState() {
    static FormState state;
    return state;
}

void resetForm() {
    // The random engine returns to its default state too, so it needs seeding again.
    formState() = FormState{};
    db::workspace().formLayoutBuilt = false;
}

bool formIsBuilt() {
    const FormState& f = formState();
    if (!f.built || !db::workspace().formLayoutBuilt || !survey::hasOpenSurvey()) return false;
    // A survey compiled again, or a database opened or closed since, needs a new layout.
    const auto& items = survey::surveyState().model.items;
    // The address of the items stands for the model, so a layout counts as old once they lie
    // elsewhere in memory.
    if (f.surveyIdentity != static_cast<const void*>(items.data()) || f.surveyItemCount != items.size()) return false;
    if (f.withDatabase != db::databaseIsOpen()) return false;
    return !f.withDatabase || f.databaseFile == db::workspace().main.fileName;
}

void seedFormRandom(std::uint64_t seed) {
    formState().random.seed(seed);
    formState().randomSeeded = true;
}

void installFormHooks() { db::caseStoreHooks().buildFormLayout = &buildForm; }

}  // namespace qx::form
