#include "survey/line_source.h"

namespace qx::survey {

bool TextLines::nextLine(std::string& line) {
    constexpr char CtrlZ = 26;
    line.clear();
    // A Ctrl-Z as the very last byte is the end-of-file mark; anywhere else it is text.
    const std::size_t size = !text_.empty() && text_.back() == CtrlZ ? text_.size() - 1 : text_.size();
    if (pos_ >= size) return false;
    std::size_t end = text_.substr(0, size).find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = size;
    line.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    if (pos_ < size) {
        bool cr = text_[pos_] == '\r';
        ++pos_;
        if (cr && pos_ < size && text_[pos_] == '\n') ++pos_;
    }
    return true;
}

}  // namespace qx::survey
