// The real port backend over an ordinary file in place of /dev/port (the
// tests never open the real device): byte n of the file is port n.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ports/dev_port_backend.h"
#include "engine/ports/ioport.h"
#include "engine/ports/program_port.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;

// Runs the port component on a file in a temporary folder, so the bytes a port access leaves
// behind can be read back directly.
class DevPortTest : public ::testing::Test {
  protected:
    DevPortTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // 0x10000 zero bytes, one for each port from 0 to 0xFFFF.
        device = folder.Write("port", std::string(0x10000, '\0'));
    }
    ~DevPortTest() override { HeadlessBoxes().Clear(); }

    // The component is returned even when its start failed, with ok telling the outcome, so a test
    // can go on to question an unusable one.
    std::unique_ptr<TIOPORT> Create(const std::string& path, std::int16_t direct, bool& ok,
                                    std::int16_t level = 0) {
        ok = true;
        return std::make_unique<TIOPORT>(std::make_unique<DevPortBackend>(path), "C:\\zlportio.sys",
                                         "zlportio", direct, level, ok);
    }

    TempFolder folder;
    std::string device;
};

TEST_F(DevPortTest, AccessesReachTheDeviceAtThePortOffset) {
    for (std::int16_t direct : {0, 1}) {
        bool ok = false;
        auto port = Create(device, direct, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(port->DirectMode(), direct);
        // The value depends on the mode, 0x40 and then 0x41, because both passes write to the same
        // file and a byte left from the first must not satisfy the second.
        port->WritePortByte(0x378, static_cast<std::uint8_t>(0x40 + direct), ok);
        EXPECT_TRUE(ok);
        port->WritePortWord(0x300, 0xBEEF, ok);
        EXPECT_TRUE(ok);
        port->WritePort(0x310, kPortWidthLong, 0x11223344, ok);
        EXPECT_TRUE(ok);
        const std::string bytes = ReadAll(device);
        // Writes go into the existing bytes: the file is neither cut nor extended.
        ASSERT_EQ(bytes.size(), 0x10000u);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x378]), 0x40 + direct);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x300]), 0xEF);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x301]), 0xBE);
        // The lowest byte goes to the lowest port, so 0x11223344 puts 0x44 at 0x310 and 0x11 at
        // 0x313.
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x313]), 0x11);
        EXPECT_EQ(port->ReadPortWord(0x300, ok), 0xBEEF);
        EXPECT_TRUE(ok);
        EXPECT_EQ(port->ReadPort(0x310, kPortWidthLong, ok), 0x11223344u);
        EXPECT_TRUE(ok);
        // beyond the 64 KiB of ports a request fails
        port->ReadPort(0xFFFF, kPortWidthLong, ok);
        // Four bytes from 0xFFFF would reach up to 0x10002, and just the first of them exists.
        EXPECT_FALSE(ok);
    }
}

TEST_F(DevPortTest, ADeviceThatCannotBeOpenedLeavesTheComponentUnusable) {
    struct Case {
        const char* what;
        // Two ways to fail: a path where nothing exists, and one that exists but is a folder and
        // cannot be opened as a device file.
        std::string path;
    } cases[] = {{"missing", folder / "none"}, {"not openable", folder.MakeFolder("dir")}};
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        bool ok = true;
        // Level 2 makes the component show how opening the device turned out, which the search
        // after the loop depends on.
        auto port = Create(c.path, 0, ok, 2);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(port->Usable()) << c.what;
        bool read = true;
        // 254 is also a value a port can hold, so the cleared flag and not the number marks the
        // failure.
        EXPECT_EQ(port->ReadPortByte(0x300, read), 254) << c.what;
        EXPECT_FALSE(read);
    }
    // the folder exists: the device open is tried and its failure shown
    bool shown = false;
    // The boxes are cleared at the start of each pass, so those left here belong to the last case,
    // the folder.
    for (const TShownBox& b : HeadlessBoxes().shown) {
        shown |= b.text == "IO-Treiber konnte nicht gestartet werden:zlportio";
    }
    EXPECT_TRUE(shown);
}

TEST_F(DevPortTest, TheRealDeviceIsOnlyWhatTheProgramSettingChooses) {
    EXPECT_EQ(PortBackendSetting, TPortBackendKind::Simulated);
    EXPECT_EQ(dynamic_cast<DevPortBackend*>(MakePortBackend(TPortBackendKind::Simulated).get()),
              nullptr);
    // The backend is created but no component is built over it; it is asked for nothing but its
    // type and its path.
    const auto real = MakePortBackend(TPortBackendKind::DevPort);
    const auto* dev = dynamic_cast<const DevPortBackend*>(real.get());
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->DevicePath(), "/dev/port");
}

}  // namespace
}  // namespace valdoran
