#include "engine/addins/project_addins.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/messages/trace.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

int ListCount(const TProjektParamRec& param) {
    return std::min<int>(param.addInZahl, kMaxProjektAddIns);
}

std::string ListName(const TProjektParamRec& param, int slot) {
    std::string name = param.addIns[slot - 1].str();
    TrimLeft(name);
    TrimRight(name);
    return name;
}

// Whether the text can be the file name of a library: every character
// printable and none that Windows refuses in a path. Garbage from a damaged
// settings file is no name.
bool IsFileNameText(std::string_view name) {
    static constexpr std::string_view kRefused = "\"*<>?|";
    static constexpr std::string_view kUnassigned = "\x81\x8D\x8F\x90\x9D";  // in Windows-1252
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != 0x7F && kRefused.find(ch) == std::string_view::npos &&
               kUnassigned.find(ch) == std::string_view::npos;
    });
}

// An empty entry is no library; a name that is no file name is not tried.
bool LoadListEntry(AddinLibraries& addins, const TProjektParamRec& param, int slot,
                   bool& notAName) {
    const std::string name = ListName(param, slot);
    notAName = !IsFileNameText(name);
    if (name.empty() || notAName) return name.empty();
    if (addins.makeprogramexternprocfuncdaten(slot, name)) return true;
    ShowFehlerMeldung("fehlerhafte DDL: " + name);
    return false;
}

}  // namespace

bool LoadProjektAddins(AddinLibraries& addins, SysRoutineTables& tables,
                       const TProjektParamRec& param, std::string_view settingsFile) {
    addins.UnloadEPLibraries();
    tables.RestoreBuiltinCounts();
    bool all = true;
    bool namesRefused = false;
    for (int slot = 1; slot <= ListCount(param); ++slot) {
        bool notAName = false;
        all = LoadListEntry(addins, param, slot, notAName) && all;
        namesRefused = namesRefused || notAName;
    }
    if (namesRefused) {
        ShowFehlerMeldung(
            InsertTextArg("Die Datei # enthält ungültige Addin-Namen, sie werden nicht geladen!"_cp,
                          settingsFile));
    }
    return all;
}

bool ReloadProjektAddin(AddinLibraries& addins, const TProjektParamRec& param, int slot) {
    if (slot < 1 || slot > ListCount(param)) return false;
    DebugMessage("freeextproclib");
    addins.freeextproclib(slot);
    DebugMessage("makeprogramexternprocfuncdaten");
    bool notAName = false;
    const bool ok = LoadListEntry(addins, param, slot, notAName);
    DebugMessage("makeprogramexternprocfuncdaten2");
    return ok;
}

}  // namespace valdoran
