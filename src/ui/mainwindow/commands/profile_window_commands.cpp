/*
 * Shows the profile list, the values of one profile and their graph, and handles creating,
 * copying, importing and exporting profiles. Its state is a few shared values: the chosen profile,
 * the profile whose values lie in memory 0, the selected row and a flag for unsaved changes.
 * Memory 0 holds one table at a time, so each path that loads a profile into it first offers to
 * save the old one under the old number. The list views are kept per window, and the cleanups
 * registered at the end free them or build them again as views change.
 */
#include "ui/mainwindow/commands/profile_window_commands.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/program/program_startup.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "measure/install_measurement_files.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "measure/profiles/profile_tools.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/profile_edit_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProfile = 250;
constexpr TCommandCode kCmdProfilDaten = 251;
constexpr TCommandCode kCmdSelektorAequidistant = 252;
constexpr TCommandCode kCmdGrafik = 254;
constexpr TCommandCode kCmdImportText = 327;
constexpr TCommandCode kCmdImportDatei = 328;
constexpr TCommandCode kCmdExportText = 408;
constexpr TCommandCode kCmdNeuKopie = 117;
constexpr TCommandCode kCmdProfilAendern = 334;
constexpr TCommandCode kCmdProfilNeu = 335;
constexpr std::uint16_t kViewProfile = 38;
constexpr std::uint16_t kViewProfilDaten = 36;
constexpr std::uint16_t kViewProfilGrafik = 37;
constexpr std::uint16_t kMenuProfile = 132;
constexpr std::uint16_t kMenuProfilDaten = 233;
constexpr std::uint16_t kMenuProfilGrafik = 171;
constexpr int kGrafikMinRows = 4;
// Column widths are given in characters and multiplied by this: 12 characters make 96 pixels.
constexpr int kColumnPixels = 8;
// Marks the two heading rows of the data list. Data rows use their index as id, so a row with this
// index would be taken for a heading.
constexpr std::uint32_t kHeadingRow = 1000;

// Keyed by the window's address. An entry has to be removed with FreeWindowList when its view
// ends, otherwise the map keeps a list under that address.
std::map<const TACW*, TListViewPtr>& Lists() {
    static std::map<const TACW*, TListViewPtr> lists;
    return lists;
}

// Does nothing for a window without a list, so it may be called more than once.
void FreeWindowList(TACW& window) {
    auto found = Lists().find(&window);
    if (found == Lists().end()) return;
    FreeListView(found->second);
    Lists().erase(found);
}

int ProfileCount(const ProjectModel& m) {
    return std::min<int>(m.param.profilZahl, kMaxProfile);
}

// Profile numbers start at 1; the value 0 means that none is chosen and fails here.
bool Defined(const ProjectModel& m, int p) {
    return p >= 1 && p <= ProfileCount(m);
}

ProfilSpeicher* Speicher() {
    return InstalledProfilSpeicher();
}

// The table of the data view (memory 0) changed since it was loaded or saved.
bool& WindowTableChanged() {
    static bool changed = false;
    return changed;
}

// The row ids are the profile numbers from 1, because the selection callback of CreateProfilList
// copies the id straight into ChosenProfil.
void FillProfilList(ValdoranProgram& p, TACW& window) {
    TListViewPtr& list = Lists()[&window];
    CreateProfilList(window, list);
    std::uint32_t n = 0;
    for (const auto& row : ProfilListRows(p.Model())) AddListViewRow(list.get(), ++n, row);
    if (Defined(p.Model(), ChosenProfil())) SelectListViewRow(list.get(), ChosenProfil());
}

