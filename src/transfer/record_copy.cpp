#include "transfer/record_copy.h"

#include <algorithm>
#include <string>

#include "db/bytes.h"
#include "db/case_store.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/save_case.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/file.h"
#include "platform/files.h"
#include "transfer/read_ahead.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/text_utils.h"

namespace qx::transfer {

using platform::File;
using platform::lastIoResult;

namespace {

// Records are gathered and written this many bytes at a time.
constexpr std::size_t BatchBytes = 64 * 1024;
// The record number is shown this often (and at every question), not for
// each of a million records.
constexpr std::uint32_t ProgressEvery = 256;

void showProgress(std::uint32_t n) {
    std::string digits = std::to_string(n);
    ui::writeText(30, 10, ui::color(ui::Role::Notes), std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits);
    ui::presentScreen();
}

// The destination's data area must end after a whole record, or in what an
// append may cover; the write position then, or -1 (reported).
std::int64_t writePosition(File& file, const db::DatabaseHandle& destination) {
    std::int64_t position = 0;
    const int code = db::appendPosition(file, destination.layout(), position);
    if (code == db::DatabaseDamaged) {
        ui::messageBox(DatabaseDamagedMessage, "Use Transfer command to fix");
        return -2;
    }
    return code == 0 ? position : -1;
}

// What the user decided about deleted records.
enum class DeletedCases { Ask, Remove, Keep };

class Copier {
public:
    explicit Copier(CopyJob& job) : job_(job) {}

    std::uint32_t run() {
        const db::DatabaseHandle& dst = *job_.destination;
        if (!devices::openSharedRead(job_.source->fileName, source_)) return 0;
        if (!db::openShared(dest_, dst.fileName)) {
            devices::reportIoError(lastIoResult(), dst.fileName);
            return 0;
        }
        db::RegionLock lock;
        if (!db::lockRecordRegion(dest_, 0, db::ThroughAnyEnd, lock)) {
            devices::reportIoError(lastIoResult(), dst.fileName);
            return 0;
        }
        int code = db::checkHeaderMatches(dest_, dst);
        if (code != 0) {
            devices::reportIoError(code, dst.fileName);
        } else if ((start_ = writePosition(dest_, dst)) >= 0) {
            end_ = start_;
            copyAll();
            flush();
            writeCount();
        } else if (start_ == -1) {
            devices::reportIoError(lastIoResult(), dst.fileName);
        }
        db::unlockRecordRegion(dest_, lock);
        dest_.close();
        source_.close();
        return written_;
    }

private:
    void copyAll() {
        const db::DatabaseHandle& src = *job_.source;
        const db::RecordLayout layout = src.layout();
        std::vector<std::uint8_t> record(static_cast<std::size_t>(src.recordLength));
        std::vector<std::uint8_t> out(static_cast<std::size_t>(job_.destination->recordLength));
        std::int64_t position = src.headerLength;
        ReadAhead reader(source_);
        for (n_ = 1; n_ <= src.caseCount; ++n_) {
            if (n_ % ProgressEvery == 0 || n_ == src.caseCount) showProgress(n_);
            if (!reader.read(position, record.data(), src.recordLength)) {
                if (lastIoResult() != db::ShortTransfer) devices::reportIoError(lastIoResult(), src.fileName);
                return;
            }
            position += src.recordLength;
            if (sourceRecordDamaged(layout, record)) {
                if (!recover(reader, position)) return;
                continue;
            }
            bool deleted = record.front() == db::DeletedFlag;
            if (!wanted(deleted)) continue;
            buildDestinationRecord(job_.plan, src.fields, job_.destination->fields, job_.destination->layout(), record,
                                   deleted, out);
            batch_.insert(batch_.end(), out.begin(), out.end());
            if (batch_.size() >= BatchBytes && !flush()) return;
        }
    }

    // A damaged record: reported; with the integrity field the bytes up to
    // the next AFh may be skipped so that the next record is read in step.
    bool recover(ReadAhead& reader, std::int64_t& position) {
        showProgress(n_);
        ui::messageBox(DatabaseDamagedMessage, "Case " + std::to_string(n_), job_.source->fileName);
        if (!job_.source->hasEndMarkField) return false;
        if (ui::choiceBox("@Yes", "@No", "", 2, 1, "Search for recoverable data?", "") == 2) return false;
        std::int64_t skipped = reader.skipToEndMark(position);
        if (skipped < 0) return false;
        ui::messageBox(std::to_string(skipped) + " Bad bytes skipped = ");
        return true;
    }

    bool wanted(bool deleted) {
        if (job_.selection) return !deleted && db::getCaseStatus(*job_.selection, n_) == 0;
        if (!deleted || deletedCases_ == DeletedCases::Keep) return true;
        if (deletedCases_ == DeletedCases::Remove) return false;
        showProgress(n_);
        switch (ui::choiceBox("@Yes", "@No", "", 2, 1, "Remove deleted cases?", "")) {
            case 1: deletedCases_ = DeletedCases::Remove; return false;
            case 2: deletedCases_ = DeletedCases::Keep; return true;
            default: return true;  // this one is copied; the next one asks again
        }
    }

    // Writes the gathered records; a failed write takes its bytes back.
    bool flush() {
        if (batch_.empty()) return true;
        const auto count = static_cast<std::int64_t>(batch_.size());
        if (!db::writeAtPosition(dest_, batch_.data(), end_, count)) {
            int code = lastIoResult();
            dest_.truncate(end_);
            batch_.clear();
            ui::beep();
            ui::messageBox(DiskWriteErrorMessage, devices::ioErrorMessage(code), job_.destination->fileName);
            return false;
        }
        end_ += count;
        written_ += static_cast<std::uint32_t>(count / job_.destination->recordLength);
        batch_.clear();
        return true;
    }

    // Header bytes 4-7: the whole records now in the file, so that readers
    // trusting the count see every case.
    void writeCount() {
        if (written_ == 0) return;
        std::uint8_t head[8];
        const db::DatabaseHandle& dst = *job_.destination;
        bool ok = db::lockedRead(dest_, head, 0, 8);
        if (ok) {
            db::putLe32(head, 4, db::recordCount(dst.layout(), end_));
            ok = db::writeAtPosition(dest_, head, 0, 8);
        }
        if (!ok) devices::reportIoError(lastIoResult(), dst.fileName);
    }

    CopyJob& job_;
    File source_;
    File dest_;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
    std::vector<std::uint8_t> batch_;
    std::uint32_t written_ = 0;
    std::uint32_t n_ = 0;  // the source record being copied
    DeletedCases deletedCases_ = DeletedCases::Ask;
};

}  // namespace

std::uint32_t copyRecords(CopyJob& job) {
    if (!job.source || !job.destination || job.destination->recordLength < 1) return 0;
    return Copier(job).run();
}

}  // namespace qx::transfer
