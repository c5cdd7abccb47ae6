/*
 * Works out what a project uses that the run-time kit cannot carry out, from constant tables and
 * two independent checks. RebuildNoTargetCodeList goes through the numbers of the system
 * procedures and functions, takes their use from the state behind ElementUse() and sorts the gaps
 * into dummies and missing ones while it fills the caller's check list. MissingKitConstructLines
 * reads the model itself for storage processes and profiles and returns text lines without
 * touching that list. The element use has to be counted before the first check, since nothing here
 * counts it.
 */
#include "export/kit/kit_coverage.h"

#include <algorithm>
#include <iterator>

#include "editing/usage/element_use.h"
#include "engine/tables/sys_routine_catalog.h"
#include "project/code/routine_codes.h"
#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

// Numbers in the procedure table. RebuildNoTargetCodeList passes over both before it asks the kit,
// so they need no row in kRoutines.
constexpr int kProcHolen = 1;
constexpr int kProcAusgeben = 2;

// A routine is identified by isFunction and index together: 41 is "Modemok" as a function and
// "AkustSignal" as a procedure. The search is linear, so the rows need no sorting. A routine
// marked xkRealCall counts as covered only with a row here; without one it is reported as missing.
constexpr TKitRoutine kRoutines[] = {
    {true, 1, "IstAktiv", "IsAktive"},
    {true, 2, "Schrittnr", nullptr},
    {true, 11, "GetProzVar", nullptr},
    {true, 12, "MinProfilSelekt", "MinProfileSelect"},
    {true, 13, "MaxProfilSelekt", "MaxProfileSelect"},
    {true, 15, "ProfWertzahl", "ProfValues"},
    {true, 16, "ProfilSelektor", "ProfileSelect"},
    {true, 17, "Gradwinkel", "Degreeangle"},
    {true, 18, "Bogenwinkel", "ArcAngle"},
    {true, 28, "GZDIV", nullptr},
    {true, 29, "GZMOD", nullptr},
    {true, 36, "textvarlen", nullptr},
    {true, 37, "textvarchar", nullptr},
    {true, 38, "GetPvarProz", nullptr},
    {true, 34, "MasterSlave", nullptr},
    {true, 39, "Masteraktiv", nullptr},
    {true, 41, "Modemok", nullptr},
    {true, 21, "Speicherart", "StorageKind"},
    {true, 44, "SpDatDsZahl", nullptr},
    {false, 5, "ProfilLaden", "ProfileLoad"},
    {false, 7, "Melden", "Report"},
    {false, 41, "AkustSignal", nullptr},
    {false, 10, "ProzessStart", "ProcessStart"},
    {false, 11, "ProzessEnde", "ProcessEnd"},
    {false, 15, "SetSpeichVarZahl", "SetStorVarCount"},
    {false, 16, "SpeichStart", "StorStart"},
    {false, 17, "SpeichStop", "StorStop"},
    {false, 18, "SpeichAbstand", "StorDistance"},
    {false, 19, "Speichern", "Store"},
    {false, 20, "Profilwert", "ProfileValue"},
    {false, 29, "ProfDsEinfuegen", "ProfRecInsert"},
    {false, 30, "ProfNextPos", "NextProfilePos"},
    {false, 31, "PrevProfilpos", "PrevProfilePos"},
    {false, 32, "ProfDsLoeschen", "ProfRecDelete"},
    {false, 33, "ProfDsAendern", "ProfRecChange"},
    {false, 37, "IncProfilSelect", "IncProfileSelect"},
    {false, 25, "SetProzVar", nullptr},
    {false, 45, "SpeichDateiname", "StorFileName"},
    {false, 46, "WriteSpBuff", "WriteStorBuff"},
    {false, 47, "SetSpeichArt", "SetStorKind"},
    {false, 51, "ProfilName", "ProfileName"},
    {false, 52, "ProfilSpeichern", "ProfileStore"},
    {false, 55, "ProfilDsWert", "ProfRecValue"},
    {false, 92, "SpeichHistOn", "StorHistOn"},
    {false, 94, "CopyTextVar", nullptr},
    {false, 107, "InitHandy", nullptr},
    {false, 108, "HandyRegstat", nullptr},
    {false, 109, "HandySigQual", nullptr},
    {false, 110, "HandySendMess", nullptr},
    {false, 138, "Initmodem", nullptr},
    {false, 132, "Profilwertkl", nullptr},
    {false, 140, "AktuLastDs", nullptr},
    {false, 141, "GetSpeichDateiname", nullptr},
    {false, 146, "CompTextVar", nullptr},
    {false, 148, "SpeichOpen", nullptr},
    {false, 149, "SpeichClose", nullptr},
    {false, 177, "SpDatenLaden", nullptr},
    {false, 178, "ProfDsNeu", nullptr},
    {false, 179, "ProfSel2DsNr", nullptr},
};

