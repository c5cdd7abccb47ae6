#pragma once
// The IO side in the main window: "IO-Treiber" lists the drivers (view
// 20), "IO-Karten" the IO cards (view 21, menu 231); there "&Info" shows
// the description of the chosen card (view 22) and "&Daten" its channels
// with their values (view 23, menu 232), where "&Eingänge testen" reads
// the card's inputs in and shows them (view 24), read again every second
// by the IO input test timer (103) while no project runs. With the tutor
// active the card list is left only while the project has a card.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterIOCardCommands(TCommandRegistry& registry, ValdoranProgram& program);
// The tick of timer 103: the inputs of the tested card read again and the
// window that shows them repainted.
void RefreshCardInputTest(ValdoranProgram& program);

}  // namespace valdoran
