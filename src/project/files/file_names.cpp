/*
 * Fills a project's file-name table by joining its base with two suffix lists. SetProjektFileNames
 * writes the auxiliary names from the project's own base, so SetProjektAuxFileNamesForSlave has to
 * run after it, or its names are overwritten. The length check and its message take their limit
 * from the same lists, so a longer suffix added there changes both.
 */
#include "project/files/file_names.h"

#include <algorithm>
#include <string>

#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

struct TKindSuffix {
    TProjektFileKind kind;
    std::string_view suffix;
};

constexpr TKindSuffix kAuxSuffixes[] = {
    {pfMasterStatus, ".mcf"}, {pfSlaveStatus, ".scf"}, {pfTrace, ".TRC"},
    {pfText1, ".TX1"},        {pfText2, ".TX2"},
};

constexpr TKindSuffix kFileSuffixes[] = {
    {pfProtokoll, ".PRT"},    {pfVersionen, ".VER"},  {pfProjektAlt, ".PRO"},
    {pfProjekt, ".PRJ"},      {pfProfilparam, ".SPR"}, {pfSpeicherproz, ".FIL"},
    {pfUprocs, ".PR2"},       {pfUfuncs, ".FN2"},     {pfIOKarten, ".IO"},
    {pfBedingungen, ".BE2"},  {pfAnweisungen, ".AN2"}, {pfIOVars, ".IV2"},
    {pfVariablenAlt, ".AVR"}, {pfVariablen, ".RAV"},  {pfSysVars, ".VSY"},
    {pfPvar, ".PVR"},         {pfAnmerkungen, ".ANM"}, {pfTextVars, ".MSG"},
    {pfProzesse, ".PRZ"},
};

// Exchange method whose auxiliary files lie beside the slave's project.
constexpr std::uint8_t kSlaveFolderExchange = 2;

}  // namespace

std::string ProjektFileName(std::string_view base, std::string_view suffix) {
    return ClipText(std::string(base) + std::string(suffix), kProjektFileNameLen);
}

static std::size_t LongestBase() {
    // The longest suffixes, such as ".mcf", have four characters, so a base may have 120 - 4 =
    // 116.
    std::size_t longest = 0;
    for (const TKindSuffix& k : kAuxSuffixes) longest = std::max(longest, k.suffix.size());
    for (const TKindSuffix& k : kFileSuffixes) longest = std::max(longest, k.suffix.size());
    return kProjektFileNameLen - longest;
}

bool ProjektBaseFits(std::string_view base) {
    return base.size() <= LongestBase();
}

std::string ProjektBaseTooLongText(std::string_view base) {
    return "Projektpfad zu lang (höchstens "_cp + std::to_string(LongestBase()) + " Zeichen): "_cp +
           std::string(base);
}

void SetProjektAuxFileNames(TProjektFileNameTable& table, std::string_view base) {
    for (const TKindSuffix& k : kAuxSuffixes) table[k.kind] = ProjektFileName(base, k.suffix);
}

void SetProjektAuxFileNamesForSlave(TProjektFileNameTable& table, std::string_view base,
                                    const TProjektParamRec& param) {
    // All three conditions must hold; otherwise the caller's own base is used, and the result
    // equals that of SetProjektAuxFileNames.
    const bool besideSlave = !param.slaveProjektPfad.empty() &&
                             param.masterSlaveAusfuehrung != 0 &&
                             param.slaveAustauschMethode == kSlaveFolderExchange;
    SetProjektAuxFileNames(table, besideSlave ? param.slaveProjektPfad.view() : base);
}

void SetProjektFileNames(TProjektFileNameTable& table, std::string_view base) {
    SetProjektAuxFileNames(table, base);
    for (const TKindSuffix& k : kFileSuffixes) table[k.kind] = ProjektFileName(base, k.suffix);
    // The folder keeps its "\", so joining both entries gives the base again: "C:\P\demo" is split
    // into "C:\P\" and "demo".
    table[pfFolder] = ClipText(GetFileDir(base), kProjektFileNameLen);
    table[pfName] = ClipText(GetFileName(base), kProjektFileNameLen);
    table[pfEmpty26] = "";
    table[pfSlave] = "";
}

}  // namespace valdoran
