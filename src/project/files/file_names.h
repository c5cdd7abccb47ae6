#pragma once
// The names of a project's files.
//
// A project is a set of files sharing one base name (project folder +
// project name, without extension). The file-name table holds the name of
// every file the project opens, indexed by the file kind; files of older
// formats and of other parts are named from the base with ProjektFileName.
//
// Names are Windows-form paths of at most 120 characters.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"
#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr std::size_t kProjektFileNameLen = 120;
inline constexpr std::size_t kProjektFileKinds = 31;

enum TProjektFileKind : std::size_t {
    pfMasterStatus = 0,   // .mcf
    pfSlaveStatus = 1,    // .scf
    pfProtokoll = 2,      // .PRT
    pfTrace = 3,          // .TRC (named, never opened)
    pfText1 = 4,          // .TX1 (named, never opened)
    pfText2 = 5,          // .TX2 (named, never opened)
    pfVersionen = 6,      // .VER
    pfProjektAlt = 7,     // .PRO, the settings file of older projects
    pfProjekt = 8,        // .PRJ
    pfProfilparam = 9,    // .SPR
    pfSpeicherproz = 10,  // .FIL
    pfUprocs = 11,        // .PR2
    pfUfuncs = 12,        // .FN2
    pfIOKarten = 13,      // .IO
    pfBedingungen = 14,   // .BE2
    pfAnweisungen = 15,   // .AN2
    pfIOVars = 16,        // .IV2
    pfVariablenAlt = 17,  // .AVR
    pfVariablen = 18,     // .RAV
    pfSysVars = 19,       // .VSY
    pfPvar = 20,          // .PVR
    pfAnmerkungen = 21,   // .ANM
    pfTextVars = 22,      // .MSG
    pfProzesse = 23,      // .PRZ
    pfFolder = 24,        // the project folder (ends with "\")
    pfName = 25,          // the project name
    pfEmpty26 = 26,
    pfMainWindow = 27,    // set by the main window
    pfProgram = 28,       // program start and exit
    pfUnset29 = 29,
    pfSlave = 30,         // set by the slave communication
};

struct TProjektFileNameTable {
    std::array<TShortStr<kProjektFileNameLen>, kProjektFileKinds> names{};

    TShortStr<kProjektFileNameLen>& operator[](TProjektFileKind k) { return names.at(k); }
    const TShortStr<kProjektFileNameLen>& operator[](TProjektFileKind k) const {
        return names.at(k);
    }
    std::string Name(TProjektFileKind k) const { return names.at(k).str(); }
};

// base + suffix, cut to 120 characters.
std::string ProjektFileName(std::string_view base, std::string_view suffix);

// Whether every name of the set fits its 120 characters: with a longer
// base the names would be cut to one and the same file.
bool ProjektBaseFits(std::string_view base);
// The message for a base that does not fit, naming the limit.
std::string ProjektBaseTooLongText(std::string_view base);

// The status files and the three names no operation opens (.mcf, .scf,
// .TRC, .TX1, .TX2).
void SetProjektAuxFileNames(TProjektFileNameTable& table, std::string_view base);

// As SetProjektAuxFileNames, but beside the slave's project: the base is
// replaced by the settings' slave project path when that path is set, the
// project runs master-slave and the exchange method is 2.
void SetProjektAuxFileNamesForSlave(TProjektFileNameTable& table, std::string_view base,
                                    const TProjektParamRec& param);
// The master's side of a master-slave run: the status files beside the
// slave's project as above.
inline void SetMasterAuxFileNames(TProjektFileNameTable& table, std::string_view base,
                                  const TProjektParamRec& param) {
    SetProjektAuxFileNamesForSlave(table, base, param);
}

// Every name of the project from its base: the auxiliary names first, then
// the project files, the folder (24) and the name (25); 26 and 30 become
// empty; 27, 28 and 29 are left as they are.
void SetProjektFileNames(TProjektFileNameTable& table, std::string_view base);

}  // namespace valdoran
