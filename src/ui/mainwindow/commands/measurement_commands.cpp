#include "ui/mainwindow/commands/measurement_commands.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/drawing/cursors.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/analysis/fourier.h"
#include "measure/export/text_export.h"
#include "measure/files/measurement_file.h"
#include "measure/recording/storage_files.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdMessdateienProjekt = 168;
constexpr TCommandCode kCmdExportCurrent = 285;
constexpr TCommandCode kCmdEditMessdatei = 561;
constexpr TCommandCode kCmdExportChosen = 731;
constexpr TCommandCode kCmdExportAll = 732;
constexpr TCommandCode kCmdSpectrumFile = 754;

constexpr std::uint16_t kViewMessdateiList = 56;
constexpr std::uint16_t kMenuMessdateiList = 145;
constexpr std::uint16_t kViewMessdateiEdit = 47;
constexpr std::uint16_t kMenuMessdateiEdit = 169;

// The data lines of the current file's export ("Wertzahl:"); the list
// exports write one line per row.
constexpr std::int32_t kExportRowsLowest = 10;
constexpr std::int32_t kExportRowsHighest = 10000;

bool AskTextFile(ValdoranProgram& p, TACW& window, const std::string& caption,
                 std::string& name) {
    auto& ask = p.Session().services.askFileName;
    if (!ask) return false;
    TFileChoice choice{caption, name, false, "*.csv", ".csv", "Text-Datei"};
    if (!ask(&window, choice)) return false;
    name = choice.name;
    return true;
}

void ReportExport(bool done, const std::string& target) {
    if (done)
        ShowMeldung("Datei exportiert unter dem Namen " + target);
    else
        ShowFehlerMeldung(target + Cp1252(" :Datei nicht exportiert!"));
}

// The current file's header can be read: it holds rows to work on.
bool CurrentReadable(const std::string& name) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    return !name.empty() && ReadMessdateiHeader(name, header, rows);
}

void ShowMessdateiListCmd(ValdoranProgram& p, TACW& window) {
    const std::string folder = p.FileNames().Name(pfFolder);
    EnterView(window, nullptr, kViewMessdateiList, kMenuMessdateiList,
              "Messdateien im Verzeichnis " + folder);
    if (p.Model().speicherprozesse.Count() >= 1)
        MessdateiCommands().current = SpeicherprozessPathIn(folder, p.Model().speicherprozesse[1]);
    RepaintWindow(window);
}

void EditMessdateiCmd(ValdoranProgram& p, TACW& window) {
    std::string name;
    if (!ChooseMessdatei(p, window, name) || !CurrentReadable(name)) return;
    EnterView(window, nullptr, kViewMessdateiEdit, kMenuMessdateiEdit, "Messdatei bearbeiten");
    RepaintWindow(window);
}

// The current file, or a chosen one when there is none that can be read.
bool CurrentOrChosen(ValdoranProgram& p, TACW& window, std::string& name) {
    name = MessdateiCommands().current;
    if (CurrentReadable(name)) return true;
    return ChooseMessdatei(p, window, name) && CurrentReadable(name);
}

void ExportCurrentCmd(ValdoranProgram& p, TACW& window) {
    std::string source;
    if (!CurrentOrChosen(p, window, source)) return;
    TMessdateiCommandState& state = MessdateiCommands();
    const std::string folder = state.exportFolder.empty() ? GetFileDir(source) : state.exportFolder;
    std::string target = folder + StripFileExt(GetFileName(source)) + ".csv";
    const std::string caption = "Speicherdatei " + GetFileName(source) + " exportieren";
    if (!AskTextFile(p, window, caption, target)) return;
    const bool comma = AskFrage("Dezimalkomma anstelle Dezimalpunkt verwenden?");
    std::int32_t rows = kExportRowsHighest;
    if (!AskLongint(window.Ref(), "Wertzahl", "Wertzahl:", kExportRowsLowest, kExportRowsHighest,
                    rows))
        return;
    bool done = false;
    {
        const THourglass busy(&window);
        done = ExportMessdateiText(comma, static_cast<std::uint16_t>(rows), source, target);
    }
    if (done) state.exportFolder = GetFileDir(target);
    ReportExport(done, target);
}

