/*
 * Turns a survey's database into a table file in two passes over its cases. The survey, database
 * and query are loaded first, into state the program shares, and settle which fields and
 * conditions count. The first pass marks the chosen cases and measures their values, because a
 * writer is given the row count and widths before its first row. The second reads the cases again
 * and writes the chosen ones, through one writer or through workers whose pieces are joined in
 * case order. The output is finished only after both rows and labels are written.
 */
#include "export/export_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>
#include <unordered_map>
#include <vector>

#include "db/open_database.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "export/case_source.h"
#include "export/cell_value.h"
#include "export/format_writers.h"
#include "export/query_marks.h"
#include "export/table_writer.h"
#include "export/work_crew.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "platform/standard_streams.h"
#include "platform/text_reader.h"
#include "select/apply_conditions.h"
#include "select/evaluate_condition.h"
#include "select/query_file.h"
#include "survey/batch_check.h"
#include "survey/open_survey.h"
#include "ui/date_order.h"

namespace qx::exporter {

namespace {

// About 256 KB of records are read at a time: a run, the share of one
// worker.
constexpr std::size_t RunBytes = 1 << 18;

// DatabaseDamaged has its text in the db module; other codes are looked up as I/O errors.
std::string fileMessage(const std::string& name, int code) {
    const char* text = code == db::DatabaseDamaged ? db::NotValidMessage : devices::ioErrorMessage(code);
    return "quorix: " + name + ": " + text + "\n";
}

std::string defaultDatabase(const std::string& surveyName) {
    std::string base = surveyName;
    auto dot = base.rfind('.');
    auto slash = base.rfind('/');
    // A dot counts only after the last slash: "dir/s.x" gives "dir/s", while "a.b/s" keeps its
    // whole name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    for (const char* ext : {".DAT", ".dat"})
        if (platform::fileExists(base + ext)) return base + ext;
    // With neither file there, the upper-case name is returned, so the failed open has a name to
    // report.
    return base + ".DAT";
}

// Links the fields with the questions as opening the database does; false
// when no field has a question's name.
bool matchWithSurvey(db::DatabaseHandle& h) {
    std::unordered_map<std::string, bool> named;
    for (const db::FieldDef& f : h.fields)
        if (f.dbType != 'M') named[f.name] = true;
    bool any = false;
    for (std::size_t i = survey::firstItem(); i < survey::endItem(); ++i) {
        const survey::SurveyItem& item = survey::loadItem(i);
        if (item.isQuestion() && named.count(item.name)) any = true;
    }
    // One shared name is enough to go on to the linking, which takes no handle: the caller must
    // have put h in the workspace and the survey in its state first.
    return any && db::matchFieldsWithSurvey();
}

// Shows how far the export is, at most four times a second.
class ProgressBar {
public:
    // A total of 0 turns the bar off, which also keeps show() from dividing by zero.
    ProgressBar(bool on, std::uint32_t total) : on_(on && total > 0), total_(total) {}
    void show(std::uint32_t done) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        // The last call is drawn however soon it comes, so the bar ends full and gets its newline.
        if (done < total_ && now - shown_ < std::chrono::milliseconds(250)) return;
        shown_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        // 500 of 2000 cases fill 10 of the 40 places and show 25%.
        const int filled = static_cast<int>(40.0 * done / total_);
        char line[128];
        std::snprintf(line, sizeof line, "\r[%-40s] %3d%% %.0f cases/s", std::string(filled, '#').c_str(),
                      static_cast<int>(100.0 * done / total_), seconds > 0 ? done / seconds : 0.0);
        platform::writeProgramText(platform::StandardStream::Error, line);
        if (done >= total_) platform::writeProgramText(platform::StandardStream::Error, "\n");
    }

private:
    bool on_;
    std::uint32_t total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
};

// What the first pass learns for the second. chosen has a whole byte per case, so workers can set
// the marks of different cases at the same time without a lock.
struct Selection {
    std::vector<select::PreparedCondition> steps;
    std::vector<std::uint8_t> chosen;  // by case, from 0
    long rows = 0;
    std::uint32_t lastChosen = 0;      // the last chosen case, from 1 (0: none)
};

// Consecutive cases read at once, and what a worker made of them.
struct Run {
    std::uint32_t first = 0;  // its first case, from 1
    long count = 0;           // how many were read
    std::vector<std::uint8_t> records;
    // Set by chooseCases in the first pass; writeRun does its own count.
    long rows = 0;            // how many are chosen
    std::vector<char> bytes;  // their rows as the file holds them
    std::string error;        // why their writer failed
    bool failed = false;
};

// The steps of one export and the state they hand on. While a crew is at work, a worker changes
// only its own run, its own copies and the chosen marks of its run's cases. Reading the database,
// adding to err_ and writing the output file stay with the calling thread, which is why a worker
// leaves its failure in the run.
class Export {
public:
    Export(const ExportRequest& r, std::string& err) : r_(r), err_(err) {}

