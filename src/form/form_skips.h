// Following skips: where the highlight goes after an answer, and the two
// targets that end the case.
#pragma once
#include <optional>
#include <string>

#include "form/form.h"

namespace qx::form {

enum class SkipKind {
    Response = 0,  // the chosen response's skip
    SkipCode = 1,  // the chosen code of a "SKIP" question
    Question = 2,  // the question skip on leaving
    Verify = 3,    // the double-quote check
    DownStar = 4,  // a "*" question skip, left with the Down arrow
};

struct SkipOutcome {
    bool taken = false;               // the skip decided where the highlight is (it may stay)
    std::optional<FormExit> exit;     // AbortCase or Nextcase
};

// Follows `target` from the question under the highlight.
SkipOutcome doSkip(SkipKind kind, const std::string& target, FormSession& session);

// The skip of the question under `index` when it is left downwards: with
// the Down arrow a "*" skip, after an answer the chosen response's skip,
// else the question skip. Not taken when there is none to follow.
SkipOutcome skipOnLeaving(int index, bool byDownArrow, FormSession& session);

// Puts the highlight on the first item of question `group` that takes it.
void moveToQuestion(int group);

}  // namespace qx::form
