// The test of a range of port addresses over the simulated backend: the
// pattern, the pattern + 1 where a port holds the pattern already, the old
// values restored, and failed reads and writes listed.

#include "engine/ports/port_test.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ports/simulated_port_backend.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// Runs the port test functions against simulated ports, so that what they leave behind can be
// compared byte by byte. The fixture hands the backend over to the port object but keeps a plain
// pointer to it. Each test sets bytes or failure codes through that pointer, runs a port test and
// checks the returned text, the error lists or the bytes.
class PortRangeTest : public ::testing::Test {
  protected:
    PortRangeTest() {
        ResetMessageService();
        auto b = std::make_unique<SimulatedPortBackend>();
        backend = b.get();
        bool ok = false;
        port = std::make_unique<TIOPORT>(std::move(b), "C:\\zlportio.sys", "zlportio", 0, 0, ok);
    }
    SimulatedPortBackend* backend = nullptr;
    std::unique_ptr<TIOPORT> port;
};

TEST_F(PortRangeTest, TheWordTestWritesThePatternOrThePatternPlusOneAndRestores) {
    // The low byte lies at the lower address: 0xAB * 256 + 0xCD gives 0xABCD, so this word equals
    // the pattern, while the one at 0x310 does not.
    backend->ports[0x300] = 0xCD;
    backend->ports[0x301] = 0xAB;  // word 0x300 holds 0xABCD already
    backend->ports[0x310] = 0x42;
    TPortTestErrors errors;
    EXPECT_TRUE(PortAccessTest(*port, 0x300, true, kPortTestWordPattern, errors));
    EXPECT_TRUE(PortAccessTest(*port, 0x310, true, kPortTestWordPattern, errors));
    EXPECT_EQ(backend->ports[0x300], 0xCD);
    EXPECT_EQ(backend->ports[0x301], 0xAB);
    EXPECT_EQ(backend->ports[0x310], 0x42);
    EXPECT_TRUE(errors.readErrors.empty());

    const auto before = backend->ports;
    const std::string text = PortTestWord(*port, 0x300, 0x302);
    EXPECT_EQ(text, " Zugriff erfolgreich bei Adresse:,0300,0301,0302\nLesefehler:\nSchreibfehler:");
    EXPECT_EQ(backend->ports, before);
    // A first address above the last, 5 to 4, is an empty range: the three headings come back
    // without addresses.
    EXPECT_EQ(PortTestByte(*port, 5, 4, 20), " Zugriff erfolgreich bei Adresse:\nLesefehler:\nSchreibfehler:");
}

TEST_F(PortRangeTest, FailedAccessesAreListedNotReported) {
    backend->failures[TPortCall::WriteRequest] = 5;
    const std::string text = PortTestByte(*port, 0x200, 0x201, 20);
    EXPECT_EQ(text, " Zugriff erfolgreich bei Adresse:\nLesefehler:\nSchreibfehler:,0200,0201");
    // Cleared so that the second half fails on the read alone.
    backend->failures.clear();
    backend->failures[TPortCall::ReadRequest] = 5;
    // An address whose read fails is listed under the read errors only.
    EXPECT_EQ(PortTestByte(*port, 0x200, 0x200, 20),
              " Zugriff erfolgreich bei Adresse:\nLesefehler:,0200\nSchreibfehler:");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

}  // namespace
}  // namespace valdoran
