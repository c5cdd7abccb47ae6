/*
 * Turns the small numeric codes of a project into clipped Windows-1252 texts, answers range tests
 * about them and evaluates visibility conditions. Most names come from a local table handed to
 * Named, which also deals with codes outside the table; visualisation kinds take their own path
 * because their names are translated or come from external bodies. The kind tests build on each
 * other, so IsVisuExternal3DKind also decides the results of the 3D tests and of GetVisuKindName.
 * Its answer depends on the hooks installed in ExternalBodyHooks at the time of the call.
 */
#include "project/names/element_kinds.h"

#include <array>
#include <cstring>
#include <string_view>

#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "project/model/access_hooks.h"
#include "project/names/project_translation.h"

namespace valdoran {

namespace {

constexpr std::string_view kUnknown = "?";
constexpr std::size_t kActivityTextCapacity = 21;

// A negative code, or one at or beyond N, takes the text of other. The cut comes after the
// conversion to Windows-1252, so an umlaut, two bytes in UTF-8, counts as one character against
// the capacity.
template <std::size_t N>
std::string Named(const std::array<std::string_view, N>& names, int code, std::string_view other,
                  std::size_t capacity) {
    if (code < 0 || code >= static_cast<int>(N)) return ClipText(Cp1252(other), capacity);
    return Cp1252(names[static_cast<std::size_t>(code)]).substr(0, capacity);
}

// UTF-8 names of the visualisation element kinds 0..60.
constexpr std::array<std::string_view, kLastVisuKind + 1> kVisuKindNames = {
    "2D-Objektdef.",
    "Werteingabefeld",
    "Checkbox",
    "Button",
    "hor. Schieberegler",
    "vert. Schieberegler",
    "Dig.-Brett",
    "Textausgabefeld",
    "Wertausgabefeld",
    "Kreis",
    "rotierender Kreis",
    "Rechteck",
    "Ring",
    "Linie",
    "Leitung",
    "Kessel",
    "Schalter",
    "hor. Bargraph",
    "vert. Bargraph",
    "Ellipse",
    "Dreieck",
    "Zeigerinstrument",
    "Bitmap",
    "Texteingabefeld",
    "2D-Objekt",
    "Ventil",
    "Pumpe",
    "_gesperrt",
    "ISO-Ventil",
    "Wanne",
    "Ringsegment",
    "3D-Quader1",
    "3D-Quader2",
    "3D-Trapez",
    "Flachdach-Haus",
    "Kegelstumpf",
    "Säule",
    "Akteur",
    "Kreisbecken",
    "3D-Objektdef",
    "3D-Objektref",
    "Auswahleingabefeld",
    "Varnamefeld",
    "Listenfeld",
    "Videoclip-Feld",
    "Rechteckbecken",
    "3D-Schrift",
    "Schrägdach-Haus",
    "Tisch",
    "PKW",
    "Pritschen-LKW",
    "BUS",
    "DDBUS",
    "Kugel",
    "3D-Bild",
    "3D-Rohr",
    "Baum",
    "3D-Leitung",
    "Stuhl",
    "Gelöscht",
    "Kamera",
};

constexpr std::string_view kDeletedName = "Gelöscht";
// IsVisuKindBlocked compares table entries with this text, so it must be spelled exactly like the
// entry of kind 27, or that kind would no longer count as blocked.
constexpr std::string_view kBlockedName = "_gesperrt";

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// The object is built on the first call, which lets initialisers of other static objects use it
// whatever their order. Callers install hooks by assigning to the members through the reference.
TExternalBodyHooks& ExternalBodyHooks() {
    static TExternalBodyHooks hooks;
    return hooks;
}

int ExternalBodyCount() {
    const auto& h = ExternalBodyHooks();
    return h.count ? h.count() : 0;
}

std::string GetRunModeName(int mode) {
    static constexpr std::array<std::string_view, 3> kNames = {"Standalone", "Master", "Slave"};
    return Named(kNames, mode, "Standalone", kMaxShortStr);
}

std::string GetWindowKindName(int kind) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "?",         "Dialoge",        "Monitor",         "Listen",  "Ablaufplan",
        "Hauptmenü", "Visualisierung", "Funktionsgrafik", "Drucker", "Sprechblasen"};
    return Named(kNames, kind, kUnknown, 20);
}

