// The demonstration file's sources in data/demo: a list of the
// demonstrations and their slides, text screens written as 25 lines of
// text with colour marks, and graphs written in plot code (the format is
// described in data/demo/README). Problems are reported as
// "file:line: message".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "slides/screen_codec.h"

namespace qx::democ {

struct DemoSlide {
    enum class Kind { Screen, Graph };
    Kind kind = Kind::Screen;
    std::string file;  // as written, relative to the list's directory
    int delay = 0;     // hundredths of a second
    int effect = 0;    // transition effect of a text screen
    int line = 0;      // where the list names it
};

struct DemoSource {
    std::string title;
    std::vector<DemoSlide> slides;
};

using Errors = std::vector<std::string>;

// The list: "demo TITLE" starts the next demonstration, "screen FILE DELAY
// [EFFECT]" and "graph FILE DELAY" add its slides; # starts a comment line.
bool parseDemoList(const std::string& text, const std::string& name, std::vector<DemoSource>& demos, Errors& errors);

// A text screen: up to 25 lines of at most 80 characters (UTF-8, each one a
// CP437 character as the screen shows it), padded with blanks; {HH} (two
// hex digits) sets the attribute of what follows, 07 at the start; {{ is a
// "{". An attribute runs on to the end of the line's padding and into the
// next line.
bool parseScreenSource(const std::string& text, const std::string& name, slides::ScreenImage& image, Errors& errors);

// The text-screen record of `image` with `delay` and `effect`.
std::vector<std::uint8_t> screenRecord(const slides::ScreenImage& image, int delay, int effect);

// Plot code compiled into a graph record with `delay` (a DELAY statement
// in the code overrides it); every compiler message is an error.
bool compileGraphSource(const std::string& text, const std::string& name, int delay, std::vector<std::uint8_t>& record,
                        Errors& errors);

}  // namespace qx::democ
