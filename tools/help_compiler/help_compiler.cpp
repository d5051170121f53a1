// Build-time tool: compiles the help topic sources into quorix.hlp.
//   help_compiler -o quorix.hlp topics1.txt topics2.txt ... [--block N file.plt ...]
// A --block file (a graph template in plot code) becomes block N as it stands.
// Every problem is reported as "file:line: message"; nothing is written then.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "help_source.h"
#include "tool_files.h"

int main(int argc, char** argv) {
    struct Input {
        std::string name;
        int block = 0;  // 0: a topic source
    };
    std::string output;
    std::vector<Input> inputs;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a == "--block" && i + 2 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0' || n < 1 || n > qx::helpc::MaxTopic) usage = true;
            inputs.push_back({argv[i + 2], static_cast<int>(n)});
            i += 2;
        } else {
            inputs.push_back({a, 0});
        }
    }
    if (usage || output.empty() || inputs.empty()) {
        std::fputs("usage: help_compiler -o OUTPUT.hlp SOURCE.txt... [--block N TEMPLATE.plt]...\n", stderr);
        return 2;
    }
    std::vector<qx::helpc::SourceTopic> topics;
    std::vector<std::string> errors;
    for (const Input& in : inputs) {
        std::string text;
        if (!qx::tools::readWholeFile(in.name, text)) {
            errors.push_back(in.name + ": cannot be read");
            continue;
        }
        if (in.block > 0) qx::helpc::parseBlockFile(text, in.name, in.block, topics, errors);
        else qx::helpc::parseHelpSource(text, in.name, topics, errors);
    }
    std::string image;
    if (errors.empty()) qx::helpc::buildHelpImage(std::move(topics), image, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    if (!qx::tools::writeFileReplacing(output, image)) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