// Builds the list from the chosen profile's definition and the table in memory 0; callers must
// have both in the model beforehand. Two heading rows for titles and units come first, then one
// row per record.
void FillProfilDataList(ValdoranProgram& p, TACW& window, int selected) {
    ProjectModel& m = p.Model();
    const TProfilparamRec d = LoadProfilparam(m, ChosenProfil());
    const TProfilDaten t = LoadSpeicherTabelle(m, 0);
    const int count = std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
    TListViewColumns columns;
    std::vector<std::string> titles, units;
    for (int c = 1; c <= count; ++c) {
        // Column 1 is the selector, which gets a fixed title and no unit; the other columns take
        // theirs from the operand assigned to them.
        const TProfilSpaltenQuelle q = d.quellen[c - 1];
        titles.push_back(c == 1 ? std::string("Selektor") : GetOperandLongText(m, q.operandClass, q.number));
        units.push_back(c == 1 ? std::string() : GetVarUnitByClass(m, q.operandClass, q.number));
        columns.titles.push_back(titles.back());
        columns.widths.push_back(12 * kColumnPixels);
    }
    TListViewPtr& list = Lists()[&window];
    SelectedProfilRow() = selected;
    TACW* w = &window;
    // Turns a list id into a table row, with -1 for the two headings, so that clicking them
    // neither changes the selection nor opens the editor.
    const auto row = [](std::uint16_t low) { return low == kHeadingRow ? -1 : int(low); };
    // The first callback only records the selected row; the second also opens the row editor if
    // one is installed. It keeps the window's address, so the list must not outlive the window.
    CreateListView(
        window, 0, false, nullptr, columns,
        [row](std::uint16_t low, std::uint16_t) {
            if (row(low) >= 0) SelectedProfilRow() = row(low);
        },
        [row, w](std::uint16_t low, std::uint16_t) {
            if (row(low) < 0) return;
            SelectedProfilRow() = row(low);
            if (ProfilRowEditor()) ProfilRowEditor()(*w, row(low));
        },
        {}, list);
    AddListViewRow(list.get(), kHeadingRow, titles);
    AddListViewRow(list.get(), kHeadingRow, units);
    for (int r = 0; r <= d.letzterDs; ++r) {
        std::vector<std::string> texts;
        for (int c = 1; c <= count; ++c)
            texts.push_back(RealToStrDefault(GetProfilValue(r, c, count, t)));
        AddListViewRow(list.get(), std::uint32_t(r), texts);
    }
    // List positions count from 1 and include the headings: table row 0 is at position 3 and row 4
    // at position 7.
    SelectListViewRow(list.get(), selected + 3);  // after the titles and units
}

void ShowProfile(ValdoranProgram& p, TACW& window) {
    if (!CheckZusatzfensterFree(kViewProfile)) return;
    // With an extra list window the profiles are listed there, otherwise in the window that got
    // the command.
    TACW* extra = WindowTable[cwExtraList];
    TACW& target = extra ? *extra : window;
    EnterView(window, extra, kViewProfile, kMenuProfile, "Profile");
    FillProfilList(p, target);
}

void ShowProfilDaten(ValdoranProgram& p, TACW& window) {
    ProfilSpeicher* s = Speicher();
    if (!s || !Defined(p.Model(), ChosenProfil())) return;
    // The save question has to come before the load, which replaces the table in memory 0, and
    // before ShownProfil changes, since the old table belongs to the old number.
    AskSaveProfil(ShownProfil());
    ShownProfil() = ChosenProfil();
    bool ok = false;
    LoadProfilWerte(*s, ChosenProfil(), ok);
    // Shown again from the data view itself: the rows refilled in place.
    if (window.viewType == kViewProfilDaten) {
        FreeWindowList(window);
    } else {
        EnterView(window, nullptr, kViewProfilDaten, kMenuProfilDaten, "Profildaten");
    }
    FillProfilDataList(p, window, 0);
}

