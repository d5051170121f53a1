#include "platform/replacing_file.h"

#include "platform/file_replace.h"
#include "platform/files.h"

namespace qx::platform {

namespace {

constexpr std::size_t BufferBytes = 1 << 20;
// A piece this long goes to the file as it is, after what was gathered.
constexpr std::size_t DirectBytes = 1 << 16;
constexpr int ShortWrite = 250;
constexpr int AccessDenied = 5;

}  // namespace

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::open(const std::string& target) {
    abandon();
    error_ = 0;
    target_ = replaceTarget(target);
    if (directoryExists(target_)) {
        error_ = AccessDenied;
        return false;
    }
    scratch_ = scratchNameBeside(target_);
    if (!file_.open(scratch_, File::Mode::Create, File::Links::Refuse)) {
        error_ = lastIoResult() != 0 ? lastIoResult() : AccessDenied;
        scratch_.clear();
        return false;
    }
    buffer_.reserve(BufferBytes);
    return true;
}

bool ReplacingFile::write(const void* data, std::size_t length) {
    if (error_ != 0 || scratch_.empty()) return false;
    if ((buffer_.size() + length > BufferBytes || length >= DirectBytes) && !flush()) return false;
    if (length >= DirectBytes) return put(data, length);
    const char* bytes = static_cast<const char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + length);
    return true;
}

bool ReplacingFile::flush() {
    if (error_ != 0) return false;
    if (buffer_.empty()) return true;
    if (!put(buffer_.data(), buffer_.size())) return false;
    buffer_.clear();
    return true;
}

// Each piece starts on its way to the disk as soon as it is written, while
// the next is made, so that the flush before the rename has little left.
bool ReplacingFile::put(const void* data, std::size_t length) {
    lastIoResult() = 0;
    const auto size = static_cast<std::int64_t>(length);
    if (file_.write(data, size) != size) {
        error_ = lastIoResult() != 0 ? lastIoResult() : ShortWrite;
        return false;
    }
    file_.startWriteback();
    return true;
}

int ReplacingFile::finish() {
    if (scratch_.empty()) return error_;
    const bool flushed = flush();
    const bool closed = file_.close();
    if (flushed && !closed) error_ = lastIoResult() != 0 ? lastIoResult() : ShortWrite;
    if (error_ == 0 && !replaceFile(scratch_, target_)) error_ = lastIoResult();
    if (error_ != 0) {
        const int code = error_;
        removeFile(scratch_);
        lastIoResult() = code;
    }
    scratch_.clear();
    buffer_.clear();
    return error_;
}

void ReplacingFile::abandon() {
    if (scratch_.empty()) return;
    file_.close();
    removeFile(scratch_);
    scratch_.clear();
    buffer_.clear();
}

}  // namespace qx::platform
