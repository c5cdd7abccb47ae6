/*
 * Holds the smaller settings dialogs: graphic editor, user-mode options, add-in choice, user
 * program data and automatic read-out. Each constructor builds the item array and ends with
 * SetupWindow, which shows the stored values; canclose reads the controls back on OK. Dialogs
 * whose input can be rejected collect it in a copy or in locals first, so a refused OK leaves the
 * record as it was. Several fields have no member in use here and are reached by byte offset,
 * through the tables or the record field helpers. The Show functions and ChooseProjectAddin are
 * the entry points for callers.
 */
#include "dialogs/settings/small_settings_dialogs.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/record_fields.h"
#include "foundation/files/files.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/file_choice.h"

namespace valdoran {

namespace {

// Caption and hint are converted to code page 1252 here, so the tables can keep plain literals. n
// is the input number from 0; the control is later addressed as kInputIdBase + n.
void Box(int x, int y, int n, int width, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgCheckBox(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}

// Call it after the last input, with i at the first free index: the item count is worked out from
// i and the number of buttons.
void StdButtons(Tvxdialog& d, int width, int row, int& i) {
    int count = 2;
    AddDlgStdButtons(width, row, i, count, *d.par);
    d.itemcount = std::uint16_t(i - 1 + count);
}

using TRead = TDialogReads;

// --- user-mode options ----------------------------------------------------

struct TOption {
    // Byte position of the flag in TProjektParamRec. The index of the entry, not the offset, gives
    // the number of the check box.
    std::size_t offset;
    int x, y;
    const char* caption;
    const char* hint;
};

// Entry k belongs to check box k and to UserModeOptionOffset(k). The offsets follow the layout on
// screen and not the record (807, 809, 810, 808), so they cannot be computed from the index. The
// table must have kUserModeOptions rows: with fewer, the remaining entries would have offset 0 and
// null texts.
const TOption kOptions[kUserModeOptions] = {
    {789, 2, 1, "Das Projekt startet automatisch", "Im Anwendermodus startet das Projekt automatisch"},
    {790, 2, 3, "Die Grafikvariablen sind wählbar", "Im Anwendermodus sind die Grafikvariablen wählbar"},
    {791, 2, 5, "Die Monitorvariablen sind wählbar", "Im Anwendermodus sind die Monitorvariablen wählbar"},
    {792, 2, 7, "Der Benutzer kann das Projekt beenden",
     "Im Anwendermodus kann der Benutzer das Projekt beenden"},
    {793, 2, 9, "Verbindungsmenü vorhanden", ""},
    {804, 2, 11, "Speicherprozessmenü vorhanden",
     "Im Anwendermodus kann der Benutzer Speicherprozesse ändern"},
    {805, 2, 13, "Messdatenmenü vorhanden", "Im Anwendermodus kann der Benutzer Messdaten ansehen"},
    {806, 2, 15, "Profilmenü vorhanden", "Im Anwendermodus kann der Benutzer Profile ändern"},
    {807, 40, 1, "Variablenmenü vorhanden",
     "Im Anwendermodus kann der Benutzer die Startwerte von Variablen ändern"},
    {809, 40, 3, "IO-Variablenmenü vorhanden",
     "Im Anwendermodus kann der Benutzer die Paramter von IO-Variablen ändern"},
    {810, 40, 5, "IO-Variable sind kalibierbar", "Im Anwendermodus kann der Benutzer IO-Variable kalibrieren"},
    {808, 40, 7, "Ausführmenü vorhanden", "Im Anwendermodus kann der Benutzer das Projekt ausführen"},
    {811, 40, 9, "Abbruchoption in Ausführmenü vorhanden", ""},
    {812, 40, 11, "Adressen der IO-Karten können geändert werden",
     "Im Anwendermodus kann der Benutzer die Adressen der IO-Karten ändern."},
    {813, 40, 13, "Der Benutzer kann anderes Projekt laden", ""},
    {814, 40, 15, "Der Benutzer kann die Programmsprache ändern", ""},
};

// --- user-program data ----------------------------------------------------

struct TTextField {
    // One text input stored as a length byte followed by up to max characters, so a field takes
    // max + 1 bytes. width is only the visible size and may be smaller than max.
    int id;
    const char* label;
    std::size_t offset;  // of the TShortStr
    int width, max;
    const char* hint;
};

// Offset and max must fit the record exactly, because writing a field also clears its unused
// bytes. The first field covers 605 to 625 (20 + 1 bytes) and the next one starts at 626; a larger
// max would wipe the start of its neighbour.
const TTextField kTexts[] = {
    {upProgrammname, "Programmname", 605, 20, 20,
     "Der Name unter dem sich das Programm im Anwendermodus meldet."},
    {upHersteller, "Hersteller", 626, 40, 40,
     "Der Name, den das Programm im Anwendermodus als Hersteller angibt."},
    {upHerstelleradresse, "Herstelleradresse", 1889, 60, 80, "Die Herstelleradresse im Anwendermodus."},
    {upBeschreibung, "Beschreibung", 686, 60, 80, "Die im Anwendermodus erscheinende Programmbeschreibung."},
};

const char* const kColourLabels[] = {"Textfarbe 1", "Textfarbe 2", "Textfarbe 3", "Hintergrundfarbe"};

// The colour selections of the title, in the order of kColourLabels.
std::uint8_t* TitleColour(TProjektParamRec& r, int k) {
    switch (k) {
        case 0: return &r.titelTextfarbe1;
        case 1: return &r.titelTextfarbe2;
        case 2: return &r.titelTextfarbe3;
        default: return &r.titelHintergrundfarbe;
    }
}

constexpr int kUserDataWidth = 69;

}  // namespace

// --- Tvisudlg -------------------------------------------------------------

Tvisudlg::Tvisudlg(TWindowRef owner, TProgParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 20, "Rasterabstand(%)", p[i]);
    p[i++].hint = Cp1252(
        "Den Abstand des Punktrasters auf dem Bildschirm in % der Bildschirmbreite wählen.");
    AddDlgLabel(1, 3, 1, 20, "Snapabstand(%)", p[i]);
    p[i++].hint = Cp1252(
        "Den beim Verschieben der Elemente verwendeten Einrastabstand in % der Bildschirmbreite "
        "wählen.");
    labelcount = 2;
    AddDlgNumberEdit(22, 1, 0, 10, "", p[i]);
    p[i++].hint = p[1].hint;
    AddDlgNumberEdit(22, 3, 1, 10, "", p[i]);
    p[i++].hint = p[2].hint;
    Box(2, 5, 2, 20, "Raster zeigen", "Das Punktraster zeigen.", p[i++]);
    Box(2, 7, 3, 20, "Element-Namen zeigen", "Neben den Visualisierungselementen deren Namen zeigen.",
        p[i++]);
    Box(2, 9, 4, 40, "ausgewähles Element beschriften",
        "Neben dem ausgewählten Visualisierungselement dessen Namen zeigen.", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    StdButtons(*this, 64, 11, i);
    SetDlgHeader(64, 14, "Grafikeditor-Einstellungen", p[0]);
    SetupWindow();
}

// real7 holds the snap distance and further0 the flag for showing the grid; the two name flags are
// reached by offset. The limits given here are repeated in canclose and have to be changed in both
// places.
void Tvisudlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetEditRealValue(*this, veRaster, rec_.visuGridStep.ToExtended(), 3, 6, 0.01L, 100.0L);
    SetEditRealValue(*this, veSnap, rec_.real7.ToExtended(), 3, 6, 0.0L, 10.0L);
    SetDlgItemChecked(*this, veRasterZeigen, rec_.further0 != 0);
    SetDlgItemChecked(*this, veNamenZeigen, FieldByte(rec_, kVisuNamesAll) != 0);
    SetDlgItemChecked(*this, veAuswahlBeschriften, FieldByte(rec_, kVisuNameSelected) != 0);
}

// Both numbers are checked before anything is stored. The grid distance must be at least 0.01,
// while a snap distance of 0 is allowed.
bool Tvisudlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<TProgParamRec>(rec_);
    TRead read(*this);
    TReal6 grid = copy->visuGridStep;
    TReal6 snap = copy->real7;
    ReadDlgRealInRange(*this, veRaster, grid, TReal6::From(0.01L), TReal6::From(100.0L), read.ok,
                       read.errorId);
    ReadDlgRealInRange(*this, veSnap, snap, TReal6::From(0.0L), TReal6::From(10.0L), read.ok,
                       read.errorId);
    // After a rejected number the dialog stays open, and the copy is dropped before any value was
    // put into it.
    if (!read.Finish()) return false;
    copy->visuGridStep = grid;
    copy->real7 = snap;
    copy->further0 = ReadDlgItemChecked(*this, veRasterZeigen) ? 1 : 0;
    FieldByte(*copy, kVisuNamesAll) = ReadDlgItemChecked(*this, veNamenZeigen) ? 1 : 0;
    FieldByte(*copy, kVisuNameSelected) = ReadDlgItemChecked(*this, veAuswahlBeschriften) ? 1 : 0;
    rec_ = *copy;
    return true;
}

