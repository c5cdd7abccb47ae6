/*
 * Loads, registers and edits the driver libraries behind the IO cards, and registers add-ins. Card
 * edits work on a copy: the dialog fills it, LoadIOKarteDriver brings address and driver into the
 * card's run-time record, and the caller's record takes the copy only once the driver has loaded
 * and a needed address has passed its check. ReloadIOKarteDriver swaps a library together with the
 * use counts, so the driver counted last must be handed back to it as oldDriver. Registration
 * tests a chosen file before it fills the table entry.
 */
#include "dialogs/io/io_card_edit.h"

#include <algorithm>

#include "dialogs/io/calibration.h"
#include "dialogs/io/io_card_dialog.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/program/driver_table.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

// Libraries of this system are shared objects; the stored tables of
// earlier versions name ".DLL" files.
constexpr const char* kLibrarySuffixes = ".SO;.DLL";

void Mark(ProjectModel& m, TProjektPart part) {
    m.changeFlags[part] = kChangedByEditor;
}

// Driver numbers count from 1; 0, as a new card has before its first load, and numbers past the
// table are passed over. The count is held in a byte, so it stops at its ends instead of wrapping:
// 255 + 1 stays 255 and 0 - 1 stays 0.
void ChangeUseCount(ProjectModel& m, int driver, int by) {
    if (driver < 1 || std::size_t(driver) > m.treiber.Count()) return;
    TTreiberRec& rec = m.treiber[std::size_t(driver)];
    rec.useCount = std::uint8_t(std::clamp(int(rec.useCount) + by, 0, 255));
}

const TProjektFileNameTable& Names(const IOKarten& cards) {
    static const TProjektFileNameTable none{};
    return cards.projektNames ? *cards.projektNames : none;
}

// The driver entry, other than `self`, whose path is `path`; 0 when none.
std::size_t OtherEntryWith(const ProjectModel& m, const TProjektFileNameTable& names,
                           std::string_view path, int self) {
    for (std::size_t k = 1; k <= m.treiber.Count(); ++k) {
        // A new entry is looked up under count + 1, which no k reaches, so then the whole table is
        // compared.
        if (int(k) == self) continue;
        std::string other = m.treiber[k].text1.str();
        // ExpandProjektDir changes its argument in place, so both sides start from fresh copies on
        // each pass. Expanding both lets a project-relative path match the same file written in
        // full.
        std::string mine(path);
        ExpandProjektDir(names, other);
        ExpandProjektDir(names, mine);
        if (UpperCaseStr(other) == UpperCaseStr(mine)) return k;
    }
    return 0;
}

}  // namespace

// The new driver's count goes up even when its load fails, so after a failure the caller passes
// rec.treiberNummer as oldDriver next time and the counts stay balanced. With the same number on
// both sides a count of 3 goes to 2 and back to 3.
int ReloadIOKarteDriver(IOKarten& cards, ProjectModel& m, int card, int oldDriver,
                        const TIOKarteRec& rec) {
    cards.UnloadKarte(card);
    ChangeUseCount(m, oldDriver, -1);
    const int errors = cards.LoadKarteFrom(card, rec);
    ChangeUseCount(m, rec.treiberNummer, +1);
    return errors;
}

bool LoadIOKarteDriver(IOKarten& cards, ProjectModel& m, bool withoutCheck, int card,
                       int oldDriver, const TIOKarteRec& rec) {
    if (card < 1 || card > kMaxIOKarten) return false;
    m.IOKarteRun(card).konfig.portAdresse = std::uint16_t(rec.portAdresse);
    if (ReloadIOKarteDriver(cards, m, card, oldDriver, rec) > 0) {
        ShowFehlerMeldung("Der Treiber konnte nicht geladen werden");
        return false;
    }
    if (withoutCheck) return true;
    bool ok = false;
    std::string message;
    // The port kind is read from the run-time record only after the reload. A refused address
    // gives false although the driver is by now loaded and counted.
    CheckCardAddress(m.IOKarteRun(card).ioPortArt, std::uint16_t(rec.portAdresse), ok, message);
    if (!ok) ShowFehlerMeldung(message);
    return ok;
}

