#pragma once
// The serial devices of this machine a connection can use: the UARTs
// (ttyS*), the USB adapters (ttyUSB*) and the modems and boards on USB
// (ttyACM*), read from the device folder. A UART slot without a UART
// behind it (its port type 0 in the tty class folder) is left out; any
// other terminal device, a pseudo-terminal for example, is given by path.
//
// And why the device of a port does not open: gone, no terminal, no
// permission or in use, in a sentence the user can act on.

#include <string>
#include <vector>

namespace valdoran {

struct TSerialDeviceFolders {
    std::string dev = "/dev";
    std::string sysTty = "/sys/class/tty";  // <name>/type: the UART's port type
};
// The folders the list is read from; tests point them at folders of their own.
TSerialDeviceFolders& SerialDeviceFolders();

// Full paths, ttyS before ttyUSB before ttyACM, each in the order of its number.
std::vector<std::string> ListSerialDevices(const TSerialDeviceFolders& folders = SerialDeviceFolders());

// Why the device at `path` does not open as a port (the port's name in the
// sentence, "COM3"); empty when it opens now. Without `tryOpen` only what
// the folder shows is checked (an open raises a port's modem lines).
std::string SerialDeviceProblem(const std::string& path, const std::string& portName, bool tryOpen = true);

}  // namespace valdoran
