/*
 * Builds, fills and reads back the pages of the project settings, all on one TProjektParamRec. A
 * page constructor lays out its item array with the labels before the inputs, closes it with
 * FinishItems and calls SetupWindow, which copies the record into the controls. ReadInto goes the
 * other way, into a record the caller chooses: the page's own canclose passes a copy, so the
 * shared record changes in one assignment or not at all. Values that depend on others, such as the
 * base cycle in µs or the mouse and joystick flags, are worked out again while reading.
 * SettingsEnvironment decides which 3D choices can be used.
 */
#include "dialogs/settings/project_settings_pages.h"

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "dialogs/settings/record_fields.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/settings/project_param_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// Gives write access to a single byte by its distance from the start of the record. Nothing checks
// the offset, so it must lie inside TProjektParamRec.
std::uint8_t& ByteAt(TProjektParamRec& r, std::size_t offset) {
    return FieldByte(r, offset);
}
// The const overload returns the value instead of a reference, so SetupWindow can read through its
// const alias of the record but cannot change it there.
std::uint8_t ByteAt(const TProjektParamRec& r, std::size_t offset) {
    return reinterpret_cast<const std::uint8_t*>(&r)[offset];
}

// Distances in bytes from the start of the record, valid only while the layout of TProjektParamRec
// stays as it is. A member inserted in front of one of them would make the pages read and write a
// neighbouring field, without a compile error.
constexpr std::size_t kStartAnzeige = 785;
constexpr std::size_t kAusfuehrQuittung = 788;
constexpr std::size_t k3DQuittung = 2275;
constexpr std::size_t kMausSteuerung = 2276;
constexpr std::size_t kJoystickSteuerung = 2277;
constexpr std::size_t kKameraSteuerart = 2284;
constexpr std::size_t kKameraSteuerungAn = 2472;

// The reads of one page: the first failing item is reported at the end.
using TPageRead = TDialogReads;

