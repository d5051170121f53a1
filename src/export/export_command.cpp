#include "export/export_command.h"

#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "db/open_database.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "export/case_source.h"
#include "export/cell_value.h"
#include "export/query_marks.h"
#include "export/table_writer.h"
#include "platform/file_replace.h"
#include "platform/files.h"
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

// About a megabyte of records is read at a time.
constexpr std::size_t RunBytes = 1 << 20;

std::string fileMessage(const std::string& name, int code) {
    const char* text = code == db::DatabaseDamaged ? db::NotValidMessage : devices::ioErrorMessage(code);
    return "quorix: " + name + ": " + text + "\n";
}

std::string defaultDatabase(const std::string& surveyName) {
    std::string base = surveyName;
    auto dot = base.rfind('.');
    auto slash = base.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    for (const char* ext : {".DAT", ".dat"})
        if (platform::fileExists(base + ext)) return base + ext;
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
    return any && db::matchFieldsWithSurvey();
}

// Shows how far the export is, at most four times a second.
class ProgressBar {
public:
    ProgressBar(bool on, std::uint32_t total) : on_(on && total > 0), total_(total) {}
    void show(std::uint32_t done) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && now - shown_ < std::chrono::milliseconds(250)) return;
        shown_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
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

struct Selection {
    std::vector<select::PreparedCondition> steps;
    std::vector<std::uint8_t> chosen;  // by case, from 0
    long rows = 0;
};

class Export {
public:
    Export(const ExportRequest& r, std::string& err) : r_(r), err_(err) {}

    int run() {
        const auto start = std::chrono::steady_clock::now();
        if (!formatForName(r_.out, format_)) {
            err_ += "quorix: " + r_.out + ": the name must end in .sav, .zsav, .por, .dta, .xpt or .csv\n";
            return 1;
        }
        if (!openSurvey() || !openDatabase() || !readQuery()) return 1;
        map_ = mapVariables(survey::surveyState().model, db::workspace().main.fields, true);
        if (map_.variables.empty()) {
            err_ += "quorix: " + database_ + ": no field to export\n";
            return 1;
        }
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
            err_ += fileMessage(r_.query, reader.error() != 0 ? reader.error() : 5);
            return false;
        }
        std::vector<std::string> lines;
        std::string line;
        while (reader.readLine(line)) lines.push_back(line);
        if (reader.error() != 0) {
            err_ += fileMessage(r_.query, reader.error());
            return false;
        }
        select::QueryFile file = select::parseQueryText(std::move(lines));
        db::DatabaseHandle& h = db::workspace().main;
        std::string unknown;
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

    // The first pass: which cases are active (not deleted, meeting the
    // query), and how wide their values are.
    bool selectCases() {
        const auto length = static_cast<std::size_t>(source_.header().recordLength);
        const auto run = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
        selection_.chosen.assign(source_.caseCount(), 0);
        std::vector<std::uint8_t> records;
        std::vector<std::uint8_t> bits(run);
        for (std::uint32_t first = 1;; first += run) {
            int code = 0;
            const long got = source_.readRun(first, run, records, code);
            if (got < 0) {
                err_ += fileMessage(database_, code);
                return false;
            }
            if (got == 0) break;
            const auto count = static_cast<std::uint32_t>(got);
            for (std::uint32_t i = 0; i < count; ++i)
                bits[i] = records[i * length] == db::DeletedFlag ? select::RunSkip : 0;
            for (const select::PreparedCondition& p : selection_.steps)
                select::applyToRun(p, records.data(), length, count, bits.data());
            for (std::uint32_t i = 0; i < count; ++i) {
                if (bits[i] != 0) continue;
                selection_.chosen[first - 1 + i] = 1;
                ++selection_.rows;
                const std::uint8_t* record = records.data() + i * length;
                for (Variable& v : map_.variables) noteValue(v, record);
            }
        }
        return true;
    }

