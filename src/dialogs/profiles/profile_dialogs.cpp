/*
 * Runs four modal dialogs that share one pattern. A constructor lays out the items in the order
 * labels, inputs, buttons, takes the counts from the running index and then calls SetupWindow,
 * which fills the fields from the record. On closing, canclose reads the fields into local values
 * and assigns the caller's record only after the last check, so a refused input changes nothing in
 * it. The column count of the profile record ties the profile dialogs together: column 1 is the
 * selector, and function n lives in column n + 1.
 */
#include "dialogs/profiles/profile_dialogs.h"

#include <algorithm>
#include <cstring>

#include "dialogs/dialog_show.h"
#include "dialogs/names/name_lists.h"
#include "dialogs/variables/variable_dialog.h"
#include "engine/compiler/element_name_check.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/name_case.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr std::size_t kGrafikBlockAt = 455;
// Offsets inside the graphic monitor block.
constexpr std::size_t kAbstandAt = 509 - kGrafikBlockAt;
// 515 - 455 = 60, directly behind the six bytes of the interval at 54..59.
constexpr std::size_t kBereichAt = 515 - kGrafikBlockAt;
// 523 - 455 = 68, the last index of the 69-byte block.
constexpr std::size_t kBereichGesetztAt = 523 - kGrafikBlockAt;

// Limits the stored count before it serves as loop bound and array index. A count of 0 gives 1,
// the selector alone, and then the function loops starting at column 2 do not run.
int Columns(const TProfilparamRec& rec) {
    return std::clamp<int>(rec.spaltenzahl, 1, kProfilMaxSpalten);
}

// Caps the stored count at kMaxProfile, which bounds the search for duplicate names.
int ProfileCount(const ProjectModel& m) { return std::min<int>(m.param.profilZahl, kMaxProfile); }

}  // namespace

// --- profile definition ------------------------------------------------------

Tprofilparamdlg::Tprofilparamdlg(TWindowRef owner, const ProjectModel& model, TProfilparamRec& rec,
                                 int number)
    : Tvxdialog(owner), model_(model), rec_(rec), number_(number) {
    SetDialogId(114);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    // Items start at index 1; p[0] takes the header. Three labels leave i at 4, so labelcount is
    // 3; three inputs leave it at 7, so inputcount is 7 - 1 - 3 = 3; the two buttons bring it to 9
    // and itemcount to 8. An item added in another group's place would shift these counts.
    int i = 1;
    AddDlgLabel(1, 1, 0, 20, "Name", p[i]);
    p[i++].hint = "Der Name des Profils.";
    AddDlgLabel(1, 3, 1, 20, "Interpolationsart", p[i]);
    p[i++].hint = "Die Interpolationsart (ohne,linear) des Profils wählen."_cp;
    AddDlgLabel(1, 5, 2, 20, "Funktionen", p[i]);
    p[i++].hint = "Die Anzahl der Funktionen des Profils.";
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(22, 1, 0, 20, p[i]);
    // The labels stand at p[1] to p[3], so each input can take over the hint of its own label. The
    // labels therefore have to be built first.
    p[i++].hint = p[1].hint;
    AddDlgDropDownList(22, 3, 1, 20, 6, p[i]);
    p[i++].hint = p[2].hint;
    AddDlgSpinEdit(22, 5, 2, 8, 1, kProfilMaxFunktionen, "", p[i]);
    p[i++].hint = p[3].hint;
    inputcount = std::uint16_t(i - 1 - labelcount);
    AddDlgWeiterButton(26, 10, p[i]);
    p[i++].hint =
        "Den Dialog beenden, die eingegebenen Werte übernehmen und einen weiteren Dialog aufrufen."_cp;
    AddDlgCancelButton(52, 10, p[i++]);
    itemcount = std::uint16_t(i - 1);
    SetDlgHeader(77, 16, "Profilparameter ändern"_cp, p[0]);
    SetupWindow();
}

void Tprofilparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, ppName, rec_.name.str(), 40);
    // The order of the two entries is the stored coding: canclose writes the selected index
    // straight into the record, 0 for "ohne" and 1 for "linear". A stored value above 1 is shown
    // as "linear".
    AddDlgComboString(*this, ppInterpolation, ApplyTranslateHook("ohne"));
    AddDlgComboString(*this, ppInterpolation, ApplyTranslateHook("linear"));
    SetDlgComboSel(*this, ppInterpolation, std::min<int>(rec_.interpolation, 1));
    // Shows functions, not columns: 4 stored columns appear as 3. A stored count of 0 would give
    // -1 and is raised to 1.
    SetDlgSpinValue(*this, ppFunktionen,
                    std::clamp<int>(rec_.spaltenzahl - 1, 1, kProfilMaxFunktionen), 2, 1,
                    kProfilMaxFunktionen);
}

bool Tprofilparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Everything is read into this copy; each early return below drops it and leaves rec_ as it
    // was.
    TProfilparamRec copy = rec_;
    const std::string name = ReadDlgItemStr(*this, ppName, 40);
    if (!CheckElementName(model_, 0, 0, name)) {
        FocusInputError(ppName, false);
        return false;
    }
    // Profiles are not identifiers: their names are kept apart here, the
    // profile itself excepted.
    for (int n = 1; n <= ProfileCount(model_); ++n)
        if (n != number_ && NamesEqualNoCase(GetProfilName(model_, n), name))
            return RefuseDlgInput(*this, ppName, name + " :Name existiert bereits");
    copy.name = name;
    bool ok = true;
    int errorId = 0;
    // Preset with the stored number. The lower limit of 1 also keeps a column count of 0 from
    // wrapping to 255 in the byte.
    std::uint8_t functions = std::uint8_t(std::max(1, copy.spaltenzahl - 1));
    ReadDlgByteInRange(*this, ppFunktionen, functions, 1, kProfilMaxFunktionen, ok, errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    const int kind = ReadDlgComboSel(*this, ppInterpolation);
    // A negative index stands for no selection and keeps the stored kind.
    if (kind >= 0) copy.interpolation = std::uint8_t(kind);
    // Adds the selector column again: 3 functions are stored as 4 columns, the maximum of 7 as 8.
    copy.spaltenzahl = std::uint8_t(functions + 1);
    rec_ = copy;
    return true;
}

bool ShowProfilParamDlg(TWindowRef owner, const ProjectModel& model, TProfilparamRec& rec,
                        int number) {
    int result = 0;
    {
        // The inner block destroys the dialog before the owner is repainted, so only its result
        // may be used afterwards.
        Tprofilparamdlg dialog(owner, model, rec, number);
        result = dialog.ShowModal();
    }
    InvalidateWindow(owner);
    return result == kIdOk || result == kIdOkWeiter;
}

// --- function variables ------------------------------------------------------------

Tprofilfktdlg::Tprofilfktdlg(TWindowRef owner, ProjectModel& model, TProfilparamRec& rec, bool all)
    : Tvxdialog(owner), model_(model), rec_(rec), all_(all) {
    SetDialogId(114);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    const int columns = Columns(rec_);
    int i = 1;
    for (int k = 2; k <= columns; ++k) {
        const std::string number = (k - 1 < 10 ? " " : "") + std::to_string(k - 1);
        AddDlgLabel(1, 2 * (k - 1) - 1, k - 2, 20, "Funktion" + number, p[i]);
        p[i++].hint = InsertTextArg("Die der Funktion # zugeordnete Variable wählen"_cp,
                                    std::to_string(k - 1));
    }
    labelcount = std::uint16_t(i - 1);
    for (int k = 2; k <= columns; ++k) {
        AddDlgComboBox(22, 2 * (k - 1) - 1, k - 2, 20, 30, 0, p[i]);
        // Column 1 has no label here, so the label of column k stands at p[k - 1].
        p[i].hint = p[std::size_t(k - 1)].hint;
        ++i;
    }
    inputcount = std::uint16_t(i - 1 - labelcount);
    const int height = 2 * columns + 1;
    int count = 2;
    AddDlgStdButtons(70, height, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(70, height + 4, "Die den Profilfunktionen zugeordneten Variablen wählen"_cp, p[0]);
    SetupWindow();
}

void Tprofilfktdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int k = 2; k <= Columns(rec_); ++k) {
        // Column 2 has the id 300, the first combo. Its source is quellen[1], since the array
        // counts columns from 0; canclose uses the same two mappings.
        QWidget* combo = FindControl(pfFunktion + k - 2);
        AddVariableTitles(model_, 0, all_, false, combo);
        const TProfilSpaltenQuelle& q = rec_.quellen[k - 1];
        SelectOperandTitle(model_, combo, q.operandClass, q.number);
    }
}