bool ShowVisuEditorSettingsDlg(TWindowRef owner, TProgParamRec& rec) {
    return ShowDialogAndRepaint<Tvisudlg>(owner, rec);
}

// --- TUserparamDlg1 -------------------------------------------------------

std::size_t UserModeOptionOffset(int k) {
    // An index outside the table is moved to its nearest end instead of reading past it: -1 gives
    // 789 and 16 gives 814.
    return kOptions[std::clamp(k, 0, kUserModeOptions - 1)].offset;
}

TUserparamDlg1::TUserparamDlg1(TWindowRef owner, TProjektParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    SetDialogId(387);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    // The item index starts at 1 because p[0] is the header, while the box number k starts at 0
    // and gives the control id.
    for (int k = 0; k < kUserModeOptions; ++k)
        Box(kOptions[k].x, kOptions[k].y, k, 35, kOptions[k].caption, kOptions[k].hint, p[i++]);
    inputcount = std::uint16_t(i - 1);
    StdButtons(*this, 80, 17, i);
    SetDlgHeader(80, 20, "Benutzerparameter wählen"_cp, p[0]);
    p[0].hint = "Die Einstellungen des Benutzerprogramms ändern"_cp;
    SetupWindow();
}

void TUserparamDlg1::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int k = 0; k < kUserModeOptions; ++k)
        SetDlgItemChecked(*this, kInputIdBase + k, FieldByte(rec_, kOptions[k].offset) != 0);
}

