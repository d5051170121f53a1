// Build-time tool: builds the demonstration file quorix.dem from its
// sources.
//   demo_builder -o quorix.dem data/demo/demos.txt
// The list names the demonstrations and their slides (text screens and
// plot-code graphs, read from the list's directory). Every problem is
// reported as "file:line: message"; nothing is written then.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_source.h"
#include "slides/demo_file.h"
#include "tool_files.h"

namespace {

using qx::democ::DemoSlide;
using qx::democ::Errors;

// The block of one demonstration: its slides' records back to back.
bool buildBlock(const qx::democ::DemoSource& demo, const std::string& listName, const std::filesystem::path& dir,
                std::vector<std::uint8_t>& block, Errors& errors) {
    // The error list is shared by the whole run, so the count on entry tells this block's problems
    // from earlier ones.
    const std::size_t before = errors.size();
    for (const DemoSlide& slide : demo.slides) {
        // An absolute name in the list replaces dir, because operator/ drops its left side then.
        const std::string file = (dir / slide.file).string();
        std::string text;
        if (!qx::tools::readWholeFile(file, text)) {
            // Reported at the slide's line in the list, since the slide file itself gave no line;
            // the loop goes on so that one run shows the faults of later slides too.
            errors.push_back(listName + ":" + std::to_string(slide.line) + ": " + file + " cannot be read");
            continue;
        }
        std::vector<std::uint8_t> record;
        if (slide.kind == DemoSlide::Kind::Screen) {
            qx::slides::ScreenImage image{};
            if (!qx::democ::parseScreenSource(text, file, image, errors)) continue;
            record = qx::democ::screenRecord(image, slide.delay, slide.effect);
        } else if (!qx::democ::compileGraphSource(text, file, slide.delay, record, errors)) {
            continue;
        }
        // No count or separator goes between records, so their order here is the order in the
        // list.
        block.insert(block.end(), record.begin(), record.end());
    }
    if (block.size() > qx::slides::kLargestDemoBlock)
        errors.push_back(listName + ": demonstration \"" + demo.title + "\" takes " + std::to_string(block.size()) +
                         " bytes, more than the 65535 a block holds");
    return errors.size() == before;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::string list;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The bound on i + 1 keeps argv[++i] inside the arguments; a trailing -o is handled as a
        // plain name instead.
        if (a == "-o" && i + 1 < argc) output = argv[++i];
        else if (list.empty()) list = a;
        else output.clear(), list.clear(), i = argc;  // more than one list
    }
    if (output.empty() || list.empty()) {
        std::fputs("usage: demo_builder -o OUTPUT.dem LIST.txt\n", stderr);
        return 2;
    }
    Errors errors;
    std::string text;
    std::vector<qx::democ::DemoSource> demos;
    // An unreadable list leaves demos empty but errors filled, so no block is built and the run
    // ends with 1.
    if (!qx::tools::readWholeFile(list, text)) errors.push_back(list + ": cannot be read");
    else qx::democ::parseDemoList(text, list, demos, errors);
    if (demos.size() > static_cast<std::size_t>(qx::slides::kDemoEntries))
        errors.push_back(list + ": more than 250 demonstrations");
    std::vector<std::vector<std::uint8_t>> blocks;
    if (errors.empty()) {
        // A bare list name such as demos.txt has an empty parent path, and the slides are then
        // opened relative to the current directory.
        const std::filesystem::path dir = std::filesystem::path(list).parent_path();
        for (const auto& demo : demos) {
            blocks.emplace_back();
            // The result can be ignored: errors holds the same answer and is tested after the
            // loop, once each demonstration has been tried.
            buildBlock(demo, list, dir, blocks.back(), errors);
        }
    }
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    const std::vector<std::uint8_t> bytes = qx::slides::buildDemoFile(blocks);
    if (!qx::tools::writeFileReplacing(output, std::string(bytes.begin(), bytes.end()))) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
