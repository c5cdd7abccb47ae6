/*
 * Keeps one program-wide dialog pointer; a later install replaces it, and null removes it.
 */
#include "engine/routines/question_dialogs.h"

namespace valdoran {

namespace {
IQuestionDialogs* Installed = nullptr;
}

void InstallQuestionDialogs(IQuestionDialogs* dialogs) {
    Installed = dialogs;
}

IQuestionDialogs* QuestionDialogs() {
    return Installed;
}

}  // namespace valdoran
