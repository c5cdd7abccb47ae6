/*
 * Brings a project folder up to date from the folder of the slave's project file. The slave folder
 * is listed once, in name order; each file then passes a time comparison, an optional question and
 * the copy. A file that fails to copy is reported and the loop goes on with the next. Files found
 * only in the project folder are not touched.
 */
#include "ui/mainwindow/commands/slave_measurement_copy.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/files/file_dates.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "measure/files/measurement_file.h"
#include "project/files/file_names.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdMastermessdaten = 725;

struct TFound {
    std::string name;  // without folder
    TFileStamp stamp;
};

// The "*.SDT" files of a folder (Windows form), by name.
std::vector<TFound> MeasurementFiles(const std::string& folder) {
    std::vector<TFound> files;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(MapPath(folder), ec)) {
        const std::string name = e.path().filename().string();
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // substr would throw. The ending is compared in capitals, so "a.sdt" is found too.
        if (name.size() < 4 || UpperCaseStr(name.substr(name.size() - 4)) != ".SDT") continue;
        TFound f{name, {}};
        // A file without a readable stamp is left out, as its time could not be compared.
        if (ReadFileStamp(e.path(), f.stamp)) files.push_back(f);
    }
    // The directory iterator promises no order; sorting makes the questions come in a repeatable
    // one.
    std::sort(files.begin(), files.end(), [](const TFound& a, const TFound& b) { return a.name < b.name; });
    return files;
}

// The size is cut to whole kB: 2047 bytes show as 1 kB, 1000 bytes as 0 kB.
std::string StampText(const TFileStamp& stamp) {
    std::int64_t size = 0;
    TLinZeit lin = 0;
    std::string text;
    FileDateTimeStr(stamp, size, lin, text);
    return text + "," + std::to_string(size / 1024) + " kB";
}

TLinZeit Changed(const TFileStamp& stamp) {
    std::int64_t size = 0;
    TLinZeit lin = 0;
    FileLinZeitAndSize(stamp, lin, size);
    return lin;
}

}  // namespace

void CopyChangedSlaveMessdateien(ValdoranProgram& p, TACW& window) {
    const std::string slaveProject = p.Model().param.slaveProjektPfad.str();
    const std::string slave = slaveProject.empty() ? std::string() : GetFileDir(slaveProject);
    if (slave.empty()) {
        ShowFehlerMeldung("Kein Slave-Projektpfad eingestellt");
        return;
    }
    const std::string project = p.FileNames().Name(pfFolder);
    ShowMeldung("Kopiert geänderte Dateien im Slave-Verzeichnis "_cp + slave + "\r\n" + "nach " + project);
    // Asked once before the loop; with "no" every missing or newer file is copied without further
    // questions.
    const bool choose = AskJaNein(window, "Nur ausgewählte Dateien kopieren?"_cp);
    int compared = 0, copied = 0;
    for (const TFound& f : MeasurementFiles(slave)) {
        ++compared;
        // The parts are joined without a separator, so both folder strings must already end in
        // one.
        const std::string target = project + f.name;
        TFileStamp existing;
        const bool exists = ReadFileStamp(MapPath(target), existing);
        // Equal times count as up to date: with 100 here and 100 on the slave the file is skipped,
        // with 101 on the slave it goes on.
        if (exists && Changed(existing) >= Changed(f.stamp)) continue;
        if (choose) {
            std::string question = "Datei: " + f.name + "\r\n" + "kopieren von " + slave + " (" + StampText(f.stamp) +
                                   ")" + "\r\n" + "nach " + project;
            if (exists) question += " (" + StampText(existing) + ")";
            if (!AskJaNein(window, question)) continue;
        }
        if (CopyMessdatei(slave + f.name, target)) ++copied;
        else ShowFehlerMeldung(InsertTextArg("Datei # nicht kopiert!!", f.name));
    }
    ShowMeldung(" Dateien verglichen: " + std::to_string(compared) + " , kopiert: " + std::to_string(copied));
    RepaintWindow(window);
}

void RegisterSlaveMessdateiCopy(TCommandRegistry& r, ValdoranProgram& program) {
    // The handler keeps this pointer, so the program object must outlive the registered command.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdMastermessdaten,
               [p](TACW& window, TCommandCode) { CopyChangedSlaveMessdateien(*p, window); });
}

}  // namespace valdoran
