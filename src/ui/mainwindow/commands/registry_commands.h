#pragma once
// The registry search of the main window on the settings store: the
// explorer window with the walked tree and its "Abbrechen" entry, and the
// export "REGEX.TXT" in the current folder.

#include <string>

#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class ValdoranProgram;
class TACW;
struct TRegExploreResult;

// Shows the explorer window with the nodes (made on first use, reused).
void ShowRegistryExplorer(const TRegExploreResult& result);
// The explorer's tree as texts, one per node, indented by depth (tests).
std::string RegistryExplorerText();
// 766: asks "Startkey(alle=5)" and "Errorpfad", walks the store (files
// checked, file errors exported) and shows the explorer.
void StartRegistrySearch(ValdoranProgram& p, TACW& window);

void RegisterRegistryCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
