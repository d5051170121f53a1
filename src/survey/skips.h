// A response skip whose "}" is not on its code line goes on over the
// following lines, joined with single blanks.
#pragma once
#include <string>

#include "survey/line_source.h"

namespace qx::survey {

inline constexpr std::size_t MaxSkipTarget = 250;

// The compiler's view of the file: line numbers, and one line that can be
// given back so that it is read again.
class NumberedLines {
public:
    explicit NumberedLines(LineSource& source) : source_(source) {}
    bool next(std::string& raw);
    void giveBack(const std::string& raw);
    int number() const { return number_; }
    int error() const { return source_.error(); }

private:
    LineSource& source_;
    std::string returned_;
    bool hasReturned_ = false;
    int number_ = 0;
};

enum class SkipEnd {
    Closed,     // a line holding "}" was read
    StopLine,   // a line with "=", ".", "(", ")" or "{" before any "}"; given back
    TooLong,    // the joined target passed 250 characters
    EndOfText,
};

// Reads on from lines until the skip that `target` began is closed; target
// gets the joined text.
SkipEnd continueSkip(NumberedLines& lines, std::string& target);

}  // namespace qx::survey
