// "Create new database": an empty database whose fields are the open
// survey's questions, in questionnaire order, with the integrity field last.
#pragma once
#include <string>
#include <vector>

#include "db/field_def.h"
#include "survey/database_fields.h"

namespace qx::db {

enum class CreateMode {
    EveryQuestion = 0,
    MatchedQuestions = 1,  // only questions matched with the open database's fields
    MarkedFields = 2,      // only questions matched with a marked field of the open database
};

enum CreateResult {
    Created = 0,
    CreateRefused = 1,  // no survey, file present, a field problem, an I/O error (all shown)
    CreateShortWrite = 2,  // the header did not reach the disk whole (shown; no file left)
};

// Every check runs before anything is written, and an existing file is
// never touched. The bytes go to a hidden scratch file that takes the name
// only once complete, so a failed write leaves no half-made database.
int createDatabaseFromSurvey(const std::string& fileName, CreateMode mode);

// The descriptors of a database made of the survey's fields: names, type
// letters and widths, no decimals, the integrity field last.
std::vector<FieldDef> fieldDefsFor(const std::vector<survey::DatabaseField>& fields);

}  // namespace qx::db
