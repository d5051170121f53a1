#include "db/create_database.h"

#include <cstdint>
#include <vector>

#include "db/field_def.h"
#include "db/header_writer.h"
#include "db/record_io.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "help/help_viewer.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/services.h"
#include "survey/database_fields.h"
#include "survey/open_survey.h"
#include "ui/dialogs.h"

namespace qx::db {

using platform::lastIoResult;

namespace {

constexpr int DuplicateNameTopic = 123;

// Only the questions that already have a field in the open database (with
// markedOnly, a field whose marked flag is set).
survey::SurveyModel matchedQuestionsOnly(const survey::SurveyModel& model, bool markedOnly) {
    const std::vector<FieldDef>& fields = workspace().main.fields;
    auto kept = [&](const survey::SurveyItem& item) {
        if (!item.isQuestion() || item.fieldNumber < 1) return false;
        if (!markedOnly) return true;
        auto k = static_cast<std::size_t>(item.fieldNumber - 1);
        return k < fields.size() && fields[k].marked != 0;
    };
    survey::SurveyModel subset;
    subset.options = model.options;
    for (const survey::SurveyItem& item : model.items)
        if (kept(item)) subset.items.push_back(item);
    return subset;
}

// Shows why the survey cannot make a database.
void showFieldProblem(const survey::FieldProblem& p) {
    const char* message = survey::fieldProblemMessage(p.kind);
    if (p.kind == survey::FieldProblemKind::DuplicateName) {
        // Help shows the topic; either button abandons the creation.
        help::helpChoice(2, DuplicateNameTopic, message, survey::shownFieldName(p.name));
    } else if (survey::fieldProblemShowsName(p.kind)) {
        ui::messageBox(message, survey::shownFieldName(p.name));
    } else {
        ui::messageBox(message);
    }
}

DateStamp today() {
    platform::LocalTime t = platform::services().clock->localTime();
    return {t.year, t.month, t.day};
}

// Writes the bytes to a scratch file beside `target` and gives it the name
// only when complete. The result as createDatabaseFromSurvey gives it.
int writeNewFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    std::string target = platform::resolvePath(fileName);
    std::string scratch = platform::scratchNameBeside(target);
    platform::File file;
    if (!file.open(scratch, platform::File::Mode::Create)) {
        devices::reportIoError(lastIoResult(), fileName);
        return CreateRefused;
    }
    bool written = writeHeaderBytes(file, bytes);
    int code = lastIoResult();
    bool closed = file.close();
    if (written && !closed) code = lastIoResult();
    if (!written || !closed) {
        platform::removeFile(scratch);
        devices::reportIoError(code, fileName);
        return CreateShortWrite;
    }
    // The rename never replaces a file that appeared since the check.
    if (!platform::renameFile(scratch, target)) {
        code = lastIoResult();
        platform::removeFile(scratch);
        devices::reportIoError(code, fileName);
        return CreateRefused;
    }
    return Created;
}

}  // namespace

int createDatabaseFromSurvey(const std::string& fileName, CreateMode mode) {
    if (!survey::surveyIsOpen()) return CreateRefused;
    if (platform::fileExists(fileName)) {
        ui::messageBox("File present", "Give new name or delete old file");
        return CreateRefused;
    }
    const survey::SurveyModel& model = survey::surveyState().model;
    std::vector<survey::FieldProblem> problems;
    std::vector<survey::DatabaseField> fields =
        mode == CreateMode::EveryQuestion
            ? survey::databaseFields(model, &problems)
            : survey::databaseFields(matchedQuestionsOnly(model, mode == CreateMode::MarkedFields), &problems);
    // The first problem in questionnaire order stops the creation.
    if (!problems.empty()) {
        showFieldProblem(problems.front());
        return CreateRefused;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<FieldDef> defs = fieldDefsFor(fields);
    LayoutProblem layout = buildHeader(defs, today(), bytes);
    if (layout != LayoutProblem::None) {
        // The field check keeps surveys inside the file format; this stays
        // as the writer's own guard.
        int bad = -1;
        checkLayout(defs, &bad);
        std::string name = bad >= 0 ? defs[static_cast<std::size_t>(bad)].name : std::string();
        ui::messageBox(std::string(layoutProblemText(layout)), name);
        return CreateRefused;
    }
    return writeNewFile(fileName, bytes);
}

std::vector<FieldDef> fieldDefsFor(const std::vector<survey::DatabaseField>& fields) {
    std::vector<FieldDef> defs;
    defs.reserve(fields.size() + 1);
    for (const survey::DatabaseField& f : fields) {
        FieldDef d;
        d.name = f.name;
        d.dbType = f.type;
        d.width = f.width;
        d.decimals = 0;
        d.questionType = questionTypeForLetter(f.type);
        defs.push_back(d);
    }
    return withEndMarkField(std::move(defs));
}

}  // namespace qx::db
