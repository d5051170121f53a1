#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/serial_port.h"

namespace qx::platform {
namespace {

namespace fs = std::filesystem;

class PrinterPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qx_lpt_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        base = dir.string() + "/";
    }
    void TearDown() override {
        resetPrinterPorts();
        resetSerialPorts();
        fs::remove_all(dir);
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void send(int lpt, const std::string& bytes) {
        for (char c : bytes) printerSendByte(lpt, static_cast<std::uint8_t>(c));
    }
    fs::path dir;
    std::string base;
};

TEST_F(PrinterPortTest, TargetsFromTheSettings) {
    configurePorts({{"LPT2", "out/printer.txt"}, {"LPT3", "|lpr -P office"}, {"COM2", "/dev/ttyUSB0"}}, base);
    const char* path = std::getenv("PATH");
    bool lp = false;
    for (std::stringstream dirs(path ? path : ""); !lp;) {
        std::string d;
        if (!std::getline(dirs, d, ':')) break;
        lp = fs::exists(fs::path(d.empty() ? "." : d) / "lp");
    }
    EXPECT_EQ(printerTarget(0), lp ? "|lp" : base + "LPT1.PRN");
    EXPECT_EQ(printerTarget(1), base + "out/printer.txt");  // relative to the data directory
    EXPECT_EQ(printerTarget(2), "|lpr -P office");
    EXPECT_EQ(serialDevice(0), "/dev/ttyS0");
    EXPECT_EQ(serialDevice(1), "/dev/ttyUSB0");
    configurePorts({}, base);
    EXPECT_EQ(printerTarget(1), base + "LPT2.PRN");
    EXPECT_EQ(printerTarget(2), base + "LPT3.PRN");
}

TEST_F(PrinterPortTest, FilesAreAppendedToUnchanged) {
    std::ofstream(dir / "lpt.prn", std::ios::binary) << "old|";
    setPrinterTarget(0, base + "lpt.prn");
    EXPECT_EQ(printerStatus(0) & 0x7F, PrinterStatus::Selected);
    std::string bytes("\x1b" "E\x0f" "abc\r\n\f\0\xff" "end", 13);
    send(0, bytes);
    EXPECT_TRUE(printerClose(0));
    EXPECT_EQ(slurp(dir / "lpt.prn"), "old|" + bytes);
}

TEST_F(PrinterPortTest, ADefaultFileIsNeverWrittenThroughALink) {
    // Someone who may write to the data directory plants links at the default
    // names; a target named in the settings may be a link on purpose.
    std::ofstream(dir / "victim.txt", std::ios::binary) << "mine\n";
    fs::create_symlink(dir / "victim.txt", dir / "LPT2.PRN");
    fs::create_symlink(dir / "nowhere.txt", dir / "LPT3.PRN");
    std::ofstream(dir / "office.prn", std::ios::binary) << "";
    fs::create_symlink(dir / "office.prn", dir / "named.prn");
    configurePorts({{"LPT1", "named.prn"}}, base);
    for (int lpt : {1, 2}) {
        EXPECT_EQ(printerStatus(lpt) & PrinterStatus::IoError, PrinterStatus::IoError) << "LPT" << lpt + 1;
        send(lpt, "page\r\n");
        EXPECT_FALSE(printerClose(lpt)) << "LPT" << lpt + 1;
    }
    EXPECT_EQ(slurp(dir / "victim.txt"), "mine\n");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
    EXPECT_EQ(printerStatus(0) & 0x7F, PrinterStatus::Selected);
    send(0, "page\r\n");
    EXPECT_TRUE(printerClose(0));
    EXPECT_EQ(slurp(dir / "office.prn"), "page\r\n");
    // A default name that is a plain file is appended to as before.
    fs::remove(dir / "LPT2.PRN");
    configurePorts({}, base);
    send(1, "page\r\n");
    EXPECT_TRUE(printerClose(1));
    EXPECT_EQ(slurp(dir / "LPT2.PRN"), "page\r\n");
}

TEST_F(PrinterPortTest, AFifoWithoutAReaderIsNotReadyInsteadOfWaiting) {
    // A FIFO at a printer's name with nobody reading it would hold the
    // program in open() for good. Should the open wait, a reader comes
    // after three seconds, so that the test ends and fails.
    const fs::path fifo = dir / "LPT2.PRN";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    configurePorts({}, base);
    std::promise<void> done;
    std::thread rescue([&fifo, answered = done.get_future()] {
        if (answered.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
        int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    const std::uint8_t status = printerStatus(1);
    done.set_value();
    rescue.join();
    EXPECT_EQ(status, PrinterStatus::IoError);
    printerClose(1);

    // With a reader it takes the bytes, and the writes wait for the reader
    // as on any pipe.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printerStatus(1) & 0x7F, PrinterStatus::Selected);
    std::string line(100000, 'x');
    line += "\n";
    std::string got;
    std::thread drain([reader, &got, want = line.size()] {
        char buf[4096];
        while (got.size() < want) {
            ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN) break;
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    send(1, line);
    EXPECT_TRUE(printerClose(1));
    drain.join();
    ::close(reader);
    EXPECT_EQ(got, line);
}

TEST_F(PrinterPortTest, AMissingTargetIsNotReadyUntilItCanBeOpened) {
    setPrinterTarget(1, base + "spool/lpt2.prn");
    EXPECT_EQ(printerStatus(1), PrinterStatus::IoError);
    EXPECT_EQ(printerSendByte(1, 'x'), PrinterStatus::IoError);
    fs::create_directories(dir / "spool");
    EXPECT_EQ(printerStatus(1) & 0x7F, PrinterStatus::Selected);
    send(1, "ok\n");
    EXPECT_TRUE(printerClose(1));
    EXPECT_EQ(slurp(dir / "spool" / "lpt2.prn"), "ok\n");
    setPrinterTarget(2, "");
    EXPECT_EQ(printerStatus(2), PrinterStatus::IoError);
    EXPECT_EQ(printerStatus(7), PrinterStatus::IoError);
}

TEST_F(PrinterPortTest, AFullDeviceIsOutOfPaperAtTheLineEnd) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    setPrinterTarget(0, "/dev/full");
    EXPECT_EQ(printerStatus(0) & 0x7F, PrinterStatus::Selected);
    send(0, "abc");
    EXPECT_EQ(printerStatus(0) & 0x7F, PrinterStatus::Selected);  // still queued
    EXPECT_EQ(printerSendByte(0, '\n'), PrinterStatus::IoError | PrinterStatus::OutOfPaper);
    EXPECT_EQ(printerStatus(0), PrinterStatus::IoError | PrinterStatus::OutOfPaper);  // tried again
    EXPECT_FALSE(printerClose(0));
    EXPECT_EQ(printerStatus(0) & 0x7F, PrinterStatus::Selected);  // a new job starts clean
}

TEST_F(PrinterPortTest, PrintCommandsGetTheBytesOnStandardInput) {
    // The command runs in the current directory; its own output goes nowhere.
    std::string out = base + "job.txt";
    setPrinterTarget(2, "|cat > '" + out + "'; echo noise; echo more >&2");
    EXPECT_EQ(printerStatus(2) & 0x7F, PrinterStatus::Selected);
    EXPECT_FALSE(fs::exists(out));  // nothing starts before the first byte
    std::string bytes("%!PS\r\n\0\x1b\xfe", 9);
    send(2, bytes);
    EXPECT_TRUE(printerClose(2));  // waits for the command
    EXPECT_EQ(slurp(out), bytes);

    // A failing command is reported at close; one that reads nothing makes
    // the writes fail (without a signal ending the program).
    setPrinterTarget(2, "|cat >/dev/null; exit 3");
    send(2, "x\n");
    EXPECT_FALSE(printerClose(2));
    setPrinterTarget(2, "|exit 0");
    std::uint8_t status = 0;
    for (int i = 0; i < 200000 && status != PrinterStatus::IoError; ++i)
        status = printerSendByte(2, i % 80 == 79 ? '\n' : 'x');
    EXPECT_EQ(status, PrinterStatus::IoError);
    EXPECT_EQ(printerStatus(2), PrinterStatus::IoError);  // a command is not started twice in one job
    EXPECT_FALSE(printerClose(2));
}

}  // namespace
}  // namespace qx::platform
