// Runs one scenario file (NAME.scn, described in README.md): plays its key
// script through the real program in a scratch copy of a working directory
// and checks the snapshots, output and exit status it left.
//
//   scenario_runner --binary PATH --workdir-template DIR [--keep|--discard] [--show] NAME.scn
//
// The scratch files are removed after a pass and kept after a failure, unless
// --keep or --discard says otherwise; --show prints every snapshot.
//
// Exit status: 0 every expectation held, 1 some did not, 2 the scenario file
// or the runner's own setup could not be used.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scenario_file.h"

namespace fs = std::filesystem;

namespace {

using namespace scn;

// Used when neither the caller's environment nor the scenario sets QUORIX_START_TIME.
constexpr const char* kDefaultStartTime = "2026-01-15 10:00:00";

// --- What the run left ------------------------------------------------------

// A text row cut into its 80 cells, each one UTF-8 character.
using Cells = std::vector<std::string>;

// The first byte of a character gives its length: 0xE2 shifted right by 4 is 14, so three bytes
// form one cell. A byte that cannot start a character becomes a cell of its own, so the loop still
// advances. A sequence cut off at the end gives a shorter last cell, because substr stops at the
// end of the string.
Cells toCells(const std::string& utf8) {
    Cells out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        out.push_back(utf8.substr(i, len));
        i += len;
    }
    return out;
}

// Joins at most n cells starting at from. The count is tested as i - from, which cannot overflow
// even for the default n of npos.
std::string join(const Cells& c, std::size_t from = 0, std::size_t n = std::string::npos) {
    std::string out;
    for (std::size_t i = from; i < c.size() && i - from < n; ++i) out += c[i];
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Holds either a picture or a text screen. When png is set, rows and attrs stay empty, so png has
// to be tested before a row is indexed. A text snapshot is stored only once all its rows were
// read.
struct Snap {
    std::string label;
    std::string png;                 // set for a graphics snapshot
    std::vector<Cells> rows;         // 25 rows of 80 cells
    std::vector<std::string> attrs;  // 25 rows of 160 hex digits, when asked for
};

// Filled in two steps: runBinary sets the status, and main adds the output and snapshots once the
// process is gone. A snapProblem does not discard the snapshots read before it.
struct Run {
    int status = -1;
    std::string statusText;  // "exit 3", "killed by signal 11", "timed out ..."
    std::string out, err;
    std::vector<Snap> snaps;
    std::string snapProblem;
};

// A file that cannot be opened reads as an empty string. A run that wrote no snapshot file
// therefore simply has no snapshots, which is what an expect snaps line without labels asks for.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads blocks one after another: a header line, then nothing more for a picture, 25 text rows, or
// 25 text rows and 25 attribute rows. The file does not say which of the last two it holds, so
// attrs must match the switch the program was started with; otherwise rows are taken for headers
// or the other way round.
void parseSnaps(const std::string& text, bool attrs, Run& run) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string& head = lines[i];
        if (head.compare(0, 9, "--- snap ") != 0) {
            run.snapProblem =
                "line " + std::to_string(i + 1) + " of the snapshot file is not a snapshot header: " + head;
            return;
        }
        Snap s;
        s.label = head.substr(9);
        // A header of "--- snap menu png out/a.png" gives the label menu and the picture
        // out/a.png. The path is copied before the label is shortened, since both come from the
        // same string.
        std::size_t png = s.label.find(" png ");
        ++i;
        if (png != std::string::npos) {
            s.png = s.label.substr(png + 5);
            s.label.resize(png);
            run.snaps.push_back(s);
            continue;
        }
        std::size_t need = attrs ? 2 * kRows : kRows;
        // Checked before any row is read, so the loops below can index without further tests. The
        // subtraction cannot wrap, because i is at most lines.size() here.
        if (lines.size() - i < need) {
            run.snapProblem = "snapshot '" + s.label + "' is cut short";
            return;
        }
        for (int r = 0; r < kRows; ++r) {
            Cells c = toCells(lines[i++]);
            // Brings each row to exactly 80 cells, padding short ones with spaces and cutting long
            // ones, so column arithmetic in the checks stays in range.
            c.resize(kCols, " ");
            s.rows.push_back(c);
        }
        if (attrs)
            for (int r = 0; r < kRows; ++r) s.attrs.push_back(lowerCase(lines[i++]));
        run.snaps.push_back(s);
    }
}

