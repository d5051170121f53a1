#include "survey/line_source.h"

namespace qx::survey {

bool TextLines::nextLine(std::string& line) {
    constexpr char CtrlZ = 26;
    line.clear();
    if (pos_ >= text_.size() || text_[pos_] == CtrlZ) return false;
    std::size_t end = text_.find_first_of(std::string_view("\r\n\x1a", 3), pos_);
    if (end == std::string_view::npos) end = text_.size();
    line.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    if (pos_ < text_.size() && text_[pos_] != CtrlZ) {
        bool cr = text_[pos_] == '\r';
        ++pos_;
        if (cr && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }
    return true;
}

}  // namespace qx::survey
