/*
 * Runs two modal dialogs on an IO variable: the full one, and a short one with start value, unit
 * and user name. In both, the constructor lays out the items and calls SetupWindow, which shows
 * the record; canclose reads the items into a copy and writes the record only when the input
 * holds. The simulation routine list depends on the IO type, because output types use procedures
 * and the others functions. Filling that list and reading it back walk the same filter, so a list
 * position and a routine number can be turned into each other.
 */
#include "dialogs/io/io_variable_dialog.h"

#include <algorithm>

#include "dialogs/variables/variable_dialog.h"
#include "engine/compiler/element_name_check.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/records/io_cards.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

// These counts also clamp a stored type to an item of its combo: 0 to 11 for the IO type, 0 to 13
// for the value type.
constexpr int kIOTypes = 12;
constexpr int kValueTypes = 14;
constexpr Extended kStartLimit = 1000000.0L;
constexpr Extended kRangeLimit = 100000000.0L;

void Hint(TDlgItemRec& rec, std::string_view hint) {
    rec.hint = hint;
}

// The routines a simulated variable of the kind may call, in number order.
template <class Fn>
void ForSimulRoutines(const ProjectModel& m, bool procedures, Fn fn) {
    const TProcFuncTable& t = procedures ? *m.uprocs : *m.ufuncs;
    // A function fits when it has no parameters, a procedure when it has exactly one; the others
    // are left out of the list.
    const int wanted = procedures ? 1 : 0;
    const int count = std::min<int>(t.count, kProcFuncCapacity);
    for (int n = 1; n <= count; ++n) {
        const procfunctyp* rec = t.Find(n);
        // fn gets the routine's table number, which gaps and misfits let run ahead of its place in
        // the list.
        if (rec != nullptr && rec->head.paramCount == wanted) fn(n, *rec);
    }
}

void FillSimulList(Tvxdialog& d, const ProjectModel& m, int id, bool procedures, int routine,
                   int& position) {
    // Item 0 is "keine", so the routines start at position 1. If functions 2, 5 and 7 fit, routine
    // 5 is shown at position 2; a routine that is gone or no longer fits leaves position 0.
    position = 0;
    AddDlgComboString(d, id, "keine");
    int k = 0;
    ForSimulRoutines(m, procedures, [&](int n, const procfunctyp& rec) {
        ++k;
        AddDlgComboString(d, id, rec.head.name.str());
        if (n == routine) position = k;
    });
}

void ReadRange(Tvxdialog& d, int lowerId, int upperId, int monitorId, TWertebereich& range,
               bool& ok, int& errorId) {
    TReal6 lower = range.lower;
    TReal6 upper = range.upper;
    bool lowerOk = true;
    bool upperOk = true;
    ReadDlgRealInRange(d, lowerId, lower, TReal6::From(-kRangeLimit), TReal6::From(kRangeLimit),
                       lowerOk, errorId);
    // The lower limit just read is the least value the upper may have: after 10, an upper limit of
    // 5 is refused.
    ReadDlgRealInRange(d, upperId, upper, lower, TReal6::From(kRangeLimit), upperOk, errorId);
    // ok is only ever lowered here, so a failure in an earlier field is not lost.
    ok = ok && lowerOk && upperOk;
    range.lower = lower;
    range.upper = upper;
    range.monitored = ReadDlgItemChecked(d, monitorId) ? 1 : 0;
}

}  // namespace

void FillIOTypeCombo(Tvxdialog& dialog, int id, int type) {
    for (int t = 0; t < kIOTypes; ++t) AddDlgComboString(dialog, id, GetIOVarTypeName(t));
    // Items are added in type order, so position and type are the same number; a stored 15 selects
    // the last item, 11, and -1 the first.
    SetDlgComboSel(dialog, id, std::clamp(type, 0, kIOTypes - 1));
}

// Turns a shown name back into its type; a name that matches none counts as type 0.
int IOTypeFromName(std::string_view name) {
    for (int t = 0; t < kIOTypes; ++t)
        if (GetIOVarTypeName(t) == name) return t;
    return 0;
}

void FillSimulFunctionList(Tvxdialog& dialog, const ProjectModel& model, int id, int routine,
                           int& position) {
    FillSimulList(dialog, model, id, false, routine, position);
}

