/*
 * Edits the rows, weights and files of measurement profiles on behalf of the profile window. Most
 * row commands follow one path: load the chosen profile's definition and the table of memory 0,
 * change these copies, store them back, set the shared changed flag and refill the window's list.
 * The flag makes the window code offer a save later, which ends in the save function here.
 * Deleting a whole profile also renames the files of the later profiles, so it is built to be
 * undone until all of them have moved. Registration has to come first, since it keeps the program
 * pointer that several functions rely on.
 */
#include "ui/mainwindow/commands/profile_edit_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dialogs/profiles/profile_dialogs.h"
#include "engine/program/program_startup.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "measure/install_measurement_files.h"
#include "measure/profiles/profile_table.h"
#include "measure/profiles/profile_tools.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/model/access_hooks.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "project/names/project_text_helpers.h"
#include "project/session/project_io.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/profile_window_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdLoeschen = 113;
constexpr TCommandCode kCmdSpalteAendern = 248;
constexpr TCommandCode kCmdBewertung = 253;
constexpr TCommandCode kCmdErsetzenWiederholen = 336;
constexpr TCommandCode kCmdNeuKopie = 117;
constexpr TCommandCode kCmdGrafikZeiten = 407;
constexpr std::uint16_t kViewProfilDaten = 36;
constexpr std::uint16_t kViewProfile = 38;

// Serves the functions that get no program argument, such as DeleteProfil and SaveChangedProfil.
// It is null until RegisterProfileEditCommands has run, and they return false until then.
ValdoranProgram*& Program() {
    static ValdoranProgram* program = nullptr;
    return program;
}

// The stored count is capped at kMaxProfile, so loops up to it stay within the definition table.
int ProfileCount(const ProjectModel& m) { return std::min<int>(m.param.profilZahl, kMaxProfile); }

// Column 1 is the selector, so even a zeroed definition counts as one column. The upper limit
// keeps the indexes into quellen and bewertung in range.
int Columns(const TProfilparamRec& d) { return std::clamp<int>(d.spaltenzahl, 1, kProfilMaxSpalten); }

TDlgItemRec& Label(TDlgItemArray& items, int i, std::string_view caption) {
    TDlgItemRec& r = items[std::size_t(i)];
    r.caption = caption;
    r.cols = 46;
    return r;
}

// The stepvalue field carries the number both ways: the start value goes in here, and the callers
// read the user's entry from it after OK.
TDlgItemRec& RealInput(TDlgItemArray& items, int i, Extended value, Extended lo, Extended hi) {
    TDlgItemRec& r = items[std::size_t(i)];
    r.kind = dkNumberEdit;
    r.cols = 15;
    r.stepvalue = TReal6::From(value);
    r.minvalue = TReal6::From(lo);
    r.maxvalue = TReal6::From(hi);
    return r;
}

bool ConfirmDelete(const char* prefix) {
    return AskIfConfirmOn(Cp1252(prefix) + ":Gewähltes Element wirklich löschen?"_cp);
}

// The replace request kept for applying it again (336).
struct TReplaceRequest {
    // Becomes true with the first confirmed replace dialog; until then ApplyReplaceRequest returns
    // without doing anything.
    bool valid = false;
    int column = 0;  // 2..count
    Extended oldValue = 0;
    Extended newValue = 0;
};
TReplaceRequest& KeptRequest() {
    static TReplaceRequest request;
    return request;
}

// Runs the kept request over all rows of the table in memory 0. It serves both the first
// replacement and its repetition, so it reads its values from KeptRequest instead of taking them
// as arguments.
void ApplyReplaceRequest(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const TReplaceRequest& q = KeptRequest();
    const int n = ChosenProfil();
    if (!q.valid || n < 1 || n > ProfileCount(m)) return;
    const TProfilparamRec d = LoadProfilparam(m, n);
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    // The field letzterDs is the index of the last row, not a count: a value of 9 means ten rows,
    // 0 to 9.
    for (int r = 0; r <= d.letzterDs; ++r) {
        bool changed = false, found = false;
        ReplaceProfilValue(r, q.column, d, changed, found, t, q.newValue, q.oldValue);
        if (!changed) continue;
        // The table is stored before the refill because RefillProfilWindow builds the list from
        // the model's memory 0, not from the local copy t. With r as the selected row, the
        // selection follows the replacement and ends on the last changed row.
        StoreSpeicherTabelle(m, 0, t);
        ProfilTableChanged() = true;
        RefillProfilWindow(p, window, r);
        RepaintWindow(window);
    }
}

