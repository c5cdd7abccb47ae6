#pragma once
// The services of the engine that loading a project calls (TProjektServices,
// project/session/project_session.h): the project's add-in libraries, the keyword
// language of its settings and the routine tables' texts.

#include "engine/tables/sys_routines.h"
#include "project/session/project_session.h"

namespace valdoran {

// Installs in the session's services loadProjektAddins (the routine tables
// back to their built-in routines, then the project's add-in list),
// setKeywordLanguage and rebuildRoutineTexts (the built-in descriptors with
// their parameter names and help texts written again, named in the
// identifier language of the session's project settings).
void InstallEngineProjektServices(TProjektSession& session, SysRoutines& routines);

}  // namespace valdoran