// Runs the binary in `work` and waits at most `timeoutSeconds`.
bool runBinary(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& work,
               const std::string& outPath, const std::string& errPath, int timeoutSeconds, Run& run) {
    // execve wants arrays of pointers closed by a null pointer. The pointers refer to the strings
    // in argv and env, which stay unchanged until the child has its copy of the memory.
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (const std::string& e : env) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);
    // Parent and child both call setpgid, because either may run first after the fork. The group
    // thus exists before the parent could need to kill it.
    pid_t pid = ::fork();
    if (pid < 0) {
        std::fprintf(stderr, "scenario_runner: fork: %s\n", std::strerror(errno));
        return false;
    }
    if (pid == 0) {
        // Its own process group, so a timeout also ends what it started.
        ::setpgid(0, 0);
        // The output files are opened before chdir, so their paths are resolved from the runner's
        // own directory. Standard input is /dev/null, so the program cannot wait for the terminal.
        // Exit 126 means this preparation failed, 127 that execve did.
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::chdir(work.c_str()) != 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(cargv[0], cargv.data(), cenv.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    int status = 0;
    timespec tick{0, 10'000'000};
    // Polls every 10 ms instead of blocking in waitpid, so that the limit can be enforced. The
    // wait is counted in ticks, not read from a clock: 60 seconds are 6000 rounds, plus whatever
    // time the rounds themselves take.
    for (long waited = 0;; waited += 10) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        // An interrupted wait is no failure; the next round asks again.
        if (r < 0 && errno != EINTR) {
            std::fprintf(stderr, "scenario_runner: waitpid: %s\n", std::strerror(errno));
            return false;
        }
        if (waited >= timeoutSeconds * 1000L) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // No expect status line can match -1, since the parser accepts only 0 to 255. A
            // timeout thus fails that check, and also the check main makes when no status is
            // expected. It still returns true, because the run itself could be judged.
            run.status = -1;
            run.statusText = "timed out after " + std::to_string(timeoutSeconds) + " s and was killed";
            return true;
        }
        ::nanosleep(&tick, nullptr);
    }
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
        run.statusText = "exit status " + std::to_string(run.status);
        if (run.status == 127) run.statusText += " (the binary could not be started)";
    } else {
        // Uses the shell's convention for signals, so a process ended by signal 11 has status 139
        // and a scenario can expect that number.
        run.status = 128 + WTERMSIG(status);
        run.statusText = std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                         ::strsignal(WTERMSIG(status)) + ")";
    }
    return true;
}

// --- Checking ---------------------------------------------------------------

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The column (1-based) of the first cell where `want` and `have` differ.
int firstDifference(const Cells& want, const Cells& have) {
    // If one text is the beginning of the other, the result is the column just after the shorter
    // one: AB against ABC gives 3.
    std::size_t i = 0;
    while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
    return static_cast<int>(i) + 1;
}

// The labels "    expected: " and "    actual:   " are 14 characters wide and the opening quote
// makes 15, so offset 0 puts the caret under the first character of the quoted text.
std::string caretLine(int offsetCells) { return std::string(15 + static_cast<std::size_t>(offsetCells), ' ') + "^"; }

// Compares expectations with a finished run and words the failures. check handles status, streams
// and files itself and passes the screen kinds to checkScreen. That one also remembers which
// snapshots failed, so main can print them after all reports.
class Checker {
public:
    Checker(const Run& run, const std::string& work) : run_(run), work_(work) {}