std::string GetVisuKindName(int kind) {
    // External kinds are handled first because they lie beyond the name table. With two bodies,
    // kind 62 asks for the name of body 2 and gives "62 ", that name and the suffix. The number
    // takes 3 characters and the suffix 21, so a body name longer than 16 loses part of the suffix
    // to the limit of 40.
    if (IsVisuExternal3DKind(kind)) {
        const auto& h = ExternalBodyHooks();
        const std::string body = h.name ? h.name(kind - kLastVisuKind) : std::string();
        return ClipText(LongToStr(kind) + " " + body + "(externes 3D-Element)", 40);
    }
    // Negative codes, 255 and kinds above 60 without a body definition all end here with the
    // deleted name, which is translated like the table names.
    const std::string_view name = InRange(kind, 0, kLastVisuKind)
                                      ? kVisuKindNames[static_cast<std::size_t>(kind)]
                                      : kDeletedName;
    return ClipText(ApplyTranslateHook(Cp1252(name)), 40);
}

std::string GetIOPortKindName(int kind) {
    static constexpr std::array<std::string_view, 5> kNames = {
        "PC-BUS-Ports", "Serielle Schnittstelle", "Parallele Schnittstelle", "Game-Ports",
        "Internes Modem (CAPI)"};
    return Named(kNames, kind, "PC-BUS-Ports", 80);
}

std::string GetIOPortKindShortName(int kind) {
    static constexpr std::array<std::string_view, 4> kNames = {"BUS-Ports", "Seriell", "Parallel",
                                                               "Game-Port"};
    return Named(kNames, kind, kUnknown, 20);
}

std::string GetOperandKindName(int kind) {
    static constexpr std::array<std::string_view, 5> kNames = {"Sys-Var.", "Var.", "IO-Var.",
                                                               "Funktion", "Wert"};
    return Named(kNames, kind, kUnknown, 10);
}

std::string GetParamKindName(int kind) {
    static constexpr std::array<std::string_view, 4> kNames = {"WERT", "KONST", "VAR", "KONSTVAR"};
    return Named(kNames, kind, kUnknown, 20);
}

std::string GetCompareOpText(int code) {
    static constexpr std::array<std::string_view, 8> kNames = {
        ">0", "=", "<", "<=", "=", ">=", ">", "<>"};
    return Named(kNames, code, kUnknown, 20);
}

std::string GetActivityText(int activity) {
    static constexpr std::array<std::string_view, 2> kNames = {"wird nicht ausgeführt",
                                                               "wird ausgeführt"};
    // Both texts of an unknown or inactive process are 21 characters long:
    // the capacity leaves them whole rather than cutting their last letter.
    return Named(kNames, activity, ": Aktivität unbekannt", kActivityTextCapacity);
}

std::string GetProfilName(const ProjectModel& m, int n) {
    // The project's count is capped at kMaxProfile before n is compared with it, so a larger
    // stored count does not widen the accepted range.
    const int count = std::min<int>(m.param.profilZahl, static_cast<int>(kMaxProfile));
    if (n < 1 || n > count || !m.profilparam) return "profil";
    // The name is the record's first field, a text of capacity 40.
    TShortStr<40> name;
    // Profiles count from 1 and the records from 0, hence n - 1. The record is handled as raw
    // bytes, so its leading bytes are copied into a typed object instead of being read through a
    // cast pointer.
    std::memcpy(static_cast<void*>(&name), (*m.profilparam)[static_cast<std::size_t>(n - 1)].data(),
                sizeof(name));
    return name.str();
}

std::string MakeVisuObjectTitle(const visibobjekt& element) {
    return ClipText(
        TranslateProjektText(element.name.view()) + "(" + GetVisuKindName(element.kind) + ")",
        kMaxShortStr);
}

// --- visibility conditions

std::string MakeCompareText(int code, int compareValue) {
    std::string text = GetCompareOpText(code);
    // Code 0 already shows its bound: it gives ">0" whatever the compare value, while code 5 with
    // value 1 gives ">=1".
    if (code != 0) text += LongToStr(compareValue);
    return ClipText(text, 20);
}

// Codes from 2 up stay as they are, so a second call changes nothing more. For code 0 the
// condition moves from > 0 to >= 1 and the old compare value is overwritten; both conditions agree
// for whole numbers, while 0.5 meets only the first.
void ConvertCompareCode(TVisuPropRec& entry) {
    if (entry.compareCode == 0) {
        entry.compareCode = 5;
        entry.compareValue = 1;
    } else if (entry.compareCode == 1) {
        entry.compareCode = 4;
    }
}

