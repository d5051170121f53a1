// The case on the form: starting one afresh, the highlight's first place,
// and the questions answered so far.
#pragma once

namespace qx::form {

// Every question back (but those whose field the Query screen unmarked),
// no list skip used, an empty history, the highlight on the first question.
void startCaseAfresh();
void highlightFirstQuestion();
// Records that the item under the highlight was answered (Ctrl-PgUp and
// Ctrl-PgDn walk these).
void noteAnswered(int index);
// Editing with the AUTO option: a loaded case gets new DATE and TIME stamps.
bool restampsLoadedCase();

}  // namespace qx::form
