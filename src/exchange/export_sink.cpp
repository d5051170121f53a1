/*
 * Gathers bytes in memory, writes them to a scratch file and swaps that file into place at the
 * end. The first error is kept in error_ and turns later puts into no-ops until finish() returns
 * it. A non-empty scratch_ means there is a file still to finish or remove.
 */
#include "exchange/export_sink.h"

#include "platform/file_replace.h"
#include "platform/files.h"

namespace qx::exchange {

namespace {

constexpr std::size_t FlushAt = 1 << 16;
constexpr int ShortWrite = 250;

}  // namespace

ExportSink::~ExportSink() { abandon(); }

bool ExportSink::open(const std::string& target) {
    target_ = platform::replaceTarget(target);
    scratch_ = platform::scratchNameBeside(target_);
    error_ = 0;
    if (!file_.open(scratch_, platform::File::Mode::Create, platform::File::Links::Refuse)) {
        error_ = platform::lastIoResult();
        scratch_.clear();
        return false;
    }
    return true;
}

bool ExportSink::flush() {
    if (error_ != 0 || buffer_.empty()) return error_ == 0;
    // Cleared first so that an old code is not taken for this write's; a short write that sets
    // none is reported as ShortWrite.
    platform::lastIoResult() = 0;
    std::int64_t put = file_.write(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
    if (put != static_cast<std::int64_t>(buffer_.size())) {
        error_ = platform::lastIoResult() != 0 ? platform::lastIoResult() : ShortWrite;
        return false;
    }
    buffer_.clear();
    return true;
}

void ExportSink::put(std::string_view bytes) {
    if (error_ != 0) return;
    buffer_.append(bytes);
    if (buffer_.size() >= FlushAt) flush();
}

int ExportSink::finish() {
    // Without a scratch file, after a failed open or an earlier finish, the kept code is returned
    // again.
    if (scratch_.empty()) return error_;
    bool flushed = flush();
    bool closed = file_.close();
    // A close failure is recorded only when the flush succeeded, so it cannot hide the earlier
    // code.
    if (flushed && !closed) error_ = platform::lastIoResult();
    if (error_ == 0 && !platform::replaceFile(scratch_, target_)) error_ = platform::lastIoResult();
    if (error_ != 0) {
        // Removing the scratch file may change the last I/O result, so the code is put back for
        // callers that read it there.
        int code = error_;
        platform::removeFile(scratch_);
        platform::lastIoResult() = code;
    }
    // With the name cleared, the destructor's abandon() does nothing and leaves the finished file
    // alone.
    scratch_.clear();
    return error_;
}

void ExportSink::abandon() {
    if (scratch_.empty()) return;
    file_.close();
    platform::removeFile(scratch_);
    scratch_.clear();
    buffer_.clear();
}

}  // namespace qx::exchange
