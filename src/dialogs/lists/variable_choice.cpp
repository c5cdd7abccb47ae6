#include "dialogs/lists/variable_choice.h"

#include "dialogs/variables/variable_tree.h"
#include "editing/elements/element_commands.h"

namespace valdoran {

void InstallVariableChoice(std::function<ProjectModel&()> model) {
    ElementDialogs().variableChoice = [model](const std::string& caption, TOperandRef& ref) {
        int cls = ref.operandClass;
        int number = ref.number;
        std::uint16_t process = ref.prozess;
        if (!AskProcessNumber(nullptr, model(), caption, cls, number, process)) return false;
        if (number == 0) return false;  // "--" names no variable
        ref.operandClass = std::uint16_t(cls);
        ref.number = std::uint16_t(number);
        ref.prozess = process;
        return true;
    };
}

}  // namespace valdoran
