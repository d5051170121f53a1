// An open file as the program sees it: DOS-style names, results as the DOS
// result codes in lastIoResult(), byte-range locks that also conflict
// between two handles of one process (so tests can play several stations).
#pragma once
#include <cstdint>
#include <string>

namespace qx::platform {

class File {
public:
    enum class Mode { Read, ReadWrite, Create };  // Create truncates or makes the file
    // Refuse: a name that is a symbolic link is not opened (Access denied),
    // for files the program names itself, where a planted link must not lead.
    enum class Links { Follow, Refuse };

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    bool open(const std::string& name, Mode mode, Links links = Links::Follow);
    bool close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }  // as handed to the system

    // Bytes read or written; -1 on an error. A short count is no error here:
    // callers that need all of it check the count.
    std::int64_t read(void* buffer, std::int64_t count);
    std::int64_t write(const void* buffer, std::int64_t count);
    bool seek(std::int64_t position);
    std::int64_t size();
    // Cuts the file to `size` bytes (a failed append takes its bytes back).
    bool truncate(std::int64_t size);
    // Has the system start putting what was written on the disk, without
    // waiting, so that the flush before a replace has less left to wait for.
    void startWriteback();

    // True when the file lies on a network file system (or shared mode is forced).
    bool isRemote() const;
    // Locks or unlocks a byte range without waiting: 0, or 33 when another
    // handle holds a conflicting lock, or another DOS code.
    int lockRange(std::int64_t offset, std::int64_t length, bool lock);

    // The system's descriptor, for the write journal of this layer.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    std::string path_;
};

// Treats every file as shared, as on a network drive (a setting or the
// QUORIX_SHARED environment variable turns it on).
void setForceShared(bool on);
bool forceShared();

}  // namespace qx::platform
