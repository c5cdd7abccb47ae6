/*
 * Finds and loads a project file through a search dialog and builds the texts of the about box.
 * For a candidate in the search, the project's settings are read into a record of their own and
 * shown as text, so looking at a project does not load it. The about lines also feed the title
 * screen through hooks, which InstallAboutData has to set.
 */
#include "ui/mainwindow/commands/generic_dialog_commands.h"

#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "project/files/file_names.h"
#include "project/settings/project_param_defaults.h"
#include "ui/framework/generic/file_search_dialog.h"
#include "ui/framework/generic/text_dialog.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/project_commands.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/windows/child_window.h"
#include "project/program/program_state.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdSuchenProjekt = 138;
constexpr TCommandCode kCmdAbout = 90;

// The menu state may supply a name through a callback; kProgramTitle stands in while none is set.
std::string ProgramNameShown() {
    const auto& name = MenuState().programName;
    return name ? name() : std::string(kProgramTitle);
}

void FindProjektCmd(ValdoranProgram& p, TACW& window) {
    std::string start = p.FileNames().Name(pfFolder);
    // Without a project folder the search starts in the program's folder.
    if (start.empty()) start = p.Data().programFolder;
    std::string chosen;
    const auto info = [&window](int, int, const std::string& path) {
        ShowInfoText(window.Ref(), 60, 8, "Info", 1000, ProjektInfoText(path));
    };
    if (!AskProjectFile(window.Ref(), info, false, "Projekte", "Projekte", start, ".prj", chosen))
        return;
    // The dialog returns a file name with its extension, while the loader is given the name
    // without it.
    LoadProjektByName(p, window, StripFileExt(chosen));
}

void AboutCmd(TACW& window) {
    TAboutFlags flags{};
    ShowAboutDlg(window.Ref(), nullptr, nullptr, 50, kAboutLineCount, flags,
                 AboutLines(ProgramNameShown()));
}

}  // namespace

TAboutLines AboutLines(const std::string& programName) {
    TAboutLines lines{};
    // Entry 0 is the caption and entries 1 to 5 are the lines in the box, which is why there are
    // six texts for a kAboutLineCount of 5 and the first two are alike.
    const std::string texts[] = {"Über "_cp + programName,
                                 "Über "_cp + programName,
                                 "Programm zur Erzeugung von Kinetraen",
                                 "Hersteller: das Valdoran-Team",
                                 "Kontakt: siehe die Projekthilfe",
                                 "Version 0.90"};
    for (std::size_t i = 0; i < std::size(texts); ++i) lines[i] = TranslateUiText(texts[i]);
    return lines;
}

std::string ProjektInfoText(const std::string& prjFile) {
    TProjektParamRec rec{};
    // The record starts from the defaults before the file is read into it. A missing and a damaged
    // file each return a text of their own, so fields are shown only after a good read.
    InitProjektParam(rec);
    switch (ReadProjektParam(MapPath(prjFile), rec)) {
        case TProjektParamRead::Missing:
            return prjFile + ": nicht lesbar";
        case TProjektParamRead::Damaged:
            return prjFile + ": keine Projektdaten";
        case TProjektParamRead::Ok:
            break;
    }
    return "Projekt: "_cp + std::string(rec.projektname.view()) + "\r\n" +
           "Beschreibung: " + std::string(rec.beschreibung.view()) + "\r\n" +
           "Prozesse: " + std::to_string(int(rec.prozessZahl)) + "\r\n" + "Datei: " + prjFile;
}

void InstallAboutData() {
    TitleScreenHooks().titleName = [] { return ProgramNameShown(); };
    // Index 3 is the maker's line; a text inserted before it in AboutLines would change what the
    // title screen shows.
    TitleScreenHooks().aboutLine = [] { return std::string(AboutLines(ProgramNameShown())[3].view()); };
}

void RegisterGenericDialogCommands(TCommandRegistry& r, ValdoranProgram& p) {
    using D = TDispatcher;
    r.Register(D::Main, kCmdSuchenProjekt,
               [&p](TACW& window, TCommandCode) { FindProjektCmd(p, window); });
    // The about box answers in both dispatchers, the project search in the main one alone.
    for (D d : {D::Main, D::Child})
        r.Register(d, kCmdAbout, [](TACW& window, TCommandCode) { AboutCmd(window); });
}

}  // namespace valdoran
