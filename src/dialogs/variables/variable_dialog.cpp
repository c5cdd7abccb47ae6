/*
 * Edits user variables through a full and a reduced dialog, and creates new ones from other
 * dialogs. Each constructor lays out the item table and calls SetupWindow, which fills the
 * controls from the record; canclose reads them into a copy and assigns it to the record at the
 * end. Creation runs the full dialog on an empty record and appends it to the model after OK. The
 * quiet entry wraps this and changes global dialog settings for that time, and ReadVariableField
 * reaches it from a combo box.
 */
#include "dialogs/variables/variable_dialog.h"

#include "dialogs/dialog_entry_points.h"

#include <algorithm>

#include "dialogs/names/name_lists.h"
#include "engine/compiler/element_name_check.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/names/sorted_indexes.h"
#include "project/records/record_helpers.h"
#include "project/variables/variable_reads.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// Bounds both the filling of the type list and the selection in it, so the two stay in step: valid
// indexes are 0 to 13.
constexpr int kValueTypes = 14;

void Hint(TDlgItemRec& rec, std::string_view hint) {
    rec.hint = hint;
}

// Only the low byte of displayKind selects the display kind; a stored 0x0103 gives kind 3.
TValueDisplayKind KindOf(const AVAR& v) {
    return TValueDisplayKind(std::uint16_t(v.displayKind) & 0xFF);
}

}  // namespace

