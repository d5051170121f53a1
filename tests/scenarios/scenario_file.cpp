/*
 * Turns the text of a scenario file into a Scenario, refusing the whole file at the first line it
 * cannot use. parseScenario reads all lines, then walks them once: lines under script: are
 * gathered verbatim, and each other line is matched by its prefix and cut into words by
 * splitWords. Lines starting with expect go to parseExpect, which checks word count, quoting and
 * number ranges and appends one Expect. Those checks matter later, because the runner indexes rows
 * and columns with the parsed numbers without testing them again. Every failure inside a line goes
 * through scnError, which prints the path and line number.
 */
#include "scenario_file.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace scn {

namespace {

// The quoted flag keeps 5 and "5" apart after the quotes are gone: parseNumber refuses the quoted
// form, while texts to search for must have it.
struct Word {
    std::string text;
    bool quoted = false;
};

// The result is false every time, so a caller can report and fail in one return statement.
bool scnError(const Scenario& s, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", s.path.c_str(), line, message.c_str());
    return false;
}

// Splits a line into words and "quoted strings" (\" and \\ escape); a # outside
// quotes ends the line.
bool splitWords(const std::string& line, std::vector<Word>& out, std::string& error) {
    // Words are appended to out, which is not cleared first. After an unterminated quote it still
    // holds the words found before it.
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Word w;
            w.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "unterminated \"";
                    return false;
                }
                char d = line[i++];
                if (d == '"') break;
                // An escaped pair is consumed together, so a backslash that was itself escaped
                // cannot start another escape: \\n gives a backslash and the letter n, not a line
                // end. A backslash before any other character stays in the text, so \t remains two
                // characters.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
                else if (d == '\\' && i < line.size() && (line[i] == 'n' || line[i] == 'r' || line[i] == 'f')) {
                    // line ends and form feeds, for stdout and files
                    d = line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : '\f';
                    ++i;
                }
                w.text += d;
            }
            out.push_back(w);
        } else {
            // A bare word ends only at a space or tab. A # or a quote inside it is therefore
            // ordinary text: a#b is one word, whereas a #b is the word a followed by a comment.
            Word w;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w.text += line[i++];
            out.push_back(w);
        }
    }
    return true;
}