// The file of the list row the window has selected (the list of the
// storage processes' files); nothing when no row is selected.
void ExportChosenCmd(ValdoranProgram& p, TACW& window) {
    const ProjectModel& m = p.Model();
    const int n = window.currentLine;
    if (window.viewType != kViewMessdateiList || n < 1 ||
        n > static_cast<int>(m.speicherprozesse.Count()))
        return;
    const std::string source =
        SpeicherprozessPathIn(p.FileNames().Name(pfFolder), m.speicherprozesse[std::size_t(n)]);
    if (source.empty()) {
        ShowFehlerMeldung("Dateiname außerhalb des Projektordners"_cp);
        return;
    }
    std::string target = ReplaceFileExt(source, ".csv");
    if (!AskTextFile(p, window, "Messdatei exportieren", target)) return;
    ReportExport(ExportMessdateiText(true, 0, source, target), target);
}

// The measurement files of a folder (Windows form, ending with "\"), by name.
std::vector<std::string> MessdateienIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(MapPath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (ext == ".SDT") names.push_back(folder + entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ExportAllCmd(ValdoranProgram& p, TACW&) {
    if (!AskFrage(Cp1252("Alle zum Projekt gehörenden Messdateien exportieren ?"))) return;
    int exported = 0;
    for (const std::string& source : MessdateienIn(p.FileNames().Name(pfFolder))) {
        const std::string target = ReplaceFileExt(source, ".csv");
        if (std::filesystem::exists(MapPath(target)) &&
            !AskFrage("Datei " + target + Cp1252(" existiert. Überschreiben?")))
            continue;
        if (ExportMessdateiText(true, 0, source, target)) ++exported;
    }
    ShowMeldung(std::to_string(exported) + " Dateien exportiert.");
}

void SpectrumFileCmd(ValdoranProgram& p, TACW& window) {
    std::string source;
    if (!CurrentOrChosen(p, window, source)) return;
    std::string target;
    if (MakeSpectrumFile(source, target))
        ShowMeldung("FFT-Datei " + target + " erzeugt");
}

}  // namespace

TMessdateiCommandState& MessdateiCommands() {
    static TMessdateiCommandState state;
    return state;
}

bool ChooseMessdatei(ValdoranProgram& p, TACW& window, std::string& name) {
    auto& ask = p.Session().services.askFileName;
    if (!ask) return false;
    TMessdateiCommandState& state = MessdateiCommands();
    const std::string start = state.current.empty() ? p.FileNames().Name(pfFolder) : state.current;
    TFileChoice choice{Cp1252("Messdatei wählen"), start, true, "*.SDT", ".SDT", "Speicherdatei"};
    if (!ask(&window, choice)) return false;
    state.current = name = choice.name;
    return true;
}

void RegisterMeasurementCommands(TCommandRegistry& r, ValdoranProgram& p) {
    using D = TDispatcher;
    MessdateiCommands() = TMessdateiCommandState{};
    const auto on = [&p](void (*command)(ValdoranProgram&, TACW&)) {
        return [&p, command](TACW& window, TCommandCode) { command(p, window); };
    };
    r.Register(D::Main, kCmdMessdateienProjekt, on(ShowMessdateiListCmd));
    r.Register(D::Child, kCmdEditMessdatei, on(EditMessdateiCmd));
    r.Register(D::Child, kCmdExportCurrent, on(ExportCurrentCmd));
    r.Register(D::Child, kCmdExportChosen, on(ExportChosenCmd));
    r.Register(D::Child, kCmdExportAll, on(ExportAllCmd));
    r.Register(D::Child, kCmdSpectrumFile, on(SpectrumFileCmd));
}

}  // namespace valdoran