void SpaceSelectors(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    if (!Defined(m, ChosenProfil())) return;
    TProfilparamRec d = LoadProfilparam(m, ChosenProfil());
    // The dialog edits a separate value, so a cancel leaves the definition as it is.
    TReal6 distance = d.selektorAbstand;
    if (!AskRealValueStd(window.Ref(), "Selektorabstand eingeben", "Selektorabstand:", distance,
                         TReal6::From(0.001L), TReal6::From(1000)))
        return;
    d.selektorAbstand = distance;
    StoreProfilparam(m, ChosenProfil(), d);
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    // The new distance is already in d, which is what the respacing is given. The table goes back
    // to memory 0 only afterwards.
    SpaceProfilSelectors(d, t);
    StoreSpeicherTabelle(m, 0, t);
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    // The respaced values exist only in memory 0 so far; the flag makes the next save question
    // cover them.
    WindowTableChanged() = true;
    if (window.viewType == kViewProfilDaten) FillProfilDataList(p, window, 0);
    RepaintWindow(window);
}

// "Grafik": the chosen profile's curves over the selector in the same
// window, from the rows the data view shows (saved or not), else from the
// profile's file. The data list stands aside while the graph is shown.
void ShowProfilGraph(ValdoranProgram& p, TACW& window) {
    if (ProjectRunning()) {
        ShowMeldung("Während der Projekt-Ausführung nicht möglich"_cp);
        return;
    }
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    if (!Defined(m, n)) return;
    // Memory 0 may be used only if this window shows the data view and its table belongs to the
    // chosen profile.
    const bool shown = window.viewType == kViewProfilDaten && ShownProfil() == n;
    const TProfilparamRec d = LoadProfilparam(m, n);
    const bool prepared = shown ? PrepareProfilGraph(p, n, d, LoadSpeicherTabelle(m, 0))
                                : PrepareProfilGraph(p, n);
    // A curve needs the selector and at least one function column. The last row index is one below
    // the row count, so 2 means three rows and is refused, while 3 means four and is enough.
    if (!prepared || d.spaltenzahl < 2 || d.letzterDs + 1 < kGrafikMinRows) {
        // Takes back the profile number that the preparation may have set, just as leaving the
        // graph does.
        ProfilGraph().profile = 0;
        ShowFehlerMeldung("Zu wenige Werte");
        return;
    }
    // The list is removed before the graph view opens; the cleanup of the graph view builds it
    // again on the way back.
    FreeWindowList(window);
    EnterView(window, nullptr, kViewProfilGrafik, kMenuProfilGrafik, "Grafik");
}

// The profile file's name without extension, the number and the suffix.
std::string Proposal(ProfilSpeicher& s, int n, const char* suffix) {
    // For profile 3 with the file "prof.dat" and the suffix ".csv" the proposal is "prof3.csv".
    const std::string file = s.FileName(n);
    return StripFileExt(file) + std::to_string(n) + suffix;
}

// The text import's file type: what such a file holds.
constexpr const char* kImportFileType = "Selektor und Werte je Zeile, Tab, Semikolon oder Komma";

// Asks through the session's file dialog hook. A missing hook counts as a cancel, and name changes
// only after OK.
bool AskFile(ValdoranProgram& p, TACW& window, const std::string& caption, bool open,
             const std::string& filter, std::string& name, const char* fileType = "Text-Datei") {
    auto& ask = p.Session().services.askFileName;
    if (!ask) return false;
    // The default extension is the filter without its star: "*.csv" gives ".csv", and an empty
    // filter gives none.
    TFileChoice choice{caption, name, open, filter, filter.empty() ? "" : filter.substr(1), fileType};
    if (!ask(&window, choice)) return false;
    name = choice.name;
    return true;
}

// Each question can end the command before anything is written: the file name first, then the
// decimal sign, whose answer only selects the format.
void ExportText(ValdoranProgram& p, TACW& window) {
    ProfilSpeicher* s = Speicher();
    const int n = ChosenProfil();
    if (!s || !Defined(p.Model(), n)) return;
    std::string name = Proposal(*s, n, ".csv");
    if (!AskFile(p, window, "Exportieren in Datei", false, "*.csv", name)) return;
    const bool comma = AskJaNein(window, "Dezimalkomma anstelle Dezimalpunkt verwenden?");
    if (!ExportProfilCsv(p.Model(), comma, name, s->FileName(n), LoadProfilparam(p.Model(), n)))
        ShowFehlerMeldung("Fehler bei Daten-Export");
}

