/*
 * Scans the device folder for numbered serial device names and explains, in a German sentence, why
 * a given device cannot be used. The listing passes each name through a parser, a check for a
 * character device and, for ttyS, a look at the kernel's port type, then sorts what is left. The
 * explanation goes from cheap to costly: presence, kind, then a trial open. Shared state is
 * limited to the pair of folder paths.
 */
#include "comm/port/serial_devices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace valdoran {

namespace {

// The order here is the sort order of the list, and index 0 is the family whose port type is
// checked.
constexpr const char* kFamilies[] = {"ttyS", "ttyUSB", "ttyACM"};

// The family's index and the number of a device name ("ttyUSB3": 1, 3);
// false for any other name.
bool ParseSerialName(const std::string& name, int& family, long& number) {
    for (int f = 0; f < 3; ++f) {
        const std::string prefix = kFamilies[f];
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most six digits keep std::stol within range; "ttySAC0" starts with ttyS but fails
        // here on its letters.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        family = f;
        number = std::stol(digits);
        return true;
    }
    return false;
}

// A UART slot the kernel found no UART in reports port type 0.
bool EmptyUartSlot(const std::string& sysTty, const std::string& name) {
    std::ifstream in(sysTty + "/" + name + "/type");
    long type = -1;
    // A missing or unreadable type file does not count as an empty slot, so the device stays in
    // the list.
    return in >> type && type == 0;
}

}  // namespace

TSerialDeviceFolders& SerialDeviceFolders() {
    static TSerialDeviceFolders folders;
    return folders;
}

std::vector<std::string> ListSerialDevices(const TSerialDeviceFolders& folders) {
    struct TFound {
        int family;
        long number;
        std::string path;
    };
    std::vector<TFound> found;
    std::error_code ec;
    // A folder that cannot be read gives an empty list instead of an exception; an error midway
    // ends the scan with what was found so far.
    for (std::filesystem::directory_iterator it(folders.dev, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        int family = 0;
        long number = 0;
        if (!ParseSerialName(name, family, number)) continue;
        const std::string path = folders.dev + "/" + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;  // a link's target counts
        if (family == 0 && EmptyUartSlot(folders.sysTty, name)) continue;
        found.push_back({family, number, path});
    }
    // Sorted by number, not by text: ttyS2 comes before ttyS10.
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        return a.family != b.family ? a.family < b.family : a.number < b.number;
    });
    std::vector<std::string> paths;
    for (TFound& f : found) paths.push_back(std::move(f.path));
    return paths;
}

std::string SerialDeviceProblem(const std::string& path, const std::string& portName, bool tryOpen) {
    const std::string device = "Das Ger\xE4t " + path + " (" + portName + ")";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return device + " ist nicht vorhanden: nicht angeschlossen oder entfernt?";
        return device + " ist nicht erreichbar (" + std::strerror(errno) + ")";
    }
    if (!S_ISCHR(st.st_mode)) return device + " ist kein serielles Ger\xE4t";
    if (!tryOpen) return {};
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return "Keine Berechtigung f\xFCr das Ger\xE4t " + path + " (" + portName +
                   "): der Benutzer braucht Schreib- und Leserecht (Gruppe dialout)";
        if (errno == EBUSY) return device + " wird von einem anderen Programm benutzt";
        if (errno == ENXIO || errno == ENODEV) return device + " ist nicht vorhanden: nicht angeschlossen oder entfernt?";
        // The literal is split because a hex escape takes in every hex digit that follows it, here
        // the two f's.
        return device + " l\xE4\xDFt sich nicht \xF6" "ffnen (" + std::strerror(errno) + ")";
    }
    // /dev/null is a character device too and gets this far; the terminal query tells it apart,
    // and it needs the descriptor still open.
    const bool terminal = ::isatty(fd);
    ::close(fd);
    if (!terminal) return device + " ist kein serielles Ger\xE4t";
    return {};
}

}  // namespace valdoran
