// The file an export writes: bytes gathered in a buffer and written to a
// scratch file beside the target, which takes the target's place only when
// the whole export is written, so a failure never leaves a partial file.
#pragma once
#include <string>
#include <string_view>

#include "platform/file.h"

namespace qx::exchange {

class ExportSink {
public:
    ExportSink() = default;
    ExportSink(const ExportSink&) = delete;
    ExportSink& operator=(const ExportSink&) = delete;
    ~ExportSink();

    // False (error() holds the code) when the scratch file cannot be made.
    bool open(const std::string& target);
    // Adds bytes; after a failed write further bytes are dropped.
    void put(std::string_view bytes);
    // Writes the rest, closes and puts the file in place; 0 or the code
    // (the scratch file is removed then).
    int finish();
    // Drops what was written; the target stays as it was.
    void abandon();
    int error() const { return error_; }

private:
    bool flush();

    platform::File file_;
    std::string target_;
    std::string scratch_;
    std::string buffer_;
    int error_ = 0;
};

}  // namespace qx::exchange
