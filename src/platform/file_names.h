// File names between the program and the disk. The program holds names in
// CP437, as it shows them; names on disk are UTF-8, as the shell and other
// programs show them. Every platform call that opens, creates or lists a
// file converts here, so a name typed, picked and shown is the same file.
#pragma once
#include <string>
#include <string_view>

namespace qx::platform {

// A program name as it is written on disk: bytes 80h-FFh become their UTF-8
// characters; ASCII and control bytes stay as they are.
std::string nameToDisk(std::string_view programName);
// A name read from the disk (or the command line) as the program holds it:
// UTF-8 characters become their CP437 bytes ("?" when CP437 lacks one), and
// bytes that are not UTF-8 are kept as they are, so older names still show.
std::string nameFromDisk(std::string_view diskName);
// Whether two program names are equal ignoring letter case (ASCII and the
// accented CP437 letters that have both cases).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qx::platform
