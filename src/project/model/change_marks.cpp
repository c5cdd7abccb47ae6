#include "project/model/change_marks.h"

namespace valdoran {

std::function<std::uint8_t()> ProjektOglChangedHook = [] { return std::uint8_t{0}; };

void ResetChangeMarkHooks() {
    ProjektOglChangedHook = [] { return std::uint8_t{0}; };
}

void MarkCurrentProzessChanged(ProjectModel& m) {
    if (!m.currentProzessChangePending) return;
    m.changeFlags.Prozess(m.prozesse.CurrentNr()) = kChangedByEditor;
    m.currentProzessChangePending = false;
}

bool IsProjektModified(ProjectModel& m, std::string& list) {
    MarkCurrentProzessChanged(m);
    m.changeFlags[cfOpenGl] = ProjektOglChangedHook ? ProjektOglChangedHook() : 0;
    list.clear();
    bool modified = false;
    for (std::size_t e = 0; e <= kLastProjektPart; ++e) {
        if (m.changeFlags[e] == 0) continue;
        list += ' ' + std::to_string(e + 1);
        modified = true;
    }
    return modified;
}

namespace {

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

}  // namespace valdoran