namespace {

// A card whose driver uses ports or addresses has its address checked.
bool NeedsAddress(const iokarte& run) {
    return run.adressen > 0 || run.portZugriff != paNone;
}

// The card's driver path names a file that no table holds: offer to
// register it (the program never loads it otherwise).
void OfferRegistration(TWindowRef owner, IOKarten& cards, ProjectModel& m, TIOKarteRec& rec) {
    const std::string path = rec.treiber.str();
    if (path.empty() || IsTreiberRegistered(m.treiber, Names(cards), path)) return;
    if (m.treiber.Full()) return;
    if (!AskFrage(InsertTextArg("Der Treiber # ist nicht registriert. Jetzt registrieren?", ShownPath(path))))
        return;
    TTreiberRec entry{};
    entry.text1 = path;
    const int number = int(m.treiber.Count()) + 1;
    if (!RegisterTreiber(owner, cards, m, number, entry)) return;
    rec.treiberNummer = std::int16_t(m.treiber.Append(entry));
}

// The driver of the simulated IO card that comes with the program, in its
// drivers folder (loaded there without registration).
constexpr const char* kSimulatedCardDriver = "simcard.so";

// An empty driver table: the simulated card's driver is offered, so that a
// card can be made without IO hardware and without a driver file chosen by
// hand; `added` tells that it was entered now. False when the table stays
// empty; the user is told where drivers are entered.
bool OfferSimulatedCardDriver(IOKarten& cards, ProjectModel& m, bool& added) {
    added = false;
    if (m.treiber.Count() > 0) return true;
    if (AskFrage("Kein IO-Treiber eingetragen. Den mitgelieferten Treiber der simulierten IO-Karte "
                 "(simcard.so) eintragen?")) {
        // A trial load into throwaway records, under card number 0, which is no project card; it
        // shows whether the library loads and yields its description.
        TIOTreiberHandle handle;
        iokarte trial{};
        std::int16_t errors = 0;
        cards.LoadTreiber(0, kSimulatedCardDriver, errors, handle, trial);
        const bool loaded = handle.Loaded() && errors == 0;
        handle.Unload();
        if (loaded) {
            TTreiberRec entry{};
            entry.text1 = kSimulatedCardDriver;
            entry.text2 = ClipText(trial.bezeichnung.str(), 80);
            m.treiber.Append(entry);
            Mark(m, cfTreiber);
            added = true;
            return true;
        }
        ShowMeldung("Der Treiber simcard.so ist im Treiberverzeichnis des Programms nicht ladbar");
    }
    ShowMeldung(NoIODriverText());
    return false;
}

}  // namespace

