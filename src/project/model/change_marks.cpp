/*
 * Gathers the change marks that depend on the model and turns them into a yes/no answer or a text
 * for the user. Two changes live outside the flag array, the pending change of the current process
 * and the OpenGL flag behind the hook; IsProjektModified brings both in before it scans, while
 * HasProjektChanges asks them directly. Taking start values marks entries 41 and 42, which lie
 * past the end of these scans.
 */
#include "project/model/change_marks.h"

#include <iterator>

namespace valdoran {

std::function<std::uint8_t()> ProjektOglChangedHook = [] { return std::uint8_t{0}; };

void ResetChangeMarkHooks() {
    ProjektOglChangedHook = [] { return std::uint8_t{0}; };
}

void MarkCurrentProzessChanged(ProjectModel& m) {
    if (!m.currentProzessChangePending) return;
    // The current number decides which entry is marked, so a pending change must be entered before
    // another process becomes current. Process 3 marks entry 28.
    m.changeFlags.Prozess(m.prozesse.CurrentNr()) = kChangedByEditor;
    m.currentProzessChangePending = false;
}

bool IsProjektModified(ProjectModel& m, std::string& list) {
    MarkCurrentProzessChanged(m);
    // The entry is overwritten at each call, so it follows the hook in both directions; an empty
    // hook counts as unchanged.
    m.changeFlags[cfOpenGl] = ProjektOglChangedHook ? ProjektOglChangedHook() : 0;
    list.clear();
    bool modified = false;
    for (std::size_t e = 0; e <= kLastProjektPart; ++e) {
        if (m.changeFlags[e] == 0) continue;
        // The shown number is one above the index: entry 7 appears as 8, and process 1 at entry 26
        // as 27.
        list += ' ' + std::to_string(e + 1);
        modified = true;
    }
    return modified;
}

namespace {

std::string ProjektPartName(std::size_t e) {
    static constexpr const char* kNames[] = {
        "Projektdaten",   "IO-Treiber",       "IO-Karten",        "Variablen",
        "IO-Variablen",   "Prozeduren",       "Funktionen",       "Anweisungen",
        "Bedingungen",    "Bedienfelder",     "Visualisierungen", "Textvariablen",
        "Addins",         "Speicherprozesse", "Profile",          "Systemvariablen",
        nullptr,          nullptr,            nullptr,            "Master-Verbindung",
        "Slave-Verbindung", "Sonderobjekt",   "Besetzung",        "Exporteinstellungen",
        "Anmerkungen",    "3D-Parameter"};
    // Processes have no row in the table, which ends at entry 25, so they are handled first: entry
    // 26 gives "Prozess 1", entry 40 "Prozess 15".
    if (e >= cfProzess1) return "Prozess " + std::to_string(e - cfProzess1 + 1);
    // The null rows 16 to 18 fall through to the numbered name, for example "Teil 17" for entry
    // 16.
    if (e < std::size(kNames) && kNames[e] != nullptr) return kNames[e];
    return "Teil " + std::to_string(e + 1);
}

// Start value := value; true when that changed the start value.
bool TakeValue(TReal6& start, const TReal6& value) {
    if (start == value) return false;
    start = value;
    return true;
}

void TakeStartValues(ProjectModel& m, bool onlyMarked) {
    for (std::size_t i = 1; i <= m.variablen.Count(); ++i) {
        AVAR& v = m.variablen[i];
        if (onlyMarked && v.wertZuStartwert == 0) continue;
        // The mark is set only when the start value really differed, so a run that ends on the old
        // values causes no new write.
        if (TakeValue(v.anfangswert, v.wert)) m.changeFlags[cfVarStartwerte] = kChangedByEditor;
    }
    for (std::size_t i = 1; i <= m.iovars.Count(); ++i) {
        IOVAR& v = m.iovars[i];
        if (onlyMarked && v.wertZuStartwert == 0) continue;
        if (TakeValue(v.anfangswert, v.wert)) m.changeFlags[cfIOStartwerte] = kChangedByEditor;
    }
}

}  // namespace

void TakeVariableStartValues(ProjectModel& m) {
    TakeStartValues(m, false);
}

void TakeMarkedStartValues(ProjectModel& m) {
    TakeStartValues(m, true);
}

std::string ChangedProjektPartNames(const TProjektChangeFlags& flags) {
    std::string names;
    for (std::size_t e = 0; e <= kLastProjektPart; ++e) {
        if (flags[e] == 0) continue;
        if (!names.empty()) names += ", ";
        names += ProjektPartName(e);
    }
    return names;
}

bool HasProjektChanges(const ProjectModel& m) {
    // The model is const here, so the pending change and the hook are tested as they stand instead
    // of being entered into the flags first.
    if (m.currentProzessChangePending) return true;
    if (ProjektOglChangedHook && ProjektOglChangedHook() != 0) return true;
    for (std::size_t e = 0; e <= kLastProjektPart; ++e)
        if (m.changeFlags[e] != 0) return true;
    return false;
}

}  // namespace valdoran
