#pragma once
// The commands on the profiles and graph of a project and on the slave by
// SMS: the start profiles of the memories ("vorab geladene Profile", 418),
// the graph colours ("&Grafikfarben..", 274) and the data refreshed by SMS
// ("&Daten aktualisieren", 778).

#include <array>
#include <cstdint>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

// The colour choice "Farben wählen" for the project's graph ("Funktion 0"
// .. "Funktion 8"); a change marks the project settings changed. True when
// the colours changed.
bool AskGraphColours(TWindowRef owner, ProjectModel& model);

// The pen width of the project's graph curves, chosen with its colours.
std::uint8_t& ProjectGraphPenWidth();

void RegisterProfileCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