// The whole word must be a number within lo..hi: 12x fails because from_chars stops before the x,
// and a value too large for int fails through ec. On failure out keeps its old value.
bool parseNumber(const Word& w, int lo, int hi, int& out) {
    if (w.quoted) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    if (ec != std::errc{} || end != w.text.data() + w.text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Two digits make one cell, so an odd count is refused, and so is an empty text, which would
// compare nothing.
bool isHex(const std::string& s) {
    if (s.empty() || s.size() % 2 != 0) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The line arrives whole, so w[0] is the word expect itself and the arguments start at w[1]. The
// fixed words are tried first; anything else is taken as a snapshot label. A snapshot labelled
// status, snaps, stdout, stderr or file therefore cannot be named in a screen check.
bool parseExpect(Scenario& s, int lineNo, const std::string& line) {
    std::vector<Word> w;
    std::string error;
    if (!splitWords(line, w, error)) return scnError(s, lineNo, error);
    Expect e;
    e.line = lineNo;
    e.source = line;
    while (!e.source.empty() && (e.source.back() == ' ' || e.source.back() == '\t')) e.source.pop_back();
    auto bad = [&](const char* form) { return scnError(s, lineNo, std::string("expected: expect ") + form); };
    // Besides the quotes this checks that word i is the last one, so a stray extra word is refused
    // too. The size test comes first and keeps w[i] in range.
    auto quotedAt = [&](std::size_t i) { return w.size() == i + 1 && w[i].quoted; };
    if (w.size() < 2) return bad("WHAT ...");
    const std::string& what = w[1].text;
    if (what == "status") {
        e.kind = Expect::Status;
        if (w.size() != 3 || !parseNumber(w[2], 0, 255, e.number)) return bad("status N");
    } else if (what == "snaps") {
        e.kind = Expect::Snaps;
        // No labels at all: the run took no snapshot.
        for (std::size_t i = 2; i < w.size(); ++i) e.labels.push_back(w[i].text);
    } else if (what == "stdout" || what == "stderr") {
        e.subject = what;
        if (w.size() != 4 || !quotedAt(3) || (w[2].text != "contains" && w[2].text != "not-contains"))
            return bad("stdout|stderr contains|not-contains \"TEXT\"");
        e.kind = w[2].text == "contains" ? Expect::StreamContains : Expect::StreamLacks;
        e.text = w[3].text;
    } else if (what == "file") {
        // Checked before the form is known, because w[2] and w[3] are read right below.
        if (w.size() < 4) return bad("file PATH exists|missing|size N|contains \"TEXT\"|not-contains \"TEXT\"");
        e.subject = w[2].text;
        const std::string& how = w[3].text;
        if (how == "exists" && w.size() == 4)
            e.kind = Expect::FileExists;
        else if (how == "missing" && w.size() == 4)
            e.kind = Expect::FileMissing;
        else if (how == "contains" && quotedAt(4))
            e.kind = Expect::FileContains;
        else if (how == "not-contains" && quotedAt(4))
            e.kind = Expect::FileLacks;
        else if (how == "size" && w.size() == 5 && parseNumber(w[4], 0, 1 << 30, e.number))
            e.kind = Expect::FileSize;
        else
            return bad("file PATH exists|missing|size N|contains \"TEXT\"|not-contains \"TEXT\"");
        // Five words without a size can only be one of the two contains forms here, since exists
        // and missing demand exactly four.
        if (w.size() == 5 && e.kind != Expect::FileSize) e.text = w[4].text;
    } else {
        e.subject = what;
        if (w.size() < 3) return bad("LABEL row|row=|at|attr|contains|not-contains ...");
        const std::string& how = w[2].text;
        if (how == "row" || how == "row=") {
            e.kind = how == "row" ? Expect::Row : Expect::RowExact;
            if (w.size() != 5 || !parseNumber(w[3], 1, kRows, e.row) || !quotedAt(4))
                return bad("LABEL row N \"TEXT\" (N 1..25)");
            e.text = w[4].text;
        } else if (how == "at" || how == "attr") {
            e.kind = how == "at" ? Expect::At : Expect::Attr;
            if (w.size() != 6 || !parseNumber(w[3], 1, kCols, e.col) || !parseNumber(w[4], 1, kRows, e.row) ||
                !quotedAt(5))
                return bad(how == "at" ? "LABEL at COL ROW \"TEXT\"" : "LABEL attr COL ROW \"HEX\"");
            e.text = w[5].text;
            // The digits are lowered because the runner lowers the attribute rows it reads, and
            // the two are compared as plain strings.
            if (e.kind == Expect::Attr) {
                if (!isHex(e.text)) return bad("LABEL attr COL ROW \"HEX\" (two hex digits a cell)");
                e.text = lowerCase(e.text);
                // The run must end by column 80. From column 79, four digits cover two cells and
                // give 78 + 2 = 80, which fits; six digits give 81 and are refused.
                if (e.col - 1 + static_cast<int>(e.text.size() / 2) > kCols)
                    return scnError(s, lineNo, "the attribute run goes past column 80");
            }
        } else if (how == "contains" || how == "not-contains") {
            e.kind = how == "contains" ? Expect::Contains : Expect::Lacks;
            if (!quotedAt(3)) return bad("LABEL contains|not-contains \"TEXT\"");
            e.text = w[3].text;
        } else {
            return bad("LABEL row|row=|at|attr|contains|not-contains ...");
        }
    }
    s.expects.push_back(e);
    return true;
}

// The character after the word must be a blank or the end of the line, so expected does not count
// as expect. Reading line[n] is in range because a shorter line already fails the compare.
bool startsWithWord(const std::string& line, const char* word) {
    std::size_t n = std::strlen(word);
    return line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ' || line[n] == '\t');
}

}  // namespace

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parseScenario(const std::string& path, Scenario& s) {
    s.path = path;
    // The file name without directory and extension, so dir/menu.scn becomes menu; the runner puts
    // it into its scratch directory's name and its summary.
    s.name = std::filesystem::path(path).stem().string();
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the scenario\n", path.c_str());
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of files with CRLF line ends, which would otherwise end up in
        // values and script lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    bool inScript = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        int lineNo = static_cast<int>(i) + 1;
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        bool blank = line.find_first_not_of(" \t") == std::string::npos;
        // Indented and blank lines belong to the script, with their indentation kept. The first
        // other line ends it and is then handled as a directive below. An unindented # comment
        // ends it as well, so an indented line after such a comment is an error.
        if (inScript && (indented || blank)) {
            s.script += line + "\n";
            continue;
        }
        inScript = false;
        // An empty line counts as blank, so line[0] is read only when there is a first character.
        if (blank || line[0] == '#') continue;
        if (indented) return scnError(s, lineNo, "an indented line outside the script");
        if (line.compare(0, 7, "script:") == 0) {
            if (s.hasScript) return scnError(s, lineNo, "a second script:");
            s.hasScript = true;
            inScript = true;
            s.script.assign(i, '\n');
            s.script += line.substr(7) + "\n";
        } else if (line.compare(0, 5, "args:") == 0) {
            std::vector<Word> w;
            std::string error;
            if (!splitWords(line.substr(5), w, error)) return scnError(s, lineNo, error);
            for (const Word& word : w) s.args.push_back(word.text);
        } else if (line.compare(0, 4, "env:") == 0) {
            // The value is taken raw rather than through splitWords, so quotes, # and inner spaces
            // stay in it. The first = divides the line: A=b=c sets A to b=c. An empty value is
            // accepted, an empty name is not.
            std::string rest = line.substr(4);
            std::size_t from = rest.find_first_not_of(" \t");
            std::size_t eq = rest.find('=');
            if (from == std::string::npos || eq == std::string::npos || eq <= from)
                return scnError(s, lineNo, "expected: env: NAME=VALUE");
            std::string value = rest.substr(eq + 1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            s.env.emplace_back(rest.substr(from, eq - from), value);
        } else if (line.compare(0, 5, "file:") == 0) {
            std::vector<Word> w;
            std::string error;
            // A name is refused if it contains .. anywhere, even as part of a longer name, or
            // starts with a slash. An unquoted word has at least one character, so text[0] exists.
            if (!splitWords(line.substr(5), w, error) || w.size() != 2 || w[0].quoted || !w[1].quoted ||
                w[0].text.find("..") != std::string::npos || w[0].text[0] == '/')
                return scnError(s, lineNo, "expected: file: NAME \"TEXT\" (a name inside the working copy)");
            s.files.emplace_back(w[0].text, w[1].text);
        } else if (line.compare(0, 5, "link:") == 0) {
            // A symbolic link in the working copy; its target may be missing.
            std::vector<Word> w;
            std::string error;
            if (!splitWords(line.substr(5), w, error) || w.size() != 2 || w[0].quoted || !w[1].quoted ||
                w[0].text.find("..") != std::string::npos || w[0].text[0] == '/' || w[1].text.empty())
                return scnError(s, lineNo, "expected: link: NAME \"TARGET\" (a name inside the working copy)");
            s.links.emplace_back(w[0].text, w[1].text);
        } else if (line.compare(0, 8, "fixture:") == 0) {
            // A file too long for one line comes from fixtures/ beside the scenario.
            std::vector<Word> w;
            std::string error;
            if (!splitWords(line.substr(8), w, error) || w.size() != 1 || w[0].quoted ||
                w[0].text.find("..") != std::string::npos || w[0].text[0] == '/')
                return scnError(s, lineNo, "expected: fixture: NAME (a file of fixtures/ beside the scenario)");
            std::filesystem::path source = std::filesystem::path(path).parent_path() / "fixtures" / w[0].text;
            // Binary mode keeps the bytes as they are. The content then joins s.files, so the
            // runner writes it out the same way as the text of a file: line.
            std::ifstream fixture(source, std::ios::binary);
            if (!fixture) return scnError(s, lineNo, "cannot read the fixture " + source.string());
            std::string text((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
            s.files.emplace_back(w[0].text, text);
        } else if (line.compare(0, 8, "timeout:") == 0) {
            std::vector<Word> w;
            std::string error;
            if (!splitWords(line.substr(8), w, error) || w.size() != 1 || !parseNumber(w[0], 1, 3600, s.timeoutSeconds))
                return scnError(s, lineNo, "expected: timeout: SECONDS");
        } else if (startsWithWord(line, "expect")) {
            if (!parseExpect(s, lineNo, line)) return false;
        } else if (line[0] == '<' || line[0] == '"') {
            return scnError(s, lineNo, "script lines must be indented (they follow script:)");
        } else {
            return scnError(s, lineNo, "unknown line (args:, env:, file:, fixture:, timeout:, script:, expect ...)");
        }
    }
    // An empty script: line is enough; only its absence is an error, reported at the last line of
    // the file.
    if (!s.hasScript) return scnError(s, static_cast<int>(lines.size()), "no script: section");
    return true;
}

}  // namespace scn
