// Finding one's way in the dictionary of an SPSS system file as ReadStat
// wrote it, so that a record it does not write can be put in: where the
// closing record lies, in which byte order, and the short name (at most
// eight characters) each variable's records carry.
#pragma once
#include <cstddef>
#include <map>
#include <span>
#include <string>

namespace qx::exporter {

struct SpssDictionary {
    std::size_t termination = 0;  // where the closing record (999) starts
    bool little = true;
    std::map<std::string, std::string> shortNames;  // by long name
};

// False when `header` is not a whole dictionary, its closing record last
// or followed by rows.
bool readSpssDictionary(std::span<const char> header, SpssDictionary& out);

// The name the set records must use for the variable named `name`.
std::string shortNameOf(const SpssDictionary& d, const std::string& name);

}  // namespace qx::exporter