// The table is filled in a fixed order: title in slot 0, then 13 labels and group boxes, then 15
// inputs, then the buttons. The counts are derived from i, so an item added in the wrong block
// shifts them. The third argument numbers the inputs from 0 to 14 in the order of TVarDlgItem,
// vdName to vdAnwenderinitialisierbar; a new input needs its place in both.
TvartypDlg::TvartypDlg(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number)
    : Tvxdialog(owner), model_(model), rec_(rec), number_(number) {
    SetDialogId(130);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 10, "Name", p[i++]);
    AddDlgLabel(38, 1, 1, 10, "Einheit", p[i++]);
    AddDlgLabel(1, 3, 2, 12, "Anfangswert", p[i++]);
    AddDlgLabel(1, 5, 3, 10, "Art", p[i++]);
    AddDlgGroupBox(1, 8, 4, 70, 8, "Limits", p[i]);
    // An item with a hint is built in p[i] and i advances in the Hint call; an item without one
    // advances i in its own Add call. Advancing in both would leave an empty slot.
    Hint(p[i++], "Die Grenzen des Betriebsbereichs und des zulässigen Bereichs wählen."_cp);
    AddDlgLabel(2, 11, 5, 18, "Zulässiger Bereich"_cp, p[i++]);
    AddDlgLabel(21, 11, 6, 4, "von", p[i++]);
    AddDlgLabel(39, 11, 7, 4, "bis", p[i++]);
    AddDlgLabel(2, 13, 8, 18, "Betriebsbereich", p[i++]);
    AddDlgLabel(21, 13, 9, 4, "von", p[i++]);
    AddDlgLabel(39, 13, 10, 4, "bis", p[i++]);
    AddDlgGroupBox(1, 16, 11, 70, 9, "Anwenderdaten", p[i++]);
    AddDlgLabel(2, 18, 12, 14, "Anwendername", p[i++]);
    labelcount = std::uint16_t(i - 1);

    AddDlgEmptyEdit(14, 1, 0, 22, p[i]);
    Hint(p[i++], "Den Name der Variablen eingeben.");
    AddDlgEmptyEdit(50, 1, 1, 12, p[i]);
    Hint(p[i++], "Die Einheit der Variablen eingeben.");
    AddDlgEmptyEdit(14, 3, 2, 22, p[i]);
    Hint(p[i++], "Vor Projektausführung wird der Wert der Variable auf den Anfangswert gesetzt."_cp);
    AddDlgCheckBox(38, 3, 3, 30, "ist Konstante", p[i]);
    Hint(p[i++], "Konstanen können keine Werte zugewiesen werden."_cp);
    AddDlgDropDownList(14, 5, 4, 22, 10, p[i]);
    Hint(p[i++], "Die Variablenart hat nur Auswirkungen auf die Variablendarstellung."_cp);
    AddDlgCheckBox(38, 5, 5, 32, "Bei Projektende Wert->Startwert", p[i]);
    Hint(p[i++],
         "Beim Projektende wird der Startwert der Variablen auf den derzeitigen Wert gesetzt. Dieses Flag wirkt kumulativ zur Projekteinstellung \"Nach Projektausführung Startwerte setzen\"."_cp);
    AddDlgEmptyEdit(25, 11, 6, 13, p[i]);
    Hint(p[i++], "Die Untergrenze des zulässigen Bereichs wählen."_cp);
    AddDlgEmptyEdit(43, 11, 7, 13, p[i]);
    Hint(p[i++], "Die Obergrenze des zulässigen Bereichs wählen."_cp);
    AddDlgCheckBox(57, 11, 8, 13, "Überwachen"_cp, p[i]);
    Hint(p[i++],
         "Bei Überwachung des zulässigen Bereichs wird die Projektausführung abgebrochen, wenn der aktuelle Wert der Variablen außerhalb des zulässigen Bereichs liegt."_cp);
    AddDlgEmptyEdit(25, 13, 9, 13, p[i]);
    Hint(p[i++], "Die Untergrenze des Betriebsbereichs.");
    AddDlgEmptyEdit(43, 13, 10, 13, p[i]);
    Hint(p[i++], "Die Obergrenze des Betriebsbereichs.");
    AddDlgCheckBox(57, 13, 11, 13, "Überwachen"_cp, p[i]);
    Hint(p[i++],
         "Bei Überwachung des Betriebsbereichs wird die Verletzung des Bereichs durch die Systemvariable \"BetrBerFehler\" angezeigt."_cp);
    AddDlgEmptyEdit(18, 18, 12, 42, p[i]);
    Hint(p[i++],
         "Der Anwendername wird zur Bezeichnung der Variablen in der Projektdarstellung verwendet. Er muß nicht den Namenskonventionen entsprechen."_cp);
    AddDlgCheckBox(2, 20, 13, 40, "ist anwenderzugänglich"_cp, p[i]);
    Hint(p[i++], "Der Anwender sieht die Variable in den ihm zur Verfügung stehenden Auswahllisten."_cp);
    AddDlgCheckBox(2, 22, 14, 40, "ist anwenderinitalisierbar", p[i]);
    Hint(p[i++], "Der Anwender kann den Startwert der Variablen setzen.");
    // Here i is 29, the first slot behind the inputs, so 29 - 1 - 13 gives 15 inputs.
    inputcount = std::uint16_t(i - 1 - labelcount);

    int count = 2;
    AddDlgStdButtons(72, 27, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(72, 32, "Daten der Variable eingeben", p[0]);
    Hint(p[0], "Die Daten der Variable ändern"_cp);
    // Must come after the table and its counts are complete. Called from a constructor, it runs
    // this class's version even if a derived class overrides it.
    SetupWindow();
}

void TvartypDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const AVAR& v = rec_;
    SetDlgItemStrMax(*this, vdName, v.name.str(), 20);
    SetDlgItemStrMax(*this, vdEinheit, v.einheit.str(), 10);
    SetDlgItemStrMax(*this, vdAnfangswert, ValueToStrDefault(KindOf(v), v.anfangswert), 40);
    SetDlgItemChecked(*this, vdKonstante, v.istKonstante != 0);
    FillValueTypeCombo(*this, vdArt);
    // The clamp keeps the selection inside the list: a stored 20 selects entry 13, a stored -1
    // entry 0. OK then stores the selected entry in place of the old number.
    SetDlgComboSel(*this, vdArt, std::clamp<int>(v.displayKind, 0, kValueTypes - 1));
    SetDlgItemChecked(*this, vdWertZuStartwert, v.wertZuStartwert != 0);
    const TWertebereich zul = v.zulaessigerBereich;
    const TWertebereich betr = v.betriebsbereich;
    SetEditRealValueDefault(*this, vdZulVon, zul.lower, 20, -kVarLimitRange, kVarLimitRange);
    SetEditRealValueDefault(*this, vdZulBis, zul.upper, 20, -kVarLimitRange, kVarLimitRange);
    SetDlgItemChecked(*this, vdZulUeberwachen, zul.monitored != 0);
    SetEditRealValueDefault(*this, vdBetrVon, betr.lower, 20, -kVarLimitRange, kVarLimitRange);
    SetEditRealValueDefault(*this, vdBetrBis, betr.upper, 20, -kVarLimitRange, kVarLimitRange);
    SetDlgItemChecked(*this, vdBetrUeberwachen, betr.monitored != 0);
    SetDlgItemStrMax(*this, vdAnwendername, v.anwendername.str(), 40);
    SetDlgItemChecked(*this, vdAnwenderzugaenglich, v.anwenderzugaenglich != 0);
    SetDlgItemChecked(*this, vdAnwenderinitialisierbar, v.anwenderinitialisierbar != 0);
}

// The second attempt lets a plain number pass where the variable's own display kind does not
// accept the text. Callers hand in a local value and copy it to the record only after true.
bool ReadStartValueText(std::string_view text, TValueDisplayKind kind, TReal6& value) {
    if (CheckValueText(kind, text, value)) return true;
    return CheckValueText(kKindValue, text, value);
}

namespace {

// One range: the lower limit within the outer bounds, the upper one from the
// lower limit to the upper bound.
void ReadRange(Tvxdialog& d, int lowerId, int upperId, int monitorId, TWertebereich& range,
               bool& ok, int& errorId) {
    TReal6 lower = range.lower;
    TReal6 upper = range.upper;
    // Each read sets its own flag; a failure of any of them fails the dialog.
    bool lowerOk = true;
    bool upperOk = true;
    ReadDlgRealInRange(d, lowerId, lower, TReal6::From(-kVarLimitRange),
                       TReal6::From(kVarLimitRange), lowerOk, errorId);
    // The lower limit just read is the minimum here, so the order of the two reads matters: after
    // a lower limit of 10, an upper limit of 5 fails.
    ReadDlgRealInRange(d, upperId, upper, lower, TReal6::From(kVarLimitRange), upperOk, errorId);
    // Only ever turns ok from true to false, so an error found earlier, in the name or in the
    // other range, is not lost.
    ok = ok && lowerOk && upperOk;
    // Written back even after a failed read. This does no harm because range belongs to the copy
    // in canclose, which is dropped when ok is false.
    range.lower = lower;
    range.upper = upper;
    range.monitored = ReadDlgItemChecked(d, monitorId) ? 1 : 0;
}

}  // namespace

