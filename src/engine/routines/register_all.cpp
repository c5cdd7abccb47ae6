/*
 * Fills the dispatcher by calling the theme functions one after another, all with the same
 * dispatcher and context, so routines of different themes work on shared state. A new theme is
 * registered by this call only once its function is added here.
 */
#include "engine/routines/register_routines.h"

namespace valdoran {

void RegisterAllRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterArithRoutines(dispatcher, context);
    RegisterDateTimeRoutines(dispatcher, context);
    RegisterVariableRoutines(dispatcher, context);
    RegisterIORoutines(dispatcher, context);
    RegisterProzessRoutines(dispatcher, context);
    RegisterMessageRoutines(dispatcher, context);
    RegisterTextRoutines(dispatcher, context);
    RegisterTextWindowRoutines(dispatcher, context);
    RegisterFileRoutines(dispatcher, context);
    RegisterVisuRoutines(dispatcher, context);
    RegisterPanelRoutines(dispatcher, context);
    RegisterSpeechRoutines(dispatcher, context);
    RegisterSceneRoutines(dispatcher, context);
    RegisterCommunicationRoutines(dispatcher, context);
}

}  // namespace valdoran