bool EditIOKarte(TWindowRef owner, IOKarten& cards, ProjectModel& m, bool isNew, int card,
                 TIOKarteRec& rec) {
    if (card < 1 || card > kMaxIOKarten) return false;
    // Copied before OfferRegistration can put a new driver number into rec, so that a cancel
    // compares with, and goes back to, the driver the card had on entry.
    const TIOKarteRec stored = rec;
    bool offered = false;
    if (!OfferSimulatedCardDriver(cards, m, offered)) return false;
    if (!isNew) OfferRegistration(owner, cards, m, rec);
    TIOKarteRec work = rec;
    // The driver just entered is the one the new card is shown with.
    if (offered && isNew && work.treiber.str().empty()) {
        work.treiber = m.treiber[1].text1.str();
        work.treiberNummer = 1;
    }
    // The driver number this card is counted under at the moment. A new card starts with 0, so its
    // first load lowers no count. Say driver 2 is stored and 3 is tried but fails: 2 has lost one,
    // 3 has gained one, and a cancel hands 3 back as the old driver to reverse both.
    int loadedDriver = isNew ? 0 : stored.treiberNummer;
    for (;;) {
        if (!ShowIOBoardDlg(owner, m, m.IOKarteRun(card), work, card)) {
            // Cancel: the stored card keeps its driver loaded as before.
            if (isNew) {
                // A new card leaves nothing behind: the driver tried last gives its count back and
                // the library is freed.
                ChangeUseCount(m, loadedDriver, -1);
                cards.UnloadKarte(card);
            } else if (loadedDriver != stored.treiberNummer ||
                       work.treiber.str() != stored.treiber.str()) {
                LoadIOKarteDriver(cards, m, true, card, loadedDriver, stored);
            }
            return false;
        }
        const bool loaded = LoadIOKarteDriver(cards, m, true, card, loadedDriver, work);
        // Set before the result is looked at, since the new driver was counted even if it did not
        // load.
        loadedDriver = work.treiberNummer;
        // The dialog opens again on work, so what the user entered is kept.
        if (!loaded) continue;
        if (NeedsAddress(m.IOKarteRun(card))) {
            bool ok = false;
            std::string message;
            CheckCardAddress(m.IOKarteRun(card).ioPortArt, std::uint16_t(work.portAdresse), ok,
                             message);
            if (!ok) {
                ShowFehlerMeldung(message);
                continue;
            }
        }
        break;
    }
    m.IOKarteRun(card).konfig.portAdresse = std::uint16_t(work.portAdresse);
    rec = work;
    Mark(m, cfIOKarten);
    m.listChanged[lkIOKarten] = 1;
    return true;
}

bool EditIOKarteAddress(TWindowRef owner, IOKarten& cards, ProjectModel& m, int card) {
    if (card < 1 || std::size_t(card) > m.ioKarten.Count()) return false;
    TIOKarteRec rec = m.ioKarten[std::size_t(card)];
    const std::size_t driver = FindTreiber(m.treiber, Names(cards), rec.treiber.view());
    if (driver == 0) {
        ShowFehlerMeldung("Der Treiber konnte nicht geladen werden");
        return false;
    }
    if (!AskCardAddress(owner, m.IOKarteRun(card).ioPortArt, rec)) return false;
    // Old and new driver are the same, so the use count ends where it was; the check is on, and a
    // refused address never reaches the stored card.
    if (!LoadIOKarteDriver(cards, m, false, card, rec.treiberNummer, rec)) return false;
    m.ioKarten[std::size_t(card)].portAdresse = rec.portAdresse;
    Mark(m, cfIOKarten);
    return true;
}

bool RegisterTreiber(TWindowRef owner, IOKarten& cards, ProjectModel& m, int number,
                     TTreiberRec& rec) {
    std::string path = rec.text1.str();
    const bool saved = cards.registering;
    // Set for the trial loads below; the guard's destructor puts the former value back on every
    // return and when an exception passes.
    cards.registering = true;
    struct TRestore {
        IOKarten& cards;
        bool saved;
        ~TRestore() { cards.registering = saved; }
    } restore{cards, saved};
    std::string refused;  // the file that failed last; choosing it again ends
    for (;;) {
        if (!AskOpenFileName(owner, "Treiber", "Treiber registrieren", kLibrarySuffixes, path))
            return false;
        // Only the last failure is remembered: file A twice in a row ends the loop, while A, B, A
        // tests A a second time.
        if (!refused.empty() && path == refused) return false;
        // path keeps the dialog's own spelling for the comparison with refused; the copy is made
        // project-relative for the search, the trial load and the entry.
        std::string relative = path;
        MakeProjektRelativePath(Names(cards), relative);
        if (OtherEntryWith(m, Names(cards), relative, number) != 0) {
            InfoMessageBox("Treiber bereits im Programm vorhanden");
            return false;
        }
        TIOTreiberHandle handle;
        iokarte trial{};
        std::int16_t errors = 0;
        cards.LoadTreiber(0, relative, errors, handle, trial);
        handle.Unload();
        if (errors > 0) {
            ShowMeldung(InsertTextArgs("Der Treiber # besitzt # Fehler!!", ShownPath(relative),
                                       LongToStr(errors)));
            refused = path;
            continue;
        }
        // The entry is only filled here; putting it into the table is the caller's part, as
        // OfferRegistration does with Append.
        Mark(m, cfTreiber);
        rec.text1 = ClipText(relative, 80);
        rec.text2 = ClipText(trial.bezeichnung.str(), 80);
        rec.flag = 0;
        return true;
    }
}

