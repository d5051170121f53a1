// The command line of make_example_data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "example_database.h"

namespace qx::example {

inline constexpr const char* Usage = "usage: make_example_data SURVEY.sur OUT.dat [--cases N] [--seed S]";

struct ToolOptions {
    std::string survey, output;
    int cases = DefaultCaseCount;
    std::uint64_t seed = DefaultSeed;
};

// False with a message for the user when the arguments (without the
// program name) are not a valid command line.
bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& out, std::string& message);

}  // namespace qx::example