    static void noteValue(Variable& v, const std::uint8_t* record) {
        if (v.kind == VariableKind::Number)
            noteShownDecimals(v, reinterpret_cast<const char*>(record) + v.position - 1,
                              static_cast<std::size_t>(v.fieldWidth));
        else if (v.kind == VariableKind::Text)
            v.width = std::max(v.width, static_cast<int>(textCellBytes(v, record)));
    }

    bool write() {
        const std::string target = platform::replaceTarget(r_.out);
        if (platform::directoryExists(target)) {
            err_ += fileMessage(r_.out, 5);
            return false;
        }
        const std::string scratch = platform::scratchNameBeside(target);
        platform::File file;
        if (!file.open(scratch, platform::File::Mode::Create)) {
            err_ += fileMessage(r_.out, platform::lastIoResult() != 0 ? platform::lastIoResult() : 5);
            return false;
        }
        bool done = writeRows(file) && closeFile(file) && writeLabels();
        if (done && !platform::replaceFile(scratch, target)) {
            err_ += fileMessage(r_.out, platform::lastIoResult() != 0 ? platform::lastIoResult() : 5);
            done = false;
        }
        if (done) return true;
        file.close();
        platform::removeFile(scratch);
        if (labelsKept_) platform::removeFile(labelsFile_);
        labelsFile_.clear();
        return false;
    }

    bool closeFile(platform::File& file) {
        if (file.close()) return true;
        err_ += fileMessage(r_.out, platform::lastIoResult() != 0 ? platform::lastIoResult() : 250);
        return false;
    }

    bool writeRows(platform::File& file) {
        OutputSink sink(file);
        std::unique_ptr<TableWriter> writer = makeTableWriter(format_, map_, sink);
        ProgressBar progress(r_.progress, source_.caseCount());
        bool ok = writer->begin(selection_.rows);
        const auto length = static_cast<std::size_t>(source_.header().recordLength);
        const auto run = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
        std::vector<std::uint8_t> records;
        for (std::uint32_t first = 1; ok && first <= selection_.chosen.size(); first += run) {
            int code = 0;
            const long got = source_.readRun(first, run, records, code);
            if (got <= 0) {
                err_ += fileMessage(database_, got < 0 ? code : db::ShortTransfer);
                return false;
            }
            for (long i = 0; ok && i < got; ++i)
                if (selection_.chosen[first - 1 + static_cast<std::size_t>(i)])
                    ok = writer->row(records.data() + static_cast<std::size_t>(i) * length);
            progress.show(first + static_cast<std::uint32_t>(got) - 1);
        }
        if (ok) ok = writer->end();
        if (!ok) {
            if (!writer->error().empty()) err_ += "quorix: " + r_.out + ": " + writer->error() + "\n";
            else err_ += fileMessage(r_.out, sink.ioCode() != 0 ? sink.ioCode() : 250);
        }
        return ok;
    }

    // Beside a file that cannot hold every value label, or a CSV table.
    bool writeLabels() {
        bool needed = format_ == Format::Csv;
        for (const Variable& v : map_.variables) needed = needed || !formatKeepsLabels(format_, v);
        if (!needed) return true;
        labelsFile_ = r_.out + ".labels.csv";
        if (int code = platform::replaceWithText(labelsFile_, labelsCsv(map_, format_)); code != 0) {
            err_ += fileMessage(labelsFile_, code);
            return false;
        }
        labelsKept_ = true;
        return true;
    }

    const ExportRequest& r_;
    std::string& err_;
    Format format_ = Format::Csv;
    std::string database_;
    CaseSource source_;
    VariableMap map_;
    Selection selection_;
    std::string labelsFile_;
    bool labelsKept_ = false;
};

}  // namespace

int runExport(const ExportRequest& request, std::string& err) {
    Export e(request, err);
    const int status = e.run();
    db::resetWorkspaceState();
    survey::resetSurveyState();
    return status;
}

}  // namespace qx::exporter