void ReplaceColumnValues(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    if (n < 1 || n > ProfileCount(m)) return;
    const TProfilparamRec d = LoadProfilparam(m, n);
    TReplaceRequest& q = KeptRequest();
    // The request counts columns with the selector as 1, the dialog counts only the function
    // columns. Column 4 of the table is therefore offered as 3, and the untouched request with
    // column 0 gives 1.
    int column = std::max(1, q.column - 1);
    Extended oldValue = q.oldValue, newValue = q.newValue;
    if (Columns(d) < 2 || !AskReplaceColumnValues(window, Columns(d) - 1, column, oldValue, newValue))
        return;
    // The request is replaced only after OK, so a cancelled dialog leaves the earlier one ready
    // for repeating.
    q = {true, column + 1, oldValue, newValue};
    ApplyReplaceRequest(p, window);
    RepaintWindow(window);
}

void RateSelectors(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    if (n < 1 || n > ProfileCount(m)) return;
    TProfilparamRec d = LoadProfilparam(m, n);
    // The dialog comes back with the values just entered until the sum is accepted or the user
    // cancels. A sum of 100 passes at once and 0 is refused. Any other sum needs a yes: weights of
    // 50 and 30 give 80 and lead to the question, and a no opens the dialog again.
    for (;;) {
        if (!EditProfilWeights(window, m, d)) return;
        int sum = 0;
        // The weights begin with the first function column, so column 2 has its weight at index 0.
        for (int c = 2; c <= Columns(d); ++c) sum += d.bewertung[c - 2];
        if (sum == 100) break;
        if (sum == 0) {
            ShowFehlerMeldung("Die Bewertungssumme muss > 0 sein !!");
            continue;
        }
        if (AskFrage("Die Bewertungssumme sollte 100% ergeben. Selektoren dennoch ändern?"_cp)) break;
    }
    // Nothing was stored while the loop ran, so cancelling it drops all entries made in between.
    StoreProfilparam(m, n, d);
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    // The rating works from the accepted weights in d, and the rewritten table then goes back to
    // memory 0. Only the changed flag is set for it; the profile's file is written when the user
    // saves.
    RateProfilSelectors(d, t);
    StoreSpeicherTabelle(m, 0, t);
    ProfilTableChanged() = true;
    RefillProfilWindow(p, window, SelectedProfilRow());
    RepaintWindow(window);
}

// A row confirmed in the row dialog: the run statistics learn that the
// profile values changed.
void MarkRowEdited() {
    ProfilDatenGeaendert = true;
    // The statistics are kept only where a profile memory is installed; without one just the
    // global flag is set.
    if (InstalledProfilSpeicher()) ++InstalledProfilSpeicher()->Stat().ProfilwerteChanged;
}

// Another row has the selector x: said so, true.
bool SelectorTaken(const TProfilparamRec& d, const TProfilDaten& t, Extended x) {
    // Searches the whole table for the value. Callers must ask before they store the row, and an
    // edited row may ask only when its selector really changed, since its old entry is still in
    // the table.
    int at = 0;
    bool exists = false;
    FindProfilSelector(d, t, at, exists, x);
    if (exists) ShowFehlerMeldung("Datensatz mit identischem Selektorfeld bereits vorhanden");
    return exists;
}

// Serves the change command and, through ProfilRowEditor, the row callback of the list. Both the
// table and the definition are stored, because moving a row passes through a delete and an insert
// that work on both.
void EditRow(ValdoranProgram& p, TACW& window, int r) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    if (n < 1 || n > ProfileCount(m)) return;
    TProfilparamRec d = LoadProfilparam(m, n);
    if (r < 0 || r > d.letzterDs) return;
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    if (!EditProfilDatensatz(window, m, r, t, d)) return;
    StoreSpeicherTabelle(m, 0, t);
    StoreProfilparam(m, n, d);
    // The selection may have been moved by EditProfilDatensatz to the row's new place; the limit
    // keeps it within the last row.
    RefillProfilWindow(p, window, std::min(SelectedProfilRow(), d.letzterDs));
    RepaintWindow(window);
}

