// The readable help sources (data/help/*.txt) and the quorix.hlp image made
// from them. Source format: see data/help/README.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace qx::helpc {

inline constexpr int MaxTopic = 250;
inline constexpr int TableBytes = 4 * MaxTopic;
inline constexpr int MaxTextLine = 70;       // the help box cuts longer lines
inline constexpr int MaxBlockBytes = 65535;  // the block size is 16 bits
inline constexpr int MaxRawLine = 255;       // one length byte
inline constexpr int MaxRawBlock = help::MaxTemplateBytes;  // what the graph editor reads
inline constexpr int IndexReadBytes = 20;    // what the index reads at a topic

struct SourceTopic {
    int number = 0;
    bool hidden = false;
    bool raw = false;                // @block: lines only, no title
    std::vector<std::string> lines;  // CP437; the title first unless raw
    std::string where;               // "file:line" of the line that started it
};

// Parses one source file. Topics are appended to `topics`; every problem is
// appended to `errors` as "file:line: message" and parsing goes on, so one
// run reports them all.
void parseHelpSource(std::string_view text, const std::string& fileName, std::vector<SourceTopic>& topics,
                     std::vector<std::string>& errors);

// A graph template kept as a plot-code file: each line of `text` as it
// stands (trailing blanks dropped, no directives) becomes a line of block
// `number`, checked as the lines of an @block are.
void parseBlockFile(std::string_view text, const std::string& fileName, int number, std::vector<SourceTopic>& topics,
                    std::vector<std::string>& errors);

// Checks the topics of all files together and lays out the help file: the
// table of 250 offsets, then each topic (unused byte, hidden flag, 16-bit
// block size, block) in number order. False with `errors` filled when the
// topics cannot make a valid file.
bool buildHelpImage(std::vector<SourceTopic> topics, std::string& image, std::vector<std::string>& errors);

}  // namespace qx::helpc
