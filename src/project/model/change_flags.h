#pragma once
// TProjektChangeFlags: one mark per part of the project. 0 = unchanged; any
// other value = the part is written at the next save (editors set 2, the
// loader's conversions of older files set 1).
//
// TListChangedFlags: one request per element list to rebuild it; the idle
// processing serves and clears them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace valdoran {

inline constexpr std::size_t kProjektChangeFlags = 50;

enum TProjektPart : std::size_t {
    cfProjekt = 0,         // .PRJ and .asr
    cfTreiber = 1,         // program file .DRV
    cfIOKarten = 2,        // .IO
    cfVariablen = 3,       // .RAV
    cfIOVars = 4,          // .IV2
    cfUprocs = 5,          // .PR2
    cfUfuncs = 6,          // .FN2
    cfAnweisungen = 7,     // .AN2
    cfBedingungen = 8,     // .BE2
    cfBedienfelder = 9,    // .VS2 (group 2)
    cfVisu = 10,           // .VS1 (group 1)
    cfTextVars = 11,       // .MSG
    cfAddIns = 12,         // program file .ADI
    cfSpeicherproz = 13,   // .FIL
    cfProfilparam = 14,    // .SPR
    cfSysVars = 15,        // .VSY
    cfMasterCom = 19,      // .MCM
    cfSlaveCom = 20,       // .SCM and .ACM
    cfSonderobjekt = 21,   // .MHG
    cfBesetzung = 22,      // .VOC
    cfExport = 23,         // .EXP
    cfAnmerkungen = 24,    // .ANM
    cfOpenGl = 25,         // copy of the OpenGL record's own flag
    cfProzess1 = 26,       // processes 1..15 at 26..40 (.PRZ, always whole)
    cfVarStartwerte = 41,  // .RAV
    cfIOStartwerte = 42,   // .IV2
};

inline constexpr std::uint8_t kChangedByLoader = 1;
inline constexpr std::uint8_t kChangedByEditor = 2;

struct TProjektChangeFlags {
    std::array<std::uint8_t, kProjektChangeFlags> flags{};

    std::uint8_t& operator[](std::size_t entry) { return flags.at(entry); }
    std::uint8_t operator[](std::size_t entry) const { return flags.at(entry); }
    // The entry of process n (1..15).
    std::uint8_t& Prozess(int n) { return flags.at(cfProzess1 + static_cast<std::size_t>(n - 1)); }
};

static_assert(sizeof(TProjektChangeFlags) == kProjektChangeFlags);

// The last entry that counts as a change of the project itself (0..40); the
// start-value entries 41 and 42 are saved without a question.
inline constexpr std::size_t kLastProjektPart = 40;

// Entries 0..40 := 2.
void MarkAllPartsModified(TProjektChangeFlags& flags);
// Entry 41 or 42 is marked.
bool IsVarStartModified(const TProjektChangeFlags& flags);
// The entry of a data-set group: 10 for group 1 (visualisations), 9 for
// group 2 (control panels).
TProjektPart VisuGroupPart(int group);

// ---- list rebuild requests ----------------------------------------------------------

enum TListKind : std::size_t {
    lkProzessVariablen,
    lkVariablen,  // 1 refill, 2 also rebuild the window's menu (likewise below)
    lkIOVariablen,
    lkBedingungen,
    lkAnweisungen,
    lkUfuncs,
    lkUprocs,
    lkTextVariablen,
    lkSysVariablen,  // the three system element lists
    lkSysProcs,
    lkSysFuncs,
    lkMonitorVariablen,
    lkSpeicherprozesse,
    lkIOKarten,
    lkFonts,
    lkProgrammAddIns,
    lkProjektAddIns,
    lkPoolFuncs,
    lkPoolProcs,
    lkTreiber,
    lkProfilDaten,
    lkProfile,
    lkBesetzung,
    lkVisuElemente,
    kListKinds
};

inline constexpr std::uint8_t kListRefill = 1;
inline constexpr std::uint8_t kListRefillAndMenu = 2;

struct TListChangedFlags {
    std::array<std::uint8_t, kListKinds> flags{};

    std::uint8_t& operator[](TListKind kind) { return flags.at(kind); }
    std::uint8_t operator[](TListKind kind) const { return flags.at(kind); }
};

// Request a refill of the lists of user and system procedures and functions,
// of the variable lists (process, user, IO, system and text variables), or
// of every list. A request for the menu as well (2) is kept.
void MarkProcListsChanged(TListChangedFlags& lists);
void MarkVarListsChanged(TListChangedFlags& lists);
void MarkAllListsChanged(TListChangedFlags& lists);

}  // namespace valdoran