// "Neu" (empty) and "NeuKopie" (the selected row) in the data view: the new
// row goes to its place by its selector and becomes the selected row.
void NewRow(ValdoranProgram& p, TACW& window, bool copy) {
    ProjectModel& m = p.Model();
    const int n = ChosenProfil();
    if (n < 1 || n > ProfileCount(m)) {
        ShowMeldung("kein Profil gewahlt");
        return;
    }
    TProfilparamRec d = LoadProfilparam(m, n);
    // A source of -1 asks NewProfilDatensatz for an empty row.
    const int from = copy ? SelectedProfilRow() : -1;
    if (copy && (from < 0 || from > d.letzterDs)) {
        ShowMeldung("Kein Datensatz gewählt"_cp);
        return;
    }
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    if (!NewProfilDatensatz(window, m, from, t, d)) return;
    StoreSpeicherTabelle(m, 0, t);
    StoreProfilparam(m, n, d);
    // The selected row was already set to the position where the new row was inserted.
    RefillProfilWindow(p, window, SelectedProfilRow());
    RepaintWindow(window);
}

// The first name beside the file that no file has.
std::string AsideName(const std::string& file) {
    // For a file "a" the names tried are "a.del", "a.del1", "a.del2" and so on, until one is free.
    std::string name = file + ".del";
    for (int k = 1; ProfilFileOps().exists(name); ++k) name = file + ".del" + std::to_string(k);
    return name;
}

}  // namespace

// Lays the dialog out as n captions followed by n inputs: item i is the caption and item n + i its
// input. With four columns, items 1 to 4 are captions, item 5 is the multiplier and items 6 to 8
// are the weights of columns 2 to 4. The captions name the operand assigned to each column.
bool EditProfilWeights(TACW& window, const ProjectModel& m, TProfilparamRec& d) {
    const int n = Columns(d);
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Bewertungsfaktoren eingeben";
    Label(items, 1, "Multiplikator");
    for (int c = 2; c <= n; ++c) {
        const TProfilSpaltenQuelle& q = d.quellen[c - 1];
        Label(items, c, ClipText(GetOperandText(m, q.operandClass, q.number) + " f(%):", 46));
    }
    // A multiplier of 0 (a new definition) would be refused as it stands: 1.
    const Extended multiplier = d.selektorAbstand.ToExtended();
    RealInput(items, n + 1, multiplier > 0 ? multiplier : 1, 0.001L, 1000000);
    for (int c = 2; c <= n; ++c) RealInput(items, n + c, d.bewertung[c - 2], 0, 100);
    if (!ShowStandardDlg(window.Ref(), 323, true, n, items)) return false;
    // Only OK gets this far, so d keeps its old values after a cancel.
    d.selektorAbstand = items[std::size_t(n + 1)].stepvalue;
    for (int c = 2; c <= n; ++c) {
        // The input allows fractions but the weight is stored as a whole byte: 33.4 becomes 33.
        // The clamp comes before the cast, so the narrowing cannot wrap round.
        const long w = std::lround(items[std::size_t(n + c)].stepvalue.ToExtended());
        d.bewertung[c - 2] = std::uint8_t(std::clamp<long>(w, 0, 100));
    }
    return true;
}

// Items 1 to 3 are captions and items 4 to 6 their inputs, in the same order. The three references
// are written only after OK.
bool AskReplaceColumnValues(TACW& window, int highest, int& column, Extended& oldValue,
                            Extended& newValue) {
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Alle Einträge der Datenspalte mit \"Wert\"=\"alter Wert\" ändern"_cp;
    Label(items, 1, "Spalte:").cols = 15;
    Label(items, 2, "alter Wert:").cols = 15;
    Label(items, 3, "neuer Wert:").cols = 15;
    TDlgItemRec& c = items[4];
    c.kind = dkSpinEdit;
    c.cols = 10;
    // The proposed column may stem from a profile with more columns, so it is limited to the
    // present range. The inner maximum keeps that range valid even if highest is below 1.
    c.stepvalue = TReal6::From(std::clamp(column, 1, std::max(1, highest)));
    c.minvalue = TReal6::From(1);
    c.maxvalue = TReal6::From(std::max(1, highest));
    RealInput(items, 5, oldValue, -1000000, 1000000);
    RealInput(items, 6, newValue, -1000000, 1000000);
    if (!ShowStandardDlg(window.Ref(), 207, true, 3, items)) return false;
    column = int(std::lround(items[4].stepvalue.ToExtended()));
    oldValue = items[5].stepvalue.ToExtended();
    newValue = items[6].stepvalue.ToExtended();
    return true;
}

