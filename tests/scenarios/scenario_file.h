// The scenario file (NAME.scn): directives, the key script and the
// expectations, as README.md describes them.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace scn {

inline constexpr int kCols = 80;
inline constexpr int kRows = 25;

struct Expect {
    enum Kind {
        Status, Snaps, StreamContains, StreamLacks, FileExists, FileMissing, FileContains, FileLacks, FileSize,
        Row, RowExact, At, Attr, Contains, Lacks
    } kind = Status;
    int line = 0;
    std::string source;   // the line as written, for messages
    std::string subject;  // a snapshot label, "stdout"/"stderr", or a file path
    int col = 0, row = 0, number = 0;
    std::string text;
    std::vector<std::string> labels;
};

struct Scenario {
    std::string path;
    std::string name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int timeoutSeconds = 60;
    // file: NAME "TEXT" and fixture: NAME lines: files written into the working copy before the run.
    std::vector<std::pair<std::string, std::string>> files;
    // link: NAME "TARGET" lines: symbolic links made after the files.
    std::vector<std::pair<std::string, std::string>> links;
    bool hasScript = false;
    std::string script;  // padded with empty lines: line N here is line N of the .scn
    std::vector<Expect> expects;
};

// Reads the scenario at `path`. A malformed line is reported on stderr as
// "PATH:LINE: message" and makes it return false.
bool parseScenario(const std::string& path, Scenario& s);

std::string lowerCase(std::string s);

}  // namespace scn
