#pragma once
// Shared steps of the visualisation, panel, speech and scene routines:
// their numbers, text variables, the elements of the current visualisation
// and the failure of a routine whose service is not present.

#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/routine_args.h"
#include "engine/routines/routine_context.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/numbers/number_helpers.h"
#include "project/visu/visu_props.h"

namespace valdoran {

inline int WordArg(const TSysParamBlock& block, int k) {
    return RealToWordLimited(ArgValue(block, k));
}
inline int ByteArg(const TSysParamBlock& block, int k) {
    return RealToByte(ArgValue(block, k));
}

// Text variable n exists.
bool IsTextVarValid(const ProjectModel& m, int n);
// Its display text: the text with the present values of its embedded
// variables (GetTextVarText without a display hook); empty for an invalid
// number.
std::string TextVarDisplayText(const RoutineContext& c, int n);

// The routine fails and writes "<Name>: <what> nicht vorhanden".
void FailServiceAbsent(SysRoutineDispatcher& d, bool isFunction, int index,
                       std::string_view what, bool& ok);

inline constexpr std::string_view kVisuAbsent = "Visualisierung";
inline constexpr std::string_view kSceneAbsent = "3D-Szene";
inline constexpr std::string_view kMediaAbsent = "Medienwiedergabe";
inline constexpr std::string_view kDictionariesAbsent = "Wörterbuch";

// The element count of the current visualisation data set (0 without one).
int CurrentVisuCount(const RoutineContext& c);
// Element n (1..count) of the current visualisation data set.
std::optional<VisuRecordSpan> CurrentVisuElement(RoutineContext& c, int n);

// Speech output is on: the program's switch and the project's.
bool IsSpeechOutputActive(const RoutineContext& c);
// The program settings' engine choice (1 SAPI, 0 LOGOX).
std::uint8_t& SpeechEngineByte(RoutineContext& c);
std::uint8_t& SpeechOutputByte(RoutineContext& c);

}  // namespace valdoran