// Works on the caller's t and d and stores nothing in the model itself. The caller has to store
// both when the result is true.
bool EditProfilDatensatz(TACW& window, ProjectModel& m, int r, TProfilDaten& t, TProfilparamRec& d) {
    const int count = Columns(d);
    TProfilDatensatz rec{};
    GetProfilDatensatz(count, r, d.letzterDs, rec, t);
    // Kept from before the dialog, because rec is overwritten and the choice between writing in
    // place and moving depends on the difference.
    const Extended selector = rec[1].ToExtended();
    if (!ShowProfildatensatzDlg(window.Ref(), m, d, rec)) return false;
    MarkRowEdited();
    if (rec[1].ToExtended() == selector) {
        PutProfilDatensatz(count, r, rec, t);
        ProfilTableChanged() = true;
        return true;
    }
    if (SelectorTaken(d, t, rec[1].ToExtended())) return false;
    // Moving the row is a delete followed by an insert, both done on copies. If the insert fails
    // after the delete has worked, the caller's table and definition still hold the old row.
    TProfilparamRec edited = d;
    TProfilDaten table = t;
    int pos = 0;
    if (!DeleteProfilDatensatz(r, edited, table) ||
        !StoreProfilDatensatz(false, pos, edited, table, rec))
        return false;
    d = edited;
    t = table;
    // StoreProfilDatensatz returns in pos where the row landed, and the selection goes along with
    // it.
    SelectedProfilRow() = pos;
    ProfilTableChanged() = true;
    return true;
}

bool NewProfilDatensatz(TACW& window, ProjectModel& m, int from, TProfilDaten& t, TProfilparamRec& d) {
    TProfilDatensatz rec{};
    // Without a source the dialog starts from the zeroed record.
    if (from >= 0) GetProfilDatensatz(Columns(d), from, d.letzterDs, rec, t);
    if (!ShowProfildatensatzDlg(window.Ref(), m, d, rec)) return false;
    MarkRowEdited();
    // An unchanged copy is refused here, since its source row still holds the same selector; the
    // user has to enter a new one.
    if (SelectorTaken(d, t, rec[1].ToExtended())) return false;
    // The insert runs on copies, so a failure leaves the caller's table and definition unchanged.
    TProfilparamRec edited = d;
    TProfilDaten table = t;
    int pos = 0;
    if (!StoreProfilDatensatz(false, pos, edited, table, rec)) return false;
    d = edited;
    t = table;
    SelectedProfilRow() = pos;
    ProfilTableChanged() = true;
    return true;
}

// Takes no window and refreshes none; the command handler refills the list and moves the selection
// after a true result.
bool DeleteProfilDatensatzCmd(int r) {
    ValdoranProgram* p = Program();
    if (!p) return false;
    ProjectModel& m = p->Model();
    const int n = ChosenProfil();
    if (n < 1 || n > ProfileCount(m)) return false;
    TProfilparamRec d = LoadProfilparam(m, n);
    // The row is tested before the question, so an invalid row fails without asking the user.
    if (r < 0 || r > d.letzterDs || !ConfirmDelete("Profildatensatz")) return false;
    TProfilDaten t = LoadSpeicherTabelle(m, 0);
    if (!DeleteProfilDatensatz(r, d, t)) return false;
    StoreSpeicherTabelle(m, 0, t);
    StoreProfilparam(m, n, d);
    ProfilTableChanged() = true;
    ProfilDatenGeaendert = true;
    return true;
}

// One shared set of operations that callers may replace through the reference. DeleteProfil does
// its renaming, erasing and existence checks through it.
TProfilFileOps& ProfilFileOps() {
    static TProfilFileOps ops{
        [](const std::string& from, const std::string& to) { return RenameFile(from, to); },
        [](const std::string& name) { return EraseFile(name); },
        [](const std::string& name) { return FileExists(name); }};
    return ops;
}

