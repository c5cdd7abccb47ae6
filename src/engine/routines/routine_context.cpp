/*
 * Gives a text variable's display text from the context's hook, else from the model.
 */
#include "engine/routines/routine_context.h"

#include "project/variables/value_texts.h"

namespace valdoran {

std::string TextVarDisplayText(RoutineContext& context, int n) {
    return context.textVarText ? context.textVarText(n) : GetTextVarText(context.model, n);
}

}  // namespace valdoran