// Serves both import commands; text selects the csv reader and its wording. The user confirms the
// overwriting first, then may save open changes, and only then picks the file.
void Import(ValdoranProgram& p, TACW& window, bool text) {
    ProfilSpeicher* s = Speicher();
    const int n = ChosenProfil();
    if (!s || !Defined(p.Model(), n)) {
        ShowFehlerMeldung(text ? "Kein Profil gewählt!"_cp : "Kein Profil gewählt?"_cp);
        return;
    }
    const std::string question =
        text ? "Der Import überschreibt die Daten von Profil "_cp + std::to_string(n) + " Fortfahren?"
             : "Der Import überschreibt die Profildaten! Fortfahren?"_cp;
    if (!AskJaNein(window, question)) return;
    // Asked before the import because the shown profile may be the very one whose file is about to
    // be overwritten.
    AskSaveProfil(ShownProfil());
    std::string name = Proposal(*s, n, text ? ".csv" : "");
    if (!AskFile(p, window, "Zu importierende Datei wählen"_cp, true, text ? "*.csv" : "", name,
                 text ? kImportFileType : "Text-Datei"))
        return;
    // The import works on this copy of the definition, and the model takes it over only on
    // success.
    TProfilparamRec d = LoadProfilparam(p.Model(), n);
    const bool ok = text ? ImportProfilCsv(p.Model(), name, s->FileName(n), d)
                         : ImportProfilFile(p.Model(), name, s->FileName(n), d);
    ProfilDatenGeaendert = true;
    if (!ok) {
        ShowFehlerMeldung("Fehler bei Daten-Import");
        return;
    }
    StoreProfilparam(p.Model(), n, d);
    p.Model().changeFlags[cfProfilparam] = kChangedByEditor;
    // The data view shows the file as it now is.
    if (ShownProfil() == n) {
        bool loaded = false;
        LoadProfilWerte(*s, n, loaded);
        // Memory 0 now comes from the imported file, so there is nothing left to save.
        WindowTableChanged() = false;
    }
    if (window.viewType == kViewProfile) FillProfilList(p, window);
}

// The definition through the profile dialog, then the column assignment;
// without either dialog the user is told and nothing changes.
bool EditDefinition(TACW& window, TProfilparamRec& d) {
    const TProfilDialogs& dialogs = ProfilDialogs();
    // Both dialogs are checked before the first one opens, so the user never fills in one only to
    // learn that the other is missing.
    for (const auto& [dialog, name] : {std::pair{&dialogs.profil, "Profildialog"},
                                       std::pair{&dialogs.spalten, "Spaltenzuordnungsdialog"}})
        if (!*dialog) {
            ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, Cp1252(name)));
            return false;
        }
    // Both dialogs edit one copy. Cancelling the second therefore also discards what was entered
    // in the first.
    TProfilparamRec edited = d;
    if (!dialogs.profil(window, edited) || !dialogs.spalten(window, edited)) return false;
    d = edited;
    return true;
}

// Memory 0 holds profile n's values now: the data view shows n unchanged.
void LoadIntoDataView(ProfilSpeicher& s, int n) {
    // Must stay first: it saves the table still in memory 0 under its old number, and the next
    // steps replace both.
    AskSaveProfil(ShownProfil());
    bool ok = false;
    LoadProfilWerte(s, n, ok);
    ShownProfil() = n;
    WindowTableChanged() = false;
}

void RefillProfilList(ValdoranProgram& p, TACW& window) {
    if (window.viewType != kViewProfile) return;
    FreeWindowList(window);
    FillProfilList(p, window);
}

}  // namespace