// Both texts are converted to code page 1252 before they reach the item. n is the input number
// counted from 0 and the control gets the id 300 + n, so n = 12 on the data page is pjFestkomma
// (312).
void CheckBox(int x, int y, int n, int width, const char* caption, const char* hint,
              TDlgItemRec& rec) {
    AddDlgCheckBox(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}

// --- "Daten" --------------------------------------------------------------

constexpr int kDatenWidth = 82;

// Used by the data page and the cycle times page alike. The index of a row is the number of its
// label, and the input with the same number takes over the hint.
struct TDatenRow {
    const char* label;
    const char* hint;
};

// The order must match the order in which the constructor adds the inputs, because hints are
// copied from label k to input k. A new row also needs a new input, a new id and a higher bound in
// both constructor loops that count to 12.
const TDatenRow kDatenRows[] = {
    {"Projektname", "Den Namen des Projekts wählen."},
    {"Beschreibung", "Dient zur Eingabe der Projektbeschreibung"},
    {"Projektbildfaktor [%]",
     "Dient zur Anpassung der Darstellung an die Bildschirmparameter des Benutzers"},
    {"Max. Ablaufplanschrittzahl",
     "zulässige Zahl der in einem Projekttakt ausgeführten Ablaufplanschritte"},
    {"Max. WHILE-Durchläufe", "zulässige Zahl der Durchläufe durch eine WHILEDO-Schleife"},
    {"Start-Ablaufzeigart", "Gibt die bei Projektstart verwendete Darstellungsart an."},
    {"Start-Visu-Datensatz", "Gibt den bei Projektstart verwendeten Visualisierungs-Datensatz an."},
    {"Start-Bedienfeld-Datensatz", "Gibt den bei Projektstart verwendeten Bedienfeld-Datensatz an."},
    {"Gültige bzw. Gesamt-Stellen",
     "Gibt die Zahl der gültigen Stellen bei Darstellung von Realzahlen an."},
    {"Fest-Nachkommastellen",
     "Gibt die Zahl der Nachkommastellen bei Festkomma-Darstellung von Realzahlen an."},
    {"Minimal-Exponent",
     "Bei Gleitkommadarstellung werden alle Werte, deren Exponent kleiner ist, werden als 0 "
     "dargestellt."},
    {"Drehbuchsprache", ""},
};

// The position decides the stored byte: the first entry is saved as 0, the later ones as their
// index plus 1, so "Werte" is 2 and "Protokoll" is 6. Reordering the list would change the meaning
// of records already saved.
const char* const kStartAnzeigen[] = {"nichts", "Werte", "Grafik", "Tabelle", "Visualisierung",
                                      "Protokoll"};
// Stored as index plus 1, so the first entry is 1 and the order is part of the stored format.
const char* const kDrehbuchsprachen[] = {"Englisch", "Deutsch", "??"};

// Item n (1-based) of the data page: rows 1 and 3, then below the memo.
int DatenRow(int n) {
    // Items are two rows apart, with extra space below item 2 for the three-line memo: item 2 is
    // on row 3, item 3 on 2 * 3 + 3 = 9 and item 15, the last check box, on row 33.
    return n <= 2 ? 2 * n - 1 : 2 * n + 3;
}

// The range hint of a start data set: 1 to the count, or 0 to 0.
void SetDataSetValue(Tvxdialog& d, int id, int value, int count) {
    SetEditLongValue(d, id, value, 10, count > 0 ? 1 : 0, count);
}

// --- "Ausführung" ---------------------------------------------------------

constexpr int kAusfuehrWidth = 80;

// A box is found by its number, not by its place in the table, because the numbers have gaps:
// after 4 comes 7, which gives the id 306 (paProtokolldatei).
struct TAusfuehrBox {
    int number;  // the item number; its input is 300 + number - 1
    int x, y;
    const char* caption;
    const char* hint;
};

// The numbers must agree with TProjektAusfuehrItem, since SetupWindow and ReadInto address the
// boxes by those ids. The x values 1 and 37 form two columns, and the lowest row, 11, stays above
// the button row 13 that the constructor passes to FinishItems.
const TAusfuehrBox kAusfuehrBoxes[] = {
    {1, 1, 1, "Wartebedingungen ignorieren",
     "Bei nicht erfüllten Wartebedingungen die Projektausführung ohne Warten fortsetzen. Das "
     "Setzen dieses Flags ist sinnvoll, wenn das Projekt ohne die vorgesehene Hardware getestet "
     "werden soll."},
    {2, 1, 3, "Sys-Proc-Fehler ignorieren",
     "ie Projektausführung beim Auftreten von Fehlern in System-Prozeduren nicht abbrechen."},
    {4, 1, 7, "Rechenfehler ignorieren",
     "Die Projektausführung beim Auftreten von Rechenfehlern nicht abbrechen."},
    {7, 1, 9, "Protokolldatei anlegen",
     "Die während der Projektausführung erzeugten Protokollmeldungen in einer Datei speichern."},
    {8, 1, 11, "Meldungen und Fragen protokollieren",
     "Während der Projektausführung die Ausführung der Prozeduren Melden und Fragen "
     "protokollieren."},
    {9, 37, 1, "Eingabefelder automatisch initialisieren",
     "Eingabefelder bei Wechsel des Bedienfeld/Visu-Datensatzes initialisieren."},
    {10, 37, 3, "Eingabefelder stets aktualisieren",
     "Die geänderte Werte der mit Eingabefeldern verknüpften Variablen in diesen anzeigen."},
    {11, 37, 5, "Sprachausgabe benutzen", ""},
    {12, 37, 7, "Sprechblasen zusätzlich zu Sprachausgabe zeigen", ""},
    {13, 37, 9, "Verbale Steuerung aktiv", ""},
    {17, 37, 11, "Nach Projektausführung Startwerte setzen",
     "Nach Projektausführung werden die Startwerte der Variablen auf die aktuellen Werte gesetzt. "
     "Das Setzen dieses Flags kann ein Projekt, das nicht dafür geignet ist, zerstören. Besser "
     "das selektive Setzen, im Dialog Variable und IO-Variable benutzen."},
};

// An id without a control is passed over silently, so callers need no check of their own.
void EnableItem(Tvxdialog& d, int id, bool enabled) {
    if (QWidget* w = d.FindControl(id)) w->setEnabled(enabled);
}

// --- "Taktzeiten" ---------------------------------------------------------

constexpr int kTaktWidth = 84;
// These four limits serve both SetupWindow, which hands them to the controls, and ReadCycleTimes,
// which checks the input against them. Keeping them in one place keeps the range on display and
// the accepted range the same.
constexpr Extended kBasistaktMin = 0.001L;
constexpr Extended kTaktMax = 65535.0L;
constexpr std::int32_t kMonitortaktMin = 100;
constexpr std::int32_t kVisutaktMin = 20;

const TDatenRow kTaktRows[] = {
    {"Basistakt(ms)",
     "Der Basistakt liefert die Basis zur Bestimmung aller Taktzeiten. Alle Taktzeiten werden auf "
     "Vielfache des Basistakts gerundet."},
    {"Monitortaktzeit(ms)",
     "Takt, mit dem während der Projektausführung die Wertliste, Funktionsgrafik und "
     "Funktionstabelle aktualisiert werden."},
    {"Visu-Taktzeit(ms)",
     "Takt, mit dem während der Projektausführung die Visualisierung aktualisiert wird."},
};

// --- "3D" -----------------------------------------------------------------

constexpr int k3DWidth = 75;

// What a camera control kind implies: the two flags are copied into the record by
// ApplyCameraControlKind, so they are never chosen separately on the page.
struct TSteuerart {
    const char* text;
    bool mouse;
    bool joystick;
};

// The index is the stored kind and also the position in the selection list. Rows must therefore
// not be reordered, and a new kind belongs at the end.
const TSteuerart kSteuerarten[] = {
    {"Keine Kamerasteuerung", false, false},
    {"mit Maus Kameraposition,Kamerawinkel", true, false},
    {"mit Maus Kameraposition,Blickpunkt", true, false},
    {"mit Maus Sichtwinkel,Blickpunkt", true, false},
    {"mit Maus und Joystick: Sichtwinkel,Blickpunkt", true, true},
    {"mit Maus und Joystick: Kameraposition,Blickpunkt", true, true},
    {"mit Maus und Joystick: Kameraposition,Kamerawinkel", true, true},
    {"mit Joystick: Kameraposition", false, true},
};
// Must equal the number of rows above, because the clamps below use it as the limit for indexing
// the table; a larger value would let them read past its end.
constexpr int kSteuerartZahl = 8;
// Counts rows from the start of the table. As the shorter list is a leading part of the full one,
// a list position means the same kind with and without a joystick.
constexpr int kSteuerartenOhneJoystick = 3;

// Asked again at each use, so filling the list and limiting the selection follow the current
// environment: 8 kinds with a joystick, otherwise kinds 0 to 2.
int OfferedSteuerarten() {
    return SettingsEnvironment().joystickAvailable ? kSteuerartZahl : kSteuerartenOhneJoystick;
}

}  // namespace

