#pragma once
// The tests from the IO card list and the channel view of a card: "&Testen"
// initialises the chosen card on trial and shuts it down again, "&Kanal
// testen" (or a double click in the channel view) reads the chosen input
// channel or writes a value to the chosen output channel once, the card
// choice makes another card current, and the port test writes and reads
// back a range of port addresses through the program's port driver (whose
// backend the program settings choose: the simulation unless they name
// the real device).

#include <cstdint>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The card the IO card views act on (1..card count), and whether the card
// choice changed it.
struct TIOCardTestState {
    int currentCard = 1;
    bool cardChanged = false;
    // The channel test's last access, which the channel view shows.
    int testedCard = 0;
    int testedKind = 0;
    int testedChannel = 0;
    long double testedValue = 0;
    // The port test's range and test byte.
    std::uint16_t firstPort = 256;
    std::uint16_t lastPort = 512;
    std::uint8_t testByte = 20;
};
TIOCardTestState& IOCardTestState();

void InitIOKarteTest(ValdoranProgram& program, TACW& window);
void ChooseIOKarte(ValdoranProgram& program, TACW& window);
void TestIOChannel(ValdoranProgram& program, TACW& window);
void AskPortRange(TACW& window);
void PortTest(TACW& window);
// The port-test range dialog; false when cancelled.
bool AskPortTestParams(TACW& window);

void RegisterIOCardTestCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
