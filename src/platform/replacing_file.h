// A file written to take another's place only once it is whole: the bytes
// go to a scratch file beside the target, in large writes, each started on
// its way to the disk at once; finish() flushes it to the disk and renames
// it over the target. A failure, or a file dropped unfinished, leaves the
// target as it was and no scratch file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace qx::platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // drops an unfinished file

    // False (error() holds the DOS code: 5 when the target is a directory)
    // when the scratch file cannot be made.
    bool open(const std::string& target);
    // Adds bytes; false once a write has failed (later bytes are dropped).
    bool write(const void* data, std::size_t length);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // Writes what was gathered so far; false once a write has failed.
    bool flush();
    // Writes the rest, closes the file and puts it in place: 0, or the DOS
    // code (the scratch file is removed then).
    int finish();
    // Drops what was written; the target stays as it was.
    void abandon();
    int error() const { return error_; }

private:
    bool put(const void* data, std::size_t length);

    File file_;
    std::string target_;
    std::string scratch_;
    std::vector<char> buffer_;
    int error_ = 0;
};

}  // namespace qx::platform