    int run() {
        const auto start = std::chrono::steady_clock::now();
        if (!formatForName(r_.out, format_)) {
            err_ += "quorix: " + r_.out + ": the name must end in .sav, .zsav, .por, .dta, .xpt or .csv\n";
            return 1;
        }
        // The order matters: matching the fields needs the survey's questions, and the query's
        // marks and conditions need the database's fields. The variables are mapped after that,
        // from fields whose marks are settled.
        if (!openSurvey() || !openDatabase() || !readQuery()) return 1;
        map_ = mapVariables(survey::surveyState().model, db::workspace().main.fields, true);
        if (map_.variables.empty()) {
            err_ += "quorix: " + database_ + ": no field to export\n";
            return 1;
        }
        workers_ = r_.threads != 0 ? r_.threads : crewSize();
        created_ = r_.created;
        const auto length = static_cast<std::size_t>(source_.header().recordLength);
        // Records of 500 bytes give runs of 262144 / 500 = 524 cases; a record longer than
        // RunBytes still gives runs of one case.
        runCases_ = r_.casesPerRun != 0 ? r_.casesPerRun
                                        : static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
        if (!selectCases()) return 1;
        if (!write()) return 1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char line[256];
        std::snprintf(line, sizeof line, "%ld cases, %zu variables, %.2f seconds", selection_.rows,
                      map_.variables.size(), seconds);
        err_ += "quorix: " + r_.out + ": " + line;
        if (!labelsFile_.empty()) err_ += "; value labels in " + labelsFile_;
        err_ += "\n";
        return 0;
    }

private:
    bool openSurvey() {
        survey::BatchResult compiled = survey::compileSurveyQuietly(r_.survey);
        if (compiled.ioError != 0) {
            err_ += fileMessage(r_.survey, compiled.ioError);
            return false;
        }
        // The messages are taken from compiled before its model is moved out below.
        const std::string errors = survey::batchErrorLines(r_.survey, compiled);
        if (!errors.empty()) {
            err_ += errors;
            return false;
        }
        survey::resetSurveyState();
        survey::SurveyState& s = survey::surveyState();
        s.model = std::move(compiled.model);
        s.open = true;
        s.name = r_.survey;
        ui::setUsaDates(!s.model.options.worldDates);
        return true;
    }

    bool openDatabase() {
        database_ = r_.database.empty() ? defaultDatabase(r_.survey) : r_.database;
        int code = 0;
        if (!source_.open(database_, code)) {
            err_ += fileMessage(database_, code);
            return false;
        }
        db::Workspace& ws = db::workspace();
        // A new handle drops whatever an earlier database left; it is then filled from the
        // source's header, so that functions working on the workspace see this database.
        ws.main = db::DatabaseHandle{};
        db::DatabaseHandle& h = ws.main;
        h.fileName = database_;
        h.isOpen = true;
        h.fields = source_.header().fields;
        h.fieldCount = source_.header().fieldCount;
        h.hasEndMarkField = source_.header().hasEndMarkField;
        h.headerLength = source_.header().headerLength;
        h.recordLength = source_.header().recordLength;
        h.caseCount = source_.caseCount();
        if (!matchWithSurvey(h)) {
            err_ += "quorix: " + database_ + ": " + db::FieldsDoNotMatchMessage + " " + r_.survey + "\n";
            return false;
        }
        return true;
    }

