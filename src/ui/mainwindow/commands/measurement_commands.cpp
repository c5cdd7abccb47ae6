/*
 * Lists measurement files, opens them for editing, exports them as text and makes spectrum files
 * from them. Two shared states carry the data: MessdateiCommands() holds the current file and the
 * last export folder, MessdateiList() the list view and the file name behind each row. Showing a
 * list or choosing a file can set the current file; the single export and the spectrum command
 * start from it and ask for another if its header cannot be read. Registration resets the command
 * state and installs the cleanup that empties the list state.
 */
#include "ui/mainwindow/commands/measurement_commands.h"

#include <algorithm>
#include <sys/stat.h>
#include <ctime>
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
#include "ui/mainwindow/commands/slave_measurement_copy.h"
#include "ui/framework/controls/list_views.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/date_text.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/measurement_file_commands.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

std::vector<std::string> MessdateienIn(const std::string& folder);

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
// Must stay below 65536, because ExportCurrentCmd narrows the entered number to 16 bits.
constexpr std::int32_t kExportRowsHighest = 10000;

// name is both the proposal and the result, and it stays unchanged on cancel. An unset file
// service counts as a cancel.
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
    // The header is read from disk on each call, so a file deleted since it was chosen is noticed;
    // an empty name is rejected first.
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    return !name.empty() && ReadMessdateiHeader(name, header, rows);
}

// The list view of the measurement-file list and its files by row.
struct TMessdateiListState {
    TListViewPtr list;
    std::vector<std::string> files;
    int selected = 0;  // from 1; 0 none
};
// There is one list state for the whole program, so building the list in one window replaces the
// one built before.
TMessdateiListState& MessdateiList() {
    static TMessdateiListState state;
    return state;
}

std::string FileDateText(const std::string& name) {
    struct stat info {};
    // ec is true when the file cannot be queried; time and size then count as 0, and the text
    // shows the start of 1970 and 0 kB.
    const bool ec = ::stat(MapPath(name).c_str(), &info) != 0;
    const auto size = ec ? 0 : info.st_size;
    const std::time_t t = ec ? 0 : info.st_mtime;
    std::tm local{};
    localtime_r(&t, &local);
    char text[40];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    // Whole kilobytes, rounded down: 2500 bytes give 2 kB, and anything under 1024 bytes gives 0
    // kB.
    return std::string(text) + "(" + std::to_string(ec ? 0 : size / 1024) + " kB)";
}

void ShowMessdateiListCmd(ValdoranProgram& p, TACW& window) {
    const std::string folder = p.FileNames().Name(pfFolder);
    // The view is entered before the list is built, because the cleanup registered for this view
    // clears the shared list state.
    EnterView(window, nullptr, kViewMessdateiList, kMenuMessdateiList,
              "Messdateien im Verzeichnis " + ShownPath(folder));
    ShowMessdateiList(p, window, folder);
    // The first storage process's file becomes the current one, replacing an earlier choice,
    // although no row is selected yet. The processes are numbered from 1, hence the count check.
    if (p.Model().speicherprozesse.Count() >= 1)
        MessdateiCommands().current = SpeicherprozessPathIn(folder, p.Model().speicherprozesse[1]);
    RepaintWindow(window);
}

// The measurement files in the folder "dosprog" below the project folder.
void ShowDosMessdateiListCmd(ValdoranProgram& p, TACW& window) {
    // The trailing backslash is needed: MessdateienIn appends the file names directly to the
    // folder.
    const std::string folder = p.FileNames().Name(pfFolder) + "dosprog\\";
    EnterView(window, nullptr, kViewMessdateiList, kMenuMessdateiList,
              "Messdateien im Verzeichnis " + ShownPath(folder));
    ShowMessdateiList(p, window, folder);
    if (p.Model().speicherprozesse.Count() >= 1)
        MessdateiCommands().current =
            SpeicherprozessPathIn(p.FileNames().Name(pfFolder), p.Model().speicherprozesse[1]);
    RepaintWindow(window);
}

void EditMessdateiCmd(ValdoranProgram& p, TACW& window) {
    std::string name;
    // Always asks, even if a current file exists, and leaves the window's view alone unless the
    // chosen file's header can be read.
    if (!ChooseMessdatei(p, window, name) || !CurrentReadable(name)) return;
    EnterView(window, nullptr, kViewMessdateiEdit, kMenuMessdateiEdit, "Messdatei bearbeiten");
    RepaintWindow(window);
}