void FillSimulProcedureList(Tvxdialog& dialog, const ProjectModel& model, int id, int routine,
                            int& position) {
    FillSimulList(dialog, model, id, true, routine, position);
}

// The way back from FillSimulList: the same walk counts the fitting routines up to position.
// Position 2 of functions 2, 5 and 7 gives 5; 0 matches nothing, since k is raised before it is
// compared, and so means no routine.
int SimulRoutineAt(const ProjectModel& model, bool procedures, int position) {
    int found = 0;
    int k = 0;
    ForSimulRoutines(model, procedures, [&](int n, const procfunctyp&) {
        if (++k == position) found = n;
    });
    return found;
}

// n is how many channels of the type the card has. Channel 9 of 8 names the range 1 to 8, while n
// = 0 says the card has none of that type; an empty text means the channel is accepted.
std::string ChannelRefusal(int channel, int n) {
    if (channel <= n) return {};
    if (n != 0) return "Ungültige Kanalnr.: Bereich von  1 bis "_cp + LongToStr(n);
    return "Karte besitzt keine Kanäle des angebenen Typs"_cp;
}

// p[0] is the dialog's header, so i starts at 1 and stands on the next free item throughout.
// Labels come first, then inputs, then the two buttons, and the counts are worked out from i, so
// an item put in the wrong block would be counted in the wrong group.
TiovarDlg::TiovarDlg(TWindowRef owner, ProjectModel& model, IOVAR& rec, int number)
    : Tvxdialog(owner), model_(model), rec_(rec), number_(number) {
    SetDialogId(116);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 12, "Name", p[i++]);
    AddDlgLabel(38, 1, 1, 10, "Einheit", p[i++]);
    AddDlgLabel(1, 3, 2, 12, "Anfangswert", p[i++]);
    AddDlgLabel(1, 5, 3, 12, "Art", p[i++]);
    AddDlgGroupBox(1, 10, 4, 66, 6, "IO-Parameter", p[i++]);
    AddDlgLabel(2, 12, 5, 8, "Karte", p[i++]);
    AddDlgLabel(2, 14, 6, 8, "IO-Art", p[i++]);
    AddDlgLabel(40, 14, 7, 8, "Kanal", p[i++]);
    AddDlgGroupBox(1, 17, 8, 66, 6, "Limits", p[i++]);
    AddDlgLabel(2, 19, 9, 16, "Betriebsbereich", p[i++]);
    AddDlgLabel(2, 21, 10, 16, "Zul. Bereich", p[i++]);
    AddDlgGroupBox(1, 24, 11, 66, 6, "Simulation", p[i++]);
    AddDlgLabel(2, 28, 12, 16, "Simul-Funktion", p[i++]);
    AddDlgGroupBox(1, 31, 13, 66, 6, "Anwenderdaten", p[i++]);
    AddDlgLabel(2, 33, 14, 14, "Anwendername", p[i++]);
    labelcount = std::uint16_t(i - 1);

    AddDlgEmptyEdit(14, 1, 0, 22, p[i]);
    Hint(p[i++], "Den Name der IO-Variablen eingeben.");
    AddDlgEmptyEdit(50, 1, 1, 12, p[i]);
    Hint(p[i++], "Die Einheit der IO-Variablen eingeben.");
    AddDlgEmptyEdit(14, 3, 2, 22, p[i]);
    Hint(p[i++], "Vor Projektausführung wird der Wert der Variable auf den Anfangswert gesetzt."_cp);
    AddDlgDropDownList(14, 5, 3, 22, 10, p[i]);
    Hint(p[i++], "Die Variablenart hat nur Auswirkungen auf die Variablendarstellung."_cp);
    AddDlgCheckBox(1, 7, 4, 34, "nach Projektende Wert->Startwert", p[i]);
    Hint(p[i++],
         "Beim Projektende wird der Startwert der Variablen auf den derzeitigen Wert gesetzt. Dieses Flag wirkt kumulativ zur Projekteinstellung \"Nach Projektausführung Startwerte setzen\"."_cp);
    AddDlgCheckBox(38, 7, 5, 28, "ist kalibrierbar", p[i]);
    Hint(p[i++],
         "Gibt an, ob der Wert vor bzw. nach der IO-Aktion umgerechnet werden soll.IO-Variable vom Typ ANALOGOUT und ANALOGIN sind stets kalibrierbar.");
    AddDlgDropDownList(12, 12, 6, 54, 10, p[i]);
    Hint(p[i++], "Die der Variablen zugeordnete IO-Karte wählen"_cp);
    AddDlgDropDownList(12, 14, 7, 24, 12, p[i]);
    Hint(p[i++], "Die der Variablen zugeordnete IO-Art wählen"_cp);
    AddDlgSpinEdit(48, 14, 8, 10, 1, kIOVarMaxKanal, "", p[i]);
    Hint(p[i++], "Den der Variablen zugeordnete IO-Kanal wählen"_cp);
    AddDlgEmptyEdit(19, 19, 9, 14, p[i]);
    Hint(p[i++], "Untergrenze des Beriebsbereichs wählen."_cp);
    AddDlgEmptyEdit(35, 19, 10, 14, p[i]);
    Hint(p[i++], "Obergrenze des Beriebsbereichs wählen."_cp);
    AddDlgCheckBox(51, 19, 11, 14, "Überwachen"_cp, p[i]);
    Hint(p[i++],
         "Bei Überwachung des Betriebsbereichs wird die Verletzung des Bereichs durch die Systemvariable \"BetrBerFehler\" angezeigt."_cp);
    AddDlgEmptyEdit(19, 21, 12, 14, p[i]);
    Hint(p[i++], "Untergrenze des zulässigen Bereichs wählen."_cp);
    AddDlgEmptyEdit(35, 21, 13, 14, p[i]);
    Hint(p[i++], "Obergrenze des zulässigen Bereichs wählen."_cp);
    AddDlgCheckBox(51, 21, 14, 14, "Überwachen"_cp, p[i]);
    Hint(p[i++],
         "Bei Überwachung des zulässigen Bereichs wird die Projektausführung abgebrochen, wenn der aktuelle Wert der Variablen außerhalb des zulässigen Bereichs liegt."_cp);
    AddDlgCheckBox(2, 26, 15, 40, "Ein-/Ausgabe simulieren", p[i]);
    Hint(p[i++],
         "Bei Simulation wird die IO-Aktion nicht ausgeführt, sondern die zugeordnete Simulationsfunktion aufgerufen.");
    AddDlgDropDownList(19, 28, 16, 40, 10, p[i]);
    Hint(p[i++], "Die bei Simulation zu verwendende Simulationsfunktion wählen."_cp);
    AddDlgEmptyEdit(18, 33, 17, 42, p[i]);
    Hint(p[i++],
         "Der Anwendername wird zur Bezeichnung der Variablen in der Projektdarstellung verwendet. Er muß nicht den Namenskonventionen entsprechen."_cp);
    AddDlgCheckBox(2, 35, 18, 40, "ist anwenderzugänglich"_cp, p[i]);
    Hint(p[i++], "Der Anwender sieht die Variable in den ihm zur Verfügung stehenden Auswahllisten."_cp);
    // i is now 35: 34 items less 15 labels make 19 inputs.
    inputcount = std::uint16_t(i - 1 - labelcount);

    int count = 2;
    AddDlgStdButtons(67, 38, i, count, p);
    // 35 + 2 = 37 items: header, 15 labels, 19 inputs and 2 buttons.
    itemcount = std::uint16_t(i + count);
    // Three rows below the buttons, as every dialog leaves them, so that the
    // hint line does not cover the buttons.
    SetDlgHeader(67, 41, "Daten der IO-Variable eingeben", p[0]);
    Hint(p[0], "Die Daten der IO-Variable ändern"_cp);
    SetupWindow();
}

void TiovarDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const IOVAR& v = rec_;
    SetDlgItemStrMax(*this, ivName, v.name.str(), 20);
    SetDlgItemStrMax(*this, ivEinheit, v.einheit.str(), 10);
    SetDlgItemRealFmt(*this, ivAnfangswert, v.anfangswert.ToExtended(), 1, 4);
    FillValueTypeCombo(*this, ivArt);
    SetDlgComboSel(*this, ivArt, std::clamp<int>(v.displayKind, 0, kValueTypes - 1));
    SetDlgItemChecked(*this, ivWertZuStartwert, v.wertZuStartwert != 0);
    SetDlgItemChecked(*this, ivKalibrierbar, v.kalibrierbar != 0);
    FillIOCardCombo(*this, model_, ivKarte);
    // Cards count from 1 and combo items from 0; a variable without a card shows the first one.
    SetDlgComboSel(*this, ivKarte, v.karte > 0 ? v.karte - 1 : 0);
    FillIOTypeCombo(*this, ivIOTyp, v.ioType);
    // A stored channel 0 is shown (and stored on OK) as 1.
    SetDlgSpinValue(*this, ivKanal, std::max<int>(v.kanal, 1), 3, 1, kIOVarMaxKanal);
    const TWertebereich betr = v.betriebsbereich;
    const TWertebereich zul = v.zulaessigerBereich;
    SetDlgItemRealFmt(*this, ivBetrVon, betr.lower.ToExtended(), 1, 2);
    SetDlgItemRealFmt(*this, ivBetrBis, betr.upper.ToExtended(), 1, 2);
    SetDlgItemChecked(*this, ivBetrUeberwachen, betr.monitored != 0);
    SetDlgItemRealFmt(*this, ivZulVon, zul.lower.ToExtended(), 1, 2);
    SetDlgItemRealFmt(*this, ivZulBis, zul.upper.ToExtended(), 1, 2);
    SetDlgItemChecked(*this, ivZulUeberwachen, zul.monitored != 0);
    SetDlgItemChecked(*this, ivSimulieren, v.simulieren != 0);
    // canclose needs this type to read the list below, as the IO type may have been changed by
    // then.
    storedSimType_ = v.ioType;
    int position = 0;
    if (IsIOOutputType(v.ioType))
        FillSimulProcedureList(*this, model_, ivSimulFunktion, v.simFunktion, position);
    else
        FillSimulFunctionList(*this, model_, ivSimulFunktion, v.simFunktion, position);
    SetDlgComboSel(*this, ivSimulFunktion, position);
    SetDlgItemStrMax(*this, ivAnwendername, v.anwendername.str(), 40);
    SetDlgItemChecked(*this, ivAnwenderzugaenglich, v.anwenderzugaenglich != 0);
}

