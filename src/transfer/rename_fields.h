// "reName fields": new names for the fields of a chosen database, written
// into its header only.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::transfer {

// A typed name as it is stored: upper case, at most 10 characters, blanks
// around it dropped; empty when nothing printable is left.
std::string storedFieldName(const std::string& typed);

// Puts the names into the descriptors (32 bytes each, in order): each name
// NUL-padded into bytes 0-10 and bytes 18-19 set to 0. An empty name leaves
// its descriptor's name bytes as they are.
void renameDescriptors(std::span<std::uint8_t> descriptors, const std::vector<std::string>& names);

void renameFields(const std::string& dataDir);

}  // namespace qx::transfer