// Reads all fields even after an error instead of stopping at the first one, and decides at the
// end. ok carries the result, errorId the field that gets the focus; 0 means none, which works
// because the item ids start at 300.
bool TvartypDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    AVAR v = rec_;
    bool ok = true;
    int errorId = 0;
    const std::string name = ReadDlgItemStr(*this, vdName, 20);
    // number_ goes along so that the check knows which place in the table the name is meant for;
    // for a new variable that is the place behind the last one.
    if (CheckElementName(model_, 1, number_, name)) {
        v.name = name;
    } else {
        ok = false;
        errorId = vdName;
    }
    v.einheit = ReadDlgItemStr(*this, vdEinheit, 10);
    TReal6 start = v.anfangswert;
    // The text is read by the kind still stored in the record, the one SetupWindow formatted it
    // with, not by the kind newly picked in the list.
    if (ReadStartValueText(ReadDlgItemStr(*this, vdAnfangswert, 40), KindOf(rec_), start)) {
        v.anfangswert = start;
    } else {
        ok = false;
        // Keeps the name as the reported field when both the name and the start value are wrong.
        if (errorId == 0) errorId = vdAnfangswert;
    }
    v.istKonstante = ReadDlgItemChecked(*this, vdKonstante) ? 1 : 0;
    const int art = ReadDlgComboSel(*this, vdArt);
    // A negative index means that no entry is selected; the kind then stays as it was.
    if (art >= 0) v.displayKind = std::int16_t(art);
    TWertebereich zul = v.zulaessigerBereich;
    ReadRange(*this, vdZulVon, vdZulBis, vdZulUeberwachen, zul, ok, errorId);
    v.zulaessigerBereich = zul;
    TWertebereich betr = v.betriebsbereich;
    ReadRange(*this, vdBetrVon, vdBetrBis, vdBetrUeberwachen, betr, ok, errorId);
    v.betriebsbereich = betr;
    v.further84[0] = 1;
    v.anwendername = ReadDlgItemStr(*this, vdAnwendername, 40);
    v.anwenderzugaenglich = ReadDlgItemChecked(*this, vdAnwenderzugaenglich) ? 1 : 0;
    v.anwenderinitialisierbar = ReadDlgItemChecked(*this, vdAnwenderinitialisierbar) ? 1 : 0;
    v.wertZuStartwert = ReadDlgItemChecked(*this, vdWertZuStartwert) ? 1 : 0;
    if (errorId != 0) FocusInputError(errorId, true);
    if (!ok) return false;
    // The only assignment to the caller's record; every return before it leaves the record
    // untouched.
    rec_ = v;
    return true;
}

bool EditUserVariable(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number) {
    return ShowVarTypeDlg(owner, model, rec, number);
}

// number is set to 0 first, so a full table or a cancelled dialog leaves 0 and not the caller's
// old value.
bool CreateNewVariable(TWindowRef owner, ProjectModel& model, int& number) {
    number = 0;
    if (model.variablen.Full()) {
        ShowFehlerMeldung("Keine weitere Variable möglich: das Projekt hat schon 400 Variablen"_cp);
        return false;
    }
    AVAR rec{};
    // Places count from 1: with 7 variables in the table, the new one is checked as number 8. The
    // record joins the table only after OK, so a cancel has nothing to undo.
    const int place = int(model.variablen.Count()) + 1;
    if (!EditUserVariable(owner, model, rec, place)) return false;
    number = int(model.variablen.Append(rec));
    // The variable tree lists user variables through the sorted index, one entry for each variable
    // in the table, so the index has to follow every append.
    SortVariableIndex(model);
    model.changeFlags[cfVariablen] = kChangedByEditor;
    return number != 0;
}

TVariableField ReadVariableField(Tvxdialog& dialog, ProjectModel& model, int id) {
    TVariableField field;
    std::string text;
    ReadComboTextSel(dialog, id, text);
    // The comparison is exact, including case: a typed "Neue Variable" is looked up as a title
    // like any other text.
    if (text == kNeueVariable) {
        int number = 0;
        // A cancelled creation returns the default field, with found false, the same answer as for
        // an unknown name.
        if (!CreateNewVariableQuiet(dialog.Owner(), model, number)) return field;
        return {1, number, GetVariableName(model, number), true};
    }
    const TNameHit hit = FindVariableByTitle(model, text);
    if (!hit.found) return field;
    return {hit.cls, hit.number, GetOperandText(model, hit.cls, hit.number), true};
}

// Adds the names in the order of their kinds, so that list index and displayKind are the same
// number. SetupWindow and canclose use the index without converting it.
void FillValueTypeCombo(Tvxdialog& dialog, int id) {
    for (int k = 0; k < kValueTypes; ++k) AddDlgComboString(dialog, id, GetValueTypeName(k));
}

void FillIOCardCombo(Tvxdialog& dialog, const ProjectModel& model, int id) {
    // Cards count from 1 and list entries from 0, so the first entry stands for card 1.
    for (std::size_t k = 1; k <= model.ioKarten.Count(); ++k)
        AddDlgComboString(dialog, id, GetIOKarteInfo(model, int(k)));
}

