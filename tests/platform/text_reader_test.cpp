/*
 * Checks that TextReader splits text into the same lines whatever its buffer size. Each content in
 * the table is written to one temporary file and read to its end with three buffer sizes, then the
 * lines, the end state and the error code are compared. A line end split between two buffers and a
 * file that does not exist are tried last.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qx::platform {
namespace {

namespace fs = std::filesystem;

TEST(TextReaderTest, LineEndsAndTheEndOfText) {
    fs::path file = fs::temp_directory_path() / ("qx_text_" + std::to_string(std::random_device{}()));
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string content;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF only", "one\ntwo\n", {"one", "two"}},
        {"CR only", "one\rtwo\r", {"one", "two"}},
        {"last line without an end", "one\r\ntwo", {"one", "two"}},
        {"empty lines count", "\r\n\n\r\r\nx", {"", "", "", "", "x"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"NUL bytes are kept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
        // A Ctrl-Z is the end-of-file mark only as the file's last byte.
        {"Ctrl-Z starting a line is text", "line two\r\n\x1a" "after eof\r\n", {"line two", "\x1a" "after eof"}},
        {"Ctrl-Z inside a line is text", "one\x1a rest", {"one\x1a rest"}},
        {"Ctrl-Z as the last byte ends the text", "one\r\ntwo\r\n\x1a", {"one", "two"}},
        {"Ctrl-Z ending the last line", "one\r\ntwo\x1a", {"one", "two"}},
        {"only the last Ctrl-Z is the mark", "one\x1a\x1a", {"one\x1a"}},
        {"a lone Ctrl-Z is an empty text", "\x1a", {}},
        {"Ctrl-Z before a split line end", std::string(15, 'a') + "\x1a\r\nb", {std::string(15, 'a') + "\x1a", "b"}},
        {"long line", std::string(5000, 'x') + "\n" + "y", {std::string(5000, 'x'), "y"}},
    };
    // With 16 bytes, fifteen letters and a Ctrl-Z fill the buffer exactly, so the reader must look
    // at the next fill to know whether the mark is the file's last byte.
    for (std::size_t bufferSize : {16u, 17u, 4000u}) {
        for (const Case& c : cases) {
            // The unnamed stream is destroyed at the end of this statement, which writes out and
            // closes the file before the reader opens it.
            std::ofstream(file, std::ios::binary) << c.content;
            TextReader r(bufferSize);
            ASSERT_TRUE(r.open(file.string()));
            Lines got;
            std::string line;
            while (r.readLine(line)) got.push_back(line);
            EXPECT_EQ(got, c.lines) << c.what << " buffer " << bufferSize;
            EXPECT_TRUE(r.atEnd());
            EXPECT_EQ(r.error(), 0);
            EXPECT_FALSE(r.readLine(line));
        }
    }
    // A CR LF pair split by the buffer edge is still one line end.
    std::ofstream(file, std::ios::binary) << std::string(15, 'a') + "\r\nb";
    // The CR is byte 16 and the LF starts the next fill. Treated as two ends, they would put an
    // empty line before b.
    TextReader r(16);
    ASSERT_TRUE(r.open(file.string()));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, std::string(15, 'a'));
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "b");
    fs::remove(file);

    // The file was just removed, so the same reader must now refuse it and report 2.
    EXPECT_FALSE(r.open(file.string()));
    EXPECT_EQ(r.error(), 2);
}

}  // namespace
}  // namespace qx::platform