// The units of the DOS kit: the base units, the program's own system
// routines, the drivers of display and keyboard, the link to the master.
constexpr const char* kDosUnits[] = {
    "VXTYP",    "VXCONST", "VXSTRNGS", "VXVAR",    "VXBS0",   "VXBASN",
    "VXCOMTYP", "VXCOMVAR", "VXCOMBAS", "VXDOSCOM", "VXMODEM", "VXFKCNST",
    "VXGSM",    "VXM20TYP", "VXM20",    "KYRTYP",   "KYRCM00", "KYRIOKAR",
    "KYRPROF",  "KYRSPEI",  "OSTRELVAR", "VXFILE",  "KYRFILE0",
    // the slave's side of the link and the control program's source
    "VXSLAVE",  "OSTRELCTL",
};

// Positions in kConstructs, used as indexes into the flags of MissingKitConstructLines. Both lists
// must keep the same order: a row inserted in just one of them would flag a different construct
// and print the wrong reason.
enum TConstructIndex {
    kcAbort, kcEnd, kcLinkedWait, kcVisu, kcComVars, kcStorage, kcStorageColumns, kcProfiles, kcProfileColumns, kcMikroUnits
};

constexpr TKitConstruct kConstructs[] = {
    {"Abbruchschritte", true, ""},
    {"Endschritte", true, ""},
    {"Wartezeiten aus Variablen", true, ""},
    {"Visualisierung und Bedienfeld (Textmodus)", true, ""},
    {"Com-Variable", true, ""},
    {"Speicherprozesse", true, ""},
    {"Speicherprozesse mit Spalten aus System- oder anderen Variablen", false,
     "das Zielprogramm kennt nur Anwender- und IO-Variablen; Systemvariablen haben dort keine Werte"},
    {"Profile", true, ""},
    {"Profile mit anderen als Anwender- und IO-Variablen", false,
     "das Zielprogramm setzt nur Anwender- und IO-Variablen aus einem Profil"},
    {"Mikrocontroller-Units tarnext, tarnexv, tarnex1, mikrprof", false,
     "sie bauen auf dem Pascal-System des Mikrocontrollers (mikrosys, lcdunit4) auf, das hier fehlt"},
};

}  // namespace

std::span<const TKitConstruct> KitConstructs() {
    return kConstructs;
}

// Sets one flag per construct first and writes the lines afterwards, so a construct found in
// several processes or profiles gives a single line, in table order. Carried constructs give no
// line even when flagged, so it does not matter that some of them are not looked for here.
std::vector<std::string> MissingKitConstructLines(const ProjectModel& m, bool mikro) {
    std::vector<bool> used(std::size(kConstructs), false);
    // The smaller of the configured number and the records present bounds the loop; record numbers
    // start at 1.
    const int storage = std::min<int>(m.param.speicherprozZahl, static_cast<int>(m.speicherprozesse.Count()));
    for (int n = 1; n <= storage; ++n) {
        const TSpeicherprozRec& rec = m.speicherprozesse[static_cast<std::size_t>(n)];
        // A record without a name counts as unused, and its columns are not examined.
        if (rec.name.str().empty()) continue;
        used[kcStorage] = true;
        // The stored count is limited before it indexes rec.spalten, so a bad value cannot lead
        // past the last column.
        const int columns = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
        for (int k = 0; k < columns; ++k)
            if (rec.spalten[k].operandClass != 1 && rec.spalten[k].operandClass != 2)
                used[kcStorageColumns] = true;
    }
    used[kcProfiles] = m.param.profilZahl > 0;
    for (int n = 1; n <= std::min<int>(m.param.profilZahl, kMaxProfile); ++n) {
        // The column count at 81, the sources (class, number, format) from 88.
        const std::uint8_t* d = (*m.profilparam)[static_cast<std::size_t>(n - 1)].data();
        // Column 1 is left out of the check. For column 2 the class comes from bytes 94 and 95 (88
        // + 6 * 1), low byte first: the bytes 2 and 0 give class 2, which raises no flag.
        const int columns = std::min<int>(d[81], kSpeicherprozSpalten);
        for (int c = 2; c <= columns; ++c) {
            const int cls = d[88 + 6 * (c - 1)] | (d[89 + 6 * (c - 1)] << 8);
            if (cls != 1 && cls != 2) used[kcProfileColumns] = true;
        }
    }
    used[kcMikroUnits] = mikro;
    std::vector<std::string> lines;
    // Name, fixed text and reason are joined first and converted together, so the whole line ends
    // up in one encoding.
    for (std::size_t k = 0; k < std::size(kConstructs); ++k)
        if (used[k] && !kConstructs[k].carried)
            lines.push_back(Cp1252(std::string(kConstructs[k].name) + ": im Zielprogramm nicht ausgeführt (" +
                                   kConstructs[k].reason + ")"));
    return lines;
}