    // Returns the failure report, empty when the expectation holds.
    std::string check(const Expect& e) {
        switch (e.kind) {
            case Expect::Status:
                if (run_.status == e.number) return {};
                return "    expected: exit status " + std::to_string(e.number) + "\n    actual:   " + run_.statusText +
                       "\n" + tail("stderr", run_.err);
            case Expect::Snaps:
                return checkLabels(e);
            case Expect::StreamContains:
            case Expect::StreamLacks: {
                const std::string& text = e.subject == "stdout" ? run_.out : run_.err;
                // The search result is compared with whether finding was wanted, so one test
                // serves both kinds: text found is a pass for contains and a failure for
                // not-contains.
                bool has = text.find(e.text) != std::string::npos;
                if (has == (e.kind == Expect::StreamContains)) return {};
                return std::string("    ") + e.subject + (has ? " contains it" : " does not contain it") + "\n" +
                       tail(e.subject, text);
            }
            case Expect::FileExists:
            case Expect::FileMissing: {
                std::error_code ec;
                // fs::exists follows symbolic links, so a link whose target is absent counts as
                // missing.
                bool exists = fs::exists(fs::path(work_) / e.subject, ec);
                if (exists == (e.kind == Expect::FileExists)) return {};
                return std::string("    the file ") + (exists ? "exists" : "does not exist") +
                       " in the working directory\n";
            }
            case Expect::FileSize: {
                std::error_code ec;
                fs::path p = fs::path(work_) / e.subject;
                // The size is asked only of regular files; a directory gets the same report as a
                // missing file.
                if (!fs::is_regular_file(p, ec)) return "    the file does not exist in the working directory\n";
                const auto size = static_cast<long long>(fs::file_size(p, ec));
                if (size == e.number) return {};
                return "    expected: " + std::to_string(e.number) + " bytes\n    actual:   " + std::to_string(size) +
                       " bytes\n";
            }
            case Expect::FileContains:
            case Expect::FileLacks: {
                std::error_code ec;
                fs::path p = fs::path(work_) / e.subject;
                // A missing file fails not-contains as well, so that check cannot pass merely
                // because nothing was written.
                if (!fs::is_regular_file(p, ec)) return "    the file does not exist in the working directory\n";
                bool has = readFile(p.string()).find(e.text) != std::string::npos;
                if (has == (e.kind == Expect::FileContains)) return {};
                return has ? "    the file contains it\n" : "    the file does not contain it\n";
            }
            default:
                return checkScreen(e);
        }
    }

    // The screens that failures were found on, each shown once at the end.
    const std::vector<const Snap*>& failedScreens() const { return failedScreens_; }

private:
    std::string tail(const std::string& name, const std::string& text) const {
        if (text.empty()) return "    (" + name + " is empty)\n";
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        std::size_t from = lines.size() > 20 ? lines.size() - 20 : 0;
        std::string out = "    " + name + (from ? " (last 20 lines):\n" : ":\n");
        for (std::size_t i = from; i < lines.size(); ++i) out += "      | " + lines[i] + "\n";
        return out;
    }

    std::string labelList() const {
        std::string out;
        for (const Snap& s : run_.snaps) out += (out.empty() ? "" : " ") + s.label;
        return out.empty() ? "(none)" : out;
    }

    std::string checkLabels(const Expect& e) const {
        std::vector<std::string> have;
        for (const Snap& s : run_.snaps) have.push_back(s.label);
        // The lists must agree in order and in number, so a label taken twice must be listed
        // twice. Without expected labels the check holds only if the run took no snapshot.
        if (have == e.labels) return {};
        std::string want;
        for (const std::string& l : e.labels) want += (want.empty() ? "" : " ") + l;
        return "    expected: " + (want.empty() ? "(none)" : want) + "\n    actual:   " + labelList() + "\n";
    }

    // Snapshots are told apart by address, not by label, so two with the same label can both be
    // listed while repeated failures on one add it once.
    void noteScreen(const Snap* s) {
        for (const Snap* f : failedScreens_)
            if (f == s) return;
        failedScreens_.push_back(s);
    }

