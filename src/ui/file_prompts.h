// Asking for an existing file (a pick list of the matching files, or a typed
// name) and for a directory (a drive menu, then an editable path).
#pragma once
#include <string>
#include <vector>

namespace qx::ui {

// What the file prompts share across the run. (The file the text viewer
// shows is devices::viewedFileName(), next to the output channel that refuses it.)
struct FilePromptState {
    std::string presetTypingName;  // pre-fills the typing prompt once set by a caller
    std::string lastTextFile;      // pre-fills "View a text file"
    bool typedIn = false;          // the last pickFile result was typed, not picked
};
FilePromptState& filePrompts();
void resetFilePrompts();

// pattern is a directory + "*" + extension ("/data/*.sur"); the pick list
// offers the matching files there (".dbf" files too for "*.dat"), sorted,
// with defaultName pre-selected when present. mode 2 lets F2 type a name, 0
// only picks. True with result = the picked name without its directory, or
// the typed text as typed (typedIn then set). False when cancelled or when a
// typed name has the wrong extension ("Wrong Extension name"); false too
// when a click on rows 1 to 4 (the menu bar above the list) ended the list.
bool pickFile(std::string& result, const std::string& pattern, const std::string& defaultName,
              const std::string& prompt, int mode);

// A typed database name must say where the file is: a drive letter ("D:")
// or, on this system, a path from the root. A bare or relative name is
// refused with "Drive name required".
bool typedNameHasLocation(const std::string& typed);

// The database prompts: pickFile over the data directory's "*.dat" files
// (typing allowed) with defaultName pre-selected. A typed name without a
// location shows "Drive name required" (bell) and gives false; a picked one
// gets the data directory in front. True with fileName = the full name.
bool pickDatabaseFile(std::string& fileName, const std::string& dataDir, const std::string& defaultName,
                      const std::string& prompt);

// The drive menu, then the path on that drive in an input line under
// `prompt`. True with directory = the new path ending in "/".
bool selectDirectory(std::string& directory, const std::string& prompt);

// The name as a full path: the current directory when it names none, drive
// letters and "\" resolved, existing components in their stored case.
std::string fullPath(const std::string& name);

// The drive menu's items: "A:", "B:", "C:" and every mapped letter up to the
// last, unmapped letters in between as separators (empty items). `current`
// gets the item of the drive holding `currentDir`.
std::vector<std::string> driveItems(const std::string& currentDir, int& current);
// The directory shown for a drive: currentDir when it lies under the drive's
// directory, else the drive's directory.
std::string driveStartDirectory(char letter, const std::string& currentDir);

}  // namespace qx::ui