// Writes straight into the record, without a copy: after the base class has agreed, check boxes
// cannot fail, so no half-stored state is possible. Any nonzero byte that was shown as checked is
// stored as 1.
bool TUserparamDlg1::canclose() {
    if (!Tvxdialog::canclose()) return false;
    for (int k = 0; k < kUserModeOptions; ++k)
        FieldByte(rec_, kOptions[k].offset) = ReadDlgItemChecked(*this, kInputIdBase + k) ? 1 : 0;
    return true;
}

bool ShowUserModeOptionsDlg(TWindowRef owner, TProjektParamRec& rec) {
    return ShowDialogAndRepaint<TUserparamDlg1>(owner, rec);
}

// --- Tprojaddinwahldlg ----------------------------------------------------

Tprojaddinwahldlg::Tprojaddinwahldlg(TWindowRef owner, const ProjectModel& model, int preselect,
                                     int& chosen)
    : Tvxdialog(owner), model_(model), preselect_(preselect), chosen_(chosen) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 2, 0, 20, "Add-In-Pfad:", p[i++]);
    labelcount = 1;
    AddDlgDropDownList(22, 1, 0, 60, 10, p[i++]);
    inputcount = 1;
    StdButtons(*this, 84, 4, i);
    SetDlgHeader(84, 7, "Addin wählen"_cp, p[0]);
    dialogid = 106;
    SetupWindow();
    SetTranslatedCaption(*this, "Addin wählen"_cp);
}

void Tprojaddinwahldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // Add-ins in the model count from 1 and list entries from 0, so add-in n becomes entry n - 1.
    for (std::size_t n = 1; n <= model_.addIns.Count(); ++n)
        AddDlgComboString(*this, kAddinListId, model_.addIns[n].pfad.view());
    SetDlgComboSel(*this, kAddinListId, preselect_);
}

bool Tprojaddinwahldlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Written only when the dialog closes with OK; after a cancel the caller still finds the value
    // it passed in.
    chosen_ = ReadDlgComboSel(*this, kAddinListId);
    return true;
}

// Puts an installed add-in into a project slot, where slot counts from 1. ok is cleared first, so
// every early return (bad slot, cancel, no selection, duplicate) reports false and leaves the
// project unchanged.
void ChooseProjectAddin(TWindowRef owner, int slot, ProjectModel& model, bool& ok) {
    ok = false;
    if (slot < 1 || slot > kMaxProjektAddIns) return;
    TProjektParamRec& param = model.param;
    const std::size_t installed = model.addIns.Count();
    // Stays at this value when the slot's path matches no installed add-in. The loop does not stop
    // at a match, so if two installed add-ins had the same path the later one would be selected.
    int preselect = 999;
    for (std::size_t n = 1; n <= installed; ++n)
        if (model.addIns[n].pfad.str() == param.addIns[std::size_t(slot - 1)].str())
            preselect = int(n - 1);
    int chosen = -1;
    if (!ShowDialogAndRepaint<Tprojaddinwahldlg>(owner, model, preselect, chosen)) return;
    // Catches a negative index (nothing selected) as well as one beyond the list, for example when
    // no add-in is installed. The sign is tested first, because a negative int would turn into a
    // huge number as size_t.
    if (chosen < 0 || std::size_t(chosen) >= installed) return;
    // Back from list position to model index: entry 0 is add-in 1.
    const std::string name = model.addIns[std::size_t(chosen) + 1].pfad.str();
    // Every other slot of the project, not only as many as are installed.
    for (int other = 1; other <= kMaxProjektAddIns; ++other) {
        // The slot being edited is left out, so choosing the add-in it already holds is accepted.
        // Paths are compared as exact text.
        if (other != slot && param.addIns[std::size_t(other - 1)].str() == name) {
            ShowFehlerMeldung("Addin ist bereits im Projekt vorhanden!");
            return;
        }
    }
    param.addIns[std::size_t(slot - 1)] = name;
    ok = true;
    InvalidateWindow(owner);
}

// --- TUserparamDlg0 -------------------------------------------------------

