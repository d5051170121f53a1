#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/disk_path.h"
#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/replacing_file.h"

namespace qx::platform {

namespace {

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool fail(int err) {
    lastIoResult() = dosErrorFromErrno(err, true);
    return false;
}

}  // namespace

std::string replaceTarget(const std::string& name) {
    std::string path = diskPath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return nameFromDisk(path);
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) == nullptr) return nameFromDisk(path);  // a dangling link: replaced as it is
    return nameFromDisk(real);
}

std::string scratchNameBeside(const std::string& target) {
    std::string dir = directoryOf(target);
    auto slash = target.rfind('/');
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (dir == ".") dir.clear();
    for (unsigned n = 1;; ++n) {
        std::string candidate = dir + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + "~";
        struct stat st {};
        // Taken names are passed over; any other answer ends the search (the
        // create that follows then reports what is wrong with the directory).
        if (::lstat(diskPath(candidate).c_str(), &st) != 0) return candidate;
    }
}

bool replaceFile(const std::string& fromName, const std::string& toName) {
    const std::string from = diskPath(fromName), to = diskPath(toName);
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // The old file's permissions go to the new one; a new file keeps the
    // ones it was created with.
    struct stat old {};
    if (::stat(to.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail(err);
    }
    ::close(fd);
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno);
    // The rename itself reaches the disk with its directory.
    int dirFd = ::open(directoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    lastIoResult() = 0;
    return true;
}

bool removeFile(const std::string& name) {
    if (::unlink(diskPath(name).c_str()) != 0) return fail(errno);
    lastIoResult() = 0;
    return true;
}

int replaceWithText(const std::string& name, const std::string& text) {
    ReplacingFile file;
    if (file.open(name)) {
        file.write(text);
        file.finish();
    }
    return lastIoResult() = file.error();
}

}  // namespace qx::platform
