/*
 * Opens a database by reading its header in two steps, checking it and describing it in a
 * DatabaseHandle; the file is closed again before the handle is filled. Case records are not read
 * here: the handle is left with casesLoaded false for loadCases. openMainDatabase wraps this for
 * the workspace's main handle and, if a survey is open, links fields and questions through
 * matchFieldsWithSurvey. A failure at either step resets the workspace.
 */
#include "db/open_database.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "survey/open_survey.h"
#include "ui/dialogs.h"
#include "ui/path_split.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

// Closes before the message box, so the file is not held open while the user reads it. The last
// caller has already closed the file, so a repeated close must stay harmless.
bool refuse(File& file, const std::string& fileName, const char* message) {
    file.close();
    ui::messageBox(message, fileName);
    return false;
}

// Cuts the name to eight characters, so a base of QUESTIONNAIRE becomes QUESTION; the .MAI and
// .REP names are built from the result.
std::string baseNameOf(const std::string& fileName) {
    std::string base = ui::splitPath(fileName).baseName;
    if (base.size() > 8) base.resize(8);
    return base;
}

}  // namespace

// The handle is filled only after the last check, so a failed open leaves it closed and empty, not
// holding the previous database. `fileName` must not refer to a string inside `handle`, because
// closeDatabase resets that before the name is used.
bool openDatabase(DatabaseHandle& handle, const std::string& fileName, OpenMode mode) {
    closeDatabase(handle);
    File file;
    if (!openShared(file, fileName)) {
        devices::reportIoError(lastIoResult(), fileName);
        return false;
    }
    bool shared = file.isRemote();
    std::vector<std::uint8_t> bytes(HeaderSize);
    if (!lockedRead(file, bytes.data(), 0, HeaderSize)) {
        // A file too short for the header is reported as not valid, not as an I/O error.
        if (lastIoResult() == ShortTransfer) return refuse(file, fileName, NotValidMessage);
        // Taken before the close, which sets the I/O result itself.
        int code = lastIoResult();
        file.close();
        devices::reportIoError(code, fileName);
        return false;
    }
    if (!versionAccepted(bytes[0])) return refuse(file, fileName, NotValidMessage);
    int headerLength = claimedHeaderLength(bytes);
    // Low byte first: 40h 01h is 320.
    int recordLength = bytes[10] | (bytes[11] << 8);
    // The descriptors, the working record and its slack must fit in memory.
    std::int64_t needed = (headerLength - 33) + recordLength + 500;
    if (mode == OpenMode::Secondary && shared) needed += 2 * recordLength;
    if (platform::freeMemory() <= needed) return refuse(file, fileName, NotEnoughMemoryMessage);
    std::int64_t size = file.size();
    // Guards the resize and the second read, whose count is now at least 1. A negative size is
    // refused here too, as any header length exceeds it.
    if (headerLength < HeaderSize + 1 || headerLength > size) return refuse(file, fileName, NotValidMessage);
    bytes.resize(static_cast<std::size_t>(headerLength));
    // Appends to the 32 bytes already read, since readHeader needs the whole header in one piece.
    if (!lockedRead(file, bytes.data() + HeaderSize, HeaderSize, headerLength - HeaderSize)) {
        if (lastIoResult() == ShortTransfer) return refuse(file, fileName, NotValidMessage);
        int code = lastIoResult();
        file.close();
        devices::reportIoError(code, fileName);
        return false;
    }
    file.close();
    HeaderInfo info;
    HeaderVerdict verdict = readHeader(bytes, info);
    if (verdict == HeaderVerdict::Valid) verdict = checkFileSize(info, size);
    if (verdict != HeaderVerdict::Valid) return refuse(file, fileName, NotValidMessage);

    handle.fileName = fileName;
    handle.baseName = baseNameOf(fileName);
    handle.isShared = shared;
    handle.headerImage = info.image;
    handle.fieldCount = info.fieldCount;
    handle.hasEndMarkField = info.hasEndMarkField;
    handle.matchedFieldCount = 0;
    handle.headerLength = info.headerLength;
    handle.recordLength = info.recordLength;
    // loadCases counts again from the file size it finds then, so this number can change before
    // the cases are read.
    handle.caseCount = recordCount(handle.layout(), size);
    handle.statusCapacity = handle.caseCount + 10;
    handle.fields = std::move(info.fields);
    std::size_t bufferSize = static_cast<std::size_t>(handle.recordLength) + 10;
    handle.recordBuffer.assign(bufferSize, ' ');
    // Cases are numbered from 1; 0 means the working record holds none.
    handle.currentCase = 0;
    handle.casesLoaded = false;
    // The copies a save merges with: other stations may write a local file too.
    if (mode == OpenMode::Main) {
        handle.loadedCopy.assign(bufferSize, ' ');
        handle.diskCopy.assign(bufferSize, ' ');
    }
    // DOS marked a shared file shareable in its attributes; Linux has no
    // such attribute, and other stations open it as they are.
    handle.isOpen = true;
    lastIoResult() = 0;
    return true;
}