TUserparamDlg0::TUserparamDlg0(TWindowRef owner, TProjektParamRec& rec, bool embedded)
    : Tvxdialog(owner), rec_(rec) {
    SetDialogId(387);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    int row = 1;
    for (const TTextField& f : kTexts) {
        AddDlgLabel(1, row, i - 1, 15, Cp1252(f.label), p[i]);
        p[i++].hint = Cp1252(f.hint);
        row += 2;
    }
    // Rows continue below the four text fields, from 9 for the font factor to 23 for the extrusion
    // depth. The inputs are placed in a second pass that has to use the same order and the same
    // step of 2.
    const char* const moreLabels[] = {"3D-Schriftfaktor", "Bitmapdatei", "WAV-Datei", "Käufer",
                                      "Schriftgröße 1", "Schriftgröße 2", "Schriftgröße 3",
                                      "Extrusionstiefe"};
    for (const char* l : moreLabels) {
        AddDlgLabel(1, row, i - 1, 15, Cp1252(l), p[i]);
        ++i;
        row += 2;
    }
    // The colours stand in a second column on rows 17 to 23, beside the three font sizes and the
    // extrusion depth.
    for (int k = 0; k < 4; ++k, ++i) AddDlgLabel(32, 17 + 2 * k, i - 1, 15, Cp1252(kColourLabels[k]), p[i]);
    labelcount = std::uint16_t(i - 1);
    row = 1;
    for (const TTextField& f : kTexts) {
        // The input number is derived from the id, so a control keeps its id wherever it stands in
        // the array.
        AddDlgEmptyEdit(17, row, f.id - kInputIdBase, f.width, p[i]);
        p[i++].hint = Cp1252(f.hint);
        row += 2;
    }
    AddDlgEmptyEdit(17, row, upSchriftfaktor - kInputIdBase, 10, p[i++]);
    row += 2;
    AddDlgEmptyEdit(17, row, upBitmapdatei - kInputIdBase, 60, p[i]);
    p[i++].hint = "Bitmapdatei wählen"_cp;
    row += 2;
    AddDlgEmptyEdit(17, row, upWavdatei - kInputIdBase, 60, p[i]);
    p[i++].hint = "Sounddatei wählen"_cp;
    row += 2;
    AddDlgEmptyEdit(17, row, upKaeufer - kInputIdBase, 60, p[i]);
    p[i++].hint = "Hier ist eine Personalisierung des Programms möglich."_cp;
    row += 2;
    for (int id : {upSchrift1, upSchrift2, upSchrift3}) {
        AddDlgSpinEdit(17, row, id - kInputIdBase, 8, 1, 200, "", p[i++]);
        row += 2;
    }
    AddDlgSpinEdit(17, row, upExtrusion - kInputIdBase, 8, 1, 100, "", p[i++]);
    for (int k = 0; k < 4; ++k)
        AddDlgDropDownList(47, 17 + 2 * k, upTextfarbe1 - kInputIdBase + k, 10, 20, p[i++]);
    row = 27;
    Box(2, row, upTitel3D - kInputIdBase, 20, "3D-Titel verwenden", "", p[i++]);
    Box(24, row, upBitmap - kInputIdBase, 20, "Bitmap verwenden", "", p[i++]);
    Box(46, row, upSound - kInputIdBase, 20, "Sound spielen", "", p[i++]);
    AddDlgButton(false, 2, row + 2, upBitmapSuchen - kInputIdBase, 20, "Bitmap Suchen", p[i]);
    p[i++].hint = "Bitmapdatei suchen";
    AddDlgButton(false, 24, row + 2, upWavSuchen - kInputIdBase, 20, "WAV Suchen", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    // Without its own button row the item count ends with the last input, and the request for a
    // help button is withdrawn.
    if (!embedded && !hosted) {
        StdButtons(*this, kUserDataWidth, row + 4, i);
    } else {
        DialogState.helpButtonRequested = false;
        itemcount = std::uint16_t(i - 1);
    }
    SetDlgHeader(kUserDataWidth, row + 7, "Benutzerdaten wählen"_cp, p[0]);
    p[0].hint = "Die Daten des Benutzerprogramms ändern"_cp;
    SetupWindow();
}

// Runs from the constructor and shows the record. The texts are cut to the capacity of their
// fields, so a damaged length byte cannot pull in bytes of the next field.
void TUserparamDlg0::SetupWindow() {
    Tvxdialog::SetupWindow();
    const TProjektParamRec& r = rec_;
    for (const TTextField& f : kTexts)
        SetDlgItemStrMax(*this, f.id, FieldText(r, f.offset, f.max), std::uint8_t(f.max));
    const Extended factor = r.titel3DSchriftfaktor.ToExtended();
    SetEditRealValue(*this, upSchriftfaktor, factor, 2, 10, 0.1L, 100.0L);
    SetDlgItemPath(*this, upBitmapdatei, r.bitmapdatei.str(), 80);
    SetDlgItemPath(*this, upWavdatei, r.wavDatei.str(), 80);
    SetDlgItemStrMax(*this, upKaeufer, r.kaeufer.str(), 80);
    SetDlgSpinValue(*this, upSchrift1, r.titelSchriftgroesse1, 5, 1, 200);
    SetDlgSpinValue(*this, upSchrift2, r.titelSchriftgroesse2, 5, 1, 200);
    SetDlgSpinValue(*this, upSchrift3, r.titelSchriftgroesse3, 5, 1, 200);
    SetDlgSpinValue(*this, upExtrusion, r.titelExtrusionstiefe, 5, 1, 100);
    // The ids of the four colour lists must follow each other from upTextfarbe1. A stored colour
    // above 15 is shown as 15. TitleColour needs a record it may write to, hence rec_ and not the
    // const alias r.
    for (int k = 0; k < 4; ++k)
        FillDlgColourCombo(*this, upTextfarbe1 + k, 15, false,
                           std::min<int>(*TitleColour(rec_, k), 15));
    SetDlgItemChecked(*this, upTitel3D, r.titel3D != 0);
    SetDlgItemChecked(*this, upBitmap, r.titelBitmap != 0);
    SetDlgItemChecked(*this, upSound, r.titelSound != 0);
    // Offers the path now in the input as the starting name and puts the chosen one back. Only the
    // control changes; the record gets the path when the page is read.
    const auto browse = [this](int id, const char* suffix, const char* title) {
        std::string name = ReadDlgItemPath(*this, id, 80);
        if (AskOpenFileName(Owner(), "", Cp1252(title), suffix, name)) SetDlgItemPath(*this, id, name, 80);
    };
    // The handler captures browse by value, because the local is gone by the time the button is
    // pressed; a reference would dangle.
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(upBitmapSuchen)))
        SetButtonHandler(b, [browse] { browse(upBitmapdatei, ".BMP", "Bitmapdatei wählen"); });
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(upWavSuchen)))
        SetButtonHandler(b, [browse] { browse(upWavdatei, ".WAV", "Sounddatei wählen"); });
}