// A bad field does not end the reading: ok gathers the failures, the focus goes to the field in
// errorId, and the record stays as it was until the checks have passed.
bool TiovarDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    IOVAR v = rec_;
    bool ok = true;
    int errorId = 0;
    const auto fail = [&](int id) {
        ok = false;
        if (errorId == 0) errorId = id;
    };
    const std::string name = ReadDlgItemStr(*this, ivName, 20);
    if (CheckElementName(model_, 2, number_, name)) v.name = name;
    else fail(ivName);
    v.einheit = ReadDlgItemStr(*this, ivEinheit, 10);
    TReal6 start = v.anfangswert;
    bool startOk = true;
    ReadDlgRealInRange(*this, ivAnfangswert, start, TReal6::From(-kStartLimit),
                       TReal6::From(kStartLimit), startOk, errorId);
    if (startOk) v.anfangswert = start;
    else ok = false;
    const int art = ReadDlgComboSel(*this, ivArt);
    // A negative position, with nothing selected, leaves the stored value.
    if (art >= 0) v.displayKind = std::uint8_t(art);
    v.wertZuStartwert = ReadDlgItemChecked(*this, ivWertZuStartwert) ? 1 : 0;
    v.kalibrierbar = ReadDlgItemChecked(*this, ivKalibrierbar) ? 1 : 0;
    const int card = ReadDlgComboSel(*this, ivKarte);
    if (card >= 0) v.karte = std::int16_t(card + 1);
    // The type is found through the shown name and not through the position.
    v.ioType = std::int16_t(IOTypeFromName(ReadDlgComboEntry(*this, ivIOTyp, ReadDlgComboSel(*this, ivIOTyp))));
    std::uint16_t channel = std::uint16_t(std::max<int>(v.kanal, 1));
    bool channelOk = true;
    ReadDlgWordInRange(*this, ivKanal, channel, 1, kIOVarMaxKanal, channelOk, errorId);
    if (channelOk) v.kanal = std::int16_t(channel);
    else ok = false;
    TWertebereich betr = v.betriebsbereich;
    ReadRange(*this, ivBetrVon, ivBetrBis, ivBetrUeberwachen, betr, ok, errorId);
    v.betriebsbereich = betr;
    TWertebereich zul = v.zulaessigerBereich;
    ReadRange(*this, ivZulVon, ivZulBis, ivZulUeberwachen, zul, ok, errorId);
    v.zulaessigerBereich = zul;
    // The ranges are compared only if both are monitored; the operating range must then lie within
    // the permitted one. Operating 0 to 100 against permitted 10 to 90 is refused, while equal
    // limits pass.
    if (betr.monitored != 0 && zul.monitored != 0 &&
        (betr.lower.ToExtended() < zul.lower.ToExtended() ||
         betr.upper.ToExtended() > zul.upper.ToExtended()))
        fail(ivZulUeberwachen);
    v.simulieren = ReadDlgItemChecked(*this, ivSimulieren) ? 1 : 0;
    // The list shows the routines of the type the dialog opened with.
    const bool listedProcedures = IsIOOutputType(storedSimType_);
    const int position = std::max(ReadDlgComboSel(*this, ivSimulFunktion), 0);
    v.simFunktion = std::int16_t(SimulRoutineAt(model_, listedProcedures, position));
    // Functions and procedures are numbered in separate tables, so a function's number would name
    // an unrelated procedure once the type turns from input to output. "keine" is 0 and needs no
    // reset.
    const bool resetRoutine = v.simFunktion != 0 && IsIOOutputType(v.ioType) != listedProcedures;
    // A simulated variable may name a channel its card does not have. After an unreadable channel
    // the check is left out, as v.kanal still holds the stored one.
    if (v.simulieren == 0 && channelOk) {
        // The card number is tested before it picks a run-time record; outside the range the card
        // counts as having no channels.
        const int n = v.karte >= 1 && v.karte <= kMaxIOKarten
                          ? GetIOKarteWord(model_.IOKarteRun(v.karte), v.ioType)
                          : 0;
        const std::string refusal = ChannelRefusal(v.kanal, n);
        if (!refusal.empty()) {
            fail(ivKarte);
            ShowFehlerMeldung(refusal);
        }
    }
    v.anwendername = ReadDlgItemStr(*this, ivAnwendername, 40);
    v.anwenderzugaenglich = ReadDlgItemChecked(*this, ivAnwenderzugaenglich) ? 1 : 0;
    if (errorId != 0) FocusInputError(errorId, true);
    if (!ok) return false;
    // Only now, with the input accepted, is the reset made and reported, so a refused OK does not
    // show the message.
    if (resetRoutine) {
        v.simFunktion = 0;
        ShowMeldung(
            "Die gewählte Simulationsroutine paßt nicht zur neuen IO-Art und wurde auf \"keine\" gesetzt"_cp);
    }
    rec_ = v;
    return true;
}

