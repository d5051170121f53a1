// Printing cases in the layout of the form: the case on the form, a range
// of cases (view mode), the summary totals, or the blank questionnaire.
// Each form line becomes one line of the output channel.
#pragma once
#include <cstdint>

#include "form/form.h"

namespace qx::form {

struct PrintRequest {
    bool blank = false;            // the empty questionnaire (preview, Survey > Formatted)
    std::uint32_t caseNumber = 0;  // the case on the form (append: the one just saved)
    EntryMode mode = PreviewMode;
    bool fieldNamesShown = false;  // as the screen form shows them now
};

// Asks the options of the mode, chooses the destination (".TXT" proposed)
// and prints. The form's layout, order and answers are as before afterwards.
void printCases(const PrintRequest& request);

// What the entry loop calls for save & print, F9 and its print item, with
// the session's mode and fieldname toggle.
void printCasesFromEntryLoop(const FormSession& session, bool blank, std::uint32_t caseNumber);

}  // namespace qx::form
