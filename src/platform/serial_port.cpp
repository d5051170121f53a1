/*
 * Sends bytes to the devices behind the COM ports, whose path, rate and descriptor are kept in one
 * static table indexed from 0. A device is opened by serialInit() or by the first byte sent, and
 * stays open for later bytes. Changing the device or the rate closes the port, so that the next
 * open applies the new setting.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/disk_path.h"
#include "platform/files.h"

namespace qx::platform {

namespace {

constexpr int WriteTimeoutMs = 1000;

struct SerialPort {
    std::string device;
    int baud = 9600;
    int fd = -1;
};

// The device number equals the index, so COM1, index 0, gets /dev/ttyS0.
std::string defaultDevice(int com) { return "/dev/ttyS" + std::to_string(com); }

std::array<SerialPort, SerialPorts>& serialPorts() {
    static std::array<SerialPort, SerialPorts> p{SerialPort{defaultDevice(0)}, SerialPort{defaultDevice(1)}};
    return p;
}

SerialPort* portAt(int com) {
    return com >= 0 && com < SerialPorts ? &serialPorts()[static_cast<std::size_t>(com)] : nullptr;
}

speed_t speedOf(int baud) {
    switch (baud) {
        case 110: return B110;
        case 150: return B150;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        default: return B9600;
    }
}

// An open port is returned as it is, without applying the rate again. The descriptor is stored
// only once the line settings are accepted, so a value of 0 or more means a configured line.
bool openPort(SerialPort& p) {
    if (p.fd >= 0) return true;
    if (p.device.empty()) return false;
    // No controlling terminal, and no wait for a carrier on open.
    int fd = ::open(diskPath(p.device).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&t);
    // The line runs with 8 data bits, no parity and one stop bit; CLOCAL makes it ignore the modem
    // control lines.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&t, speedOf(p.baud));
    ::cfsetospeed(&t, speedOf(p.baud));
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        ::close(fd);
        return false;
    }
    p.fd = fd;
    return true;
}

void closePort(SerialPort& p) {
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
}

}  // namespace

// The old descriptor belongs to the old device, so it is closed first; the rate is kept.
void setSerialDevice(int com, const std::string& device) {
    SerialPort* p = portAt(com);
    if (!p) return;
    closePort(*p);
    p->device = device;
}

std::string serialDevice(int com) {
    SerialPort* p = portAt(com);
    return p ? p->device : std::string();
}

int serialBaud(int com) {
    SerialPort* p = portAt(com);
    return p ? p->baud : 0;
}

void configureSerialPorts(const std::map<std::string, std::string>& extras) {
    for (int i = 0; i < SerialPorts; ++i) {
        auto it = extras.find("COM" + std::to_string(i + 1));
        bool given = it != extras.end() && !it->second.empty();
        setSerialDevice(i, given ? resolvePath(it->second) : defaultDevice(i));
    }
}

std::uint8_t serialInit(int com, std::uint8_t params) {
    SerialPort* p = portAt(com);
    if (!p) return SerialStatus::TimedOut;
    static constexpr int rates[8] = {110, 150, 300, 600, 1200, 2400, 4800, 9600};
    // The top three bits choose the rate: 0x83 gives index 4, 1200 baud, and 0xE3 gives index 7,
    // 9600 baud.
    p->baud = rates[(params >> 5) & 7];
    closePort(*p);
    return openPort(*p) ? SerialStatus::TransmitEmpty : SerialStatus::TimedOut;
}

std::uint8_t serialSendByte(int com, std::uint8_t byte) {
    SerialPort* p = portAt(com);
    if (!p || !openPort(*p)) return SerialStatus::TimedOut;
    // The descriptor is non-blocking, so poll() does the waiting, and a write that finds no room
    // returns to it. The time limit starts anew with each poll.
    for (;;) {
        pollfd pfd{p->fd, POLLOUT, 0};
        int r = ::poll(&pfd, 1, WriteTimeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0 || (pfd.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
        ssize_t n = ::write(p->fd, &byte, 1);
        if (n == 1) return SerialStatus::TransmitEmpty;
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        break;
    }
    // A device that failed is opened afresh on the next try.
    closePort(*p);
    return SerialStatus::TimedOut;
}

void serialClose(int com) {
    if (SerialPort* p = portAt(com)) closePort(*p);
}

void resetSerialPorts() {
    for (int i = 0; i < SerialPorts; ++i) {
        setSerialDevice(i, defaultDevice(i));
        // Set here because setSerialDevice() leaves the rate alone.
        serialPorts()[static_cast<std::size_t>(i)].baud = 9600;
    }
}

}  // namespace qx::platform