    bool readQuery() {
        if (r_.query.empty()) return true;
        platform::TextReader reader;
        if (platform::directoryExists(r_.query) || !reader.open(r_.query)) {
            // A directory, or a failed open that left no code, is reported as code 5, so the
            // message never rests on 0.
            err_ += fileMessage(r_.query, reader.error() != 0 ? reader.error() : 5);
            return false;
        }
        std::vector<std::string> lines;
        std::string line;
        while (reader.readLine(line)) lines.push_back(line);
        // The loop stops both at the end of the file and at a read error; only the code tells them
        // apart.
        if (reader.error() != 0) {
            err_ += fileMessage(r_.query, reader.error());
            return false;
        }
        select::QueryFile file = select::parseQueryText(std::move(lines));
        db::DatabaseHandle& h = db::workspace().main;
        std::string unknown;
        // The marks come before the test for blocks, so a file with marked fields and no QUERY
        // block still chooses fields. Its conditions stay empty, and then every case that is not
        // deleted is chosen.
        if (!markQueryFields(file, h.fields, unknown)) {
            err_ += "quorix: " + r_.query + ": no field " + unknown + " in " + database_ + "\n";
            return false;
        }
        if (file.blocks.empty()) return true;
        std::vector<select::SelectCondition> conditions;
        select::QueryLoad load = select::readQueryConditions(file, 0, h, conditions);
        if (load.result != select::SelectResult::Done) {
            err_ += "quorix: " + r_.query + ":" + std::to_string(load.lineNumber) + ": Error in the line\n";
            return false;
        }
        if (!select::prepareConditionList(h, conditions, select::currentDateContext(), selection_.steps)) {
            err_ += "quorix: " + r_.query + ": a condition names a field " + database_ + " lacks\n";
            return false;
        }
        return true;
    }

    // Up to wave.size() runs from case `next` on, none past case `last`;
    // how many, -1 after a read error (its message given).
    long readWave(std::uint32_t& next, std::span<Run> wave, std::uint32_t last) {
        long runs = 0;
        for (Run& run : wave) {
            // This test also keeps last - next + 1 below from wrapping round, as the numbers are
            // unsigned. With last 1000, next 525 and runs of 524 cases, 476 are asked for.
            if (next > last) break;
            int code = 0;
            const long got = source_.readRun(next, std::min(runCases_, last - next + 1), run.records, code);
            if (got < 0) {
                err_ += fileMessage(database_, code);
                return -1;
            }
            // The database has ended early. The runs already read still count, and it is for the
            // caller to notice that cases are lacking.
            if (got == 0) break;
            run.first = next;
            run.count = got;
            // next moves by what was read, not by what was asked for, so a short run leaves no
            // gap.
            next += static_cast<std::uint32_t>(got);
            ++runs;
        }
        return runs;
    }