bool ShowIOVarDlg(TWindowRef owner, ProjectModel& model, IOVAR& rec, int number) {
    TiovarDlg dialog(owner, model, rec, number);
    return dialog.ShowModal() == kIdOk;
}

TuseriovarDlg::TuseriovarDlg(TWindowRef owner, IOVAR& rec) : Tvxdialog(owner), rec_(rec) {
    dialogid = 127;
    GetDlgMetricsScaled();
    BuildUserVariableItems(*this, rec.name.str(), 22, 12, 42, 60, "Parameter der IO-Variable eingeben",
                           "Die Daten der IO-Variable ändern"_cp);
    SetupWindow();
}

void TuseriovarDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemRealFmt(*this, uiAnfangswert, rec_.anfangswert.ToExtended(), 1, 4);
    SetDlgItemStrMax(*this, uiEinheit, rec_.einheit.str(), 10);
    SetDlgItemStrMax(*this, uiAnwendername, rec_.anwendername.str(), 40);
}

bool TuseriovarDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from the full record keeps the fields this dialog does not show, such as card and
    // channel.
    IOVAR v = rec_;
    TReal6 start = v.anfangswert;
    bool ok = true;
    int errorId = 0;
    ReadDlgRealInRange(*this, uiAnfangswert, start, TReal6::From(-kStartLimit),
                       TReal6::From(kStartLimit), ok, errorId);
    // The start value is the only item that can be refused here; unit and user name are read
    // without a check.
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    v.anfangswert = start;
    v.einheit = ReadDlgItemStr(*this, uiEinheit, 10);
    v.anwendername = ReadDlgItemStr(*this, uiAnwendername, 40);
    rec_ = v;
    return true;
}

// The short dialog takes neither model nor place, as it does not change the name.
bool ShowUserIOVarDlg(TWindowRef owner, IOVAR& rec) {
    TuseriovarDlg dialog(owner, rec);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
