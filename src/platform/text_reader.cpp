#include "platform/text_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace qx::platform {

namespace {
constexpr char CtrlZ = 26;
}

TextReader::TextReader(std::size_t bufferSize) : buffer_(std::max<std::size_t>(bufferSize, 16)) {}

bool TextReader::open(const std::string& name) {
    close();
    if (!file_.open(name, File::Mode::Read)) {
        error_ = lastIoResult();
        return false;
    }
    return true;
}

void TextReader::attach(File&& file) {
    close();
    file_ = std::move(file);
}

void TextReader::close() {
    file_.close();
    pos_ = len_ = 0;
    ended_ = false;
    error_ = 0;
}

bool TextReader::fill() {
    if (ended_ || !file_.isOpen()) return false;
    // Bytes not yet taken move to the front and stay (atEnd looks past a Ctrl-Z).
    std::size_t kept = len_ > pos_ ? len_ - pos_ : 0;
    if (kept > 0 && pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
    pos_ = 0;
    len_ = kept;
    std::int64_t n = file_.read(buffer_.data() + kept, static_cast<std::int64_t>(buffer_.size() - kept));
    if (n <= 0) {
        if (n < 0) error_ = lastIoResult();
        ended_ = true;
        return false;
    }
    len_ += static_cast<std::size_t>(n);
    return true;
}

bool TextReader::atEnd() {
    if (pos_ >= len_ && !fill()) return true;
    if (buffer_[pos_] != CtrlZ) return false;
    // A Ctrl-Z is the end only when it is the file's last byte.
    if (pos_ + 1 >= len_) fill();
    return pos_ + 1 >= len_;
}

bool TextReader::readLine(std::string& line) {
    line.clear();
    if (atEnd()) {
        ended_ = true;
        return false;
    }
    for (;;) {
        if (pos_ >= len_ && !fill()) break;  // a last line without an end
        const char* start = buffer_.data() + pos_;
        const char* stop = buffer_.data() + len_;
        const char* p = start;
        while (p < stop && *p != '\r' && *p != '\n') ++p;
        line.append(start, static_cast<std::size_t>(p - start));
        pos_ = static_cast<std::size_t>(p - buffer_.data());
        if (p == stop) continue;
        ++pos_;
        if (*p == '\r') {
            // A CR LF pair is one line end, even when the buffer splits it.
            if (pos_ >= len_) fill();
            if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
        }
        return true;
    }
    if (error_ != 0) return false;
    // The line ran to the end of the file: a Ctrl-Z as its last byte is the mark.
    if (!line.empty() && line.back() == CtrlZ) line.pop_back();
    return true;
}

}  // namespace qx::platform
