// Replacing a file in one step, so that a save that fails half-way never
// costs the old file: the new text is written to a scratch file beside the
// old one, which then takes its place with a rename.
#pragma once
#include <string>

namespace qx::platform {

// The file a save to `name` replaces: the name resolved as files.h resolves
// it, with a symbolic link followed to the file it points to (so the link
// stays a link).
std::string replaceTarget(const std::string& name);
// A name in the directory of `target` that no file has yet.
std::string scratchNameBeside(const std::string& target);
// Flushes the complete file `from` to the disk and renames it over `to`,
// which keeps the old file's permission bits. On failure `to` is as it was.
// Leaves the DOS result code in lastIoResult().
bool replaceFile(const std::string& from, const std::string& to);
// Deletes a file; lastIoResult() as for every file operation.
bool removeFile(const std::string& name);
// The whole of `text` saved as `name` that way: written to a scratch file
// beside the file a save replaces, then renamed over it; the scratch file
// removed again on failure. The DOS code of a failure (5 when the name is a
// directory, 250 for a short write), or 0; lastIoResult() holds it too.
int replaceWithText(const std::string& name, const std::string& text);

}  // namespace qx::platform
