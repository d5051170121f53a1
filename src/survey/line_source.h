// Where the compiler's lines come from: an open text file, or text in
// memory (tests, the fuzzer). Both end lines at CR, LF or CR LF, count a
// last line without an end, and take a Ctrl-Z as the end only when it is the
// last byte (platform/text_reader.h).
#pragma once
#include <string>
#include <string_view>

#include "platform/text_reader.h"

namespace qx::survey {

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its end; false at the end of the text or on a
    // read error.
    virtual bool nextLine(std::string& line) = 0;
    // The DOS code of a read error; 0 when the text ended normally.
    virtual int error() const { return 0; }
};

class ReaderLines final : public LineSource {
public:
    explicit ReaderLines(platform::TextReader& reader) : reader_(reader) {}
    bool nextLine(std::string& line) override { return reader_.readLine(line); }
    int error() const override { return reader_.error(); }

private:
    platform::TextReader& reader_;
};

class TextLines final : public LineSource {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool nextLine(std::string& line) override;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace qx::survey