bool Tprofilfktdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TProfilparamRec copy = rec_;
    // The selector column is not tied to a variable: it gets a fixed name and no unit, and its
    // entry in quellen is left alone.
    copy.namen[0] = "Selektor";
    copy.einheiten[0] = "";
    for (int k = 2; k <= Columns(rec_); ++k) {
        const int id = pfFunktion + k - 2;
        const TVariableField field = ReadVariableField(*this, model_, id);
        // The first combo that names no variable stops the closing and gets the focus. Assignments
        // already read from earlier combos are dropped with the copy.
        if (!field.found) {
            FocusInputError(id, false);
            return false;
        }
        TProfilSpaltenQuelle& q = copy.quellen[k - 1];
        q.operandClass = std::uint16_t(field.cls);
        q.number = std::uint16_t(field.number);
        // Text and unit are stored in the record as they read at this moment, clipped to 20 and 10
        // characters. ProfilColumnLabel does not use these copies but asks the model again.
        copy.namen[k - 1] = ClipText(GetOperandText(model_, field.cls, field.number), 20);
        copy.einheiten[k - 1] = ClipText(GetVarUnitByClass(model_, field.cls, field.number), 10);
    }
    rec_ = copy;
    return true;
}

bool ShowProfilFktDlg(TWindowRef owner, ProjectModel& model, bool all, TProfilparamRec& rec) {
    return ShowDialogAndRepaint<Tprofilfktdlg>(owner, model, rec, all);
}

// --- one row ----------------------------------------------------------------------

std::string ProfilColumnLabel(const ProjectModel& model, const TProfilparamRec& rec, int c) {
    // c indexes with c - 1 and is not checked, so it must be at least 1. The selector gets no
    // special treatment here; the row dialog labels column 1 itself.
    const TProfilSpaltenQuelle& q = rec.quellen[c - 1];
    std::string label = GetOperandText(model, q.operandClass, q.number);
    const std::string unit = GetVarUnitByClass(model, q.operandClass, q.number);
    if (!unit.empty()) label += " [" + unit + "]";
    return label;
}

Tprofildatensatzdlg::Tprofildatensatzdlg(TWindowRef owner, const ProjectModel& model,
                                         TProfilDatensatz& row, const TProfilparamRec& rec)
    : Tvxdialog(owner), row_(row), rec_(rec) {
    SetDialogId(36);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    const int columns = Columns(rec_);
    int i = 1;
    for (int c = 1; c <= columns; ++c) {
        if (c == 1) {
            AddDlgLabel(1, 1, 0, 40, "Selektor", p[i]);
            p[i++].hint = "Wert des Selektors eingeben";
        } else {
            AddDlgLabel(1, 2 * c - 1, c - 1, 40, ProfilColumnLabel(model, rec_, c), p[i]);
            p[i++].hint = "Wert der Funktion" + std::to_string(c - 1) + " eingeben";
        }
    }
    labelcount = std::uint16_t(i - 1);
    for (int c = 1; c <= columns; ++c) {
        AddDlgNumberEdit(42, 2 * c - 1, c - 1, 12, "", p[i]);
        // Here each column has a label, so the one of column c stands at p[c], without the offset
        // of the function dialog.
        p[i].hint = p[std::size_t(c)].hint;
        ++i;
    }
    inputcount = std::uint16_t(i - 1 - labelcount);
    const int height = 2 * columns + 1;
    int count = 2;
    AddDlgStdButtons(70, height, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(70, height + 4, "Profildatensatz eingeben", p[0]);
    SetupWindow();
}

void Tprofildatensatzdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The row is indexed with the column number itself, while the item ids count from 0: column 1
    // is row_[1] in item 300.
    for (int c = 1; c <= Columns(rec_); ++c)
        SetDlgItemReal(*this, pdWert + c - 1, row_[std::size_t(c)].ToExtended(), 4);
}

bool Tprofildatensatzdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from the stored row keeps the values of columns beyond the profile's column count.
    TProfilDatensatz copy = row_;
    bool ok = true;
    int errorId = 0;
    for (int c = 1; c <= Columns(rec_); ++c)
        ReadDlgRealInRange(*this, pdWert + c - 1, copy[std::size_t(c)], TReal6::From(-1000000),
                           TReal6::From(1000000), ok, errorId);
    // Checked once after the loop: the range checks of the columns share ok and errorId, and one
    // failure refuses the whole row.
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    row_ = copy;
    return true;
}