// Deletes in three stages: the files, the definition table, then the saved project. The files go
// first because they can still be put back; the table is not touched until every rename has
// succeeded.
bool DeleteProfil(int p) {
    ValdoranProgram* program = Program();
    ProfilSpeicher* s = InstalledProfilSpeicher();
    if (!program || !s) return false;
    ProjectModel& m = program->Model();
    const int count = ProfileCount(m);
    // The two questions come after the range check and one after the other, so refusing the first
    // skips the second.
    if (p < 1 || p > count || !ConfirmDelete("Profil") ||
        !AskFrage("Die Ausführung dieser Aktion schließt das Speichern der Projektdaten ein. "
                  "Aktion ausführen?"_cp))
        return false;
    ProfilDatenGeaendert = true;
    TProfilFileOps& ops = ProfilFileOps();
    const std::string file = s->FileName(p);
    // The deleted profile's file put aside first: until every later file
    // has its new name, each one can go back.
    std::string aside;
    // A profile without a data file is allowed: aside then stays empty and later steps skip it.
    if (ops.exists(file)) {
        aside = AsideName(file);
        if (!ops.rename(file, aside)) {
            ShowMeldung("Datendatei konnte nicht umbenannt werden:" + file);
            return false;
        }
    }
    // Records the target numbers of the renames done so far, for undoing them.
    std::vector<int> moved;
    // The files move down in ascending order, each into the name just freed. Deleting profile 2 of
    // 5 renames file 3 to 2, then 4 to 3, then 5 to 4.
    for (int k = p; k < count; ++k) {
        const std::string from = s->FileName(k + 1);
        // A missing file needs no rename, and the name below it simply stays free.
        if (!ops.exists(from)) continue;
        if (ops.rename(from, s->FileName(k))) {
            moved.push_back(k);
            continue;
        }
        ShowMeldung("Datendatei konnte nicht umbenannt werden:" + from);
        // The undo must run backwards so that each target name is free. If 5 to 4 failed in the
        // example, moved holds 2 and 3: first 3 goes back to 4, then 2 back to 3, and last the
        // file put aside returns to 2.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            ops.rename(s->FileName(*it), s->FileName(*it + 1));
        if (!aside.empty()) ops.rename(aside, file);
        return false;
    }
    // Failing here stops nothing: the later files have already taken their new numbers, so the
    // deletion goes on and only the leftover file is named.
    if (!aside.empty() && !ops.erase(aside))
        ShowMeldung("Datendatei konnte nicht gelöscht werden:"_cp + aside);
    // Ascending order matters here as well, as each record is read before the next step overwrites
    // it. The freed last record is then filled with zeros.
    for (int k = p; k < count; ++k) StoreProfilparam(m, k, LoadProfilparam(m, k + 1));
    TProfilparamRec empty;
    std::memset(&empty, 0, sizeof empty);
    StoreProfilparam(m, count, empty);
    m.param.profilZahl = std::uint8_t(count - 1);
    // A choice beyond the new end moves to the last profile, or to 0 for none when the list is now
    // empty.
    if (ChosenProfil() > count - 1) ChosenProfil() = count - 1;
    if (ShownProfil() == p) ShownProfil() = 0;
    m.changeFlags[cfProjekt] = kChangedByEditor;
    m.changeFlags[cfProfilparam] = kChangedByEditor;
    // The files already carry their new numbers, so the definitions and the count are saved at
    // once to match them.
    SaveProjektFiles(program->Session(), program->Session().base);
    return true;
}

// Writes the definition record first and then the table of memory 0 as profile n. Called through
// AskSaveProfil when changed data is about to be replaced or left.
bool SaveChangedProfil(int n) {
    ValdoranProgram* program = Program();
    ProfilSpeicher* s = InstalledProfilSpeicher();
    if (!program || !s) return false;
    ProjectModel& m = program->Model();
    if (n < 1 || n > ProfileCount(m)) return false;
    const std::string definitions = program->FileNames().Name(pfProfilparam);
    // A failure here is reported but does not end the function; the values are still written and
    // decide the result.
    if (!WriteProfilparamRecord(definitions, std::size_t(n), (*m.profilparam)[std::size_t(n - 1)]))
        ShowFehlerMeldung("Fehler beim Schreiben von " + definitions);
    // Lists the memories that hold profile n in a running project. Without a run the list stays
    // empty and no question is asked.
    std::vector<int> users;
    if (ProjectRunning())
        for (int memory = 1; memory <= kProfilSpeicher; ++memory) {
            int loaded = 0;
            if (s->Usable(memory, loaded) && loaded == n) users.push_back(memory);
        }
    const bool takeNow =
        !users.empty() &&
        AskFrage("Das Programm benutzt dieses Profil und kann ggf. die geänderten Daten "
                 "überschreiben. Geändertes Profil im Programm jetzt verwenden?"_cp);
    // The answer is used only after a successful save. If the save fails, no memory is reloaded,
    // and the flag is set again so that the changes are offered for saving later.
    if (!SaveEditProfil(*s, n)) {
        ProfilTableChanged() = true;
        return false;
    }
    ProfilTableChanged() = false;
    if (takeNow)
        for (int memory : users) s->Load(n, memory);
    return true;
}

