/*
 * Connects the menu catalogue to the running program by storing callbacks in the shared menu state
 * rather than values. Nothing is counted at installation: a callback reads the project, the
 * session or the main window when it is called, so its answer fits that moment. Element counts go
 * through ListCount and switches through SwitchOn; a list without a case counts 0, and a switch
 * without a case goes to the catalogue's own rules. The callbacks that need the project hold a
 * plain pointer to the program object.
 */
#include "services/translation/translation.h"
#include "ui/mainwindow/menus/program_menu_state.h"

#include <algorithm>

#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_control.h"
#include "engine/program/program_startup.h"
#include "foundation/text/text_hooks.h"
#include "project/link/slave_link.h"
#include "project/link/text_line_table.h"
#include "project/names/element_names.h"
#include "project/records/record_helpers.h"
#include "project/settings/user_mode_flags.h"
#include "ui/mainwindow/commands/translation_editor.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/menus/menu_state.h"

namespace valdoran {

namespace {

// The number stored in the project is bounded here, so the menu count and the loop over the
// process names agree and stay within 0..kMaxProzesse. A negative number reads as 0.
int ProzessCount(const ProjectModel& m) {
    return std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
}

// Most lists report the number of elements the project model keeps. The count of conditions is
// held at 0 or above, so a pool with a count of 0 does not give -1.
int ListCount(ValdoranProgram& p, TMenuList list) {
    ProjectModel& m = p.Model();
    switch (list) {
        case mlVariables: return int(m.variablen.Count());
        case mlIOVariables: return int(m.iovars.Count());
        case mlProcedures: return m.uprocs->count;
        case mlFunctions: return m.ufuncs->count;
        case mlStatements: return m.anweisungen->count;
        // Conditions 0 and 1 are the fixed "immer" and "nie".
        case mlConditions: return std::max(0, int(m.bedingungen->count) - 1);
        case mlStorageProcesses: return int(m.speicherprozesse.Count());
        case mlTextVariables: return int(m.textvars.Count());
        // The columns of the storage process the lists show.
        case mlStorageVariables: {
            // The chosen number is 1-based and may point at no process, for example 0 or a number
            // above the count. It has to be tested before it is used as an index.
            const int n = ChosenSpeicherprozess();
            if (n < 1 || std::size_t(n) > m.speicherprozesse.Count()) return 0;
            return std::clamp<int>(m.speicherprozesse[std::size_t(n)].spaltenzahl, 0,
                                   kSpeicherprozSpalten);
        }
        case mlVisuElements: return p.VisuSets().ElementCount(1);
        case mlPanelElements: return p.VisuSets().ElementCount(2);
        case mlProfiles: return m.param.profilZahl;
        // The memories that get a profile before a run (settings 1981..1995).
        case mlStartProfiles:
            // Entry 0 is left out, and each other nonzero entry counts once whatever its value.
            // Entries 9, 0, 4, 7 give 2: the 9 is skipped as entry 0, and the 0 names no profile.
            return int(std::count_if(std::begin(m.param.further1980) + 1, std::end(m.param.further1980),
                                     [](std::uint8_t p) { return p != 0; }));
        case mlIOCards: return int(m.ioKarten.Count());
        case mlDrivers: return int(m.treiber.Count());
        case mlAddins: return int(m.addIns.Count());
        case mlProjectAddins: return m.param.addInZahl;
        case mlProtocolLines: return m.protokoll.Count();
        case mlVisuDataSets: return p.VisuSets().GetVisuDatensatzCount(1);
        case mlPanelDataSets: return p.VisuSets().GetVisuDatensatzCount(2);
        case mlProcesses: return ProzessCount(m);
        case mlComLogLines: return TextLineTable().Count();
        case mlHistoryFileLines: return CountSlaveHistoryLines();
        default: return 0;  // lists no part keeps yet
    }
}

// The languages other than German whose word dictionary is present.
int AvailableDictionaryLanguages() {
    // Language 0 is German and is not tried. With dictionaries for languages 1 and 3 the result is
    // 2.
    int n = 0;
    for (int language = 1; language <= kMaxLanguage; ++language)
        if (IsLanguageAvailable(language)) ++n;
    return n;
}

bool SwitchOn(ValdoranProgram& p, TMenuSwitch sw) {
    // The settings come from three places: the project's parameters and user rights, read afresh
    // on each call, and the separate user-mode flags, which follow the project only when they are
    // copied again.
    const TProjektParamRec& s = p.Model().param;
    const TAnwenderRechte& user = s.anwenderRechte;
    const TAnwendermodusFlags& flags = AnwendermodusFlags();
    switch (sw) {
        case msUserProgramMode: return UserProgramMode();
        case msRunValues: return s.menueWerte != 0;
        case msRunProtocol: return s.menueProtokoll != 0;
        case msRunVisualisation: return s.menueVisualisierung != 0;
        case msMeasurementMenu: return s.menueMessdaten != 0;
        case msProfileMenu: return s.menueProfildaten != 0;
        // The switches copied when the project was loaded or user mode began.
        case msUserConnectionMenu: return flags.verbindungsMenue;
        case msUserStorageMenu: return flags.speicherprozMenue;
        case msUserMeasurementMenu: return flags.messdatenMenue;
        case msUserProfileMenu: return flags.profilMenue;
        case msUserMonitorSelectable: return flags.monitorVarsWaehlbar;
        case msUserGraphSelectable: return flags.grafikVarsWaehlbar;
        case msUserVariableMenu: return flags.variablenMenue;
        case msUserIOVariableMenu: return flags.ioVariablenMenue;
        case msUserRunMenu: return flags.ausfuehrMenue;
        case msUserCalibration: return user.ioKalibrierbar != 0;
        case msUserCardAddresses: return user.kartenAdressenAenderbar != 0;
        case msIOCardsPresent: return p.Model().ioKarten.Count() > 0;
        // The run object is tested first, so with no run the switch is simply off.
        case msRunPaused: return ProjectRun() != nullptr && ProjectRun()->Paused();
        case msSlaveProjectActive: return SlaveLink().SlaveLinkActive();
        case msModem: return ComParamFromBytes(p.Session().comMaster).modem.modembenutzen == lkModem;
        // One available dictionary turns on this switch alone; from two on,
        // msManyDictionaryLanguages is on as well.
        case msProgramLanguages: return AvailableDictionaryLanguages() > 0;
        case msManyDictionaryLanguages: return AvailableDictionaryLanguages() > 1;
        case msToolMenus: return DosResourcePackagePresent();
        case msProjectHelp: return s.hilfedateiVorhanden != 0;
        default:
            // Switches that belong to editing are on exactly while the program is not in
            // user-program mode. What is left gets the default of a new project.
            if (EditingMenuSwitch(sw)) return !UserProgramMode();
            return DefaultMenuSwitch(sw);
    }
}

}  // namespace

// A second call replaces the callbacks of the first, since they are assigned to the same state.
// Members not assigned here keep what they held before. The program is captured as a pointer, so
// calling a callback after the program object is gone would read freed memory.
void InstallProgramMenuState(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    TMenuState& state = MenuState();
    state.count = [p](TMenuList list) { return ListCount(*p, list); };
    state.switchOn = [p](TMenuSwitch sw) { return SwitchOn(*p, sw); };
    state.programKind = [] { return ProgramKind(); };
    state.processNames = [p] {
        std::vector<std::string> names;
        // Processes are numbered from 1 but the vector from 0, so process 1 is names[0].
        for (int n = 1; n <= ProzessCount(p->Model()); ++n)
            names.push_back(GetProzessName(p->Model(), n));
        return names;
    };
    state.ioCardTexts = [p] {
        std::vector<std::string> texts;
        // Cards are numbered from 1 too; card n ends up at texts[n - 1].
        for (int n = 1; n <= int(p->Model().ioKarten.Count()); ++n)
            texts.push_back(GetIOKarteInfo(p->Model(), n));
        return texts;
    };
    state.history = [p] {
        const TProjektHistoryRec& h = p->Data().history;
        std::vector<TMenuHistoryEntry> entries;
        // The stored count is cut to the size of the history, so a larger number in the project
        // data cannot lead past the arrays. Entry k = 1 reads index 0, and a count of 0 gives an
        // empty list.
        for (int k = 1; k <= std::min<int>(h.count, kHistoryEntries); ++k)
            entries.push_back({h.bases[k - 1].str(), h.texts[k - 1].str()});
        return entries;
    };
    state.graphWindows = [] {
        std::vector<TMenuGraphWindow> shown;
        for (const TGraphMenuEntry& e : ListGrafikWindowsForMenu(620))
            shown.push_back({e.code, e.text});
        return shown;
    };
    state.webLinks = [] {
        std::vector<std::string> links;
        // The list stays empty while there is no main window.
        if (TAW* main = MainWindow())
            for (const TExternalSoftware& s : main->externalSoftware) links.push_back(s.name);
        return links;
    };
    // The language of the open dictionaries, German while none is open; in
    // German here, since the whole caption is translated with it.
    state.dictionaryLanguage = [] {
        const TTranslationState& t = Translation();
        // The earlier value is kept and put back, not simply set to true, because translation may
        // already have been off when the menu asked.
        const bool active = TranslationActive;
        TranslationActive = false;
        // The name has to be fetched while the flag is off. With translation on it could come back
        // translated and then be translated again as part of the caption.
        std::string name = GetLanguageName(t.word.open ? t.current : 0);
        TranslationActive = active;
        return name;
    };
}

}  // namespace valdoran