bool ShowProfildatensatzDlg(TWindowRef owner, const ProjectModel& model,
                            const TProfilparamRec& rec, TProfilDatensatz& row) {
    return ShowDialogAndRepaint<Tprofildatensatzdlg>(owner, model, row, rec);
}

// --- graphic monitor -------------------------------------------------------------

Tgrafikmonvardlg2::Tgrafikmonvardlg2(TWindowRef owner, TGrafikMonitorBlock& block, int)
    : Tvxdialog(owner), block_(block) {
    dialogid = 148;
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 20, "Meßabstand (ms)"_cp, p[i]);
    p[i++].hint =
        "Abstand mit dem Messdaten aufgezeichnet werden. Der Abstand wird auf ein Vielfaches des "
        "Projekttakts gerundet.";
    AddDlgLabel(1, 3, 1, 20, "Zeitbereich (sec)", p[i]);
    p[i++].hint = "Größe des in der Monitorgrafik gezeigten Bereichs."_cp;
    labelcount = std::uint16_t(i - 1);
    AddDlgNumberEdit(22, 1, 0, 10, "", p[i]);
    p[i++].hint = p[1].hint;
    AddDlgNumberEdit(22, 3, 1, 10, "", p[i]);
    p[i++].hint = p[2].hint;
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(70, 6, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(70, 10, "Grafikmonitor-Parameter wählen"_cp, p[0]);
    SetupWindow();
}

void Tgrafikmonvardlg2::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemReal(*this, gmAbstand, LoadAt<TReal6>(block_.bytes, kAbstandAt).ToExtended(), kTimeFormat);
    // The block holds the range in milliseconds and the field shows seconds: 30000 appears as 30.
    // The interval above is in milliseconds in both places.
    SetDlgItemReal(*this, gmBereich, LoadAt<TReal6>(block_.bytes, kBereichAt).ToExtended() / 1000,
                   kTimeFormat);
}

bool Tgrafikmonvardlg2::canclose() {
    if (!Tvxdialog::canclose()) return false;
    bool ok = true;
    int errorId = 0;
    TReal6 abstand = LoadAt<TReal6>(block_.bytes, kAbstandAt);
    ReadDlgRealInRange(*this, gmAbstand, abstand, TReal6::From(1), TReal6::From(1000000), ok,
                       errorId);
    // Converted to seconds before reading, so that the preset value has the unit of the field.
    TReal6 seconds = TReal6::From(LoadAt<TReal6>(block_.bytes, kBereichAt).ToExtended() / 1000);
    ReadDlgRealInRange(*this, gmBereich, seconds, TReal6::From(0), TReal6::From(1000000), ok,
                       errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    // Back to the stored unit: an input of 30 becomes 30000.
    const TReal6 range = TReal6::From(seconds.ToExtended() * 1000);
    StoreAt(block_.bytes, kAbstandAt, abstand);
    StoreAt(block_.bytes, kBereichAt, range);
    // The flag byte follows the range and has to be written with it: an input of 0 is accepted and
    // clears the flag, another value sets it to 1.
    block_.bytes[kBereichGesetztAt] = range.ToExtended() != 0 ? 1 : 0;
    return true;
}

bool ShowGrafikMonitorDlg(TWindowRef owner, TProjektParamRec& param, bool userMode) {
    // Addresses the block by byte offset, which holds only while TProjektParamRec keeps its
    // layout: a field inserted before offset 455 would make the dialog read and write the wrong
    // bytes.
    auto* at = reinterpret_cast<std::uint8_t*>(&param) + kGrafikBlockAt;
    // The dialog edits a copy of the block. Bytes it does not touch go back unchanged, and after a
    // cancel nothing is copied back.
    TGrafikMonitorBlock block;
    std::memcpy(block.bytes, at, sizeof block.bytes);
    if (!ShowDialogAndRepaint<Tgrafikmonvardlg2>(owner, block, userMode ? 0 : 1)) return false;
    std::memcpy(at, block.bytes, sizeof block.bytes);
    return true;
}

}  // namespace valdoran
