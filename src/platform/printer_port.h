// The parallel printer ports LPT1-3. Each port writes to a target named in
// quorix.ini: a file (bytes are appended), a device node, or a print
// command written "|command args" whose standard input receives the bytes.
// The status byte reads as the PC BIOS printer service reports it.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace qx::platform {

namespace PrinterStatus {
inline constexpr std::uint8_t IoError = 0x08, Selected = 0x10, OutOfPaper = 0x20, NotBusy = 0x80;
}

inline constexpr int PrinterPorts = 3;

// Sets the targets from the settings extras "LPT1".."LPT3"; a port without
// one gets its default: LPT1 the "lp" command when it is on the PATH, else
// the file LPT1.PRN in dataDir; LPT2 and LPT3 the files LPT2.PRN, LPT3.PRN.
// A default file is never opened through a symbolic link (the port then
// reads as not ready); a target named in the settings may be a link.
// Closes any port that is open. Also sets the serial devices (serial_port.h).
void configurePorts(const std::map<std::string, std::string>& extras, const std::string& dataDir);
// Closes every printer port and forgets the targets (they read as not ready).
void resetPrinterPorts();
// lpt counts from 0 (LPT1). followLinks false: a file target that is a
// symbolic link is refused.
void setPrinterTarget(int lpt, const std::string& target, bool followLinks = true);
std::string printerTarget(int lpt);
// The file or device a port writes into; empty for a print command.
std::string printerTargetFile(int lpt);

// Selected (0x10) while the target takes bytes; I/O error (0x08) when it
// cannot be opened or a write failed, out of paper (0x20) as well when the
// disk holding it is full. Reading the status opens the target the first
// time and retries a failed one (reopening a file or device, writing what
// is still pending), so "Try again" can succeed.
std::uint8_t printerStatus(int lpt);
// Queues one byte unchanged; the queue goes out at every line feed and form
// feed, when it is full and at close. Returns the status after the byte.
std::uint8_t printerSendByte(int lpt, std::uint8_t byte);
// Writes what is pending now; returns the status after it.
std::uint8_t printerFlush(int lpt);
// Writes what is pending and closes the target (a print command is waited
// for). False when bytes were lost or the command failed.
bool printerClose(int lpt);

}  // namespace qx::platform
