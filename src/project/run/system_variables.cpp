/*
 * Builds the table of system variables and writes the run's current figures into it.
 * InitSysVarTable fills the table block by block from constant data, sets the count, derives the
 * labels and applies the program language last. The name functions work from the same constant
 * data and not from the table, so the German name of an entry can still be found after the entry
 * has been renamed. During a run the update functions change only the values, and each of their
 * writes goes through Publish, which checks the entry number against the model first.
 */
#include "project/run/system_variables.h"

#include <array>
#include <cmath>
#include <numbers>

#include "foundation/drawing/colours.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/text/program_language.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/system_clock.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/time_of_day.h"
#include "project/names/element_names.h"
#include "project/names/identifier_dictionary.h"
#include "project/code/routine_codes.h"

namespace valdoran {

namespace {

// One entry of fixed meaning; texts are UTF-8. An empty label takes the name.
struct TFixedSysVar {
    // The German name, which is also the input of the identifier dictionary for language 3.
    const char* name;
    const char* english;
    // Where this is empty, InitSysVarTable copies the name into the label once the table's count
    // is set.
    const char* label;
    const char* unit;
    std::uint8_t category;
    // One of the three access bytes: 0 the user may write, 1 only the system writes, 2 constant.
    std::uint8_t access;
    std::uint8_t display;
    const char* description;
};

constexpr std::uint8_t kUser = kSysVarUserWritable;
constexpr std::uint8_t kSystem = kSysVarSystemOnly;
constexpr std::uint8_t kConst = kSysVarConstant;

// Entries 1..26 in order.
constexpr std::array<TFixedSysVar, 26> kFixed = {{
    {"Datum", "Date", "", "", rcDatumZeit, kSystem, kKindDate,
     "Enthält das Datum zu Beginn des aktuellen Projektschritts in der Codierung "
     "j*10000+m*100+t. Die Anzeige des Datums erfolgt im Format tt.mm.jj "},
    {"Uhrzeit", "Time", "", "", rcDatumZeit, kSystem, kKindTime,
     "Enthält die Zahl der zu Beginn des aktuellen Projektschritts seit Datumwechsel "
     "abgelaufenen Sekunden. Die Anzeige der Uhrzeit erfolgt im Format hh:mm:ss"},
    {"DatumZeit", "DateTime", "Zeitpunkt", "", rcDatumZeit, kSystem, kKindLinZeit,
     "Enthält die Zahl der zu Beginn des aktuellen Projektschritts seit 1.1.2000 "
     "abgelaufenen Sekunden. Die Anzeige erfolgt im Format tt.mm.jj hh:mm:ss"},
    {"MillSecTime", "MillSecTime", "Laufzeit (ms)", "", rcDatumZeit, kSystem, kKindMsecZeit,
     "Enthält die Zahl der zu Beginn des aktuellen Projektschritts seit Projektstart "
     "abgelaufenen Millisekunden"},
    {"Taktzähler", "CycleCounter", "Taktzahl", "", rcDatumZeit, kSystem, kKindValue,
     "Enthält die Zahl der seit Projektstart abgelaufenen Systemtakte"},
    {"Rechendauer", "CalcDuration", "", "ms", rcTaktdauer, kSystem, kKindValue,
     "Enthält die Rechendauer des aktuellen Projekttakts. Die Rechendauer ist die zur "
     "Abarbeitung der Prozesse erforderliche Zeit."},
    {"ProjektTaktabst", "ProjectCycleDist", "ProjektTaktabstand", "_ms", rcTaktabstand, kSystem,
     kKindValue, "Enthält den Abstand der letzten beiden Projekttakte."},
    {"MaxRechendauer", "MaxCalcDuration", "", "ms", rcTaktdauer, kUser, kKindValue,
     "Enthält die maximale Projekttakt-Rechendauer. Der Wert dieser Variable kann vom "
     "Benutzer gesetzt werden."},
    {"MaxTaktabstand", "MaxCycleDistance", "", "_ms", rcTaktabstand, kUser, kKindValue,
     "Enthält den maximalen Projekt-Taktabstand. Der Wert dieser Variable kann vom Benutzer "
     "gesetzt werden."},
    {"IstTaktabst", "ActCycleDist", "IstTaktabstand", "_ms", rcTaktabstand, kSystem, kKindValue,
     "Enthält den Abstand der beiden letzten Prozesstakte"},
    {"Beenden", "Terminate", "", "", rcProjekt, kUser, kKindBoolean,
     "Ist der Wert dieser Variablen >0, so wird das Projekt beendet. Ist der Wert dieser "
     "Variablen =2, so erfolgt keine Beendenabfrage"},
    {"Abbrechen", "Exit", "", "", rcProjekt, kUser, kKindBoolean,
     "Ist der Wert dieser Variablen >0, so wird das Projekt abgebrochen. Ist der Wert dieser "
     "Variablen =2, so erfolgt keine Abbruchabfrage"},
    {"BetrBerZahl", "BetrBerZahl", "", "", rcMinMax, kUser, kKindValue,
     "Zeigt die Anzahl der Betriebsbereichsverletzungen an. Der Wert dieser Variable kann vom "
     "Benutzer gesetzt werden."},
    {"Kollisionsgefahr", "CollisionDanger", "", "", rcSonstige, kSystem, kKindValue,
     "Dieser Wert ist 1, wenn der Objektabstand kleiner als der gewählte Kollisionsabstand "
     "ist"},
    {"Kolli3D_Abst", "CollisionDistance", "", "", rcSonstige, kUser, kKindValue,
     "Kollisionsabstand"},
    {"Taktdauer", "CycleDuration", "", "ms", rcTaktdauer, kSystem, kKindValue,
     "Enthält die aktuelle Projekt-Taktdauer. Die Taktdauer ist die zur Abarbeitung der "
     "Prozesse und der Darstellung der Daten erforderliche Zeit."},
    {"MaxTaktdauer", "MaxCycleSpacing", "", "ms", rcTaktdauer, kUser, kKindValue,
     "Enthält die maximale Projekt-Taktdauer. Der Wert dieser Variable kann vom Benutzer "
     "gesetzt werden."},
    {"GesamtTaktdauer", "FullCycleDuration", "", "ms", rcTaktdauer, kSystem, kKindValue,
     "Enthält die gesamte Projekt-Taktdauer. Nur verfügbar, wenn die Option Idleaction als "
     "Timer gewählt ist."},
    {"keypress", "keypressed", "Taste gedrückt", "", rcVisualisierung, kUser, kKindValue,
     "Wenn ein Bedienelement betätigt wurde, ist dieser Wert, der vom Anwender zurückgesetzt "
     "werden muss >0. Masterbedienelement setzt den Wert 2, Slave bzw. "
     "Standalone-bedienelement setzt den Wert 1."},
    {"Bedfeldchange", "Controlfieldchange", "Bedienfeldwechsel", "", rcSonstige, kUser, kKindValue,
     "Intern"},
    {"Visuchange", "Visuchange", "Visualisierungswechsel", "", rcSonstige, kUser, kKindValue,
     "Intern"},
    {"Monvarchange", "Monvarchange", "", "", rcSonstige, kUser, kKindValue, "Intern"},
    {"Grafvarchange", "Grafvarchange", "", "", rcSonstige, kUser, kKindValue, "Intern"},
    {"Initdialogelemente", "Initdialogelements", "", "", rcSonstige, kUser, kKindValue, "Intern"},
    {"ProzessNr", "ProcessNr", "", "", rcProzesse, kSystem, kKindValue,
     "Enthält die Nr. des Prozesses, der gerade ausgeführt wird"},
    {"Canvasptr", "Canvasptr", "", "", rcSonstige, kConst, kKindValue, "Intern"},
}};

// English names of the colour constants, colour index 0..15. They are names
// of variables, not the colour names of the lists.
constexpr std::array<const char*, 16> kEnglishColours = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgray",    "darkgray", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};

// This is 26, and the colour constants start directly behind it at 27. A row added to kFixed would
// run into them unless the entry numbers in the header move as well.
constexpr int kLastFixed = static_cast<int>(kFixed.size());

// Entry numbers start at 1 and the array at 0, so entry 1 is kFixed[0]. The number is not checked
// here; callers keep it within 1 to kLastFixed.
const TFixedSysVar& Fixed(int n) {
    return kFixed[static_cast<std::size_t>(n - 1)];
}

// Sets everything that describes an entry but not its value, which stays as Clear left it until
// something publishes one.
void FillFixedEntries(TSysVarTable& table) {
    for (int n = 1; n <= kLastFixed; ++n) {
        const TFixedSysVar& f = Fixed(n);
        SYSVAR& v = table[static_cast<std::size_t>(n)];
        v.name = Cp1252(f.name);
        v.label = Cp1252(f.label);
        v.einheit = Cp1252(f.unit);
        v.category = f.category;
        v.access = f.access;
        v.displayKind = f.display;
        v.beschreibung = Cp1252(f.description);
    }
}

void FillColourConstants(TSysVarTable& table) {
    std::string caption = Cp1252("Farbkonstante");
    // The caption is translated once, ahead of the loop, because it is the same for all sixteen
    // entries; only the number behind it differs.
    if (TranslationActive) caption = ApplyTranslateHook(caption);
    for (int n = kFirstColourSysVar; n <= kLastColourSysVar; ++n) {
        // The colour index is also the value of the constant: entry 31 gets index 4, the value 4
        // and a description ending in "( Wert=4)".
        const int index = n - kFirstColourSysVar;
        SYSVAR& v = table[static_cast<std::size_t>(n)];
        v.name = ColorIndexNameLang(static_cast<TColorIndex>(index), 0, false);
        v.category = rcFarbkonstanten;
        v.access = kSysVarConstant;
        v.displayKind = kKindColour;
        v.beschreibung = caption + "( Wert=" + std::to_string(index) + ")";
        v.wert = static_cast<Extended>(index);
    }
}

// Name and text are copied without conversion, so they must be plain ASCII. The value is stored
// twice, as the number itself and as digits at the end of the description, and both come from the
// same argument so that they cannot disagree.
void FillConstant(SYSVAR& v, const char* name, const char* text, Extended value) {
    v.name = name;
    v.category = rcBerechnen;
    v.access = kSysVarConstant;
    v.displayKind = kKindValue;
    v.beschreibung = std::string(text) + RealToStrFixed(value, 10, 8);
    v.wert = value;
}

void FillProcessVariables(TSysVarTable& table) {
    for (int n = kFirstPVarSysVar; n <= kLastPVarSysVar; ++n) {
        SYSVAR& v = table[static_cast<std::size_t>(n)];
        // Subtracting 42 turns the entry number into the number of the process variable: entry 43
        // is variable 1 and entry 192 is variable 150. GetSysVarGermanName uses the same formula,
        // and the two must stay alike.
        v.name = MakePVarName(n - (kFirstPVarSysVar - 1));
        v.category = rcSonstige;
        v.access = kSysVarUserWritable;
        v.displayKind = kKindValue;
        v.beschreibung = "Prozessvariable";
    }
}

// A number that is not valid for this model is passed over silently, so the update functions need
// no check of their own. Only the value of the entry changes.
void Publish(ProjectModel& m, int n, TReal6 value) {
    if (IsSysVarNrValid(m, n)) m.sysvars[static_cast<std::size_t>(n)].wert = value;
}

}  // namespace

// The order of the steps matters. The count must be set before Used is walked, the labels must be
// taken before the process variables are filled, and the language comes last because it overwrites
// the German names that the labels are copied from.
void InitSysVarTable(TSysVarTable& table) {
    table.Clear();
    FillFixedEntries(table);
    FillColourConstants(table);
    FillConstant(table[kSysVarPi], "pi", "Zahl pi ", std::numbers::pi_v<Extended>);
    FillConstant(table[kSysVarEul], "eul", "Eulersche Zahl ", std::exp(Extended{1}));
    // Category, display kind and value are not assigned for this entry and keep what Clear gave
    // them.
    SYSVAR& interact = table[kSysVarInteract];
    interact.name = "interact";
    interact.access = kSysVarSystemOnly;
    interact.beschreibung = "Intern";
    table.SetCount(kSysVarsUsed);
    // The process variables are filled after the labels: their labels stay empty.
    for (SYSVAR& v : table.Used())
        if (v.label.empty()) v.label = v.name.view();
    FillProcessVariables(table);

    // By now the labels hold their German text, and renaming leaves them alone. In language 1 the
    // first entry is therefore named "Date" but still labelled "Datum". A language other than 1
    // and 3 keeps the table as built.
    const int language = ProgramLanguage;
    if (language == 3) TranslateSysVarDescriptions(table);
    if (language == 1 || language == 3) ApplySysVarLanguage(language, table);
}

// Repeats the naming rules of the fill functions instead of reading the table, which may already
// hold translated names. A change to how a block is named has to be made in both places. A number
// outside the known blocks gives an empty string.
std::string GetSysVarGermanName(int n) {
    if (n >= 1 && n <= kLastFixed) return Cp1252(Fixed(n).name);
    if (n >= kFirstColourSysVar && n <= kLastColourSysVar)
        return ColorIndexNameLang(static_cast<TColorIndex>(n - kFirstColourSysVar), 0, false);
    if (n >= kFirstPVarSysVar && n <= kLastPVarSysVar)
        return MakePVarName(n - (kFirstPVarSysVar - 1));
    switch (n) {
        case kSysVarPi:
            return "pi";
        case kSysVarEul:
            return "eul";
        case kSysVarInteract:
            return "interact";
        default:
            return {};
    }
}

// Process variables, pi, eul and interact have no English name. The empty result tells
// ApplySysVarLanguage to leave their names as they are.
std::string GetSysVarEnglishName(int n) {
    if (n >= 1 && n <= kLastFixed) return Fixed(n).english;
    if (n >= kFirstColourSysVar && n <= kLastColourSysVar)
        return kEnglishColours[static_cast<std::size_t>(n - kFirstColourSysVar)];
    return {};
}

std::string GetSysVarLanguageName(int language, int n) {
    if (language == 1) return GetSysVarEnglishName(n);
    if (language == 3) {
        const std::string german = GetSysVarGermanName(n);
        // An empty German name means that the entry is unknown, and it is returned without asking
        // the dictionary.
        return german.empty() ? german : TranslateIdentifier(german);
    }
    return {};
}

// An empty name means no change, so a language without names leaves the table untouched. For the
// same reason applying language 1 to a table already renamed by language 3 would replace entries 1
// to 42 only, while the others kept their dictionary names; InitSysVarTable avoids this by
// building the names afresh.
void ApplySysVarLanguage(int language, TSysVarTable& table) {
    for (std::size_t n = 1; n <= table.Count(); ++n) {
        const std::string name = GetSysVarLanguageName(language, static_cast<int>(n));
        if (!name.empty()) table[n].name = name;
    }
}

// Works on the text the table holds at the moment, so a second call would hand already translated
// text to the hook. InitSysVarTable calls it once, after writing the descriptions anew.
void TranslateSysVarDescriptions(TSysVarTable& table) {
    for (SYSVAR& v : table.Used()) v.beschreibung = ApplyTranslateHook(v.beschreibung.view());
}

std::string GetSysProcCategoryName(int category, std::string_view addInName) {
    return SysRoutineCategoryCaption(category, addInName);
}

TClockReading ReadClockNow() {
    // Date, seconds and linear time are all derived from this one value. With separate readings, a
    // call around midnight could pair the old date with the new time.
    const TDateTimeValue now = ReadSystemClock();
    TClockReading r;
    // The year has to go through YearToPacked first, since PackDate takes it in packed form.
    r.date = PackDate(static_cast<std::uint16_t>(now.day), static_cast<std::uint16_t>(now.month),
                      static_cast<std::uint16_t>(YearToPacked(now.year)));
    r.secondsOfDay = TimeToSecs(now.hour, now.minute, now.second);
    r.linZeit = DateTimeToLinZeit(now);
    return r;
}

// Takes the reading as an argument, so that a caller who already has one can publish exactly that
// moment. The integers are converted to TReal6, the type Publish stores.
void UpdateClockSysVars(ProjectModel& m, const TClockReading& clock, std::int32_t Taktzaehler) {
    Publish(m, kSysVarDate, TReal6::From(clock.date));
    Publish(m, kSysVarTime, TReal6::From(clock.secondsOfDay));
    Publish(m, kSysVarDateTime, TReal6::From(clock.linZeit));
    Publish(m, kSysVarCycleCounter, TReal6::From(Taktzaehler));
}

void UpdateDateTimeSysVars(ProjectModel& m, std::int32_t Taktzaehler) {
    UpdateClockSysVars(m, ReadClockNow(), Taktzaehler);
}

// Entries 8, 9 and 17 are open to the user, yet each call overwrites them with the caller's
// figures. A maximum set by the user lasts only if the caller takes it over into its own figures
// before the next call.
void UpdateCycleSysVars(ProjectModel& m, const TCycleFigures& f) {
    Publish(m, kSysVarMillSecTime, f.millSecTime);
    Publish(m, kSysVarCalcDuration, f.rechendauer);
    Publish(m, kSysVarProjectCycleDist, f.TaktAbstand);
    Publish(m, kSysVarMaxCalc, f.maxRechendauer);
    Publish(m, kSysVarMaxCycleDistance, f.MaxTaktAbstand);
    Publish(m, kSysVarCycleDuration, f.cycleDuration);
    Publish(m, kSysVarMaxCycleSpacing, f.maxCycleSpacing);
    Publish(m, kSysVarFullCycleDuration, f.fullCycleDuration);
}

}  // namespace valdoran