    // Each wave of runs up to case `last` goes to the crew, work(run,
    // worker) for each run, while this thread hands the runs of the wave
    // before, in order, to finish(run) and reads the next one; false as
    // soon as a read or finish(run) fails. The two waves take turns in
    // runs_, whose buffers are used again.
    template <class Work, class Finish>
    bool overWaves(std::uint32_t last, Work work, Finish finish) {
        // Two runs for each worker: 4 workers get waves of 8 runs, and runs_ holds 16. It is sized
        // once here, since the crew keeps pointers into it.
        const std::size_t size = 2 * static_cast<std::size_t>(workers_);
        runs_.resize(2 * size);
        auto fillWave = [&](std::size_t at, std::uint32_t& next) {
            return readWave(next, std::span<Run>(runs_.data() + at, size), last);
        };
        std::uint32_t next = 1;
        std::size_t at = 0;
        long runs = fillWave(at, next);
        std::size_t before = 0;  // the wave the crew finished last
        long runsBefore = 0;
        bool ok = runs >= 0;
        auto finishWave = [&] {
            // ok is tested before each run, so nothing is handed on after the first failure.
            for (long k = 0; ok && k < runsBefore; ++k) ok = finish(runs_[before + static_cast<std::size_t>(k)]);
        };
        // With waves A, B and C, the first turn works on A and reads B; the second works on B,
        // finishes A and reads C into A's half; the third works on C and finishes B. C is finished
        // after the loop.
        while (ok && runs > 0) {
            Run* wave = runs_.data() + at;
            CrewAtWork crew(static_cast<std::size_t>(runs), workers_,
                            [wave, &work](std::size_t k, unsigned w) { work(wave[k], w); });
            // This has to come before the next read, which fills the half these finished runs lie
            // in.
            finishWave();
            const std::size_t following = at == 0 ? size : 0;
            const long runsFollowing = ok ? fillWave(following, next) : 0;
            ok = ok && runsFollowing >= 0;
            // The wait is needed after a failure too: the workers are still using the runs of this
            // wave.
            crew.wait();
            before = at;
            runsBefore = runs;
            at = following;
            runs = runsFollowing;
        }
        // The last wave was worked on but not yet handed over; after a failure this does nothing.
        finishWave();
        return ok;
    }

    // The first pass: which cases are active (not deleted, meeting the
    // query), and how wide their values are. Each worker keeps its own
    // conditions (they have scratch room) and its own widths.
    bool selectCases() {
        selection_.chosen.assign(source_.caseCount(), 0);
        // The copies are made before any crew starts and are picked by worker number, so no two
        // workers share one.
        std::vector<std::vector<select::PreparedCondition>> steps(workers_, selection_.steps);
        std::vector<std::vector<Variable>> seen(workers_, map_.variables);
        const bool ok = overWaves(
            source_.caseCount(), [&](Run& run, unsigned w) { chooseCases(run, steps[w], seen[w]); },
            [&](Run& run) {
                selection_.rows += run.rows;
                return true;
            });
        if (!ok) return false;
        // The largest value wins, so it makes no difference which worker met which case: widths of
        // 12 and 17 give 17 either way.
        for (const std::vector<Variable>& widths : seen) {
            for (std::size_t k = 0; k < widths.size(); ++k) {
                map_.variables[k].width = std::max(map_.variables[k].width, widths[k].width);
                map_.variables[k].decimals = std::max(map_.variables[k].decimals, widths[k].decimals);
            }
        }
        // i is unsigned, so it is tested before it is lowered; an empty database skips the loop
        // and lastChosen stays 0.
        for (std::size_t i = selection_.chosen.size(); i-- > 0;) {
            if (selection_.chosen[i]) {
                selection_.lastChosen = static_cast<std::uint32_t>(i + 1);
                break;
            }
        }
        return true;
    }

    // A case is chosen when its entry in bits is still 0 at the end. Deleted records start with
    // RunSkip, then each condition goes over the whole run in turn and updates the same bits.
    void chooseCases(Run& run, const std::vector<select::PreparedCondition>& steps, std::vector<Variable>& seen) {
        const auto length = static_cast<std::size_t>(source_.header().recordLength);
        const auto count = static_cast<std::uint32_t>(run.count);
        std::vector<std::uint8_t> bits(count);
        for (std::uint32_t i = 0; i < count; ++i)
            bits[i] = run.records[i * length] == db::DeletedFlag ? select::RunSkip : 0;
        for (const select::PreparedCondition& p : steps)
            select::applyToRun(p, run.records.data(), length, count, bits.data());
        run.rows = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (bits[i] != 0) continue;
            // Cases count from 1 and the marks from 0: in a run that starts at case 525, i = 3 is
            // case 528, at index 527.
            selection_.chosen[run.first - 1 + i] = 1;
            ++run.rows;
            const std::uint8_t* record = run.records.data() + i * length;
            // Only chosen records are measured, so deleted or unselected ones do not widen a
            // column.
            for (Variable& v : seen) noteValue(v, record);
        }
    }

