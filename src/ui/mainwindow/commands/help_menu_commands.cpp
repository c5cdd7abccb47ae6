/*
 * Carries out the commands of the help menus. RegisterHelpMenuCommands binds the command codes to
 * small handlers, which pass the program or the window on to the function that does the work.
 * Driver help goes from the view to a card number, from the card to its driver path and from there
 * to a help file, and stops with a message where that chain breaks. The recorder command reads its
 * setting file at each call, asks the user only when no usable program is named there, and saves
 * the answer before it starts the program.
 */
#include "ui/mainwindow/commands/help_menu_commands.h"

#include <cctype>

#include "engine/program/program_startup.h"
#include "foundation/drawing/environment.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/replace_file.h"
#include "foundation/system/program_launch.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "lists/io/io_card_views.h"
#include "project/model/message_shortcuts.h"
#include "project/session/project_io.h"
#include "services/speech/ulvar_resources.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/manual_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdDriverHelp = 101;
constexpr TCommandCode kCmdProjektHilfe = 169;
constexpr TCommandCode kCmdHandbuch = 743;
constexpr TCommandCode kCmdOpenRecorder = 947;
constexpr std::size_t kRecorderNameLength = 255;

void ShowProjectHelp(ValdoranProgram& p) {
    TProjektSession& s = p.Session();
    // The flag stored in the project decides, without a look at the disk; the file name is built
    // for the message only.
    if (s.model.param.hilfedateiVorhanden == 0) {
        ShowFehlerMeldung("Die Projekthilfedatei " + GetProjektHelpFileName(s, s.base) + " ist nicht vorhanden!");
        return;
    }
    ShowProjektHelp(s, 0);
}

// Either separator at the end is accepted, so none is doubled. An empty folder stays empty: a lone
// backslash would turn a relative name into one at the root of the drive.
std::string FolderWithSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + "\\";
}

}  // namespace

std::string DriverHelpFileName(const std::string& driverPath) {
    std::string name = StripFileNameExt(driverPath);
    const std::string bare = GetFileName(name);
    // The length is that of the name without its folder, so a long path does not make a short name
    // qualify. At most one letter goes, in either case: "ABCD.DLL" gives "ABC.HLP", while "AD.DLL"
    // has only two characters and gives "AD.HLP".
    if (bare.size() > 2) {
        const char last = char(std::tolower(static_cast<unsigned char>(name.back())));
        if (last == 'd' || last == 'p' || last == 'w') name.pop_back();
    }
    return name + ".HLP";
}

int DriverHelpCard(ValdoranProgram& p, const TACW& window) {
    const ProjectModel& m = p.Model();
    switch (window.viewType) {
        case kViewIOKarten: return window.currentLine;
        case kViewIOKarteDaten: return CardChannelTable().card;
        case kViewIOVariablen: {
            const int line = window.currentLine;
            // Lines and table entries count from 1. A line outside the table gives 0, which
            // ShowDriverHelp reports as no driver.
            if (line < 1 || std::size_t(line) > m.iovars.Count()) return 0;
            return m.iovars[std::size_t(line)].karte;
        }
        default: return 0;
    }
}

void ShowDriverHelp(ValdoranProgram& p, TACW& window) {
    const int card = DriverHelpCard(p, window);
    // The number comes from a view line or a stored variable and need not match an existing card,
    // so it is checked before it is used as an index.
    if (card < 1 || std::size_t(card) > p.Model().ioKarten.Count()) {
        ShowFehlerMeldung("Kein Treiber!");
        return;
    }
    const std::string file = DriverHelpFileName(p.Model().ioKarten[std::size_t(card)].treiber.str());
    if (!FileExists(file)) {
        ShowFehlerMeldung("Die Treiberhilfedatei " + file + " ist nicht vorhanden!");
        return;
    }
    ShowHelpFile(0, file);
}

std::string SoundRecorderSettingFile(const std::string& programFolder) {
    return FolderWithSlash(programFolder) + "RECORDER.TXT";
}