// Code 0 ignores compareValue. The bound is widened to Extended rather than the value cut to an
// int, so 2.5 is greater than 2 under code 6. holds starts as true, which is what a code without a
// case returns.
Extended EvalCompare(int code, int compareValue, Extended value) {
    const Extended c = compareValue;
    bool holds = true;
    switch (code) {
        case 0:
            holds = value > 0;
            break;
        case 1:
        case 4:
            holds = value == c;
            break;
        case 2:
            holds = value < c;
            break;
        case 3:
            holds = value <= c;
            break;
        case 5:
            holds = value >= c;
            break;
        case 6:
            holds = value > c;
            break;
        case 7:
            holds = value != c;
            break;
        default:
            break;
    }
    return holds ? 1.0L : 0.0L;
}

// The result replaces the operand, so the call must not be repeated on the same value: with code 6
// and bound 5, a value of 7 becomes 1, and a second call compares 1 with 5 and gives 0.
void ApplyVisibilityCondition(TVisuPropRec& entry) {
    entry.value = TReal6::From(EvalCompare(entry.compareCode, entry.compareValue, entry.value));
}

void SetChangedReal(TVisuPropRec& entry, Extended value) {
    const TReal6 stored = TReal6::From(value);
    // The new value is converted before the comparison, so a difference that disappears in TReal6
    // does not count as a change. The flag is set here but not cleared; an earlier change stays
    // marked.
    if (!(stored == entry.value)) entry.changed = 1;
    entry.value = stored;
}

void NormalizeRealFlag(TVisuPropRec& entry) {
    // The old value has to be saved first because ApplyVisibilityCondition overwrites it. A 7 that
    // turns into 1 sets the flag, a 1 that stays 1 does not.
    const TReal6 before = entry.value;
    ApplyVisibilityCondition(entry);
    if (!(before == entry.value)) entry.changed = 1;
}

// --- visualisation kind tests

bool IsVisuObjectDeleted(int kind) {
    return kind == kVisuKindDeleted;
}

// Tells only that the code is not the deleted one or above: 200 passes even when no external body
// is defined, and so does a negative code.
bool IsVisuObjectValid(int kind) {
    return kind < kVisuKindDeleted;
}

// Kind k stands for body k - 60: with three bodies 61..63 pass and 64 fails. The upper bound keeps
// the deleted code out however many bodies there are, which makes 194 the highest body number a
// kind can reach.
bool IsVisuExternal3DKind(int kind) {
    return kind > kLastVisuKind && kind < kVisuKindDeleted &&
           kind - kLastVisuKind <= ExternalBodyCount();
}

// Includes 24, the 2D reference, whereas IsVisu3DKind leaves out its counterpart 40. The
// definition 0 is not included.
bool IsVisu2DKind(int kind) {
    return InRange(kind, 1, 30) || InRange(kind, 41, 44);
}

// The gap at 39 and 40 is the 3D definition and reference, which the combined tests below add as
// needed. Kinds 59 and 60 are neither 2D nor 3D.
bool IsVisu3DKind(int kind) {
    return InRange(kind, 31, 38) || InRange(kind, 45, 58) || IsVisuExternal3DKind(kind);
}

bool IsVisu3DObjektDef(int kind) {
    return kind == 39;
}

bool IsVisu3DObjektRef(int kind) {
    return kind == 40;
}

bool IsVisu3DKindOrRef(int kind) {
    return IsVisu3DKind(kind) || IsVisu3DObjektRef(kind);
}

bool IsVisu3DKindOrDef(int kind) {
    return IsVisu3DKind(kind) || IsVisu3DObjektDef(kind);
}

bool IsVisu3DDefOrRef(int kind) {
    return IsVisu3DObjektDef(kind) || IsVisu3DObjektRef(kind);
}

bool IsVisu3DAny(int kind) {
    return IsVisu3DKind(kind) || IsVisu3DDefOrRef(kind);
}

bool IsVisuObjektDef(int kind) {
    return kind == 0 || kind == 39;
}

bool IsVisuObjektRef(int kind) {
    return kind == 24 || kind == 40;
}

bool IsVisuDefOrRef(int kind) {
    return IsVisuObjektDef(kind) || IsVisuObjektRef(kind);
}

bool IsVisu2DDefOrRef(int kind) {
    return kind == 0 || kind == 24;
}

bool IsVisuControlKind(int kind) {
    return InRange(kind, 2, 5);
}

bool IsVisuTextInputKind(int kind) {
    return kind == 1 || kind == 23 || kind == 41;
}