    // Numbers are looked at as the field's own bytes, where the decimals shown can be seen;
    // position counts from 1, hence the - 1. Text is measured in bytes of UTF-8, which can exceed
    // its characters. Other kinds keep the width they were mapped with.
    static void noteValue(Variable& v, const std::uint8_t* record) {
        if (v.kind == VariableKind::Number)
            noteShownDecimals(v, reinterpret_cast<const char*>(record) + v.position - 1,
                              static_cast<std::size_t>(v.fieldWidth));
        else if (v.kind == VariableKind::Text)
            v.width = std::max(v.width, static_cast<int>(textCellBytes(v, record)));
    }

    bool write() {
        platform::ReplacingFile file;
        if (!file.open(r_.out)) {
            err_ += fileMessage(r_.out, file.error());
            return false;
        }
        bool done = writeRows(file) && writeLabels();
        if (done) {
            // The labels are already in place here, so a failure at this step has to take them
            // away again below.
            if (const int code = file.finish(); code != 0) {
                err_ += fileMessage(r_.out, code);
                done = false;
            }
        }
        if (done) return true;
        file.abandon();
        // labelsKept_ is set only after the labels were written, so a failure before that removes
        // no file of that name.
        if (labelsKept_) platform::removeFile(labelsFile_);
        labelsFile_.clear();
        return false;
    }

    bool writeRows(platform::ReplacingFile& file) {
        OutputSink sink(file);
        // Without a chosen row there is no last run to end the file, so an empty table goes
        // through the single writer, as do formats whose rows depend on one another.
        if (rowsStandAlone(format_) && workers_ > 1 && selection_.rows > 0) return writeInStretches(sink);
        std::unique_ptr<TableWriter> writer = makeTableWriter(format_, map_, sink, created_);
        ProgressBar progress(r_.progress, source_.caseCount());
        bool ok = writer->begin(selection_.rows);
        // One run serves for the whole loop, so its records buffer is used again.
        Run run;
        for (std::uint32_t next = 1; ok && next <= selection_.chosen.size();) {
            const long runs = readWave(next, std::span<Run>(&run, 1), source_.caseCount());
            // The loop still expects cases here, so reading none is an error; after -1 readWave
            // has already given the message.
            if (runs <= 0) return runs == 0 ? casesGone() : false;
            for (long i = 0; ok && i < run.count; ++i)
                if (selection_.chosen[run.first - 1 + static_cast<std::size_t>(i)])
                    ok = writer->row(run.records.data() + static_cast<std::size_t>(i) * recordLength());
            progress.show(next - 1);
        }
        if (ok) ok = writer->end();
        return ok || writeFailed(writer->error(), sink.ioCode());
    }

    // The header as a writer told every row writes it, then each run's
    // rows as a writer of that run alone writes them, the workers writing
    // several runs at once; the run of the last chosen case also ends the
    // file.
    bool writeInStretches(OutputSink& sink) {
        ProgressBar progress(r_.progress, source_.caseCount());
        {
            // This writer is told the row count of the whole file and is gone before any rows are
            // written; it gets neither row() nor end().
            std::unique_ptr<TableWriter> header = makeReadStatWriter(format_, map_, sink, created_, FilePart::Header);
            if (!header->begin(selection_.rows)) return writeFailed(header->error(), sink.ioCode());
        }
        // The last case whose run has gone into the file. overWaves also succeeds when the
        // database ends early, so this is compared afterwards: 524 reached with lastChosen 900
        // means that cases are gone.
        std::uint32_t through = 0;
        const bool written = overWaves(
            selection_.lastChosen, [&](Run& run, unsigned) { writeRun(run); },
            [&](Run& run) {
                // Failures are met here in case order, on the calling thread, which alone adds to
                // err_.
                if (run.failed) return writeFailed(run.error, 0);
                if (!sink.write(run.bytes.data(), run.bytes.size())) return writeFailed({}, sink.ioCode());
                through = run.first + static_cast<std::uint32_t>(run.count) - 1;
                progress.show(through);
                return true;
            });
        if (!written) return false;
        if (through < selection_.lastChosen) return casesGone();
        // The flush in a run's writer reaches only its memory; the file's own sink is flushed
        // here.
        return sink.flush() || writeFailed({}, sink.ioCode());
    }

