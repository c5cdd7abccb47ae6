#pragma once
// The IO side in the main window: "IO-Treiber" lists the drivers (view
// 20), "IO-Karten" the IO cards (view 21, menu 231); there "&Info" shows
// the description of the chosen card (view 22) and "&Daten" its channels
// with their values (view 23, menu 232), where "&Eingänge testen" reads
// the card's inputs in and shows them (view 24), read again every second
// by the IO input test timer (103) while no project runs. With the tutor
// active the card list is left only while the project has a card.

namespace valdoran {

class TACW;
class TChannelValues;
class TCommandRegistry;
class ValdoranProgram;

// "&Info" (128) in the card list: the description of the chosen card.
void ShowIOKarteInfo(ValdoranProgram& program, TACW& window);
// "&Daten" (127) in the card list: a card that is not locked is initialised
// when it is not yet (a failed init ends the command with its message), its
// channel value table is cleared and read in, and its channel view entered.
void ShowIOKarteData(ValdoranProgram& program, TACW& window);
// "&Eingänge testen" (187) in the channel view: which inputs to read (one
// IO kind, or all), only the bound ones or every channel; the card's inputs
// are read in, view 24 shows them and timer 103 reads them again every
// second.
void StartInputTest(ValdoranProgram& program, TACW& window);
// A cleared table of the card's channels with every input read through the
// card's driver (failed ones marked); a bound analog input also gives its
// calibrated value. Outputs stay 0.
void ReadIOKarteChannels(ValdoranProgram& program, int card, TChannelValues& values);

void RegisterIOCardCommands(TCommandRegistry& registry, ValdoranProgram& program);
// The tick of timer 103: the inputs of the tested card read again and the
// window that shows them repainted.
void RefreshCardInputTest(ValdoranProgram& program);

}  // namespace valdoran