void CreateProfilList(TACW& window, TListViewPtr& list) {
    TListViewColumns columns;
    columns.titles = {"Nr", "Name", "Funktionen", "Werte", "Interpolation"};
    columns.widths = {4 * kColumnPixels, 30 * kColumnPixels, 10 * kColumnPixels,
                      8 * kColumnPixels, 12 * kColumnPixels};
    // Selecting a row takes its id as the profile number, so whoever fills this list must use the
    // profile numbers as ids.
    CreateListView(window, 0, false, nullptr, columns,
                   [](std::uint16_t low, std::uint16_t) { ChosenProfil() = low; },
                   {}, {}, list);
}

// Both dialogs are empty until RegisterProfileEditCommands installs them; EditDefinition checks
// for that.
TProfilDialogs& ProfilDialogs() {
    static TProfilDialogs dialogs;
    return dialogs;
}

// Appends a definition behind the last profile. Only the model changes here: the record, the
// count, the choice and the two change flags.
bool NewProfil(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int count = ProfileCount(m);
    if (count >= int(kMaxProfile)) {
        ShowMeldung("kein weiteres Profil möglich"_cp);
        return false;
    }
    TProfilparamRec d;
    // The zeroed record gives the dialogs defined start values and also lets the profile dialog
    // tell a new profile from the chosen one.
    std::memset(&d, 0, sizeof d);
    if (!EditDefinition(window, d)) return false;
    const int n = count + 1;
    StoreProfilparam(m, n, d);
    m.param.profilZahl = static_cast<std::uint8_t>(n);
    ChosenProfil() = n;
    m.changeFlags[cfProjekt] = kChangedByEditor;
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    RefillProfilList(p, window);
    return true;
}

// Changes the definition of the chosen profile and, if the number of columns differs, lays its
// values out anew. Afterwards both the definition record and the values are written at once,
// without a further question.
bool EditProfilParameters(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    ProfilSpeicher* s = Speicher();
    if (!s || !Defined(m, n)) {
        ShowFehlerMeldung("Kein Profil gewählt!"_cp);
        return false;
    }
    // The conversion and the save below work on memory 0, so the chosen profile's values must be
    // there before the dialogs open.
    LoadIntoDataView(*s, n);
    const TProfilparamRec old = LoadProfilparam(m, n);
    TProfilparamRec d = old;
    if (!EditDefinition(window, d)) return false;
    // Values need a new layout only if the column count changed and more than one row exists.
    // Going from 3 to 4 columns with a last index of 9 converts ten rows.
    if (d.spaltenzahl != old.spaltenzahl && old.letzterDs > 0) {
        ShowMeldung("Die Profildaten werden konvertiert");
        TProfilDaten t = LoadSpeicherTabelle(m, 0);
        // More values than a profile holds: the definition stays as it was.
        if (!ChangeProfilColumns(old.letzterDs, old.spaltenzahl, d.spaltenzahl, t)) {
            ShowFehlerMeldung("Zu viele Profilwerte für "_cp + std::to_string(d.spaltenzahl) + " Spalten");
            return false;
        }
        StoreSpeicherTabelle(m, 0, t);
    }
    // Stored only after the conversion has succeeded, so that the definition and the table always
    // agree on the number of columns.
    StoreProfilparam(m, n, d);
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    const std::string file = p.FileNames().Name(pfProfilparam);
    if (!WriteProfilparamRecord(file, std::size_t(n), (*m.profilparam)[std::size_t(n - 1)]))
        ShowFehlerMeldung("Fehler beim Schreiben von " + file);
    // Loading has cleared the flag; it is set again only if the write fails, so that the values
    // are offered for saving later.
    if (!SaveEditProfil(*s, n)) WindowTableChanged() = true;
    RefillProfilList(p, window);
    return true;
}

