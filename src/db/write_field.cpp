#include "db/write_field.h"

#include <string>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/save_case.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

constexpr int CounterColumn = 36;
constexpr int CounterRow = 13;
constexpr std::size_t CounterWidth = 8;

bool isNumberType(int questionType) { return questionType == 21 || questionType == 22; }

bool picks(int operation, std::uint8_t status) {
    return operation == RestoreDeletedCases ? status == StatusDeleted : status == 0;
}

// `width` bytes of the value: numbers pushed right, the rest left, blanks
// around; a longer value keeps its first `width` characters.
std::string fieldBytes(const std::string& value, int questionType, int width) {
    auto w = static_cast<std::size_t>(width);
    std::string out = value.substr(0, w);
    if (isNumberType(questionType)) return std::string(w - out.size(), ' ') + out;
    return out + std::string(w - out.size(), ' ');
}

void showCaseNumber(std::uint32_t n) {
    std::string digits = std::to_string(n);
    ui::writeText(CounterColumn, CounterRow, ui::color(ui::Role::Border),
                  std::string(digits.size() < CounterWidth ? CounterWidth - digits.size() : 0, ' ') + digits);
    ui::presentScreen();
}

// The file must still hold every case the handle knows, laid out as it was.
int checkFileMatches(File& file, const DatabaseHandle& handle) {
    int code = checkHeaderMatches(file, handle);
    if (code != 0) return code;
    std::int64_t size = file.size();
    if (size < 0) return lastIoResult();
    return recordCount(handle.layout(), size) < handle.caseCount ? DatabaseDamaged : 0;
}

int writeCases(DatabaseHandle& handle, File& file, std::string_view text, int questionType, int width, int position,
               int operation) {
    const std::string value(text);
    for (std::uint32_t n = 1; n <= handle.caseCount; ++n) {
        if (!picks(operation, getCaseStatus(handle, n))) continue;
        showCaseNumber(n);
        std::string bytes =
            fieldBytes(operation == SerializeActiveCases ? std::to_string(n) : value, questionType, width);
        if (!writeAtPosition(file, bytes.data(), handle.caseOffset(n) + position - 1, width)) return lastIoResult();
        if (operation == RestoreDeletedCases) setCaseStatus(handle, n, 0);
        if (operation == DeleteActiveCases) setCaseStatus(handle, n, StatusDeleted | StatusUnselected);
    }
    return 0;
}

}  // namespace

bool writeFieldForCases(DatabaseHandle& handle, std::string_view text, int questionType, int width, int position,
                        int operation) {
    if ((operation == RestoreDeletedCases || operation == DeleteActiveCases) &&
        handle.activeCases.activeCount >= handle.caseCount) {
        ui::messageBox(NotValidCommandMessage);
        return false;
    }
    // A field outside the record would write into the next case.
    if (operation < RestoreDeletedCases || operation > SerializeActiveCases || !handle.isOpen || width < 1 ||
        position < 1 || position - 1 + width > handle.recordLength)
        return false;
    File file;
    int code = openShared(file, handle.fileName) ? 0 : lastIoResult();
    if (code == 0) code = checkFileMatches(file, handle);
    if (code == 0) {
        code = writeCases(handle, file, text, questionType, width, position, operation);
        recountActiveCases(handle, 1);
    }
    bool closed = file.close();
    if (code == 0 && !closed) code = lastIoResult();
    if (code != 0) devices::reportIoError(code, handle.fileName);
    lastIoResult() = code;  // for the caller, whatever the message box did
    return code == 0;
}

}  // namespace qx::db
