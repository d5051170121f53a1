#include "ui/file_prompts.h"

#include <cctype>

#include "platform/files.h"
#include "platform/memory_info.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/path_split.h"
#include "ui/pick_list.h"
#include "ui/text_utils.h"

namespace qx::ui {

namespace {

constexpr std::int64_t ListMemoryReserve = 2000;

struct SplitPattern {
    std::string directory;  // as written, with its separator; the current directory when none
    std::string names;      // the wildcard part ("*.sur")
    std::string extension;  // upper case, with its "."
};

SplitPattern splitPattern(const std::string& pattern) {
    SplitPattern p;
    std::size_t sep = pattern.find_last_of("\\/:");
    p.directory = sep == std::string::npos ? platform::currentDirectory() : pattern.substr(0, sep + 1);
    p.names = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    std::size_t dot = p.names.rfind('.');
    if (dot != std::string::npos) p.extension = upperCase(p.names.substr(dot));
    return p;
}

// Normal files only: directories and the hidden dot-files of Linux stay out.
void appendMatches(const std::string& directory, const std::string& names, PickList& list) {
    std::vector<platform::DirEntry> found;
    if (!platform::listDirectory(directory, names, found)) return;
    for (const platform::DirEntry& e : found) {
        if (e.isDirectory || e.name.empty() || e.name.front() == '.') continue;
        if (platform::freeMemory() <= ListMemoryReserve) break;
        list.entries.push_back(PickEntry{false, 0, e.name});
    }
}

std::string trimmed(const std::string& s) { return trimLeft(trimRight(s)); }

// The directory a drive letter stands for ("/" when it is not mapped).
std::string driveRoot(char letter) {
    std::string d = platform::driveDirectory(letter);
    return d.empty() || d.back() != '/' ? d + "/" : d;
}

// C: is always there (the root unless mapped); other letters when mapped.
bool isMapped(char letter) { return !platform::driveDirectory(letter).empty(); }

bool liesUnder(const std::string& path, const std::string& directory) {
    return !directory.empty() && path.compare(0, directory.size(), directory) == 0;
}

// Typed directories become full paths ending in "/".
std::string asDirectory(const std::string& typed) {
    std::string d = platform::resolvePath(typed);
    if (d.empty() || d.front() != '/') d = platform::currentDirectory() + d;
    if (d.back() != '/') d += '/';
    return d;
}

// The typed name's extension as it is compared: upper case, ".DBF" read as ".DAT".
std::string typedExtension(const std::string& typed) {
    std::string ext = splitPath(typed).extension;
    return ext == ".DBF" ? std::string(".DAT") : ext;
}

// A click anywhere picks the current entry, but one on rows 1 to 4 (the
// menu bar or the pull-down's top rows) was meant to go elsewhere.
bool clickedAboveList() {
    constexpr int LastRowAbovePickList = 4;
    return input().mouseEvent && input().mouseRow <= LastRowAbovePickList;
}

}  // namespace

FilePromptState& filePrompts() {
    static FilePromptState state;
    return state;
}

void resetFilePrompts() { filePrompts() = FilePromptState{}; }


bool pickFile(std::string& result, const std::string& pattern, const std::string& defaultName,
              const std::string& prompt, int mode) {
    FilePromptState& state = filePrompts();
    state.typedIn = false;
    SplitPattern p = splitPattern(pattern);
    PickList list;
    appendMatches(p.directory, p.names, list);
    if (p.extension == ".DAT") appendMatches(p.directory, p.names.substr(0, p.names.size() - 4) + ".dbf", list);

    if (list.count() > 0) {
        if (list.count() > 2) sortPickList(list);
        std::string wanted = removeChars(defaultName, " ");
        list.current = 1;
        for (int i = 1; i <= list.count(); ++i) {
            if (upperCase(list.at(i).name) == wanted) {
                list.current = i;
                break;
            }
        }
        int chosen = pickFromList(prompt, nullptr, mode, list);
        if (chosen == 0 || (chosen > 0 && clickedAboveList())) return false;
        if (chosen > 0) {
            result = list.at(chosen).name;
            return true;
        }
    }
    // The directory of the pattern is the caller's data directory.
    std::string text = state.presetTypingName.empty() ? p.directory + "test" + p.extension : state.presetTypingName;
    if (!inputLine(text, 5, 10, 2, 60, true, "Filename")) return false;
    std::string ext = typedExtension(text);
    // "*.*" takes any name, with an extension or without.
    bool wildcard = p.extension.find_first_of("*?") != std::string::npos;
    bool fits = wildcard ? p.extension == ".*" || platform::wildcardMatch(p.extension, ext) : ext == p.extension;
    if (!fits) {
        messageBox("Wrong Extension name");
        return false;
    }
    result = trimmed(text);
    state.typedIn = true;
    return true;
}

bool typedNameHasLocation(const std::string& typed) {
    std::string name = trimmed(typed);
    if (name.size() >= 2 && name[1] == ':') return true;
    return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

bool pickDatabaseFile(std::string& fileName, const std::string& dataDir, const std::string& defaultName,
                      const std::string& prompt) {
    std::string picked;
    if (!pickFile(picked, dataDir + "*.dat", defaultName, prompt, PickOrType)) return false;
    if (filePrompts().typedIn) {
        if (!typedNameHasLocation(picked)) {
            messageBox("\aDrive name required");
            return false;
        }
        fileName = platform::resolvePath(picked);
        return true;
    }
    fileName = dataDir + picked;
    return true;
}

std::vector<std::string> driveItems(const std::string& currentDir, int& current) {
    std::vector<std::string> items{"A:", "B:", "C:"};
    int last = 'C';
    for (char d = 'D'; d <= 'Z'; ++d)
        if (isMapped(d)) last = d;
    for (char d = 'D'; d <= last; ++d) {
        const char drive[] = {d, ':', '\0'};
        items.push_back(isMapped(d) ? std::string(drive) : std::string());
    }
    // The drive whose directory holds the current one most closely.
    current = 3;
    std::size_t best = 0;
    for (char d = 'A'; d <= 'Z'; ++d) {
        if (!isMapped(d)) continue;
        std::string dir = driveRoot(d);
        if (liesUnder(currentDir, dir) && dir.size() > best) {
            best = dir.size();
            current = d - 'A' + 1;
        }
    }
    return items;
}

std::string driveStartDirectory(char letter, const std::string& currentDir) {
    std::string dir = driveRoot(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return liesUnder(currentDir, dir) ? currentDir : dir;
}

bool selectDirectory(std::string& directory, const std::string& prompt) {
    std::string here = platform::currentDirectory();
    int current = 3;
    buildMenu(driveItems(here, current));
    int chosen = pullDownMenu(4, 2, current, ChooseOne, true);
    if (chosen < 1) return false;
    std::string text = driveStartDirectory(static_cast<char>('A' + chosen - 1), here);
    if (!inputLine(text, 4, 4, 2, 60, true, prompt)) return false;
    text = trimmed(text);
    if (text.empty()) return false;
    // A survey file name typed here stands for its directory.
    if (splitPath(text).extension == ".SUR") {
        std::size_t sep = text.find_last_of("\\/:");
        text = sep == std::string::npos ? std::string() : text.substr(0, sep + 1);
    }
    directory = asDirectory(text.empty() ? here : text);
    return true;
}

std::string fullPath(const std::string& name) {
    std::string n = trimmed(name);
    std::string p = platform::resolvePath(n);
    if (p.empty() || p.front() != '/') p = platform::currentDirectory() + p;
    return p;
}

}  // namespace qx::ui