    std::string checkScreen(const Expect& e) {
        const Snap* snap = nullptr;
        for (const Snap& s : run_.snaps)
            if (s.label == e.subject) snap = &s;  // the last one of that label
        // Neither a missing label nor a picture has a text screen to show, so these two return
        // without noteScreen.
        if (!snap) return "    no snapshot labelled '" + e.subject + "'; the run took: " + labelList() + "\n";
        if (!snap->png.empty()) return "    '" + e.subject + "' is a graphics snapshot (" + snap->png + ")\n";
        Cells want = toCells(e.text);
        switch (e.kind) {
            case Expect::Row:
            case Expect::RowExact: {
                // The parser limits the row to 1..25 and each stored text snapshot has 25 rows, so
                // the index is in range. For row the text need only match the start of the line;
                // row= compares the whole line, ignoring spaces at the end of either side.
                const Cells& row = snap->rows[static_cast<std::size_t>(e.row - 1)];
                bool ok = e.kind == Expect::Row
                              ? want.size() <= row.size() && std::equal(want.begin(), want.end(), row.begin())
                              : trimRight(join(row)) == trimRight(e.text);
                if (ok) return {};
                noteScreen(snap);
                int at = firstDifference(want, row);
                return "    expected: " + inQuotes(e.text) + "\n    actual:   " + inQuotes(trimRight(join(row))) +
                       "\n" + caretLine(at - 1) + " column " + std::to_string(at) + "\n";
            }
            case Expect::At: {
                const Cells& row = snap->rows[static_cast<std::size_t>(e.row - 1)];
                // Starts at the wanted column, so at counts from there. With col 10 and a
                // difference in the third cell, at is 3 and the reported column is 10 + 3 - 1 =
                // 12.
                Cells have(row.begin() + (e.col - 1), row.end());
                if (want.size() <= have.size() && std::equal(want.begin(), want.end(), have.begin())) return {};
                noteScreen(snap);
                int at = firstDifference(want, have);
                return "    expected: " + inQuotes(e.text) + " at column " + std::to_string(e.col) +
                       "\n    actual:   " + inQuotes(join(have, 0, want.size())) + "\n" + caretLine(at - 1) +
                       " column " + std::to_string(e.col + at - 1) + "\n    row " + std::to_string(e.row) + ": " +
                       inQuotes(trimRight(join(row))) + "\n";
            }
            case Expect::Attr: {
                if (snap->attrs.empty()) return "    the snapshot has no attribute rows\n";
                const std::string& row = snap->attrs[static_cast<std::size_t>(e.row - 1)];
                // Each cell takes two hex digits, so column 3 starts at digit 4. The parser has
                // made sure that the run ends within the 80 columns.
                std::string have = row.substr(static_cast<std::size_t>(e.col - 1) * 2, e.text.size());
                if (have == e.text) return {};
                noteScreen(snap);
                std::size_t i = 0;
                while (i < have.size() && have[i] == e.text[i]) ++i;
                // Half of the digit index is the cell: a difference at digit 5 is in cell 2, the
                // third one. The caret moves by cell * 2 to point at the first digit of that pair.
                int cell = static_cast<int>(i / 2);
                return "    expected: " + inQuotes(e.text) + " from column " + std::to_string(e.col) +
                       "\n    actual:   " + inQuotes(have) + "\n" + caretLine(cell * 2) + " column " +
                       std::to_string(e.col + cell) + "\n    row " + std::to_string(e.row) + " attributes: " + row +
                       "\n";
            }
            default: {
                // Holds the 1-based row of the first match, so 0 can mean none. Rows are searched
                // one at a time, and a text that wraps from one row to the next is not found.
                int found = 0;
                for (int r = 0; r < kRows && !found; ++r)
                    if (join(snap->rows[static_cast<std::size_t>(r)]).find(e.text) != std::string::npos) found = r + 1;
                if ((found != 0) == (e.kind == Expect::Contains)) return {};
                noteScreen(snap);
                return found ? "    found on row " + std::to_string(found) + "\n" : "    not on the screen\n";
            }
        }
    }