// Reads all items into the target, even after a failed one, and reports through Finish. The target
// can be partly changed when the result is false, so pass a copy as canclose does.
bool TUserparamDlg0::ReadInto(TProjektParamRec& t) {
    TRead read(*this);
    // Each field is written as a whole: "Test" as program name gives the length byte 4, four
    // characters and 16 zero bytes, so nothing of a longer old name remains.
    for (const TTextField& f : kTexts) SetFieldText(t, f.offset, f.max, ReadDlgItemStr(*this, f.id, f.max));
    t.bitmapdatei = ReadDlgItemPath(*this, upBitmapdatei, 80);
    // The field holds 80 characters; the bytes behind it belong to other
    // settings.
    t.wavDatei = ReadDlgItemPath(*this, upWavdatei, 80);
    t.kaeufer = ReadDlgItemStr(*this, upKaeufer, 80);
    TReal6 factor = t.titel3DSchriftfaktor;
    ReadDlgRealInRange(*this, upSchriftfaktor, factor, TReal6::From(0.1L), TReal6::From(100.0L),
                       read.ok, read.errorId);
    // The factor is the first item that is checked, so ok speaks for it alone at this point; a
    // rejected entry leaves the old factor in the target.
    if (read.ok) t.titel3DSchriftfaktor = factor;
    ReadDlgByteInRange(*this, upSchrift1, t.titelSchriftgroesse1, 1, 200, read.ok, read.errorId);
    ReadDlgByteInRange(*this, upSchrift2, t.titelSchriftgroesse2, 1, 200, read.ok, read.errorId);
    ReadDlgByteInRange(*this, upSchrift3, t.titelSchriftgroesse3, 1, 200, read.ok, read.errorId);
    ReadDlgByteInRange(*this, upExtrusion, t.titelExtrusionstiefe, 1, 100, read.ok, read.errorId);
    for (int k = 0; k < 4; ++k) {
        const int sel = ReadDlgComboSel(*this, upTextfarbe1 + k);
        // A list without a selection returns a negative index; the colour in the target is then
        // kept.
        if (sel >= 0) *TitleColour(t, k) = std::uint8_t(sel);
    }
    t.titel3D = ReadDlgItemChecked(*this, upTitel3D) ? 1 : 0;
    t.titelBitmap = ReadDlgItemChecked(*this, upBitmap) ? 1 : 0;
    t.titelSound = ReadDlgItemChecked(*this, upSound) ? 1 : 0;
    return read.Finish();
}

// Reads into a copy of the whole record and assigns it back only when every item passed.
bool TUserparamDlg0::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<TProjektParamRec>(rec_);
    if (!ReadInto(*copy)) return false;
    rec_ = *copy;
    return true;
}

