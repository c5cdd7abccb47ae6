/*
 * Small helpers that routines share, mostly choosing between an optional hook or settings record
 * in the context and a fallback. The visualisation helpers build on each other: CurrentVisuElement
 * relies on the count from CurrentVisuCount for its range check.
 */
#include "engine/routines/target_routine_support.h"

#include <algorithm>

#include "engine/tables/sys_routine_helpers.h"
#include "foundation/text/cp1252.h"
#include "project/variables/value_texts.h"

namespace valdoran {

bool IsTextVarValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.textvars.Count();
}

std::string TextVarDisplayText(const RoutineContext& c, int n) {
    if (c.textVarText) return c.textVarText(n);
    return GetTextVarText(c.model, n);
}

void FailServiceAbsent(SysRoutineDispatcher& d, bool isFunction, int index,
                       std::string_view what, bool& ok) {
    ok = false;
    // The text passes through Cp1252 because names such as "Wörterbuch" hold non-ASCII letters.
    d.ProtocolRoutineError(isFunction, index, " " + Cp1252(what) + " nicht vorhanden");
}

int CurrentVisuCount(const RoutineContext& c) {
    // The null test has to come first; a current number of 0 means that no data set is selected.
    if (c.targets.visuSets == nullptr || c.targets.visuSets->CurrentNr(1) == 0) return 0;
    return std::min<int>(c.targets.visuSets->ElementCount(1), kMaxVisuElemente);
}

std::optional<VisuRecordSpan> CurrentVisuElement(RoutineContext& c, int n) {
    // Also covers a missing visuSets: its count is 0, so every n is refused before the pointer is
    // used.
    if (n < 1 || n > CurrentVisuCount(c)) return std::nullopt;
    VisuDatensatzSlot* set = c.targets.visuSets->Current(1);
    if (set == nullptr) return std::nullopt;
    return VisuRecord(*set, static_cast<std::size_t>(n));
}

// Gives a reference, so writing to it changes the program settings when they are attached, else
// the byte kept in the targets.
std::uint8_t& SpeechEngineByte(RoutineContext& c) {
    return c.targets.progParam ? c.targets.progParam->speechEngine : c.targets.speechEngine;
}

std::uint8_t& SpeechOutputByte(RoutineContext& c) {
    return c.targets.progParam ? c.targets.progParam->speechOutputOn : c.targets.speechOutputOn;
}

bool IsSpeechOutputActive(const RoutineContext& c) {
    const std::uint8_t on =
        c.targets.progParam ? c.targets.progParam->speechOutputOn : c.targets.speechOutputOn;
    return IsSpeechOutputActive(on, c.model.param);
}

// Resets picture and menu state and drops waiting speech, so nothing queued earlier is spoken in
// the new run.
void ResetRoutineTargetsForRun(RoutineTargets& t) {
    t.pictures.active = 0;
    t.pictures.number = 1;
    t.menu.depth = 0;
    if (t.speech != nullptr) t.speech->ClearWaiting();
}

}  // namespace valdoran
