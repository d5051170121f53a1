#include "exchange/ascii_tokens.h"

#include <utility>

namespace qx::exchange {

namespace {

constexpr char Quote = '"';
constexpr char LineEnd = '\r';

void addChar(std::string& token, char c) {
    if (token.size() < LongestToken) token.push_back(c);
}

void trimTrailingBlanks(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

AsciiTokenizer::AsciiTokenizer(AsciiLayout layout, std::vector<int> widths, LineSource lines)
    : layout_(layout), commaSeparates_(layout == AsciiLayout::Comma), widths_(std::move(widths)),
      lines_(std::move(lines)) {}

void AsciiTokenizer::splitFixed(const std::string& line, std::vector<std::string>& tokens) const {
    std::size_t at = 0;
    for (int width : widths_) {
        if (at >= line.size()) return;
        std::string token = line.substr(at, static_cast<std::size_t>(width > 0 ? width : 0));
        at += token.size();
        if (token.size() > LongestToken) token.resize(LongestToken);
        // A field left all blank in a fixed line is an empty token.
        if (token.find_first_not_of(' ') == std::string::npos) token.clear();
        tokens.push_back(std::move(token));
    }
}

// From just after an opening quote to just after its closing one, taking
// further lines while the quote stays open.
void AsciiTokenizer::readQuoted(std::string& line, std::size_t& i, std::string& token) {
    for (;;) {
        while (i < line.size()) {
            char c = line[i++];
            if (c != Quote) {
                addChar(token, c);
                continue;
            }
            if (i < line.size() && line[i] == Quote) {
                addChar(token, Quote);
                ++i;
                continue;
            }
            return;
        }
        std::string more;
        if (!lines_(more)) return;  // the file ended inside the quotes
        ++linesRead_;
        addChar(token, LineEnd);
        line = std::move(more);
        i = 0;
    }
}

bool AsciiTokenizer::next(std::vector<std::string>& tokens) {
    tokens.clear();
    std::string line;
    if (!lines_(line)) return false;
    ++linesRead_;
    if (layout_ == AsciiLayout::Fixed) {
        splitFixed(line, tokens);
        return true;
    }
    std::size_t i = 0;
    bool afterComma = false;  // a comma just ended a token: the next one exists, if only empty
    for (;;) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) {
            if (afterComma) tokens.emplace_back();
            return true;
        }
        std::string token;
        bool quoted = false;
        while (i < line.size()) {
            char c = line[i];
            if (c == ',') {
                commaSeparates_ = true;
                break;
            }
            if (c == ' ' && !commaSeparates_) break;
            ++i;
            if (c == Quote) {
                quoted = true;
                readQuoted(line, i, token);
            } else if (c != '\n') {
                addChar(token, c);
            }
        }
        if (!quoted) trimTrailingBlanks(token);
        tokens.push_back(std::move(token));
        // A blank separator may run on into a comma, which is then the separator.
        while (!commaSeparates_ && i < line.size() && line[i] == ' ') ++i;
        if (i < line.size() && line[i] == ',') {
            commaSeparates_ = true;
            ++i;
            afterComma = true;
            continue;
        }
        afterComma = false;
        if (i >= line.size()) return true;
    }
}

}  // namespace qx::exchange