// Besides its own commands it fills the hooks that the profile window code calls: the row editor
// and the two definition dialogs. Until this has run, that code finds them empty and reports the
// missing dialog or ignores the row.
void RegisterProfileEditCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    Program() = p;
    r.Register(TDispatcher::Child, kCmdBewertung,
               [p](TACW& window, TCommandCode) { RateSelectors(*p, window); });
    r.Register(TDispatcher::Child, kCmdSpalteAendern,
               [p](TACW& window, TCommandCode) { ReplaceColumnValues(*p, window); });
    r.Register(TDispatcher::Child, kCmdErsetzenWiederholen, [p](TACW& window, TCommandCode) {
        ApplyReplaceRequest(*p, window);
        RepaintWindow(window);
    });
    r.Register(TDispatcher::Main, kCmdGrafikZeiten, [p](TACW& window, TCommandCode) {
        ProjectModel& m = p->Model();
        if (ShowGrafikMonitorDlg(window.Ref(), m.param, UserMode()))
            m.changeFlags[cfProjekt] = kChangedByEditor;
    });
    // Called with the row index from 0 when the data list's second callback fires on a data row.
    ProfilRowEditor() = [p](TACW& window, int row) { EditRow(*p, window, row); };
    // The dialogs of a profile definition behind "Neu" and "Ändern..".
    ProfilDialogs().profil = [p](TACW& window, TProfilparamRec& d) {
        ProjectModel& m = p->Model();
        // The hook is not told whether a profile is new or edited, so it compares the record with
        // the chosen one byte by byte. With three profiles and number 2 chosen, an identical
        // record is shown as 2, while the zeroed record of a new profile is shown as 4.
        const int chosen = ChosenProfil();
        const bool editing = chosen >= 1 && chosen <= ProfileCount(m) &&
                             std::memcmp(&d, (*m.profilparam)[std::size_t(chosen - 1)].data(),
                                         sizeof d) == 0;
        return ShowProfilParamDlg(window.Ref(), m, d, editing ? chosen : ProfileCount(m) + 1);
    };
    ProfilDialogs().spalten = [p](TACW& window, TProfilparamRec& d) {
        ProjectModel& m = p->Model();
        return ShowProfilFktDlg(window.Ref(), m, !UserMode(), d);
    };
    // The rows of the data view and the profiles of the list; the other
    // lists keep their commands.
    for (const TCommandCode code : {kCmdNeu, kCmdNeuKopie, kCmdAendern, kCmdLoeschen}) {
        const TCommandHandler* found = r.Find(TDispatcher::Child, code);
        // The earlier handler is copied before the next statement registers a new one under the
        // same code. Handlers to be kept for other views must therefore be registered before this
        // point.
        const TCommandHandler before = found ? *found : TCommandHandler{};
        // Decides by the view the window shows at the time of the command. Codes not handled for
        // that view go on to the earlier handler, if there is one, so that several lists can share
        // these codes.
        r.Register(TDispatcher::Child, code, [p, before](TACW& window, TCommandCode c) {
            if (window.viewType == kViewProfilDaten) {
                if (c == kCmdNeu || c == kCmdNeuKopie) {
                    NewRow(*p, window, c == kCmdNeuKopie);
                } else if (c == kCmdAendern) {
                    EditRow(*p, window, SelectedProfilRow());
                } else if (DeleteProfilDatensatzCmd(SelectedProfilRow())) {
                    // The row above the deleted one becomes selected: after deleting row 5 it is
                    // row 4, and after row 0 it stays 0.
                    RefillProfilWindow(*p, window, std::max(0, SelectedProfilRow() - 1));
                    RepaintWindow(window);
                }
            } else if (window.viewType == kViewProfile && c == kCmdLoeschen) {
                if (DeleteProfil(ChosenProfil())) {
                    // The row argument has no effect in the profile list, which selects the chosen
                    // profile instead.
                    RefillProfilWindow(*p, window, 0);
                    RepaintWindow(window);
                }
            } else if (before) {
                before(window, c);
            }
        });
    }
}

}  // namespace valdoran