bool ShowUserTextsDlg(TWindowRef owner, TProjektParamRec& rec) {
    return ShowDialogAndRepaint<TUserparamDlg0>(owner, rec, false);
}

// --- the automatic read-out -----------------------------------------------

TAutoAuslesenSettings GetAutoAuslesen(const TProjektParamRec& rec) {
    TAutoAuslesenSettings s;
    std::memcpy(&s, reinterpret_cast<const std::uint8_t*>(&rec) + kAutoAuslesenOffset, sizeof s);
    return s;
}

void SetAutoAuslesen(TProjektParamRec& rec, const TAutoAuslesenSettings& s) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&rec) + kAutoAuslesenOffset, &s, sizeof s);
}

Tautoauslesedlg::Tautoauslesedlg(TWindowRef owner, TProjektParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 20, "beginnen am", p[i++]);
    AddDlgLabel(1, 3, 1, 20, "beginnen um", p[i++]);
    AddDlgLabel(1, 5, 2, 20, "Ausleseabstand(h)", p[i++]);
    labelcount = 3;
    AddDlgEmptyEdit(22, 1, 0, 12, p[i++]);
    AddDlgEmptyEdit(22, 3, 1, 12, p[i++]);
    AddDlgEmptyEdit(22, 5, 2, 12, p[i++]);
    Box(2, 7, 3, 30, "Autoauslesen aktiv", "", p[i++]);
    inputcount = 4;
    StdButtons(*this, 50, 9, i);
    SetDlgHeader(50, 12, "Autoauslesen", p[0]);
    SetupWindow();
}

void Tautoauslesedlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const TAutoAuslesenSettings s = GetAutoAuslesen(rec_);
    // The start is kept in seconds. A value below one day has no date part, so 30600 shows an
    // empty date and the time of half past eight.
    const TLinZeit day = s.ersteAuslesung / 86400;
    SetDlgItemStrMax(*this, aaDatum, day == 0 ? std::string() : LinZeitToDateStr(s.ersteAuslesung), 12);
    SetDlgItemStrMax(*this, aaZeit, LinZeitToTimeStr(s.ersteAuslesung), 12);
    // Stored in seconds, shown in hours: 5400 appears as one and a half.
    SetDlgItemStrMax(*this, aaAbstand, RealToStrDefault(Extended(s.abstandS) / 3600), 12);
    SetDlgItemChecked(*this, aaAktiv, s.aktiv != 0);
}

// All input goes into locals first, so the record is touched only after date, time and interval
// have passed their checks.
bool Tautoauslesedlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TRead read(*this);
    TPackedDate date = 0;
    TDaySeconds secs = 0;
    TReal6 hours = TReal6::From(1.0L);
    ReadDlgDate(*this, aaDatum, date, 101, 1991231, read.ok, read.errorId);
    ReadDlgTime(*this, aaZeit, secs, read.ok, read.errorId);
    ReadDlgRealInRange(*this, aaAbstand, hours, TReal6::From(0.01L), TReal6::From(1000.0L), read.ok,
                       read.errorId);
    if (!read.Finish()) return false;
    TAutoAuslesenSettings s;
    // A date of 0 stores the time of day alone, the form that SetupWindow shows with an empty
    // date.
    s.ersteAuslesung = date == 0 ? secs : DateSecsToLinZeit(date, secs);
    // The accepted 0.01 to 1000 hours become 36 to 3,600,000 seconds, which fits into 32 bits.
    // Rounding is needed because 0.01 has no exact binary form and truncation could give 35.
    s.abstandS = std::int32_t(std::nearbyint(hours.ToExtended() * 3600));
    s.aktiv = ReadDlgItemChecked(*this, aaAktiv) ? 1 : 0;
    SetAutoAuslesen(rec_, s);
    return true;
}

// ok is set on every call, so the caller need not initialise it.
void ShowAutoAuslesenDlg(TWindowRef owner, TProjektParamRec& rec, bool& ok) {
    ok = ShowDialogAndRepaint<Tautoauslesedlg>(owner, rec);
}

}  // namespace valdoran