    // Only a reference is kept, and failedScreens_ points into its snaps. The Run must outlive the
    // checker, and its snapshots must not be added to or moved while the checker is in use.
    const Run& run_;
    std::string work_;
    std::vector<const Snap*> failedScreens_;
};

void printScreen(const Snap& s) {
    std::printf("  screen '%s':\n", s.label.c_str());
    for (int r = 0; r < kRows; ++r)
        std::printf("    %2d|%s|\n", r + 1, join(s.rows[static_cast<std::size_t>(r)]).c_str());
    for (std::size_t r = 0; r < s.attrs.size(); ++r) std::printf("    %2zu:%s\n", r + 1, s.attrs[r].c_str());
}

struct Options {
    std::string binary, templateDir, scenario;
    bool keep = false, discard = false, show = false;
};

// A second scenario name, an unknown switch or a switch lacking its value all end in the last
// branch and make main print the usage.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--binary" && i + 1 < argc)
            o.binary = argv[++i];
        else if (a == "--workdir-template" && i + 1 < argc)
            o.templateDir = argv[++i];
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--discard")
            o.discard = true;
        else if (a == "--show")
            o.show = true;
        else if (!a.empty() && a[0] != '-' && o.scenario.empty())
            o.scenario = a;
        else
            return false;
    }
    return !o.binary.empty() && !o.templateDir.empty() && !o.scenario.empty();
}

