/*
 * Turns names typed in DOS style into real paths and carries out the file and directory operations
 * on them. diskPath() is the way in: it applies the drive table, converts to UTF-8 and matches
 * existing components ignoring case. Names that go back to the program pass through
 * nameFromDisk(). The drive table and the last result code are statics shared by the whole
 * process, so drives must be mapped before names that use them are resolved.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/disk_path.h"
#include "platform/fault_injection.h"
#include "platform/file_names.h"

namespace qx::platform {

namespace {

// Index 0 is A: and 25 is Z:; an empty string marks a letter that is not mapped.
std::array<std::string, 26>& driveMap() {
    static std::array<std::string, 26> map;
    return map;
}

// Finds the entry of `dir` whose name equals `name` ignoring case; empty when
// none. Both are on-disk names; they are compared as the program shows them,
// so a name with bytes that are not UTF-8 is found by the name it shows as.
std::string matchIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    const std::string wanted = nameFromDisk(name);
    std::string found;
    while (dirent* e = ::readdir(d)) {
        // Without an exact match the search runs through the whole directory and keeps the last
        // name that fits, so among several the directory's own order decides.
        if (sameNameIgnoringCase(nameFromDisk(e->d_name), wanted)) {
            found = e->d_name;
            if (found == name) break;  // an exact match wins over a case-folded one
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

// Handing out a reference lets each operation assign its code directly; the next one to do so
// overwrites it.
int& lastIoResult() {
    static int code = 0;
    return code;
}

int dosErrorFromErrno(int err, bool writing) {
    switch (err) {
        case 0: return 0;
        case ENOENT: return 2;
        case ENOTDIR: return 3;
        case EACCES:
        case EPERM: return 5;
        case EROFS: return 150;
        case ENOSPC:
        // A full disk depends on the direction: 101 for a write, 251 otherwise.
        case EDQUOT: return writing ? 101 : 251;
        case EAGAIN:
        case EDEADLK: return 33;
        case EMFILE:
        case ENFILE: return 4;
        case EISDIR:
        case ELOOP: return 5;  // ELOOP: a link where links are refused
        default: return writing ? 101 : 100;
    }
}

void mapDrive(char letter, const std::string& directory) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return;
    std::string d = directory;
    // The closing slash lets diskPath() join base and rest by plain concatenation. An empty
    // directory stays empty, which unmaps the letter.
    if (!d.empty() && d.back() != '/') d += '/';
    driveMap()[c - 'A'] = d;
}

void clearDriveMap() { driveMap() = {}; }

bool isDiskDirectory(const std::string& diskName) {
    struct stat st {};
    return ::stat(diskName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string resolvePath(const std::string& typed) { return nameFromDisk(diskPath(typed)); }

// With D: mapped to "/srv/data/", "D:\New\a.txt" becomes "/srv/data/New/a.txt", and then each
// component that exists takes the spelling it has on disk.
std::string diskPath(const std::string& typed) {
    std::string p = typed;
    for (char& c : p)
        if (c == '\\') c = '/';
    // A drive letter maps to its directory; C: is the root unless mapped.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        int idx = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
        std::string base = driveMap()[idx].empty() ? std::string("/") : driveMap()[idx];
        // Leading slashes are dropped, so "C:x" and "C:\x" name the same file: there is no current
        // directory per drive.
        std::string rest = p.substr(2);
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        p = base + rest;
    }
    // The mapped directory is converted together with the rest, so the drive table holds program
    // names, not UTF-8 ones.
    p = nameToDisk(p);
    if (p.empty()) return p;
    // Walk the components, matching existing ones ignoring case.
    std::string out = p.front() == '/' ? "/" : "";
    std::size_t pos = p.front() == '/' ? 1 : 0;
    // Once one component is missing nothing below it can exist, so the remaining ones are copied
    // as typed without searching directories.
    bool stillExists = true;
    while (pos <= p.size()) {
        std::size_t slash = p.find('/', pos);
        std::string comp = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!comp.empty()) {
            std::string actual = comp;
            if (stillExists && comp != "." && comp != "..") {
                std::string exact = out + comp;
                struct stat st {};
                // An exact spelling wins and spares the directory scan. lstat() is used so that a
                // dangling link also counts as present.
                if (::lstat(exact.c_str(), &st) != 0) {
                    std::string m = matchIgnoringCase(out, comp);
                    if (!m.empty()) actual = m;
                    else stillExists = false;
                }
            }
            out += actual;
            if (slash != std::string::npos) out += '/';
        } else if (slash != std::string::npos && !out.empty() && out.back() != '/') {
            // Reached for an empty component; since a slash is added only where none stands,
            // "a//b" comes out as "a/b".
            out += '/';
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return out;
}

bool fileExists(const std::string& name) {
    struct stat st {};
    std::string p = diskPath(name);
    bool ok = !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // Any failure gives 2, even when the name exists but is a directory.
    lastIoResult() = ok ? 0 : 2;
    return ok;
}

bool directoryExists(const std::string& name) { return isDiskDirectory(diskPath(name)); }

std::string linkTarget(const std::string& name) {
    std::string p = diskPath(name);
    struct stat st {};
    if (p.empty() || ::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    std::string buf(4096, '\0');
    ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    // readlink() writes no terminating zero, so its return value sets the length.
    buf.resize(static_cast<std::size_t>(n));
    return nameFromDisk(buf);
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    std::string pa = diskPath(a), pb = diskPath(b);
    if (pa.empty() || pb.empty() || ::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) return false;
    // Inode numbers are unique only within one device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string currentDirectory() {
    std::string buf(4096, '\0');
    if (!::getcwd(buf.data(), buf.size())) return "./";
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    if (buf.empty() || buf.back() != '/') buf += '/';
    return nameFromDisk(buf);
}

bool changeDirectory(const std::string& name) {
    bool ok = ::chdir(diskPath(name).c_str()) == 0;
    lastIoResult() = ok ? 0 : dosErrorFromErrno(errno, false);
    return ok;
}

std::string executableDirectory() {
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return currentDirectory();
    buf.resize(static_cast<std::size_t>(n));
    auto slash = buf.rfind('/');
    return slash == std::string::npos ? currentDirectory() : nameFromDisk(buf.substr(0, slash + 1));
}

std::int64_t freeSpace(const std::string& path) {
    struct statvfs vfs {};
    std::string p = diskPath(path.empty() ? std::string(".") : path);
    // A path that does not exist yet is shortened to its nearest existing parent: "/data/new/x"
    // becomes "/data/new/", then "/data/". Starting the search at size - 2 skips a trailing slash,
    // without which the loop would never get shorter.
    while (!p.empty() && ::statvfs(p.c_str(), &vfs) != 0) {
        auto slash = p.find_last_of('/', p.size() > 1 ? p.size() - 2 : 0);
        if (slash == std::string::npos) p = '.';
        else p = p.substr(0, slash + 1);
        if (p == "." && ::statvfs(".", &vfs) != 0) return -1;
        if (p == "." || p == "/") break;
    }
    if (::statvfs(p.c_str(), &vfs) != 0) return faultFreeSpace(-1);
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize.
    return faultFreeSpace(static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize));
}

bool renameFile(const std::string& from, const std::string& to) {
    std::string source = diskPath(from);
    std::string target = diskPath(to);
    int rc;
    // Both names resolve to the existing spelling when they differ only in case: with "a.txt" on
    // disk, "A.TXT" also yields "a.txt".
    if (target == source) {
        // The same file under another letter case: take the name as typed.
        std::string typed = to;
        for (char& c : typed)
            if (c == '\\') c = '/';
        rc = ::rename(source.c_str(), nameToDisk(typed).c_str());
    } else {
        // The kernel checks for the target and renames in one step, so a file created in between
        // is not overwritten; it answers EEXIST instead.
        rc = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    }
    if (rc == 0) {
        lastIoResult() = 0;
        return true;
    }
    lastIoResult() = errno == EEXIST ? 5 : dosErrorFromErrno(errno, true);
    return false;
}

std::string driveDirectory(char letter) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return {};
    const std::string& mapped = driveMap()[c - 'A'];
    // Must agree with the default for C: in diskPath().
    if (mapped.empty() && c == 'C') return "/";
    return mapped;
}

bool readWholeFile(const std::string& name, std::string& out) {
    std::string p = diskPath(name);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) {
        lastIoResult() = dosErrorFromErrno(errno, false);
        return false;
    }
    // Cleared only after the open succeeded: a failed open leaves the caller's text as it was,
    // while a failed read leaves the part read so far.
    out.clear();
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    // Saved first because fclose() may change errno.
    int err = errno;
    std::fclose(f);
    lastIoResult() = ok ? 0 : dosErrorFromErrno(err, false);
    return ok;
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // DOS "*.*" matches names without an extension too.
    if (pattern == "*.*" || pattern == "*") return true;
    // starP and starN remember the last "*" and where its match ends. On a mismatch that star
    // takes one more character and matching resumes behind it: "*ab" against "aab" fails at the
    // second "a", lets the star take the first, and then matches. Going back to the latest star is
    // enough, so no recursion is needed.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    auto eq = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool listDirectory(const std::string& directory, const std::string& pattern, std::vector<DirEntry>& out) {
    out.clear();
    std::string dir = diskPath(directory.empty() ? std::string("./") : directory);
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        lastIoResult() = dosErrorFromErrno(errno, false);
        return false;
    }
    while (dirent* e = ::readdir(d)) {
        std::string name = nameFromDisk(e->d_name);
        if (name == "." || name == "..") continue;
        if (!wildcardMatch(pattern, name)) continue;
        std::string full = dir;
        if (!full.empty() && full.back() != '/') full += '/';
        // The raw disk name is used here, because the converted one may hold "?" or CP437 bytes
        // and would not find the file.
        full += e->d_name;
        struct stat st {};
        // stat() follows links, so a dangling link is left out of the list, as is an entry deleted
        // since it was read.
        if (::stat(full.c_str(), &st) != 0) continue;
        out.push_back(DirEntry{name, static_cast<std::int64_t>(st.st_size), S_ISDIR(st.st_mode)});
    }
    ::closedir(d);
    lastIoResult() = 0;
    return true;
}

}  // namespace qx::platform
