#pragma once
// The IO side in the main window: "IO-Treiber" lists the drivers (view
// 20), "IO-Karten" the IO cards (view 21, menu 231); there "&Info" shows
// the description of the chosen card (view 22) and "&Daten" its channels
// with their values (view 23, menu 232), where "&Eingänge testen" reads
// the card's inputs in once and shows them (view 24). The card list leaves
// its view only while the project has a card.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterIOCardCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
