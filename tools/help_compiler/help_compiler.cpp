// Build-time tool: compiles the help topic sources into quorix.hlp.
//   help_compiler -o quorix.hlp topics1.txt topics2.txt ...
// Every problem is reported as "file:line: message"; nothing is written then.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help_source.h"

namespace {

bool readFile(const std::string& name, std::string& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// Written beside the target and renamed, so a failed run leaves the old file.
bool writeFile(const std::string& name, const std::string& bytes) {
    std::string temp = name + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, name, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) output = argv[++i];
        else inputs.push_back(a);
    }
    if (output.empty() || inputs.empty()) {
        std::fputs("usage: help_compiler -o OUTPUT.hlp SOURCE.txt...\n", stderr);
        return 2;
    }
    std::vector<qx::helpc::SourceTopic> topics;
    std::vector<std::string> errors;
    for (const std::string& name : inputs) {
        std::string text;
        if (!readFile(name, text)) {
            errors.push_back(name + ": cannot be read");
            continue;
        }
        qx::helpc::parseHelpSource(text, name, topics, errors);
    }
    std::string image;
    if (errors.empty()) qx::helpc::buildHelpImage(std::move(topics), image, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    if (!writeFile(output, image)) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
