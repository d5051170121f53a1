// Moving the highlight: by item, by page, inside a question, to either end
// of the form and back and forth through the answers of this case.
#pragma once
#include <optional>

#include "form/form.h"

namespace qx::form {

// Puts the highlight on an item; on a response row it starts at the
// chosen response.
void setHighlight(int index);
// Down (or Right past the last response, or a finished answer): the checks
// of the question left, then its skip, else the next item.
std::optional<FormExit> moveDown(FormSession& session, bool byDownArrow);
// The next item without checks or skips (view mode's Enter).
void stepDown();
void moveUp(FormSession& session);
// PgDn / PgUp: 15 items on or back.
void movePage(FormSession& session, int direction);
// Home / End: the first or last item of the question.
void moveInsideQuestion(bool toLast);
// Ctrl-Home / Ctrl-End.
void moveToFirstQuestion(FormSession& session);
void moveToEnd(FormSession& session);
// Ctrl-PgUp / Ctrl-PgDn while entering.
void moveThroughHistory(FormSession& session, int direction);

}  // namespace qx::form