// The current file, or a chosen one when there is none that can be read.
bool CurrentOrChosen(ValdoranProgram& p, TACW& window, std::string& name) {
    name = MessdateiCommands().current;
    if (CurrentReadable(name)) return true;
    // ChooseMessdatei stores its choice as the current file before the header is tested, so an
    // unreadable choice stays current and the next command asks again.
    return ChooseMessdatei(p, window, name) && CurrentReadable(name);
}

void ExportCurrentCmd(ValdoranProgram& p, TACW& window) {
    std::string source;
    if (!CurrentOrChosen(p, window, source)) return;
    TMessdateiCommandState& state = MessdateiCommands();
    // The folder of the last successful export is proposed again; until there is one, the source
    // file's own folder is used.
    const std::string folder = state.exportFolder.empty() ? GetFileDir(source) : state.exportFolder;
    // The folder must end with a separator, since the name is simply appended: "messung.SDT"
    // becomes "messung.csv" in that folder.
    std::string target = folder + StripFileExt(GetFileName(source)) + ".csv";
    const std::string caption = "Speicherdatei " + GetFileName(source) + " exportieren";
    if (!AskTextFile(p, window, caption, target)) return;
    // Answering no selects the decimal point; it does not cancel the export.
    const bool comma = AskFrage("Dezimalkomma anstelle Dezimalpunkt verwenden?");
    std::int32_t rows = kExportRowsHighest;
    if (!AskLongint(window.Ref(), "Wertzahl", "Wertzahl:", kExportRowsLowest, kExportRowsHighest,
                    rows))
        return;
    bool done = false;
    {
        // The hourglass lasts only for this block, so it is gone before the result message opens.
        const THourglass busy(&window);
        done = ExportMessdateiText(comma, static_cast<std::uint16_t>(rows), source, target);
    }
    // A failed export leaves the remembered folder as it was.
    if (done) state.exportFolder = GetFileDir(target);
    ReportExport(done, target);
}

// The file of the list row the window has selected (the list of the
// storage processes' files); nothing when no row is selected.
void ExportChosenCmd(ValdoranProgram& p, TACW& window) {
    const TMessdateiListState& list = MessdateiList();
    if (window.viewType == kViewMessdateiList && list.selected >= 1 &&
        list.selected <= int(list.files.size())) {
        // The name is copied and the row counted from 1, so row 1 is files[0]. The copy stays
        // valid even if the list is rebuilt while the dialog is open.
        const std::string source = list.files[std::size_t(list.selected - 1)];
        std::string target = ReplaceFileExt(source, ".csv");
        if (!AskTextFile(p, window, "Messdatei exportieren", target)) return;
        ReportExport(ExportMessdateiText(true, 0, source, target), target);
        return;
    }
    const ProjectModel& m = p.Model();
    // Without a valid list selection, the window's current line is taken as the number of a
    // storage process, from 1 to the count.
    const int n = window.currentLine;
    if (window.viewType != kViewMessdateiList || n < 1 ||
        n > static_cast<int>(m.speicherprozesse.Count()))
        return;
    const std::string source =
        SpeicherprozessPathIn(p.FileNames().Name(pfFolder), m.speicherprozesse[std::size_t(n)]);
    // An empty path means the process's file name did not resolve inside the project folder; there
    // is nothing to export then.
    if (source.empty()) {
        ShowFehlerMeldung("Dateiname außerhalb des Projektordners"_cp);
        return;
    }
    std::string target = ReplaceFileExt(source, ".csv");
    if (!AskTextFile(p, window, "Messdatei exportieren", target)) return;
    ReportExport(ExportMessdateiText(true, 0, source, target), target);
}

}  // namespace