// Both globals are put back by the destructor of restore, which runs after the dialog has closed,
// on OK, on cancel and when an exception passes through. The old setting is restored instead of a
// fixed false, so a call made while the boxes are already off leaves them off.
bool CreateNewVariableQuiet(TWindowRef owner, ProjectModel& model, int& number) {
    const bool saved = DialogSettings.inputErrorBoxesOff;
    DialogSettings.inputErrorBoxesOff = true;
    ++DialogState.nestingCount;
    struct TRestore {
        bool saved;
        ~TRestore() {
            DialogSettings.inputErrorBoxesOff = saved;
            --DialogState.nestingCount;
        }
    } restore{saved};
    return CreateNewVariable(owner, model, number);
}

// Fills slots 1 to 5 with labels and 6 to 8 with edit fields; the buttons start at slot 9. The
// internal name is itself a label, so the user sees it but cannot change it. The edit fields are
// numbered 0 to 2 in the order of TUserVarDlgItem.
void BuildUserVariableItems(Tvxdialog& d, const std::string& name, int startWidth,
                            int unitWidth, int nameWidth, int x, std::string_view header,
                            std::string_view headerHint) {
    TDlgItemArray& p = *d.par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 14, "interner Name", p[i]);
    Hint(p[i++], "Der vorgegebene Name der Variablen.");
    AddDlgLabel(1, 3, 1, 14, "Anfangswert", p[i++]);
    AddDlgLabel(1, 5, 2, 14, "Einheit", p[i]);
    Hint(p[i++], "Die Einheit der Variablen wählen."_cp);
    AddDlgLabel(1, 7, 3, 14, "Name", p[i]);
    Hint(p[i++], "Den Namen der Variablen wählen."_cp);
    AddDlgLabel(16, 1, 4, 20, name, p[i++]);
    d.labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(16, 3, 0, startWidth, p[i++]);
    AddDlgEmptyEdit(16, 5, 1, unitWidth, p[i++]);
    AddDlgEmptyEdit(16, 7, 2, nameWidth, p[i++]);
    d.inputcount = std::uint16_t(i - 1 - d.labelcount);
    int count = 2;
    AddDlgStdButtons(x, 10, i, count, p);
    d.itemcount = std::uint16_t(i + count);
    SetDlgHeader(x, 13, header, p[0]);
    Hint(p[0], headerHint);
}

TuservartypDlg::TuservartypDlg(TWindowRef owner, AVAR& rec) : Tvxdialog(owner), rec_(rec) {
    dialogid = 125;
    GetDlgMetricsScaled();
    BuildUserVariableItems(*this, rec.name.str(), 40, 10, 40, 59, "Parameter der Variable eingeben",
                           "Die Parameter der Variable ändern"_cp);
    SetupWindow();
}

void TuservartypDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, uvAnfangswert, ValueToStrDefault(KindOf(rec_), rec_.anfangswert), 40);
    SetDlgItemStrMax(*this, uvEinheit, rec_.einheit.str(), 10);
    SetDlgItemStrMax(*this, uvAnwendername, rec_.anwendername.str(), 40);
}

// Only the start value can be refused here, so the method returns at once on that error and needs
// no collected state. Unit and user name are taken as entered.
bool TuservartypDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    AVAR v = rec_;
    TReal6 start = v.anfangswert;
    if (!ReadStartValueText(ReadDlgItemStr(*this, uvAnfangswert, 40), KindOf(rec_), start)) {
        FocusInputError(uvAnfangswert, true);
        return false;
    }
    v.anfangswert = start;
    v.einheit = ReadDlgItemStr(*this, uvEinheit, 10);
    v.anwendername = ReadDlgItemStr(*this, uvAnwendername, 40);
    rec_ = v;
    return true;
}

// The dialog keeps a reference to rec and writes through it on OK, so rec has to live until
// ShowModal returns.
bool ShowUserVarTypeDlg(TWindowRef owner, AVAR& rec) {
    TuservartypDlg dialog(owner, rec);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