// Copies the chosen profile to another number, either over an existing profile or one place behind
// the last. With three profiles the numbers 1 to 4 can be entered; the profile's own number ends
// the command like a cancel.
bool SaveProfilAs(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    const int count = ProfileCount(m);
    ProfilSpeicher* s = Speicher();
    if (!s || count >= int(kMaxProfile) || !Defined(m, n)) {
        ShowMeldung("kein Profil");
        return false;
    }
    std::uint16_t to = static_cast<std::uint16_t>(n);
    if (!AskWordValue(window.Ref(), "Profil speichern als Datensatz", "Datensatznr:", to, 1,
                      static_cast<std::uint16_t>(count + 1)) ||
        to == n)
        return false;
    // SaveEditProfil writes what memory 0 holds, so the source's values are loaded there first.
    LoadIntoDataView(*s, n);
    // Kept for the way back if the values cannot be written.
    const TProfilparamRec before = LoadProfilparam(m, to);
    StoreProfilparam(m, to, LoadProfilparam(m, n));
    // Only an appended copy raises the count; the failure path below puts back the old one in
    // either case.
    if (to == count + 1) m.param.profilZahl = static_cast<std::uint8_t>(to);
    if (!SaveEditProfil(*s, to)) {
        // The copy's values could not be written: no profile points at them.
        StoreProfilparam(m, to, before);
        m.param.profilZahl = static_cast<std::uint8_t>(count);
        ShowFehlerMeldung("Profil " + std::to_string(to) + " konnte nicht gespeichert werden");
        return false;
    }
    // Memory 0 holds the same values as the copy, so it now counts as the new profile's table and
    // later edits go to the copy.
    ShownProfil() = to;
    ChosenProfil() = to;
    m.changeFlags[cfProjekt] = kChangedByEditor;
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    RefillProfilList(p, window);
    return true;
}

// Counts from 1, with 0 for no choice. The list's selection sets it, and nearly all profile
// commands work on it.
int& ChosenProfil() {
    static int n = 0;
    return n;
}

// The profile whose values lie in memory 0, or 0 for none. It can differ from the chosen one,
// since selecting another list entry loads nothing.
int& ShownProfil() {
    static int n = 0;
    return n;
}

// Offers unsaved changes of memory 0 for saving as profile n; without changes or with a number out
// of range it does nothing. A no also clears the flag, so the same changes are not asked about
// again, while a failed save sets it once more.
void AskSaveProfil(int n) {
    ProfilSpeicher* s = Speicher();
    if (!s || !WindowTableChanged() || n < 1 || n > int(kMaxProfile)) return;
    WindowTableChanged() = false;
    if (!AskFrage(InsertTextArg("Das Profil # wurde geändert."_cp, std::to_string(n)) +
                  " Profildaten speichern?"))
        return;
    if (!SaveChangedProfil(n)) WindowTableChanged() = true;
}

std::vector<std::vector<std::string>> ProfilListRows(const ProjectModel& m) {
    std::vector<std::vector<std::string>> rows;
    for (int n = 1; n <= ProfileCount(m); ++n) {
        const TProfilparamRec d = LoadProfilparam(m, n);
        // The selector column is not counted as a function, and the last row index is one below
        // the row count. Four columns and a last index of 9 show as 3 functions and 10 values. The
        // maximum keeps a zeroed definition from showing -1.
        rows.push_back({std::to_string(n), d.name.str(), std::to_string(std::max(0, d.spaltenzahl - 1)),
                        std::to_string(d.letzterDs + 1), GetInterpolationName(d.interpolation)});
    }
    return rows;
}

// Gives the editing commands the same flag that AskSaveProfil tests, so their changes are offered
// for saving too.
bool& ProfilTableChanged() {
    return WindowTableChanged();
}

// A table index from 0, without the heading rows, unlike the profile numbers, which start at 1.
int& SelectedProfilRow() {
    static int row = 0;
    return row;
}

