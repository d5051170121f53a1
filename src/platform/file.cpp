/*
 * Wraps one Linux descriptor in File and translates system errors into DOS result codes. open()
 * turns the program's name into an on-disk path with diskPath(); after that the other methods work
 * on fd_, which is -1 while nothing is open. Outcomes go through dosErrorFromErrno() into the
 * shared lastIoResult(), so a code has to be read before the next operation replaces it. The fault
 * plan is asked before the real open, write or lock, which lets a test steer the same paths a real
 * error takes.
 */
#include "platform/file.h"


#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/disk_path.h"
#include "platform/fault_injection.h"
#include "platform/files.h"

namespace qx::platform {

namespace {
bool g_forceShared = false;

// File systems whose files other machines may be writing at the same time.
bool isNetworkFileSystem(long type) {
    // The unsigned cast lets constants with the top bit set, such as 0xFF534D42, still match where
    // long has 32 bits.
    switch (static_cast<unsigned long>(type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x65735546UL:  // FUSE (sshfs and the like)
        case 0x01021997UL:  // 9p
        case CODA_SUPER_MAGIC:
        case 0x6B414653UL:  // AFS
        case 0x47504653UL:  // GPFS
        case 0x0BD00BD0UL:  // Lustre
        case 0x00C36400UL:  // Ceph
            return true;
        default:
            return false;
    }
}
}  // namespace

void setForceShared(bool on) { g_forceShared = on; }
bool forceShared() { return g_forceShared; }

File::~File() { close(); }

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool File::open(const std::string& name, Mode mode, Links links) {
    // An object may be reopened: the earlier descriptor goes first, and the code that close()
    // leaves is overwritten on every path below.
    close();
    path_ = diskPath(name);
    if (int injected = faultOpenError()) {
        lastIoResult() = injected;
        return false;
    }
    int flags = mode == Mode::Read ? O_RDONLY : mode == Mode::ReadWrite ? O_RDWR : (O_RDWR | O_CREAT | O_TRUNC);
    // Opened for reading, a FIFO would wait for a writer for ever: it is
    // opened without waiting and refused.
    if (mode == Mode::Read) flags |= O_NONBLOCK;
    // O_NOFOLLOW concerns the last component only; links among the directories are still followed.
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    fd_ = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ >= 0 && mode == Mode::Read) {
        struct stat st {};
        // Checking the open descriptor rather than the name judges the very file that was opened.
        if (::fstat(fd_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
            lastIoResult() = 5;
            return false;
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    if (fd_ >= 0) {
        lastIoResult() = 0;
        return true;
    }
    int err = errno;
    lastIoResult() = dosErrorFromErrno(err, false);
    // As on DOS, a missing directory is "path not found", a missing file in
    // an existing one "file not found".
    if (err == ENOENT) {
        // The slash stays in the directory part, so "/a.txt" gives "/" and not an empty name.
        auto slash = path_.rfind('/');
        std::string dir = slash == std::string::npos ? std::string(".") : path_.substr(0, slash + 1);
        if (!isDiskDirectory(dir)) lastIoResult() = 3;
    }
    return false;
}

bool File::close() {
    // Closing twice is harmless and leaves lastIoResult() alone, so destroying a File whose open
    // failed keeps the error code.
    if (fd_ < 0) return true;
    bool ok = ::close(fd_) == 0;
    // Cleared even when the close failed: Linux has released the number by then, and another file
    // may soon own it.
    fd_ = -1;
    lastIoResult() = ok ? 0 : dosErrorFromErrno(errno, true);
    return ok;
}

std::int64_t File::read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    // The system may deliver less than asked, so reading goes on until count is reached or the
    // file ends. An error returns -1 even when earlier rounds have filled part of the buffer.
    while (done < count) {
        ssize_t n = ::read(fd_, p + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            lastIoResult() = dosErrorFromErrno(errno, false);
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    lastIoResult() = 0;
    return done;
}

void File::startWriteback() {
#ifdef SYNC_FILE_RANGE_WRITE
    if (fd_ >= 0) (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

std::int64_t File::write(const void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    bool injectFailure = false;
    std::int64_t wanted = count;
    // From here count is what may be written and wanted what was asked for. With 100 bytes asked,
    // 40 allowed and ENOSPC planned, the loop writes 40, then 101 goes to lastIoResult() and 40 is
    // returned.
    count = faultWriteAllowance(count, &injectFailure);
    while (done < count) {
        ssize_t n = ::write(fd_, p + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            lastIoResult() = dosErrorFromErrno(errno, true);
            return done > 0 ? done : -1;
        }
        done += n;
    }
    if (injectFailure && done < wanted && faultPlan().crashOnShortWrite) raise(SIGFPE);
    if (injectFailure && done < wanted) {
        lastIoResult() = dosErrorFromErrno(faultPlan().writeErrno, true);
        return done > 0 ? done : -1;
    }
    lastIoResult() = 0;
    return done;
}

bool File::seek(std::int64_t position) {
    bool ok = ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) >= 0;
    lastIoResult() = ok ? 0 : dosErrorFromErrno(errno, false);
    return ok;
}

std::int64_t File::size() {
    // This moves the file position to the end, so a caller must seek() before it reads or writes
    // elsewhere.
    off_t end = ::lseek(fd_, 0, SEEK_END);
    lastIoResult() = end >= 0 ? 0 : dosErrorFromErrno(errno, false);
    return end;
}

bool File::truncate(std::int64_t size) {
    bool ok = ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
    lastIoResult() = ok ? 0 : dosErrorFromErrno(errno, true);
    return ok;
}

bool File::isRemote() const {
    if (g_forceShared) return true;
    struct statfs fs {};
    // A file that is not open or cannot be examined counts as local.
    if (fd_ < 0 || ::fstatfs(fd_, &fs) != 0) return false;
    return isNetworkFileSystem(static_cast<long>(fs.f_type));
}

int File::lockRange(std::int64_t offset, std::int64_t length, bool lock) {
    if (fd_ < 0) return 0;
    if (lock && faultLockConflict()) return lastIoResult() = 33;
    // Zeroing matters: open-file-description locks require l_pid to be 0.
    struct flock fl {};
    fl.l_type = static_cast<short>(lock ? F_WRLCK : F_UNLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    // Open-file-description locks belong to this handle, not the process.
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return lastIoResult() = 0;
    int code = (errno == EAGAIN || errno == EACCES) ? 33 : dosErrorFromErrno(errno, true);
    return lastIoResult() = code;
}

}  // namespace qx::platform
