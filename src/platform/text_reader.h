// Reads a text file line by line through a buffer, as DOS text files are
// read: a line ends at CR, LF or CR LF; a last line without an end still
// counts. A Ctrl-Z (26) as the file's very last byte is its end-of-file mark
// and dropped; anywhere else it is a character of the text, kept like NUL and
// every other control byte, so a text read and written back loses nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qx::platform {

class TextReader {
public:
    static constexpr std::size_t DefaultBuffer = 4000;

    explicit TextReader(std::size_t bufferSize = DefaultBuffer);

    // Opens the file for reading; false (and lastIoResult) when it cannot be opened.
    bool open(const std::string& name);
    // Reads from a file that is already open; the reader owns it from now on.
    void attach(File&& file);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // The next line without its end; false at the end of the text or on a
    // read error (error() then holds the DOS code).
    bool readLine(std::string& line);
    bool atEnd();
    int error() const { return error_; }

private:
    bool fill();  // false when nothing more can be read

    File file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, len_ = 0;
    bool ended_ = false;  // end of file or an error was met
    int error_ = 0;
};

}  // namespace qx::platform