    void writeRun(Run& run) {
        // Runs are used again, so this must come before the early return: a run without chosen
        // cases would otherwise write the rows of an earlier one once more.
        run.bytes.clear();
        run.failed = false;
        const auto chosen = selection_.chosen.begin() + (run.first - 1);
        const long rows = std::count(chosen, chosen + run.count, std::uint8_t{1});
        // The last run is not left here, as it holds lastChosen, so the file does get its end.
        if (rows == 0) return;
        OutputSink memory(run.bytes);
        std::unique_ptr<TableWriter> writer = makeReadStatWriter(format_, map_, memory, created_, FilePart::Rows);
        // A writer marks the last row of its file (SPSS's end code), so
        // every writer but the last run's is told that a row follows.
        const bool last = run.first + static_cast<std::uint32_t>(run.count) > selection_.lastChosen;
        // A run of 10 rows begins with 11 unless it is the last, which begins with 10. With
        // lastChosen 900, the run of 376 cases from 525 is the last, as 525 + 376 = 901.
        bool ok = writer->begin(last ? rows : rows + 1);
        for (long i = 0; ok && i < run.count; ++i)
            if (chosen[i]) ok = writer->row(run.records.data() + static_cast<std::size_t>(i) * recordLength());
        // Only the last run's writer is ended; the others would put an end of file between rows.
        if (ok && last) ok = writer->end();
        if (!ok) {
            run.failed = true;
            run.error = writer->error();
        }
    }

    std::size_t recordLength() const { return static_cast<std::size_t>(source_.header().recordLength); }

    // The database ended before a case the first pass chose.
    bool casesGone() {
        err_ += fileMessage(database_, db::ShortTransfer);
        return false;
    }

    // The writer's own message goes first; ReadStatWriter leaves it empty when the sink has a
    // code, and the code then speaks. It returns false in every case, so callers can return its
    // result.
    bool writeFailed(const std::string& writerError, int ioCode) {
        if (!writerError.empty()) err_ += "quorix: " + r_.out + ": " + writerError + "\n";
        else err_ += fileMessage(r_.out, ioCode != 0 ? ioCode : 250);
        return false;
    }

    // Beside a file that cannot hold every value label, or a CSV table.
    bool writeLabels() {
        bool needed = format_ == Format::Csv;
        for (const Variable& v : map_.variables) needed = needed || !formatKeepsLabels(format_, v);
        if (!needed) return true;
        // The name is added to the whole output name: "a.por" gives "a.por.labels.csv". write()
        // clears it again on failure.
        labelsFile_ = r_.out + ".labels.csv";
        if (int code = platform::replaceWithText(labelsFile_, labelsCsv(map_, format_)); code != 0) {
            err_ += fileMessage(labelsFile_, code);
            return false;
        }
        labelsKept_ = true;
        return true;
    }

    // Both references must outlive the export; runExport keeps it as a local.
    const ExportRequest& r_;
    std::string& err_;
    Format format_ = Format::Csv;
    std::string database_;
    CaseSource source_;
    VariableMap map_;
    Selection selection_;
    unsigned workers_ = 1;
    std::vector<Run> runs_;  // two waves' worth
    std::int64_t created_ = 0;
    std::uint32_t runCases_ = 1;
    std::string labelsFile_;
    bool labelsKept_ = false;
};

}  // namespace

int runExport(const ExportRequest& request, std::string& err) {
    Export e(request, err);
    const int status = e.run();
    // The shared state is cleared after failures as well, so nothing of this export stays for
    // later work.
    db::resetWorkspaceState();
    survey::resetSurveyState();
    return status;
}

}  // namespace qx::exporter