// The measurement files of a folder (Windows form, ending with "\"), by name.
std::vector<std::string> MessdateienIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a missing or unreadable folder gives an empty loop instead of an
    // exception, and so an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(MapPath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = entry.path().extension().string();
        // The extension is compared in upper case, so "a.sdt" is found as well as "a.SDT".
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The result keeps the folder as passed in, not the mapped path used for reading; whoever
        // opens the file must map the name again.
        if (ext == ".SDT") names.push_back(folder + entry.path().filename().string());
    }
    // The order compares character codes, so "B.SDT" comes before "a.SDT".
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Exports each measurement file in the project folder next to its source, with a decimal comma and
// without asking for names.
void ExportAllCmd(ValdoranProgram& p, TACW&) {
    if (!AskFrage(Cp1252("Alle zum Projekt gehörenden Messdateien exportieren ?"))) return;
    int exported = 0;
    for (const std::string& source : MessdateienIn(p.FileNames().Name(pfFolder))) {
        const std::string target = ReplaceFileExt(source, ".csv");
        // Declining to overwrite skips this one file only, and the loop goes on with the next.
        if (std::filesystem::exists(MapPath(target)) &&
            !AskFrage("Datei " + target + Cp1252(" existiert. Überschreiben?")))
            continue;
        // Only successes are counted; a failed or skipped file shows up merely as a lower total.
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

// Rebuilds the shared list from the folder. Row n of the view must always stand for files[n - 1],
// since the callbacks find the file by row number alone.
void BuildMessdateiList(ValdoranProgram& p, TACW& window, const std::string& folder) {
    TMessdateiListState& state = MessdateiList();
    // The old view goes first, because its callbacks would otherwise index the new file names with
    // the old rows.
    FreeListView(state.list);
    state.files = MessdateienIn(folder);
    state.selected = 0;
    TListViewColumns columns;
    columns.titles = {"Name (Sortiert)", "Datum", "Funktionen", "Werte", "Abstand", "Startzeit"};
    columns.widths = {160, 200, 80, 80, 80, 160};
    ValdoranProgram* program = &p;
    TACW* w = &window;
    CreateListView(
        window, 0, false, nullptr, columns,
        [](std::uint16_t low, std::uint16_t) { MessdateiList().selected = low; },
        [program, w](std::uint16_t low, std::uint16_t) {
            TMessdateiListState& s = MessdateiList();
            // The row number comes from the view and counts from 1; 0 or a number past the end is
            // ignored before it is used as an index.
            if (low < 1 || low > s.files.size()) return;
            s.selected = low;
            bool ok = false;
            std::int32_t rows = 0;
            OpenMessdateiForView(*w, true, s.files[low - 1u], ok, rows);
            // The data view is opened only if the file itself could be opened; rows is not needed
            // here.
            if (ok) OpenMessdatenFile(*program, *w, MessdatenDisplayMode());
        },
        {}, state.list);
    std::uint32_t row = 0;
    for (const std::string& name : state.files) {
        TMessdateiHeaderRec header{};
        std::int32_t rows = 0;
        std::vector<std::string> texts{GetFileName(name), FileDateText(name)};
        // An unreadable file still gets its row, with four error texts to fill the six columns.
        // Leaving it out would shift the following rows against the files.
        if (ReadMessdateiHeader(name, header, rows)) {
            texts.push_back(std::to_string(header.spaltenzahl));
            texts.push_back(std::to_string(rows));
            texts.push_back(RealToStrFixed(header.intervall.ToExtended(), 8, 2));
            // A start time of 0 or less is shown as an empty cell, not as a date.
            texts.push_back(header.startZeit > 0 ? LinZeitToStr(header.startZeit) : std::string());
        } else {
            texts.insert(texts.end(), {"Fehler", "Fehler", "Fehler", "Fehler"});
            ShowMeldung(name + " :Datei nicht lesbar");
        }
        AddListViewRow(state.list.get(), ++row, texts);
    }
}

void ShowMessdateiList(ValdoranProgram& p, TACW& window, const std::string& folder) {
    BuildMessdateiList(p, window, folder);
}

// Asks for a measurement file, starting at the current file or, without one, in the project
// folder. On success the choice goes to both name and the current file; on cancel both keep their
// values.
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
    // Registering again forgets the current file and the export folder.
    MessdateiCommands() = TMessdateiCommandState{};
    RegisterSlaveMessdateiCopy(r, p);
    // Frees the list view before the names its rows refer to, then clears the selection, so that
    // ExportChosenCmd cannot act on a row of a closed list.
    RegisterViewCleanup(kViewMessdateiList, [](TACW&, std::uint16_t) {
        FreeListView(MessdateiList().list);
        MessdateiList().files.clear();
        MessdateiList().selected = 0;
    });
    // Wraps a command function as a handler. The function pointer is copied, but the program is
    // held by reference and must outlive the registered handlers.
    const auto on = [&p](void (*command)(ValdoranProgram&, TACW&)) {
        return [&p, command](TACW& window, TCommandCode) { command(p, window); };
    };
    r.Register(D::Main, kCmdMessdateienProjekt, on(ShowMessdateiListCmd));
    r.Register(D::Main, 170, on(ShowDosMessdateiListCmd));
    r.Register(D::Child, kCmdEditMessdatei, on(EditMessdateiCmd));
    r.Register(D::Child, kCmdExportCurrent, on(ExportCurrentCmd));
    r.Register(D::Child, kCmdExportChosen, on(ExportChosenCmd));
    r.Register(D::Child, kCmdExportAll, on(ExportAllCmd));
    r.Register(D::Child, kCmdSpectrumFile, on(SpectrumFileCmd));
}

}  // namespace valdoran