// Empty until the editing commands are registered; the data list tests for that before it calls.
std::function<void(TACW&, int)>& ProfilRowEditor() {
    static std::function<void(TACW&, int)> editor;
    return editor;
}

// Frees the old list and builds a new one from the model, so changes must be stored there
// beforehand. The row counts only in the data view, and windows in other views are left alone.
void RefillProfilWindow(ValdoranProgram& p, TACW& window, int selected) {
    if (window.viewType != kViewProfilDaten && window.viewType != kViewProfile) return;
    FreeWindowList(window);
    if (window.viewType == kViewProfile) FillProfilList(p, window);
    else FillProfilDataList(p, window, selected);
}

// The map keeps ownership; the pointer becomes invalid once FreeWindowList has run for this
// window.
tvxlistview* ProfilWindowList(const TACW& window) {
    const auto found = Lists().find(&window);
    return found == Lists().end() ? nullptr : found->second.get();
}

void RegisterProfileWindowCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // Wraps a function that takes program and window into a command handler, for the commands that
    // need no further argument.
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    r.Register(TDispatcher::Main, kCmdProfile, on(ShowProfile));
    r.Register(TDispatcher::Child, kCmdProfilDaten, on(ShowProfilDaten));
    r.Register(TDispatcher::Child, kCmdSelektorAequidistant, on(SpaceSelectors));
    r.Register(TDispatcher::Child, kCmdGrafik, on(ShowProfilGraph));
    r.Register(TDispatcher::Child, kCmdExportText, on(ExportText));
    r.Register(TDispatcher::Child, kCmdImportText,
               [p](TACW& window, TCommandCode) { Import(*p, window, true); });
    r.Register(TDispatcher::Child, kCmdImportDatei,
               [p](TACW& window, TCommandCode) { Import(*p, window, false); });
    r.Register(TDispatcher::Child, kCmdProfilNeu,
               [p](TACW& window, TCommandCode) { NewProfil(*p, window); });
    r.Register(TDispatcher::Child, kCmdProfilAendern,
               [p](TACW& window, TCommandCode) { EditProfilParameters(*p, window); });
    // "Speichern als.." of the profile list; the other lists keep "NeuKopie".
    const TCommandHandler* found = r.Find(TDispatcher::Child, kCmdNeuKopie);
    // The earlier handler is copied because the next statement registers a new one under this
    // code. The editing commands chain the same code in the same way for the data view, so either
    // order of the two registrations reaches both.
    const TCommandHandler before = found ? *found : TCommandHandler{};
    r.Register(TDispatcher::Child, kCmdNeuKopie, [p, before](TACW& window, TCommandCode c) {
        if (window.viewType == kViewProfile) SaveProfilAs(*p, window);
        else if (before) before(window, c);
    });
    for (const std::uint16_t view : {kViewProfile, kViewProfilDaten})
        RegisterViewCleanup(view, [p, view](TACW& window, std::uint16_t) {
            // Leaving the data view offers its changes for saving.
            if (view == kViewProfilDaten) AskSaveProfil(ShownProfil());
            // Freed only after the save question, and before a new list is built for the same
            // window.
            FreeWindowList(window);
            // Back in the profile list: its list again.
            if (view == kViewProfilDaten && window.viewType == kViewProfile) FillProfilList(*p, window);
        });
    // Back from the graph: the data list again, at the row it had.
    RegisterViewCleanup(kViewProfilGrafik, [p](TACW& window, std::uint16_t) {
        ProfilGraph().profile = 0;
        // At this point viewType already names the view returned to. The list test keeps a list
        // that exists from being built twice, and SelectedProfilRow still has its value from
        // before the graph.
        if (window.viewType == kViewProfilDaten && !ProfilWindowList(window))
            FillProfilDataList(*p, window, SelectedProfilRow());
    });
}

}  // namespace valdoran