// The one shared instance is created on the first call and lives until the program ends. Until
// somebody fills it, both flags are false and the 3D page behaves as if there were neither OpenGL
// nor a joystick.
TSettingsEnvironment& SettingsEnvironment() {
    static TSettingsEnvironment environment;
    return environment;
}

// Must be called after every change of basistaktMs, or the two base cycle fields disagree. For
// example 2.5 ms gives 2500, and the smallest input the cycle page accepts, 0.001 ms, gives 1.
void DeriveBasistaktUs(TProjektParamRec& rec) {
    const Extended us = std::nearbyint(rec.basistaktMs.ToExtended() * 1000);
    // The clamp comes before the cast because converting a floating-point value outside the int32
    // range is undefined. Values from the page stay far below the limit (65535 ms is 65,535,000
    // µs), but this function also takes records that did not pass through the page.
    rec.basistaktUs = static_cast<std::int32_t>(std::clamp<Extended>(
        us, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Writes four bytes together so that they cannot contradict each other. Kind 5 sets mouse,
// joystick and camera control to 1; kind 7 sets mouse to 0 and joystick to 1; kind 0 clears all
// three.
void ApplyCameraControlKind(int kind, TProjektParamRec& rec) {
    // A kind outside the table is moved to the nearest end, so 9 is stored as 7 and -1 as 0.
    const int k = std::clamp(kind, 0, kSteuerartZahl - 1);
    ByteAt(rec, kKameraSteuerart) = std::uint8_t(k);
    ByteAt(rec, kMausSteuerung) = kSteuerarten[k].mouse ? 1 : 0;
    ByteAt(rec, kJoystickSteuerung) = kSteuerarten[k].joystick ? 1 : 0;
    ByteAt(rec, kKameraSteuerungAn) = k == 0 ? 0 : 1;
}

// Puts the number in front of the text, as in "7 mit Joystick: Kameraposition". An out-of-range
// kind is limited in the same way as when it is stored.
std::string CameraControlKindText(int kind) {
    const int k = std::clamp(kind, 0, kSteuerartZahl - 1);
    return std::to_string(k) + " " + Cp1252(kSteuerarten[k].text);
}

// --- the page pattern -----------------------------------------------------

TProjektParamPage::TProjektParamPage(TWindowRef owner, TProjektParamRec& rec)
    : Tvxdialog(owner), rec_(rec) {}

// Closing with OK. The base class may refuse first; then the page is read into a copy of the
// complete record, so fields owned by other pages keep their values when the copy is assigned
// back. If ReadInto fails, the partly changed copy is dropped and the dialog stays open.
bool TProjektParamPage::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<TProjektParamRec>(rec_);
    if (!ReadInto(*copy)) return false;
    rec_ = *copy;
    return true;
}

// Every page constructor calls this after its last input. next is the first free index of the item
// array; since items count from 1, next - 1 items exist at that point.
void TProjektParamPage::FinishItems(int width, int buttonRow, int next, const char* header,
                                    const char* hint) {
    TDlgItemArray& p = *par;
    int i = next;
    if (!hosted) {
        int count = 2;
        AddDlgStdButtons(width, buttonRow, i, count, p);
        itemcount = std::uint16_t(i - 1 + count);
    } else {
        // A page of the notebook: the notebook has the buttons.
        DialogState.helpButtonRequested = false;
        // No buttons are added here, so only the page's own items count: with next = 28 on the
        // data page that is 27.
        itemcount = std::uint16_t(i - 1);
    }
    // Item 0 is reserved for the header, which is why the constructors start at index 1. The
    // height is the button row plus 3, also for a hosted page.
    SetDlgHeader(width, buttonRow + 3, Cp1252(header), p[0]);
    p[0].hint = Cp1252(hint);
}

// --- Tprojektdatendlg1 ----------------------------------------------------

Tprojektdatendlg1::Tprojektdatendlg1(TWindowRef owner, TProjektParamRec& rec)
    : TProjektParamPage(owner, rec) {
    SetDialogId(kProjektdatenDialogId);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    // Labels take the indexes 1 to 12 and inputs 13 to 27, which makes labelcount 12 and
    // inputcount 15.
    int i = 1;
    for (int k = 0; k < 12; ++k) {
        AddDlgLabel(1, DatenRow(k + 1), k, 22, Cp1252(kDatenRows[k].label), p[i]);
        p[i++].hint = Cp1252(kDatenRows[k].hint);
    }
    labelcount = std::uint16_t(i - 1);
    // Remembered so that the hints can be copied afterwards: input k sits at first + k, its label
    // at 1 + k.
    const int first = i;
    AddDlgEmptyEdit(24, DatenRow(1), 0, 40, p[i++]);
    AddDlgMemo(24, DatenRow(2), 1, 60, 3, "", p[i++]);
    AddDlgEmptyEdit(24, DatenRow(3), 2, 6, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(4), 3, 10, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(5), 4, 10, p[i++]);
    AddDlgDropDownList(24, DatenRow(6), 5, 20, 8, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(7), 6, 10, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(8), 7, 10, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(9), 8, 10, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(10), 9, 10, p[i++]);
    AddDlgEmptyEdit(24, DatenRow(11), 10, 10, p[i++]);
    AddDlgDropDownList(24, DatenRow(12), 11, 20, 8, p[i++]);
    // Has to run when all twelve inputs exist, and before the next statement, which gives the
    // start display list (input 5) a hint of its own.
    for (int k = 0; k < 12; ++k) p[first + k].hint = p[1 + k].hint;
    p[first + 5].hint = Cp1252("Die bei Projektstart verwendete Darstellungsart wählen.");
    CheckBox(24, DatenRow(13), 12, 50, "Realdarstellung im Festkommaformat",
             "Alle Realzahlen im Festkommaformat mit den gewählten Nachkommastellen zeigen.", p[i++]);
    CheckBox(24, DatenRow(14), 13, 50, "Prozedurparameter als IO-Proc-Argumente",
             "Wird dieser Eintrag markiert, so können die IO-Prozeduren mit Prozedurparametern als "
             "Argumenten aufgerufen werden.",
             p[i++]);
    CheckBox(24, DatenRow(15), 14, 50, "Projektbildfaktor verwenden",
             "Aktiviert den Wert im Feld Projektbildfaktor", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(kDatenWidth, DatenRow(15) + 2, i, "Projektdaten ",
                "Einstellungen des Projekts wählen.");
    // Comes last, when the items and their counts are complete. During construction a virtual call
    // ends at the class under construction, so an override in a derived class would not run here.
    SetupWindow();
}

void Tprojektdatendlg1::SetupWindow() {
    Tvxdialog::SetupWindow();
    const TProjektParamRec& r = rec_;
    SetDlgItemStrMax(*this, pjName, r.projektname.str(), 40);
    SetDlgItemStrMax(*this, pjBeschreibung, r.beschreibung.str(), 250);
    // A record without a scale factor (0) is shown as 100 %, and OK then stores 1.0 for it.
    const Extended factor = r.bildfaktor.IsZero() ? 1.0L : r.bildfaktor.ToExtended();
    // The record keeps a factor, the page shows a percentage: 1.25 appears as 125. Rounding
    // removes the small error the factor can have in binary, where truncation could show 124.
    SetEditLongValue(*this, pjBildfaktor, std::int32_t(std::nearbyint(factor * 100)), 6, 10, 200);
    SetEditLongValue(*this, pjMaxSchritte, r.maxSchritte, 10, 0, 255);
    SetEditLongValue(*this, pjMaxWhile, r.maxWhileDurchlaeufe, 10, 0, 255);
    for (const char* s : kStartAnzeigen) AddDlgComboString(*this, pjStartAnzeige, Cp1252(s));
    const int anzeige = ByteAt(r, kStartAnzeige);
    // Reverses the index plus 1 of the stored byte: 3 selects entry 2, "Grafik". Both 0 and 1
    // select the first entry, which is saved again as 0.
    SetDlgComboSel(*this, pjStartAnzeige, anzeige > 0 ? anzeige - 1 : 0);
    SetDataSetValue(*this, pjStartVisu, r.startVisuDatensatz, r.visuDatensaetze);
    SetDataSetValue(*this, pjStartBedienfeld, r.startBedienfeldDatensatz, r.bedienfeldDatensaetze);
    SetEditLongValue(*this, pjGueltigeStellen, r.gueltigeStellen, 10, 4, 10);
    SetEditLongValue(*this, pjNachkommastellen, r.festNachkommastellen, 10, 0, 10);
    SetEditLongValue(*this, pjMinimalExponent, r.minimalExponent, 10, -30, -3);
    for (const char* s : kDrehbuchsprachen) AddDlgComboString(*this, pjDrehbuchsprache, Cp1252(s));
    // The stored language counts from 1; a 0 is shown as the first entry and comes back as 1.
    SetDlgComboSel(*this, pjDrehbuchsprache, r.drehbuchsprache > 0 ? r.drehbuchsprache - 1 : 0);
    SetDlgItemChecked(*this, pjFestkomma, r.realFestkomma != 0);
    SetDlgItemChecked(*this, pjProcParamArgumente, r.procParamAlsIOArgumente != 0);
    SetDlgItemChecked(*this, pjBildfaktorVerwenden, r.bildfaktorVerwenden != 0);
}

// Runs through all items even after one has failed; ok and errorId are handed from check to check,
// and Finish gives the result at the end. The target may then be partly changed, so callers must
// pass a record they can throw away.
bool Tprojektdatendlg1::ReadInto(TProjektParamRec& t) {
    TPageRead read(*this);
    t.projektname = ReadDlgItemStr(*this, pjName, 40);
    t.beschreibung = ReadDlgItemStr(*this, pjBeschreibung, 250);
    std::int32_t percent = 100;
    ReadDlgLongInRange(*this, pjBildfaktor, percent, 10, 200, read.ok, read.errorId);
    // No earlier item of this page sets ok to false, so here it tells whether the percentage
    // itself was accepted. If not, the target keeps its factor.
    if (read.ok) t.bildfaktor = TReal6::From(Extended(percent) / 100);
    ReadDlgByteInRange(*this, pjMaxSchritte, t.maxSchritte, 0, 255, read.ok, read.errorId);
    ReadDlgByteInRange(*this, pjMaxWhile, t.maxWhileDurchlaeufe, 0, 255, read.ok, read.errorId);
    const int anzeige = ReadDlgComboSel(*this, pjStartAnzeige);
    ByteAt(t, kStartAnzeige) = std::uint8_t(anzeige <= 0 ? 0 : anzeige + 1);
    // The upper limit is the number of data sets in the target record, and 0 is accepted as well.
    ReadDlgByteInRange(*this, pjStartVisu, t.startVisuDatensatz, 0, t.visuDatensaetze, read.ok,
                       read.errorId);
    ReadDlgByteInRange(*this, pjStartBedienfeld, t.startBedienfeldDatensatz, 0,
                       t.bedienfeldDatensaetze, read.ok, read.errorId);
    ReadDlgByteInRange(*this, pjGueltigeStellen, t.gueltigeStellen, 4, 10, read.ok, read.errorId);
    ReadDlgByteInRange(*this, pjNachkommastellen, t.festNachkommastellen, 0, 10, read.ok,
                       read.errorId);
    std::int16_t exponent = t.minimalExponent;
    ReadDlgIntInRange(*this, pjMinimalExponent, exponent, -30, -3, read.ok, read.errorId);
    t.minimalExponent = exponent;
    const int sprache = ReadDlgComboSel(*this, pjDrehbuchsprache);
    // The max turns a missing selection (a negative index) into the first entry, so the stored
    // value is at least 1.
    t.drehbuchsprache = std::uint8_t(std::max(sprache, 0) + 1);
    t.realFestkomma = ReadDlgItemChecked(*this, pjFestkomma) ? 1 : 0;
    t.procParamAlsIOArgumente = ReadDlgItemChecked(*this, pjProcParamArgumente) ? 1 : 0;
    t.bildfaktorVerwenden = ReadDlgItemChecked(*this, pjBildfaktorVerwenden) ? 1 : 0;
    // The steps below use the values just read, so they run only when all of them passed their
    // checks.
    if (!read.Finish()) return false;
    ApplyProjektScreenScale(t);
    DeriveBasistaktUs(t);
    return true;
}

// --- Tprojektausfuehrdlg --------------------------------------------------

Tprojektausfuehrdlg::Tprojektausfuehrdlg(TWindowRef owner, TProjektParamRec& rec)
    : TProjektParamPage(owner, rec) {
    SetDialogId(kProjektAusfuehrDialogId);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    // The index i runs without gaps while the input number comes from the table, so 11 items carry
    // ids between 300 and 316.
    for (const TAusfuehrBox& b : kAusfuehrBoxes)
        CheckBox(b.x, b.y, b.number - 1, 35, b.caption, b.hint, p[i++]);
    inputcount = std::uint16_t(i - 1);
    FinishItems(kAusfuehrWidth, 13, i, "Projekteinstellungen",
                "Einstellungen der Projektausführung wählen.");
    SetupWindow();
}

void Tprojektausfuehrdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const TProjektParamRec& r = rec_;
    SetDlgItemChecked(*this, paWartebedingungen, r.warteBedIgnorieren != 0);
    SetDlgItemChecked(*this, paSysProcFehler, r.sysProcFehlerIgnorieren != 0);
    SetDlgItemChecked(*this, paRechenfehler, r.rechenfehlerIgnorieren != 0);
    SetDlgItemChecked(*this, paProtokolldatei, r.protokolldatei != 0);
    SetDlgItemChecked(*this, paMeldungenProtokollieren, r.meldungenProtokollieren != 0);
    // 2006: the input fields of control panels (0, 1 or 2).
    SetDlgItemChecked(*this, paEingabefelderInit, r.sprachausgabe != 0);
    // One byte feeds two boxes: 0 checks neither, 1 the first and 2 both.
    SetDlgItemChecked(*this, paEingabefelderAktuell, r.sprachausgabe == 2);
    // 2271 speech output, 2273 speech bubbles.
    SetDlgItemChecked(*this, paSprachausgabe, r.verbaleSteuerung != 0);
    SetDlgItemChecked(*this, paSprechblasen, r.aufDiesemPCAusfuehrbar != 0);
    // These two boxes are display only: they stay unchecked and disabled, and ReadInto does not
    // ask them, so using this page stores nothing for them.
    for (int id : {paVerbaleSteuerung, paStartwerteSetzen}) {
        SetDlgItemChecked(*this, id, false);
        EnableItem(*this, id, false);
    }
}

// Only check boxes are read, so nothing can be out of range and the result is always true.
bool Tprojektausfuehrdlg::ReadInto(TProjektParamRec& t) {
    t.warteBedIgnorieren = ReadDlgItemChecked(*this, paWartebedingungen) ? 1 : 0;
    t.sysProcFehlerIgnorieren = ReadDlgItemChecked(*this, paSysProcFehler) ? 1 : 0;
    t.rechenfehlerIgnorieren = ReadDlgItemChecked(*this, paRechenfehler) ? 1 : 0;
    t.protokolldatei = ReadDlgItemChecked(*this, paProtokolldatei) ? 1 : 0;
    t.meldungenProtokollieren = ReadDlgItemChecked(*this, paMeldungenProtokollieren) ? 1 : 0;
    t.sprachausgabe = ReadDlgItemChecked(*this, paEingabefelderInit) ? 1 : 0;
    // Must follow the line above, because the second box overrides the first: checked alone it
    // still stores 2, and both boxes appear checked the next time.
    if (ReadDlgItemChecked(*this, paEingabefelderAktuell)) t.sprachausgabe = 2;
    t.verbaleSteuerung = ReadDlgItemChecked(*this, paSprachausgabe) ? 1 : 0;
    t.aufDiesemPCAusfuehrbar = ReadDlgItemChecked(*this, paSprechblasen) ? 1 : 0;
    // Reset on every read, whatever the record held before.
    ByteAt(t, kAusfuehrQuittung) = 0;
    return true;
}

// --- Tprojekttaktdlg1 -----------------------------------------------------

Tprojekttaktdlg1::Tprojekttaktdlg1(TWindowRef owner, TProjektParamRec& rec)
    : TProjektParamPage(owner, rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int k = 0; k < 3; ++k) {
        AddDlgLabel(1, 1 + 2 * k, k, 30, Cp1252(kTaktRows[k].label), p[i]);
        p[i++].hint = Cp1252(kTaktRows[k].hint);
    }
    labelcount = std::uint16_t(i - 1);
    AddDlgNumberEdit(32, 1, 0, 10, "", p[i]);
    // The inputs borrow the hints of the labels at indexes 1 to 3, so the labels have to be built
    // first.
    p[i++].hint = p[1].hint;
    AddDlgSpinEdit(32, 3, 1, 10, 10, 10000, "", p[i]);
    p[i++].hint = p[2].hint;
    AddDlgSpinEdit(32, 5, 2, 10, 10, 10000, "", p[i]);
    p[i++].hint = p[3].hint;
    AddDlgCheckBox(2, 7, 3, 35, "Asynchrone Visualisierung", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(kTaktWidth, 9, i, "Projekt-Taktzeiten",
                "Die bei der Projektausführung verwendeten Taktzeiten wählen.");
    // Stored directly: the page has no help button.
    dialogid = kProjektTaktDialogId;
    SetupWindow();
}

void Tprojekttaktdlg1::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetEditRealValue(*this, ptBasistakt, rec_.basistaktMs.ToExtended(), kTimeFormat, 10, kBasistaktMin,
                     kTaktMax);
    SetDlgSpinValue(*this, ptMonitortakt, rec_.monitorTaktzeitMs, 10, kMonitortaktMin,
                    std::int32_t(kTaktMax));
    SetDlgSpinValue(*this, ptVisutakt, rec_.visuTaktzeitMs, 10, kVisutaktMin,
                    std::int32_t(kTaktMax));
    SetDlgItemChecked(*this, ptAsynchron, rec_.asynchroneVisu != 0);
}

// A free function on any dialog with the ids 300 to 303, so it does not depend on the page class.
// On failure the target may already hold new monitor and visualisation cycles, while the base
// cycle in ms and in µs is still the old pair.
bool ReadCycleTimes(Tvxdialog& d, TProjektParamRec& t) {
    TPageRead read(d);
    TReal6 basis = t.basistaktMs;
    ReadDlgRealInRange(d, ptBasistakt, basis, TReal6::From(kBasistaktMin), TReal6::From(kTaktMax),
                       read.ok, read.errorId);
    std::int32_t monitor = t.monitorTaktzeitMs;
    std::int32_t visu = t.visuTaktzeitMs;
    ReadDlgLongInRange(d, ptMonitortakt, monitor, kMonitortaktMin, kTaktMax, read.ok, read.errorId);
    ReadDlgLongInRange(d, ptVisutakt, visu, kVisutaktMin, kTaktMax, read.ok, read.errorId);
    t.monitorTaktzeitMs = monitor;
    t.visuTaktzeitMs = visu;
    t.asynchroneVisu = ReadDlgItemChecked(d, ptAsynchron) ? 1 : 0;
    if (!read.Finish()) return false;
    // Stored only after all checks, and before DeriveBasistaktUs, which reads this field: 0.5 ms
    // must be in place to give 500 µs.
    t.basistaktMs = basis;
    DeriveBasistaktUs(t);
    return true;
}

bool Tprojekttaktdlg1::ReadInto(TProjektParamRec& t) {
    return ReadCycleTimes(*this, t);
}

// --- Tprojekt3dDlg2 -------------------------------------------------------

Tprojekt3dDlg2::Tprojekt3dDlg2(TWindowRef owner, TProjektParamRec& rec)
    : TProjektParamPage(owner, rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 20, "3D-Schattierung [%]", p[i]);
    p[i++].hint = Cp1252("Die Schattierung der Flächen von 3D-Objekten wählen.");
    AddDlgLabel(1, 10, 1, 12, "Steuerungsart", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(22, 1, 0, 10, p[i]);
    p[i++].hint = Cp1252("Die Schattierung der Flächen von 3D-Objekten wählen");
    CheckBox(2, 3, 1, 35, "OpenGl verwenden",
             "3D-Darstellung über OpenGl realisieren. Bewirkt bessere und schnellere Darstellung",
             p[i++]);
    CheckBox(2, 5, 2, 35, "Automatisch Kamera-Steuerbox zeigen",
             "Wird dieser Eintrag markiert, so wird bei Visualisierungen, die 3D-Elemente "
             "enthalten, automatisch eine Kamera-Steuerbox gezeigt",
             p[i++]);
    CheckBox(2, 7, 3, 35, "Automatisch Lichtquelle-Steuerbox zeigen",
             "Wird dieser Eintrag markiert, so wird bei Visualisierungen, die 3D-Elemente "
             "enthalten, automatisch eine Lichtquelle-Steuerbox gezeigt",
             p[i++]);
    AddDlgDropDownList(15, 10, 4, 45, 10, p[i++]);
    AddDlgButton(false, 2, 12, 5, 30, "Parameter Maus-Kamera-Steuerung", p[i]);
    p[i++].hint = Cp1252("Parameter der Kamera-Steuerung per Maus ändern.");
    inputcount = std::uint16_t(i - 1 - labelcount);
    FinishItems(k3DWidth, 14, i, "3D-Parameter", "Die Parameter von 3D-Elementen wählen.");
    // Set after the item list: the page has no help button.
    dialogid = kProjekt3DDialogId;
    SetupWindow();
}

void Tprojekt3dDlg2::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The list is filled before the selection is set below. Its entries start at kind 0 without
    // gaps, so a list index can be used directly as the kind.
    for (int k = 0; k < OfferedSteuerarten(); ++k)
        AddDlgComboString(*this, p3Steuerungsart, CameraControlKindText(k));
    SetEditLongValue(*this, p3Schattierung, rec_.schattierung3D, 10, 0, 100);
    const bool openGl = SettingsEnvironment().openGlAvailable;
    // Without OpenGL the box is unchecked and disabled, whatever the record says.
    SetDlgItemChecked(*this, p3OpenGl, openGl && rec_.openGl != 0);
    EnableItem(*this, p3OpenGl, openGl);
    SetDlgItemChecked(*this, p3Kamerabox, rec_.kamerafensterAuto != 0);
    SetDlgItemChecked(*this, p3Lichtbox, rec_.lichtfensterAuto != 0);
    // Keeps the selection inside the list: a record with kind 5 shows kind 2 when no joystick is
    // available.
    SetDlgComboSel(*this, p3Steuerungsart, std::min<int>(rec_.steuerungsart, OfferedSteuerarten() - 1));
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(p3MausKamera)))
        SetButtonHandler(b, [] {
            ShowMeldung("Parameter Maus-Kamera-Steuerung: noch nicht verfügbar"_cp);
        });
}

bool Tprojekt3dDlg2::ReadInto(TProjektParamRec& t) {
    TPageRead read(*this);
    t.kollisionserkennung = 0;
    ReadDlgByteInRange(*this, p3Schattierung, t.schattierung3D, 0, 100, read.ok, read.errorId);
    // The conditional covers the whole && expression, so the flag becomes 1 only when OpenGL is
    // available and the box is checked. OK on a system without OpenGL stores 0.
    t.openGl = SettingsEnvironment().openGlAvailable && ReadDlgItemChecked(*this, p3OpenGl) ? 1 : 0;
    t.kamerafensterAuto = ReadDlgItemChecked(*this, p3Kamerabox) ? 1 : 0;
    t.lichtfensterAuto = ReadDlgItemChecked(*this, p3Lichtbox) ? 1 : 0;
    // A negative index means that nothing is selected and counts as kind 0, no camera control.
    const int kind = std::max(ReadDlgComboSel(*this, p3Steuerungsart), 0);
    t.steuerungsart = std::uint8_t(kind);
    // Brings the mouse, joystick and camera control bytes into line with the kind just read.
    ApplyCameraControlKind(kind, t);
    ByteAt(t, k3DQuittung) = 0;
    return read.Finish();
}

}  // namespace valdoran
