#pragma once
// The measurement-file commands of the windows: the list view of the
// project folder's measurement files (its menu holds the exports), the
// edit view of a chosen file (its menu holds the export and the spectrum
// file), the text export of the current file, of a chosen file and of all
// files of the project folder, and the spectrum file of the current file.
// Each asks through the file dialog and reports what it did.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The program-wide state of these commands.
struct TMessdateiCommandState {
    std::string current;       // the current measurement file (Windows form)
    std::string exportFolder;  // the folder of the last text export, empty at start
};
TMessdateiCommandState& MessdateiCommands();

void RegisterMeasurementCommands(TCommandRegistry& registry, ValdoranProgram& program);

// An open-file dialog "Messdatei wählen" for ".SDT" files starting from the
// current file; the chosen name becomes the current file.
bool ChooseMessdatei(ValdoranProgram& program, TACW& window, std::string& name);

// The list view of the folder's measurement files in the window: name,
// date and size, columns, rows, interval and start time; activating a row
// opens its file in a graph window. ShowMessdateiList builds it for the
// project folder's list.
void BuildMessdateiList(ValdoranProgram& program, TACW& window, const std::string& folder);
void ShowMessdateiList(ValdoranProgram& program, TACW& window, const std::string& folder);

}  // namespace valdoran
