// Opening a database: validation of the header, the field table, the
// working record; matching the fields with the open survey's questions.
#pragma once
#include <string>

#include "db/database_handle.h"

namespace qx::db {

enum class OpenMode { Main = 0, Secondary = 1 };

inline constexpr char NotEnoughMemoryMessage[] = "Not Enough Memory";
inline constexpr char FieldsDoNotMatchMessage[] = "Field names do not match";

// Opens, validates and describes the file; every refusal is reported on
// the screen. A handle that was open is closed first.
bool openDatabase(DatabaseHandle& handle, const std::string& fileName, OpenMode mode);
// Forgets the handle (nothing is held open between operations).
void closeDatabase(DatabaseHandle& handle);

// Links the main handle's fields with the open survey's questions, first
// field of the same name that is not a memo field. "Field names do not
// match" (titled with the file name) when none matched; false then.
bool matchFieldsWithSurvey();

// Opens `fileName` as the main database (closing the one open) and matches
// it with the survey; the workspace's database name follows. False, with
// the database closed, when either step fails.
bool openMainDatabase(const std::string& fileName);

}  // namespace qx::db