std::vector<std::string> environmentFor(const Scenario& s, const std::string& work) {
    // Later assignments win: first the inherited variables, then the runner's own values, then the
    // scenario's env: lines. A start time inherited from the caller is kept, but HOME and TERM are
    // replaced unless the scenario sets them.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        std::size_t eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // Repeatable runs: a fixed start for the virtual clock, no settings from
    // the developer's home, no terminal.
    if (!env.count("QUORIX_START_TIME")) env["QUORIX_START_TIME"] = kDefaultStartTime;
    env["HOME"] = work;
    env["TERM"] = "dumb";
    for (const auto& [k, v] : s.env) env[k] = v;
    std::vector<std::string> out;
    for (const auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: scenario_runner --binary PATH --workdir-template DIR [--keep|--discard] [--show] NAME.scn\n");
        return 2;
    }
    Scenario s;
    if (!parseScenario(o.scenario, s)) return 2;

    std::error_code ec;
    // Must be absolute, because the child changes into the working copy before execve and a
    // relative path would be looked up there.
    fs::path binary = fs::absolute(o.binary, ec);
    if (ec || ::access(binary.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "scenario_runner: %s is not an executable\n", o.binary.c_str());
        return 2;
    }
    if (!fs::is_directory(o.templateDir, ec)) {
        std::fprintf(stderr, "scenario_runner: %s is not a directory\n", o.templateDir.c_str());
        return 2;
    }
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X in place, so root holds the real directory name afterwards. An
    // empty TMPDIR is treated like an unset one.
    std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/qx-scenario-" + s.name + "-XXXXXX";
    if (!::mkdtemp(root.data())) {
        std::fprintf(stderr, "scenario_runner: cannot make a directory %s: %s\n", root.c_str(), std::strerror(errno));
        return 2;
    }
    // The working copy holds only the template, so listing it shows no runner files.
    std::string work = root + "/work";
    // Symbolic links in the template are copied as links, not as the files they point to.
    fs::copy(o.templateDir, work, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::fprintf(stderr, "scenario_runner: cannot copy %s: %s\n", o.templateDir.c_str(), ec.message().c_str());
        return 2;
    }
    for (const auto& [name, text] : s.files) {
        // Written after the template copy, so a scenario can replace a template file; if a name is
        // given twice, the later text stays.
        fs::path target = fs::path(work) / name;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream(target, std::ios::binary) << text;
    }
    for (const auto& [name, pointsTo] : s.links) {
        fs::path link = fs::path(work) / name;
        fs::create_directories(link.parent_path(), ec);
        // create_symlink fails if the name is taken, so a file from the template or from a file:
        // line is removed first. Nothing to remove is no error, and ec is set anew by the call
        // that follows.
        fs::remove(link, ec);
        fs::create_symlink(pointsTo, link, ec);
        if (ec) {
            std::fprintf(stderr, "scenario_runner: cannot make the link %s: %s\n", name.c_str(), ec.message().c_str());
            return 2;
        }
    }
    std::string scriptPath = root + "/script.qks", snapPath = root + "/snaps.txt";
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the program is started.
    std::ofstream(scriptPath) << s.script;

    // An attr expectation needs attribute rows even if the scenario did not ask for them, so the
    // switch is added, but not a second time. Afterwards attrs tells parseSnaps whether the file
    // has them, whoever asked.
    bool attrs = false, needAttrs = false;
    for (const std::string& a : s.args) attrs = attrs || a == "--snap-attrs";
    for (const Expect& e : s.expects) needAttrs = needAttrs || e.kind == Expect::Attr;
    std::vector<std::string> args = {binary.string(), "--script", scriptPath, "--snap", snapPath};
    if (needAttrs && !attrs) args.push_back("--snap-attrs");
    attrs = attrs || needAttrs;
    args.insert(args.end(), s.args.begin(), s.args.end());

    Run run;
    // A false result means the run could not be made or watched, which is a setup failure and
    // exits with 2, not a failed check.
    if (!runBinary(args, environmentFor(s, work), work, root + "/stdout.txt", root + "/stderr.txt", s.timeoutSeconds,
                   run))
        return 2;
    run.out = readFile(root + "/stdout.txt");
    run.err = readFile(root + "/stderr.txt");
    parseSnaps(readFile(snapPath), attrs, run);

    Checker checker(run, work);
    int failed = 0, checked = 0;
    bool statusChecked = false;
    for (const Expect& e : s.expects) statusChecked = statusChecked || e.kind == Expect::Status;
    // Without an expect status line, 0 and 3 both pass; fake_quorix, for one, returns 3 when its
    // script runs out. Timeouts and signals give other values and fail here even if every listed
    // expectation holds.
    if (!statusChecked && run.status != 0 && run.status != 3) {
        ++failed;
        std::printf("FAIL %s: the run did not end normally (no expect status: 0 or 3 wanted)\n    actual:   %s\n%s",
                    s.path.c_str(), run.statusText.c_str(), run.err.empty() ? "" : ("    stderr:\n" + run.err).c_str());
    }
    // A damaged snapshot file is a failure of its own, but the expectations below are still
    // checked against the snapshots read before the damage.
    if (!run.snapProblem.empty()) {
        ++failed;
        std::printf("FAIL %s: %s\n", s.path.c_str(), run.snapProblem.c_str());
    }
    for (const Expect& e : s.expects) {
        ++checked;
        std::string report = checker.check(e);
        if (report.empty()) continue;
        ++failed;
        std::printf("FAIL %s:%d: %s\n%s", s.path.c_str(), e.line, e.source.c_str(), report.c_str());
    }
    // Printed after all the reports, so several failures on one screen share a single picture of
    // it.
    for (const Snap* snap : checker.failedScreens()) printScreen(*snap);
    if (o.show)
        for (const Snap& snap : run.snaps) {
            if (snap.png.empty())
                printScreen(snap);
            else
                std::printf("  screen '%s': graphics, %s\n", snap.label.c_str(), snap.png.c_str());
        }

    std::string command;
    for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
    if (failed)
        std::printf("scenario %s: %d of %d checks failed\n  ran: (cd %s && %s)\n", s.name.c_str(), failed,
                    checked + (statusChecked ? 0 : 1), work.c_str(), command.c_str());
    else
        std::printf("scenario %s: passed (%d expectations)\n", s.name.c_str(), checked);
    // If both switches are given, --keep wins. The summary above names the working copy, so that
    // path remains valid only when the files are kept.
    if (o.keep || (failed && !o.discard))
        std::printf("  files kept in %s\n", root.c_str());
    else
        fs::remove_all(root, ec);
    return failed ? 1 : 0;
}