// The union of IsVisuControlKind and IsVisuTextInputKind, written out by number; a kind added to
// either belongs here too.
bool IsVisuInputKind(int kind) {
    return InRange(kind, 1, 5) || kind == 23 || kind == 41;
}

// Some codes are blocked by number, the deleted code among them, and the others through their
// name, so renaming a table entry to "_gesperrt" blocks its kind as well. The range test must
// precede the table access.
bool IsVisuKindBlocked(int kind) {
    if (kind == 10 || kind == 60 || InRange(kind, 250, 255)) return true;
    return InRange(kind, 0, kLastVisuKind) &&
           kVisuKindNames[static_cast<std::size_t>(kind)] == kBlockedName;
}

// Object definitions are let through here, unlike in IsVisuTopElement, which turns them away.
bool IsVisuObjectInGroup(int group, const visibobjekt& element) {
    return element.parent == group && !IsVisuKindBlocked(element.kind);
}

bool IsVisuTopElement(const visibobjekt& element) {
    return element.parent == 0 && !IsVisuObjektDef(element.kind) &&
           !IsVisuKindBlocked(element.kind);
}

// --- IO types

bool IsIOInputType(int type) {
    // Even types are inputs and odd ones outputs only up to 9. Types 10 and 11 both count as
    // outputs, so the range must end at 8, or 10 would pass as an input.
    return InRange(type, 0, 8) && type % 2 == 0;
}

bool IsIOOutputType(int type) {
    return (InRange(type, 1, 9) && type % 2 == 1) || type == 10 || type == 11;
}

bool IsIOBoolType(int type) {
    return type == 0 || type == 1;
}

bool IsIOAnalogType(int type) {
    return type == 8 || type == 9;
}

// --- IO variables

bool IsIOVariableInput(const IOVAR& var) {
    return IsIOInputType(var.ioType);
}

bool IsIOVariableOutput(const IOVAR& var) {
    return IsIOOutputType(var.ioType);
}

namespace {
// Returns null for a number outside 1..Count(), which the number-based tests below turn into
// false.
const IOVAR* IOVarOf(const ProjectModel& m, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > m.iovars.Count()) return nullptr;
    return &m.iovars[n];
}
}  // namespace

bool IsIOVariableInput(const ProjectModel& m, int n) {
    const IOVAR* v = IOVarOf(m, n);
    return v && IsIOVariableInput(*v);
}

bool IsIOVariableOutput(const ProjectModel& m, int n) {
    const IOVAR* v = IOVarOf(m, n);
    return v && IsIOVariableOutput(*v);
}

// Bool types stay unscaled even with kalibrierbar set, analog types are scaled without it, and for
// the remaining types the flag decides.
bool IsIOVarScaled(const IOVAR& var) {
    return !IsIOBoolType(var.ioType) && (IsIOAnalogType(var.ioType) || var.kalibrierbar != 0);
}

bool IsIOVarScaled(const ProjectModel& m, int n) {
    const IOVAR* v = IOVarOf(m, n);
    return v && IsIOVarScaled(*v);
}

// Bool is not excluded here as it is in IsIOVarScaled: a type 0 variable with kalibrierbar set
// gives true here and false there.
bool IsScaledInput(const IOVAR& var) {
    return (var.ioType == 8 || var.kalibrierbar != 0) && IsIOInputType(var.ioType);
}

bool IsScaledOutput(const IOVAR& var) {
    return (var.ioType == 9 || var.kalibrierbar != 0) && IsIOOutputType(var.ioType);
}

// --- other numbers

bool IsAddinVarNrValid(int n) {
    const auto& h = AddinVarHooks();
    // The hook is tested before it is called, since calling an empty std::function throws; without
    // it no number is valid.
    return n >= 1 && h.count && n <= h.count();
}

bool IsSpeicherprozessNrValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.speicherprozesse.Count();
}

// Column 0 is accepted besides the counted ones, so a spaltenzahl of 3 allows the four numbers
// 0..3.
bool IsSpeicherSpalteValid(const TSpeicherprozRec& rec, int column) {
    return column >= 0 && column <= rec.spaltenzahl;
}

// Together with IsGateInput this splits the numbers at 100 without gap or overlap: 99 is a
// condition, 100 is gate value 0.
bool IsBedingungInput(int value) {
    return value < 100;
}

bool IsGateInput(int value) {
    return value > 99;
}

}  // namespace valdoran
