// The serial devices a connection can choose: the device folder's UARTs,
// USB adapters and USB modems, and why a chosen device does not open.
#include "comm/port/serial_devices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "comm/peers/raw_pty.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/fake_dev_folder.h"

namespace valdoran {
namespace {

struct PtyPair {
    PtyPair() { open = OpenRawPty(controller, terminal, name); }
    ~PtyPair() { Close(); }
    void Close() {
        if (controller >= 0) ::close(controller);
        if (terminal >= 0) ::close(terminal);
        controller = terminal = -1;
    }
    int controller = -1, terminal = -1;
    char name[128] = {};
    bool open = false;
};

TEST(SerialDevices, TheListHoldsTheTerminalDevicesOfTheThreeFamiliesInOrder) {
    PtyPair pty;
    ASSERT_TRUE(pty.open);
    test::FakeDevFolder dev;
    struct Entry {
        const char* name;
        const char* target;  // null: a plain file
        int uartType;        // -1: no tty class entry
    };
    for (const Entry e : {Entry{"ttyS10", pty.name, 4}, Entry{"ttyS0", pty.name, 4}, Entry{"ttyS1", pty.name, 0},
                          Entry{"ttyS2", pty.name, -1}, Entry{"ttyS3", nullptr, -1},
                          Entry{"ttyACM2", pty.name, -1}, Entry{"ttyUSB1", pty.name, -1},
                          Entry{"ttyUSB0", "/dev/null", -1}, Entry{"ttyUSBx", pty.name, -1},
                          Entry{"tty0", pty.name, -1}, Entry{"ttyUSB7", "/nonexistent/gone", -1},
                          Entry{"console", pty.name, -1}}) {
        if (e.target)
            dev.Link(e.name, e.target);
        else
            dev.PlainFile(e.name);
        if (e.uartType >= 0) dev.UartType(e.name, e.uartType);
    }
    // ttyS1 is an empty UART slot, ttyS3 no device, ttyUSB7 a link to
    // nothing, ttyUSBx, tty0 and console are not of the families; a
    // character device that is no terminal (ttyUSB0) is left to the open.
    const std::vector<std::string> expected = {dev.Path("ttyS0"),   dev.Path("ttyS2"),   dev.Path("ttyS10"),
                                               dev.Path("ttyUSB0"), dev.Path("ttyUSB1"), dev.Path("ttyACM2")};
    EXPECT_EQ(ListSerialDevices(dev.folders), expected);
    // a folder that is not there lists nothing
    test::FakeDevFolder none;
    none.folders.dev += "/missing";
    EXPECT_TRUE(ListSerialDevices(none.folders).empty());
}

TEST(SerialDevices, AChosenDeviceThatDoesNotOpenIsSaidWhy) {
    PtyPair pty;
    ASSERT_TRUE(pty.open);
    test::FakeDevFolder dev;
    dev.PlainFile("ttyUSB0");
    struct Case {
        std::string path;
        const char* expected;  // "" : it opens
    };
    for (const Case& c : {Case{pty.name, ""}, Case{dev.Path("ttyUSB9"), "ist nicht vorhanden"},
                          Case{dev.Path("ttyUSB0"), "ist kein serielles Ger\xE4t"},
                          Case{"/dev/null", "ist kein serielles Ger\xE4t"}}) {
        SCOPED_TRACE(c.path);
        const std::string text = SerialDeviceProblem(c.path, "COM3");
        if (*c.expected == 0) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("Das Ger\xE4t " + c.path + " (COM3) "), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    // Without the open only the folder's view counts: /dev/null passes.
    EXPECT_EQ(SerialDeviceProblem("/dev/null", "COM3", false), "");
}

// A device that opened once and vanished (a USB adapter pulled, a
// pseudo-terminal whose ends closed): the open fails and says so with the
// port and its path.
TEST(SerialDevices, AVanishedDeviceIsReportedWithItsPortAndPath) {
    constexpr int kPort = 4;
    auto pty = std::make_unique<PtyPair>();
    ASSERT_TRUE(pty->open);
    const std::string path = pty->name;
    SetComDevicePath(kPort, path);
    TComParamRec rec;
    DefaultComParam(kPort, 9600, 8, 0, 0, 1000, 1000, 50, rec);
    TComDcb dcb;
    ASSERT_TRUE(OpenComPort(rec, dcb));
    CloseComPort(rec);
    pty.reset();  // both ends closed: the terminal's node is gone
    EXPECT_FALSE(OpenComPort(rec, dcb));
    EXPECT_EQ(rec.Portid, -1);
    EXPECT_EQ(ComPortProblem(kPort),
              "Das Ger\xE4t " + path + " (COM4) ist nicht vorhanden: nicht angeschlossen oder entfernt?");
    SetComDevicePath(kPort, "");
}

}  // namespace
}  // namespace valdoran
