// Where the program's own files are (quorix.hlp, readme.doc, the demo file):
// beside the executable, as in the build directory, or in ../share/quorix
// from it, as installed.
#pragma once
#include <string>

namespace qx::app {

// The directory, with a trailing "/", that holds fileName: programDir (the
// executable's real directory, trailing "/") when the file is there, else
// the share/quorix directory beside programDir's parent when it is there,
// else programDir.
std::string programFilesDirectory(const std::string& programDir, const std::string& fileName);

}  // namespace qx::app