std::string SoundRecorderProgram(const std::string& programFolder) {
    std::string bytes;
    if (!ReadWholeFile(MapPath(SoundRecorderSettingFile(programFolder)), bytes)) return {};
    // Only the first line counts. Without a line end the search gives npos, and substr then takes
    // the whole text.
    const std::size_t end = bytes.find_first_of("\r\n");
    std::string name = bytes.substr(0, end);
    TrimStr(name);
    // A name over the limit is dropped whole, since a shortened path would name a different
    // program.
    if (name.size() > kRecorderNameLength) return {};
    return name;
}

bool SetSoundRecorderProgram(const std::string& programFolder, const std::string& program) {
    const std::string file = SoundRecorderSettingFile(programFolder);
    if (!WriteFileReplacing(file, program + "\r\n")) {
        ShowFehlerMeldung("Die Datei " + file + " konnte nicht geschrieben werden");
        return false;
    }
    return true;
}

bool OpenSoundRecorder(ValdoranProgram& p, TACW& window, const std::string& file) {
    if (file.empty() || !FileExists(file)) {
        ShowFehlerMeldung("Wav-File does not exist:" + file);
        return false;
    }
    const std::string& folder = p.Session().programFolder;
    std::string recorder = SoundRecorderProgram(folder);
    // A stored name that can no longer be found leads to the same question as a missing one.
    if (recorder.empty() || FindProgramFile(recorder).empty()) {
        // The user names the recorder once; it is kept for the next time.
        std::string chosen = recorder;
        if (!AskOpenFileName(window.Ref(), "Aufnahmeprogramm", "Aufnahmeprogramm laden", "", chosen) ||
            chosen.empty())
            return false;
        // The same limit as in SoundRecorderProgram: a longer name would be saved, then rejected
        // at each reading, and the question would return every time.
        if (chosen.size() > kRecorderNameLength) {
            ShowFehlerMeldung("Der Name des Aufnahmeprogramms ist zu lang: " + chosen);
            return false;
        }
        // Saved before the start, so the choice is kept even if the launch below fails; if saving
        // fails, nothing is started.
        if (!SetSoundRecorderProgram(folder, chosen)) return false;
        recorder = chosen;
    }
    const TProgramStart start = OpenFileWith(recorder, file);
    if (!start.ok) {
        ShowFehlerMeldung("Recorder not loaded:" + recorder + " " + start.errorText);
        return false;
    }
    return true;
}

bool AskOpenWebLink(TACW& window, int n) {
    TAW* main = MainWindow();
    // n counts from 1 and the list from 0. The list may be shorter than the menu's range of codes,
    // so its size is the limit here.
    if (!main || n < 1 || std::size_t(n) > main->externalSoftware.size()) return false;
    const TExternalSoftware& link = main->externalSoftware[std::size_t(n - 1)];
    if (link.address.empty()) return false;
    if (!AskJaNein(window, link.name + " Verbindung zur Web-Seite " + link.address + " herstellen?")) return false;
    return OpenWebPage(link.address);
}

void RegisterHelpMenuCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program object must outlive the registered commands.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdProjektHilfe, [p](TACW&, TCommandCode) { ShowProjectHelp(*p); });
    r.Register(TDispatcher::Child, kCmdDriverHelp, [p](TACW& w, TCommandCode) { ShowDriverHelp(*p, w); });
    r.Register(TDispatcher::Child, kCmdHandbuch, [](TACW& w, TCommandCode) { ShowManualWindow(w); });
    // One handler serves the whole range and works out the link from the code it receives: the
    // first code gives link 1, the third link 3.
    for (int code = kWebLinkRange.first; code <= kWebLinkRange.last; ++code)
        r.Register(TDispatcher::Main, TCommandCode(code), [](TACW& w, TCommandCode c) {
            AskOpenWebLink(w, int(c) - kWebLinkRange.first + 1);
        });
    // The recording's path is read when the command runs, not at registration, so the handler sees
    // the current one.
    r.Register(TDispatcher::Child, kCmdOpenRecorder,
               [p](TACW& w, TCommandCode) { OpenSoundRecorder(*p, w, UlvarState().finalPath); });
}

}  // namespace valdoran
