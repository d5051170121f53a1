// Files and directories as the program sees them. Users may type "\" or "/",
// and a name in any case opens the existing file whose name matches ignoring
// case; new files keep the case as written. Names are the program's (CP437);
// file_names.h turns them into the UTF-8 names on disk and back. Every
// operation leaves the DOS style result code in lastIoResult().
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qx::platform {

// The last I/O result code: 0 = success, else a DOS error code (2 file not
// found, 3 path not found, 5 access denied, 101 disk write error, 150 write
// protected, 250 short transfer, 251 disk full, 252 database damaged).
int& lastIoResult();
int dosErrorFromErrno(int err, bool writing);

// Turns a name as typed (drive letter, "\" separators, any case) into the
// path of the file on this machine. Components that exist in another case
// are matched ignoring case; the rest is kept as written.
std::string resolvePath(const std::string& typed);
// Maps a drive letter (A..Z) to a directory; C: is "/" unless mapped.
void mapDrive(char letter, const std::string& directory);
void clearDriveMap();

bool fileExists(const std::string& name);       // an existing regular file
bool directoryExists(const std::string& name);
// What a symbolic link points to, as it is written in the link; empty when
// the name is no link. A dangling link has a target too.
std::string linkTarget(const std::string& name);
// Whether two names lead to one file (device and inode, links followed), as
// "./v.txt", "sub/../V.TXT" and a link to v.txt all lead to v.txt.
bool sameFile(const std::string& a, const std::string& b);
std::string currentDirectory();                 // with a trailing "/"
bool changeDirectory(const std::string& name);
std::string executableDirectory();              // with a trailing "/"
// Free bytes on the file system holding path; -1 when unknown.
std::int64_t freeSpace(const std::string& path);

// Renames a file. An existing file of the new name is never replaced (result
// 5, access denied), though a change of letter case alone is allowed.
bool renameFile(const std::string& from, const std::string& to);

// The directory a drive letter stands for; empty when the letter is not mapped
// (C: is "/" unless mapped).
std::string driveDirectory(char letter);

// Reads a whole file; false (and lastIoResult) when it cannot be read.
bool readWholeFile(const std::string& name, std::string& out);

struct DirEntry {
    std::string name;
    std::int64_t size = 0;
    bool isDirectory = false;
};
// The entries of a directory whose names match a DOS wildcard pattern
// ("*.sur", "*.*", "test?.dat"), compared ignoring case.
bool listDirectory(const std::string& directory, const std::string& pattern, std::vector<DirEntry>& out);
bool wildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace qx::platform
