// The preview shows the survey as the form does before a database exists:
// every question, whatever the open database holds. The layout made for it
// is dropped afterwards so that the next entry lays the form out again
// with the database.
#include "db/workspace.h"
#include "form/entry_loop.h"
#include "survey/open_survey.h"

namespace qx::form {

namespace {

// While the preview runs the database counts as not open, so that the form
// is laid out from the survey alone and nothing can reach the file.
class DatabaseSetAside {
public:
    DatabaseSetAside() : wasOpen_(db::workspace().main.isOpen) {
        db::workspace().main.isOpen = false;
        forgetLayout();
    }
    ~DatabaseSetAside() {
        forgetLayout();
        db::workspace().main.isOpen = wasOpen_;
    }
    DatabaseSetAside(const DatabaseSetAside&) = delete;
    DatabaseSetAside& operator=(const DatabaseSetAside&) = delete;

private:
    static void forgetLayout() {
        resetForm();
        db::workspace().formLayoutBuilt = false;
    }
    bool wasOpen_;
};

}  // namespace

void previewSurvey() {
    if (!survey::surveyIsOpen()) return;
    reportQuestionsWithoutField();
    DatabaseSetAside aside;
    runEntryLoop(PreviewMode);
}

}  // namespace qx::form