bool RegisterAddin(TWindowRef owner, ProjectModel& m, const TProjektFileNameTable* names,
                   int number, TAddInRec& rec, const TAddinNameReader& readName) {
    static const TProjektFileNameTable none{};
    const TProjektFileNameTable& table = names ? *names : none;
    std::string path = rec.pfad.str();
    std::string refused;  // the file that failed last; choosing it again ends
    for (;;) {
        if (!AskOpenFileName(owner, "Datei", "Zu importierende Datei wählen"_cp, ".so;.dll", path))
            return false;
        if (!refused.empty() && path == refused) return false;
        std::string relative = path;
        MakeProjektRelativePath(table, relative);
        bool duplicate = false;
        for (std::size_t k = 1; k <= m.addIns.Count(); ++k) {
            if (int(k) == number) continue;
            std::string other = m.addIns[k].pfad.str();
            std::string mine = relative;
            ExpandProjektDir(table, other);
            ExpandProjektDir(table, mine);
            if (UpperCaseStr(other) == UpperCaseStr(mine)) duplicate = true;
        }
        if (duplicate) {
            InfoMessageBox("Addin bereits im Programm vorhanden");
            // Unlike for drivers, a duplicate opens the file dialog again; choosing the same file
            // once more ends it.
            refused = path;
            continue;
        }
        std::string name;
        // An empty reader counts as a failed one; testing it first avoids the exception an empty
        // std::function throws when called.
        if (!readName || !readName(relative, name)) {
            refused = path;
            continue;
        }
        rec.beschreibung = ClipText(name, 80);
        rec.pfad = ClipText(relative, 80);
        Mark(m, cfAddIns);
        return true;
    }
}

bool CalibrateIOVariable(TWindowRef owner, IOKarten& cards, ProjectModel& m, IOVAR& var) {
    if (!IsIOVarScaled(var)) {
        ShowFehlerMeldung("Die Variable ist keine kalibrierbare IO-Variable");
        return false;
    }
    const int card = var.karte;
    if (!cards.ValidKarte(card)) {
        ShowFehlerMeldung("Falsche Kartennummer");
        return false;
    }
    const TIOKarteRec& rec = m.ioKarten[std::size_t(card)];
    ReloadIOKarteDriver(cards, m, card, rec.treiberNummer, rec);
    WriteTraceText(owner, "vor initproc");
    bool ok = false;
    cards.InitIOKarte(card, ok);
    WriteTraceText(owner, "nach initproc");
    bool stored = false;
    if (!ok) {
        ShowFehlerMeldung("Die IO-Karte konnte nicht initialisiert werden");
    } else {
        const bool locked = m.param.ioAktionenAus != 0;
        if (var.ioType == 8) {
            CalibrateByMeasuring(owner, locked, var, stored);
        } else if (var.ioType == 9) {
            CalibrateByOutput(owner, locked, var, stored);
        } else {
            ShowFehlerMeldung("Kalibierung nicht implementiert");
        }
        if (stored) Mark(m, cfIOVars);
    }
    // No return lies between InitIOKarte and this call, so the card is shut down after a failed
    // initialisation too.
    cards.ExitIOKarte(card);
    return stored;
}

}  // namespace valdoran