// The store is released first because the assignment overwrites caseStore, including the numbers
// of its memory blocks.
void closeDatabase(DatabaseHandle& handle) {
    releaseCaseStore(handle);
    handle = DatabaseHandle{};
}

// Links both ways with 1-based numbers, 0 meaning no link: the field gets its question, the survey
// item its field. Old links and both counters are cleared first, so it can run again for another
// survey.
bool matchFieldsWithSurvey() {
    if (!survey::hasOpenSurvey()) return false;
    Workspace& ws = workspace();
    DatabaseHandle& db = ws.main;
    db.matchedFieldCount = 0;
    ws.unmatchedQuestions = 0;
    // Each name's first field that is not a memo field, found once for all
    // the questions: a long survey matches in time linear in its length.
    std::unordered_map<std::string, std::size_t> firstFieldNamed;
    firstFieldNamed.reserve(db.fields.size());
    for (std::size_t k = 0; k < db.fields.size(); ++k) {
        FieldDef& f = db.fields[k];
        f.question = 0;
        // Drops the type taken from a previously linked question.
        f.questionType = questionTypeForLetter(f.dbType);
        // try_emplace keeps the first entry: with the same name at indexes 2 and 5, index 2 stays.
        if (f.dbType != 'M') firstFieldNamed.try_emplace(f.name, k);
    }
    for (std::size_t i = survey::firstItem(); i < survey::endItem(); ++i) {
        const survey::SurveyItem& item = survey::loadItem(i);
        if (!item.isQuestion()) continue;
        int fieldNumber = 0;
        if (auto found = firstFieldNamed.find(item.name); found != firstFieldNamed.end()) {
            // Questions of the same name share the field; it names the last.
            FieldDef& f = db.fields[found->second];
            f.question = static_cast<int>(i) + 1;
            f.questionType = item.type;
            fieldNumber = static_cast<int>(found->second) + 1;
            // Counts matched questions, not distinct fields: two questions sharing a field add 2.
            ++db.matchedFieldCount;
        }
        survey::setItemFieldNumber(i, fieldNumber);
        // Text-only items and types from MemoQuestion upwards may lack a field without being
        // counted.
        if (fieldNumber == 0 && item.type != survey::TextOnly && item.type < survey::MemoQuestion)
            ++ws.unmatchedQuestions;
    }
    // One match is enough to go on; the remaining questions are only counted in
    // unmatchedQuestions.
    if (db.matchedFieldCount == 0) {
        ui::messageBox(FieldsDoNotMatchMessage, "", db.fileName);
        return false;
    }
    return true;
}

bool openMainDatabase(const std::string& fileName) {
    resetWorkspace(2);
    Workspace& ws = workspace();
    if (!openDatabase(ws.main, fileName, OpenMode::Main)) {
        resetWorkspace(2);
        return false;
    }
    ws.databaseName = fileName;
    ws.mailmergeFile = ws.main.baseName + ".MAI";
    ws.reportFile = ws.main.baseName + ".REP";
    // The survey test comes first because matchFieldsWithSurvey also returns false when no survey
    // is open, which would close a database that opened properly.
    if (survey::hasOpenSurvey() && !matchFieldsWithSurvey()) {
        resetWorkspace(2);
        return false;
    }
    return true;
}

}  // namespace qx::db
