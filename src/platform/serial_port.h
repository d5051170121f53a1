// The serial ports COM1-2: device nodes named in quorix.ini ("COM1",
// "COM2"; defaults /dev/ttyS0, /dev/ttyS1) driven raw, 8 data bits, no
// parity, 1 stop bit, at the baud rate the PC BIOS parameter byte names.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace qx::platform {

namespace SerialStatus {
inline constexpr std::uint8_t TransmitEmpty = 0x60;  // holding and shift registers empty
inline constexpr std::uint8_t TimedOut = 0x80;        // the byte did not go out
}

inline constexpr int SerialPorts = 2;

// Device nodes from the settings extras "COM1", "COM2"; closes open ports.
void configureSerialPorts(const std::map<std::string, std::string>& extras);
// com counts from 0 (COM1).
void setSerialDevice(int com, const std::string& device);
std::string serialDevice(int com);
// The baud rate the port runs at (9600 until initialised otherwise).
int serialBaud(int com);

// Initialises the port as the BIOS serial service does: bits 7-5 of params
// give the baud rate (0xE3 9600, 0xA3 2400, 0x83 1200), the low bits the
// frame, which is always 8N1 here. Returns the line status; bit 7 set when
// the device cannot be opened or set up.
std::uint8_t serialInit(int com, std::uint8_t params);
// Sends one byte, waiting at most a second for the device to take it.
// Bit 7 of the result is set on failure.
std::uint8_t serialSendByte(int com, std::uint8_t byte);
void serialClose(int com);
// Closes both ports, puts back the default devices and 9600 baud.
void resetSerialPorts();

}  // namespace qx::platform