std::span<const TKitRoutine> KitRoutines() {
    return kRoutines;
}

std::span<const char* const> KitDosUnits() {
    return kDosUnits;
}

bool KitHasRoutine(bool isFunction, int index) {
    return std::any_of(std::begin(kRoutines), std::end(kRoutines), [&](const TKitRoutine& r) {
        return r.isFunction == isFunction && r.index == index;
    });
}

// A used routine ends in one of three ways: a real call found in kRoutines gives no line, an
// xkDummy mark goes to the dummies, and the rest goes to the missing ones, which block the export.
// Both vectors and the check list receive the same text in the same order.
TNoTargetCode RebuildNoTargetCodeList(const ProjectModel& /*m*/, const SysRoutineTables& routines,
                                      CheckResultList& list) {
    // Cleared before the search, so a project without gaps leaves an empty list and not the lines
    // of an earlier run.
    list.Clear();
    const TElementUseState& use = ElementUse();
    TNoTargetCode result;
    for (int pass = 0; pass < 2; ++pass) {
        const bool isFunction = pass == 1;
        const int count = isFunction ? routines.FunctionCount() : routines.ProcedureCount();
        // The second limit caps the index into the use arrays at 300, whatever count the tables
        // report.
        for (int n = 1; n <= count && n < 301; ++n) {
            const std::uint32_t used = isFunction ? use.sysFuncs[static_cast<std::size_t>(n)]
                                                  : use.sysProcs[static_cast<std::size_t>(n)];
            if (used == 0) continue;
            // Holen and Ausgeben become calls of the IO card's driver unit,
            // which the driver check looks for.
            if (!isFunction && (n == kProcHolen || n == kProcAusgeben)) continue;
            const bool builtin = n <= (isFunction ? kBuiltinSysFunctionCount
                                                  : routines.BuiltinProcedureCount());
            // Numbers above the built-in range get no descriptor. With desc null the mark becomes
            // xkNotExported, so such a routine is reported as missing as soon as the project uses
            // it.
            const TSysRoutineDesc* desc =
                !builtin ? nullptr : isFunction ? FindSysFunctionDesc(n) : FindSysProcedureDesc(n);
            const int mark = desc ? desc->exportKind : xkNotExported;
            // The mark alone is not enough: a real call without a row in kRoutines falls through
            // to the missing branch below.
            if (mark == xkRealCall && KitHasRoutine(isFunction, n)) continue;
            const std::string name = isFunction ? routines.FunctionName(n) : routines.ProcedureName(n);
            const std::string kind = isFunction ? ":Systemfunktion" : ":Systemprozedur";
            if (mark == xkDummy) {
                result.dummies.push_back(name + kind + " nur als Dummy exportiert");
                list.AddPlainResultLine(result.dummies.back());
            } else {
                result.missing.push_back(name + kind + " nicht exportiert");
                list.AddPlainResultLine(result.missing.back());
            }
        }
    }
    return result;
}

}  // namespace valdoran
