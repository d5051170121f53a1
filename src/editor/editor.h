// The full-screen text editor: survey files, report and mailmerge scripts,
// plot code and any other text file, held in memory as lines of at most 120
// characters.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"

namespace qx::editor {

// What editKeys returns besides the editor menu's result (which is 9 when
// "e@Xit" was chosen and 1 or less to go on editing).
enum EditExit { LeaveEditor = 9, EscKey = 10, F9Key = 11, F10Key = 12, AltRKey = 13, AltEKey = 14 };

// Lines a text file may have: 20,000, and the ten spare lines kept free
// beyond the last usable one.
inline constexpr int TextLineLimit = 20010;
inline constexpr int GraphLineLimit = 1000;

// Edits a text file. loadMode 2 loads the existing file, 1 starts an empty
// text under `name`; requiredExt (".REP", or "*.*" for any) is the extension
// a saved file must have; fieldMode 1 lets F9 insert a fieldname of the open
// survey. Returns when the user leaves with "e@Xit"; the result is the edit
// file's name by then (save as may have changed it).
std::string editFile(int loadMode, const std::string& name, const std::string& requiredExt, int fieldMode);
// The same editor for survey files, with the "ESC=Example" list of the
// survey language's examples instead of F9.
std::string editSurveyFile(int loadMode, const std::string& name, const std::string& requiredExt);

// Where F9 takes the fieldnames from: the open survey's, in questionnaire
// order; nothing (or no source) when no survey is compiled.
void setFieldNameSource(std::function<std::vector<std::string>()> source);

// For front ends of their own (the graph editor): a session on an empty
// text with the front end's bar titles; false (after "Not Enough Memory")
// when not even a few lines fit. The text is editorState().buffer.
bool beginSession(const std::string& name, const std::string& requiredExt, int lineLimit,
                  std::vector<BarTitle> bar);
// The same with the file `name` loaded when loadMode is 2 (1: an empty text
// under that name).
bool openSession(int loadMode, const std::string& name, const std::string& requiredExt, int lineLimit,
                 std::vector<BarTitle> bar);
// The editing loop: handles keys until one is for the front end (EditExit,
// or the menu's result after F1).
int editKeys();
// Draws the whole editor screen again (after the front end drew over it).
void redrawEditor();
// Ends the session: the lines are released, the hint line is blanked.
void endSession();

}  // namespace qx::editor
