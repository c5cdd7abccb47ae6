#pragma once
// The window framework's input dialogs as the service through which the
// statement routine Frage asks the operator (engine/routines/question_dialogs.h).

namespace valdoran {

// Installs the program's input dialogs for Frage; RemoveQuestionDialogsService
// takes them away again (the program's end, tests).
void InstallQuestionDialogsService();
void RemoveQuestionDialogsService();

}  // namespace valdoran
